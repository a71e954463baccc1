/*
 * Checks how a pet is set up beside its owner, when it starts and stops running, and which
 * animation follows. The tests drive PetTarnwick through Setup() and then step the world, reading
 * isMoving, the position and the model's last trigger. Several of them overwrite the position or
 * speed after Setup(), since Setup() places the pet itself and would undo an earlier placement.
 */
#include <gtest/gtest.h>

#include "characters/PetModelTarnwick.h"
#include "characters/PetTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "engine/animation/Animator.h"
#include "tests/characters/CharacterWorld.h"

using namespace characters_test;

namespace {

class PetsTest : public CharacterWorld {
public:
    PetsTest() {
        // A bare object is enough for an owner, since the pet is given just its transform.
        target = world.NewObject("Player");
        pet = world.NewObject("Pet")->AddComponent<PetTarnwick>();
    }
    static std::shared_ptr<PetDataTarnwick> Puppy() {
        auto d = std::make_shared<PetDataTarnwick>();
        d->ID = "p01";
        d->Model = "PetPuppy";
        return d;
    }
    engine::GameObject* target;
    PetTarnwick* pet;
};

}  // namespace

TEST_F(PetsTest, WithNoPetNothingShowsAndNothingMoves) {
    pet->Setup(&target->transform(), nullptr);
    EXPECT_FALSE(pet->isSettedUp);
    EXPECT_EQ(pet->model, nullptr);
    const glm::vec3 at = pet->transform().position();
    target->transform().SetPosition({20, 0, 0});
    // The owner is already 20 m away, well past the 5 m at which a pet with a model would start
    // running.
    world.Step(30);
    EXPECT_EQ(pet->transform().position(), at);
    EXPECT_EQ(pet->transform().childCount(), 0u);
}

TEST_F(PetsTest, SetupPlacesThePetNearItsOwnerAndReplacesTheOldModel) {
    target->transform().SetPosition({4, 0, -3});
    pet->Setup(&target->transform(), Puppy());
    ASSERT_NE(pet->model, nullptr);
    EXPECT_TRUE(pet->isSettedUp);
    // The pet may land anywhere within 1 m along x and z, so the offset is checked against bounds;
    // the height must match exactly.
    const glm::vec3 d = pet->transform().position() - target->transform().position();
    EXPECT_LE(std::abs(d.x), 1.0f);
    EXPECT_LE(std::abs(d.z), 1.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(pet->model->lastTrigger(), "Idle");
    // Kept so that the old model can still be inspected once the pet has let go of it. It is
    // switched off rather than destroyed.
    PetModelTarnwick* first = pet->model;
    pet->Setup(&target->transform(), nullptr);
    EXPECT_EQ(pet->model, nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the old model went back to the pool";
}

TEST_F(PetsTest, TheDeadBandKeepsThePetFromFlickering) {
    struct Case {
        const char* name;
        bool running;     // state before the frame
        float distance;   // to the owner, metres
        bool runsAfter;
    };
    const Case cases[] = {
        {"waiting at exactly 5 keeps waiting", false, 5.0f, false},
        {"waiting just beyond 5 starts running", false, 5.01f, true},
        {"running at exactly 2 keeps running", true, 2.0f, true},
        {"running just inside 2 stops", true, 1.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new setup per case leaves the model's last trigger at "Idle", whatever the case before
        // did.
        pet->Setup(&target->transform(), Puppy());
        pet->followSpeed = 0;  // the distance stays what the case sets
        pet->transform().SetPosition({0, 0, 0});
        target->transform().SetPosition({c.distance, 0, 0});
        pet->isMoving = c.running;
        world.Step(1);
        EXPECT_EQ(pet->isMoving, c.runsAfter);
        // A trigger is expected just when the state changes. In the third case the pet keeps
        // running, yet "Idle" remains, because isMoving was set directly and no "Run" was raised.
        EXPECT_EQ(pet->model->lastTrigger(), c.running == c.runsAfter ? "Idle" : (c.runsAfter ? "Run" : "Idle"));
    }
}

TEST_F(PetsTest, ThePetRunsStraightAtItsOwnerThroughWallsAndStops) {
    // The wall stands across the path from x = 0 to x = 8, so a pet that avoided or hit obstacles
    // would fail the checks below.
    Wall({3, 1.5f, 0}, {0.4f, 3, 6});
    pet->Setup(&target->transform(), Puppy());
    pet->followSpeed = 6;
    pet->transform().SetPosition({0, 0, 0});
    target->transform().SetPosition({8, 0, 0});
    world.Step(2);
    ASSERT_TRUE(pet->isMoving);
    EXPECT_EQ(pet->model->lastTrigger(), "Run");
    engine::Animator* animator = pet->model->animator;
    ASSERT_NE(animator, nullptr);
    auto playing = [animator](const char* state) {
        // During a blend the state being entered is still the next one, so either counts as
        // playing.
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state) || animator->GetNextAnimatorStateInfo(0).IsName(state);
    };
    world.Step(2);
    EXPECT_TRUE(playing("Run")) << "the model's run animation";
    // At 6 m/s the 6 m up to the stopping distance take about 1 s, so 2 s leave ample time to
    // stop.
    world.Advance(2.0);
    EXPECT_FALSE(pet->isMoving);
    EXPECT_EQ(pet->model->lastTrigger(), "Idle");
    world.Step(2);
    EXPECT_TRUE(playing("Idle")) << "and its idle one";
    const glm::vec3 p = pet->transform().position();
    EXPECT_NEAR(p.z, 0.0f, 1e-4f) << "a straight line";
    // It stops on the first step that brings it inside 2 m: steps are 0.1 m.
    EXPECT_GT(p.x, 6.0f);
    EXPECT_LE(p.x, 6.1f + 1e-3f);
    EXPECT_GT(pet->transform().forward().x, 0.99f) << "facing its owner";
}
