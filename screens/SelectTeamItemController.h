#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture2D;
}  // namespace engine

// One choice of team selection: a seeker character or a hider weapon in a
// frame of its side's look, pressed as a whole.
class SelectTeamItemController : public engine::Behaviour {
public:
    // The template the choices are copied from ("SelectTeamItem" in the prefab registry).
    static constexpr const char* kTemplateName = "SelectTeamItem";

    engine::Image* icon = nullptr;      // template part; may be null
    engine::Image* box = nullptr;       // template part; may be null
    engine::Text* nameText = nullptr;   // template part; may be null
    engine::Button* button = nullptr;   // template part; may be null
    std::vector<std::shared_ptr<engine::Texture2D>> boxSprites;  // [0] hider frame, [1] seeker frame
    Team team = Team::Seeker;
    // Seeker: an index into DataManagerTarnwick::ghostCharacterDatas; hider: into listWeapon.
    int characterId = 0;
    std::function<void(Team, int)> onButtonClick;  // set by the screen; may be empty
    // The largest the icon may be, in canvas units: a picture larger than this
    // is shrunk to fit keeping its proportions, a smaller one keeps its own size.
    glm::vec2 iconFit{300, 200};

    // `picture` may be null: the icon is hidden then.
    void Setup(Team team, int id, std::shared_ptr<engine::Texture2D> picture, const std::string& name,
               std::function<void(Team, int)> callback);
    void OnButtonClick();

    // Connects the button, once, when the widget first becomes active.
    void Awake() override;

    // Registers the choice template on the current engine.
    static void RegisterTemplate();

private:
    void ShowIcon(const std::shared_ptr<engine::Texture2D>& picture);
};
