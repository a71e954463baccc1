#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace engine {
class Texture2D;
}

// The game's desktop icon, drawn by the model picture renderer from the kit's own pumpkin seeker: its
// face over a rounded square of the night-blue the screens use. Needs a current engine with the model
// kit registered.
class GameIconTarnwick {
public:
    // The sizes a desktop's icon theme asks for, in pixels.
    static constexpr int kSizes[] = {256, 128, 64, 48};
    // The icon's file name: the package identifier's, as the desktop entry and the metadata name it.
    static std::string FileName() { return std::string(engine::Application::kDefaultIdentifier) + ".png"; }
    static constexpr const char* kModel = "SeekerPumpkinFullBody";

    // The icon at `pixels` a side; null when the model is not registered.
    static std::shared_ptr<engine::Texture2D> Render(int pixels);
    // Writes every size as `dir`/NxN/apps/kFileName (the icon theme's layout); false with why not.
    static bool WriteAll(const std::filesystem::path& dir, std::string& why);
};
