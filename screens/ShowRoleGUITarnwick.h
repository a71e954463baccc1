#pragma once
#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/ShowRoleGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Image;
class Text;
class Texture2D;
}  // namespace engine

class CharacterDataTarnwick;
class WeaponDataTarnwick;

// The role reveal: the chosen seeker character or hider weapon on a banner
// that sweeps open, for timeShow seconds of real time; every close raises
// OnClose, which starts play.
class ShowRoleGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "ShowRoleGUI";

    engine::Text* roleNameText = nullptr;      // template part; may be null
    engine::Image* roleAvatarImage = nullptr;  // template part; may be null
    engine::Image* effectImage = nullptr;      // the banner; template part, may be null
    float timeShow = 2.0f;                     // seconds of real time
    std::vector<std::shared_ptr<engine::Texture2D>> bgSprites;  // [0] seeker banner, [1] hider banner
    std::vector<glm::vec4> roleTextColors{{1.0f, 0.68f, 0.48f, 1.0f}, {0.45f, 0.85f, 1.0f, 1.0f}};
    // The largest the picture may be, in canvas units: a larger one is shrunk
    // to fit keeping its proportions, a smaller one keeps its own size.
    glm::vec2 avatarFit{320, 230};
    // The banner's colour while no side's banner picture is shown.
    static constexpr glm::vec4 kNeutralBanner{0.12f, 0.14f, 0.20f, 0.92f};
    static engine::StaticEvent<> OnClose;

    using Args = ShowRoleGUIArgsTarnwick;
    // A seeker reveal with the catalog's first character, for --show-screen.
    static Params Sample();

    // Params: [0] the Team, [1] the record (a CharacterDataTarnwick for a
    // seeker, a WeaponDataTarnwick for a hider). Fewer than two: nothing is
    // set up, the screen still closes after timeShow.
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;
    void SetUp() override;
    void OnDisable() override;

    void SetUpWithSeeker(const CharacterDataTarnwick& data);
    void SetUpWithHiderWeapon(const WeaponDataTarnwick& data);

    static void RegisterTemplate();

private:
    void PlayScaleEffect();
    void ShowAvatar(const std::string& picture);
    // side: 0 seeker, 1 hider; a missing picture keeps the neutral banner.
    void ShowBanner(std::size_t side);
    // No name, no picture, the neutral banner: what an open without a record shows.
    void ShowNeutral();
};
