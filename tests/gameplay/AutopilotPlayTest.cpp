// The fair autopilot in a real game: it finds an opponent it has to search for, and it opens and closes
// the mini-map through the screens' buttons, as a person would.
#include <algorithm>

#include "autopilot/AutopilotTarnwick.h"
#include "characters/BotMoverTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerInputBridge.h"
#include "screens/framework/BaseGUI.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

class AutopilotPlayTest : public GameWorldTest {
protected:
    engine::PointerInputBridge bridge{world.engine()};

    static bool IsOpen(const std::string& name) {
        auto* screens = FerroExtension::GUI::GUIController::Ins();
        auto it = screens->listGuis.find(name);
        return it != screens->listGuis.end() && it->second.Get() && it->second->isOpenning;
    }
    AutopilotTarnwick* Autopilot() {
        return world.NewObject("Autopilot")->AddComponent<AutopilotTarnwick>();
    }
    // Every bot but `keep` dies (the player's own team too, so nobody helps), and `keep` stands still.
    static void LeaveOnly(BotTarnwick* keep) {
        for (Team team : {Team::Seeker, Team::Hider})
            for (CharacterTarnwick* c : LivingBots(team))
                if (c != keep) c->BeKilled(nullptr);
        keep->isActiving = false;  // no decisions: it stays where it is
        keep->StopMove();
    }
};

// A seeker on a closed house with one hider left, standing in a room of its own: the autopilot walks the
// floor it has not seen and finds it (and once seen, goes for it).
TEST_F(AutopilotPlayTest, ASeekerSearchesTheHouseAndFindsAStillHider) {
    LoadLevelRecord(2);
    StartAs(Team::Seeker);
    ASSERT_FALSE(LivingBots(Team::Hider).empty());
    // The hider farthest from the player, out of its first view.
    std::vector<CharacterTarnwick*> hiders = LivingBots(Team::Hider);
    const glm::vec3 from = Player()->transform().position();
    auto* hider = static_cast<BotTarnwick*>(*std::max_element(hiders.begin(), hiders.end(), [&](auto* a, auto* b) {
        return glm::distance(a->transform().position(), from) < glm::distance(b->transform().position(), from);
    }));
    LeaveOnly(hider);
    AutopilotTarnwick* autopilot = Autopilot();
    autopilot->miniMapChance = 0.0f;  // sight alone
    bool found = false;
    for (int frame = 0; frame < 60 * 50 && !found; ++frame) {
        world.Step(1);
        found = autopilot->sight.Find(hider) != nullptr;
    }
    EXPECT_TRUE(found) << "not found in 50 s; " << autopilot->searches << " parts of the floor walked to";
    EXPECT_GE(autopilot->searches, 1);
    // Found, it goes for it: the hider dies, or the player is at least near it.
    StepUntil([&] { return !hider->IsAlive; }, 60 * 15);
    EXPECT_FALSE(hider->IsAlive && glm::distance(Player()->transform().position(), hider->transform().position()) > 4.0f);
}

TEST_F(AutopilotPlayTest, TheMiniMapIsOpenedByItsButtonLookedAtAndClosedByItsOwn) {
    LoadLevelRecord(2);
    StartAs(Team::Hider);
    AutopilotTarnwick* autopilot = Autopilot();
    autopilot->miniMapAfterSeconds = 0.0f;  // at once
    autopilot->miniMapChance = 1.0f;
    ASSERT_TRUE(StepUntil([] { return IsOpen(GUINamesTarnwick::MiniMap); }, 600)) << "never opened";
    EXPECT_EQ(autopilot->miniMapLooks, 1);
    EXPECT_TRUE(StepUntil([] { return !IsOpen(GUINamesTarnwick::MiniMap); }, 600)) << "never closed";
    EXPECT_TRUE(Game()->IsPlaying) << "play went on beneath it";
}

}  // namespace
}  // namespace gameplay_test
