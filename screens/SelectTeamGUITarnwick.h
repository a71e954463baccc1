#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/NoGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

class SelectTeamItemController;

// Team selection: eight choices drawn from the catalog at every open, four
// seeker characters (slots 0-3), one melee weapon (slot 4) and three ranged
// weapons (slots 5-7). A particular choice costs a rewarded ad
// (RewardedAdTarnwick: granted at once while no ad service exists); the random-role button, free, grows in
// after timeDelayShowNothanks seconds of real time. A choice starts its role
// through the game controller and closes the screen.
class SelectTeamGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "SelectTeamGUI";
    static constexpr int kSeekerSlots = 4;
    static constexpr int kMeleeSlot = 4;
    static constexpr int kRangedSlots = 3;
    static constexpr int kSlots = kSeekerSlots + 1 + kRangedSlots;
    // The rewarded-ad placement of a particular choice.
    static constexpr const char* kAdPlacement = "select_specific_roel";

    engine::Button* randomRoleButton = nullptr;     // template part; may be null
    engine::Transform* randomRoleParent = nullptr;  // kept at scale 0 until the delay has passed; may be null
    std::vector<engine::Transform*> scaleUpTrans;   // grow in at every open: template nodes, then every choice
    float timeDelayShowNothanks = 2.0f;             // seconds of real time
    SelectTeamItemController* itemPrefab = nullptr; // the choice template; null: no choices are made
    engine::RectTransform* itemParent = nullptr;    // where the choices are made; may be null
    std::vector<SelectTeamItemController*> items;   // by slot, filled at set-up
    std::vector<int> meleeWeapon;                   // indices into listWeapon, catalog order
    std::vector<int> rangeWeapon;                   // indices into listWeapon, catalog order

    using Args = NoGUIArgsTarnwick;
    static Params Sample() { return Args{}.Write(); }

    void SetUp() override;
    // Parameters: none (any given are ignored).
    void Open(const Params* initParams, Callback finish) override;
    void OnDisable() override;

    void OnClickSelectRoleItem(Team team, int id);
    void OnClickSelectRandomCharacterButton();
    void OnSelectRandomRole();

    static void RegisterTemplate();

private:
    // A draw of the four seekers, the melee weapon and the three ranged weapons.
    struct Draw {
        std::vector<int> seekers, ranged;
        int melee = -1;  // -1: no melee weapon in the catalog
    };
    void SetupRole();
    // Fills meleeWeapon and rangeWeapon from the loaded weapon list, in catalog order.
    void SplitWeapons();
    void RandomNewRole();
    void ScaleUp();
    void WaitAndShowNoThanks();
    Draw DrawRoles() const;
    // Fills the slots from a draw; slots the catalog cannot fill are hidden (logged).
    void Fill(const Draw& draw);
    void StartRole(Team team, int id);
    // A choice may be taken: the screen is open, not animating, and no choice was taken or is waiting for its ad.
    bool CanChoose() const;

    bool adPending_ = false;  // a particular choice waits for its rewarded ad
    int adRequest_ = 0;       // numbers the ad requests, so only the answer to the latest counts
};
