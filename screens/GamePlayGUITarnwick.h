#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/GamePlayGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CharacterTarnwick;
class CoinBarTarnwick;
class GameStatusBarTarnwick;
class HintHandController;
class SkillCallerTarnwick;
class StartGameCountDownTarnwick;
class WeaponDataTarnwick;

// The HUD laid over play: health, ammunition, both sides' living counts, the
// mission line, the start count-down, tutorial hints and pointing hands, the
// five skill buttons and the jump, pause and mini-map buttons. Created at the
// first start of play and kept; its handlers are connected once, in SetUp.
// Every widget field is a template part and may be null.
class GamePlayGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "GamePlayGUI";
    static constexpr const char* kMission = "击败全部后获胜";
    // Seconds a picked-up booster lasts on its skill button.
    static constexpr float kBoosterTime = 60.0f;

    StartGameCountDownTarnwick* startGameCountDown = nullptr;
    engine::GameObject* itemGroup = nullptr;  // shown outside tutorial levels
    SkillCallerTarnwick* addBulletSkillCaller = nullptr;
    SkillCallerTarnwick* scanSkillCaller = nullptr;
    SkillCallerTarnwick* invisibleSkillCaller = nullptr;
    SkillCallerTarnwick* speedSkillCaller = nullptr;
    engine::GameObject* hunterExtraGroup = nullptr;  // shown while the player is a hider
    SkillCallerTarnwick* reloadSkillCaller = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Text* missionText = nullptr;
    GameStatusBarTarnwick* statusBar = nullptr;
    engine::Image* hpBarFill = nullptr;
    engine::Text* hpText = nullptr;
    engine::GameObject* bulletGroup = nullptr;  // shown for a hider with a ranged weapon
    engine::Image* bulletBarFill = nullptr;
    engine::Text* bulletText = nullptr;
    engine::GameObject* tutorialGroup = nullptr;
    engine::GameObject* tutorialHunterGroup = nullptr;
    engine::Button* miniMapButton = nullptr;
    engine::Button* pauseButton = nullptr;
    std::vector<HintHandController*> hintHands;  // addressed by the player's TurnOnHand id
    // The hider's weapon in hunterExtraGroup: its picture and name.
    engine::Image* weaponImage = nullptr;
    engine::Text* weaponNameText = nullptr;
    CoinBarTarnwick* coinBar = nullptr;

    using Args = GamePlayGUIArgsTarnwick;
    // A new game's list for --show-screen: the current player's side, weapon
    // and full health with the roster's living lists; with no player, a
    // hider's with the catalog's first ranged weapon.
    static Params Sample();

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;
    void OnDestroy() override;

    void SetButtonDisplay(Team team, const std::shared_ptr<WeaponDataTarnwick>& weapon);
    void OnHpChange(float curHP, float totalHP);
    void OnBulletNumChange(int curBulletNum, int totalBulletNum);
    void OnPlayerCollectBooster(BoosterType type);
    void OnPlayerReload(float time);
    void TurnOnHintHand(int id);
    void TurnOffTutorial();
    void OnGameEnd();

    void OnMiniMapButtonClick();
    void OnPauseButtonClick();
    void OnJump();
    void OnUseGetWeapon();
    void TurnOnScan();
    void TurnOffScan();
    void TurnOnInvisible();
    void TurnOffInvisible();

    static void RegisterTemplate();

private:
    // The player's Reloaded, only while that player is alive and waiting for
    // it: a reload outlasting a death, or ending twice, refills nothing.
    void CompleteReload();
    void StopEffectOverlays();
    std::vector<SkillCallerTarnwick*> Skills() const;
    void Disconnect();
    engine::EventToken gameEndToken_ = 0, joystickToken_ = 0, dragToken_ = 0;
    std::vector<engine::EventToken> playerTokens_;
    engine::Handle<engine::GameObject> tutorialHandle_;
};
