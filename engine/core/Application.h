#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// The running application: identity, focus and pause, quit requests.
// Lives in the engine; the statics reach the current one.
class Application {
public:
    static constexpr const char* kDefaultProductName = "Tarnwick";
    static constexpr const char* kDefaultIdentifier = "com.tarnwick.hideandseek";

    std::string productName = kDefaultProductName;
    std::string identifier = kDefaultIdentifier;
    std::string version = "0.1";
    std::string persistentDataPath;
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    Event<bool> pauseChanged;  // after the behaviours heard OnApplicationPause
    Event<> quitting;

    // Pausing tells every active behaviour (OnApplicationPause); unchanged values do nothing.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Asks the frame loop to stop after the current frame; raises quitting once.
    void RequestQuit();

    static Application& Current();
    static void Quit() { Current().RequestQuit(); }
    static const std::string& ProductName() { return Current().productName; }
    static const std::string& Identifier() { return Current().identifier; }
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
