/*
 * Tests the behaviour shared by all characters: taking damage, starting and finishing attacks,
 * bullets and reloading, equipping weapons, sound and revival. Fighters come from the
 * CharacterWorld fixture, and their TestCharacter class counts kills, reloads and started attacks
 * for the checks. An attack runs in steps: the attacker finds a target and starts it, the "Attack"
 * event deals the damage or spends a bullet, and "EndAttack" closes it. The tests raise these two
 * events themselves, so they can look at the state between the steps.
 */
#include <gtest/gtest.h>

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "characters/CharacterSoundTarnwick.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "tests/characters/CharacterWorld.h"

using namespace characters_test;

namespace {

class CharacterCoreTest : public CharacterWorld {};

// A sink that remembers what the characters played.
class RecordingSound : public CharacterSoundTarnwick {
public:
    // The character owns this object, so it keeps no state of its own and writes everything into
    // the recorder, where the test can still read it. The recorder must outlive the loops it hands
    // out.
    struct RecordedLoop : Loop {
        RecordingSound* owner;
        explicit RecordedLoop(RecordingSound* o) : owner(o) {}
        void SetClip(const std::string& clip) override { owner->loopClip = clip; }
        void Play() override { owner->loopPlaying = true; }
        void Pause() override { owner->loopPlaying = false; }
        void UnPause() override { owner->loopPlaying = true; }
    };
    // The loop counts as playing from the moment it is made, so a test that finds it paused knows
    // the character paused it.
    std::unique_ptr<Loop> PlayLoop(const std::string& clip, engine::Transform& owner, float distance) override {
        ++loopsMade;
        loopClip = clip;
        loopPlaying = true;
        loopDistance = distance;
        return std::make_unique<RecordedLoop>(this);
    }
    // Keeps only the clip names, in the order they were played.
    void PlayOneShot(const std::string& clip, const glm::vec3&, float) override { oneShots.push_back(clip); }

    int loopsMade = 0;
    std::string loopClip;
    bool loopPlaying = false;
    float loopDistance = 0;
    std::vector<std::string> oneShots;
};

}  // namespace

TEST_F(CharacterCoreTest, HitPointsNeverGoBelowZeroAndZeroKills) {
    struct Case {
        const char* name;
        float damage;
        AttackTypeTarnix type;
        float hpAfter;
        int kills, knockBacks, stuns;
    };
    // After the name come the damage, the type, the hit points left and the expected kills,
    // knock-backs and stuns. Fighters start with 10 hit points, so 4 damage leaves 6, while 25
    // stops at 0. The type matters only once the hit points run out.
    const Case cases[] = {
        {"a graze leaves it alive", 4, AttackTypeTarnix::Kill, 6, 0, 0, 0},
        {"exactly its hit points kills", 10, AttackTypeTarnix::Kill, 0, 1, 0, 0},
        {"overkill is clamped to 0", 25, AttackTypeTarnix::Kill, 0, 1, 0, 0},
        {"knock-back type when it runs out", 10, AttackTypeTarnix::KnockBack, 0, 0, 1, 0},
        {"stun type when it runs out", 12, AttackTypeTarnix::Stun, 0, 0, 0, 1},
        {"a knock-back type that does not empty it does nothing more", 3, AttackTypeTarnix::KnockBack, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* t = Fighter("Target", {0, 0, 0}, Team::Hider);
        t->BeAttacked(nullptr, c.damage, c.type);
        EXPECT_FLOAT_EQ(t->curHP, c.hpAfter);
        ASSERT_EQ(t->hpUpdates.size(), 1u);
        EXPECT_FLOAT_EQ(t->hpUpdates[0], c.hpAfter) << "UpdateHP never sees a negative value";
        EXPECT_EQ(t->kills, c.kills);
        EXPECT_EQ(t->knockBacks, c.knockBacks);
        EXPECT_EQ(t->stuns, c.stuns);
        // Only a kill ends the character: running out through a knock-back or a stun leaves it
        // alive.
        EXPECT_EQ(t->IsAlive, c.kills == 0);
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(CharacterCoreTest, HitsOnADeadOrInvisibleCharacterAreDropped) {
    // The killed effect shows every accepted hit.
    engine::PrefabRegistry::Register("Puff", [](engine::GameObject& r) {
        r.AddComponent<FerroExtension::Common::RecylableObject>();
    });
    auto* puff = engine::PrefabRegistry::GetTemplate("Puff")->GetComponent<FerroExtension::Common::RecylableObject>();
    struct Case {
        const char* name;
        bool visible, alive;
        bool accepted;
    };
    const Case cases[] = {
        {"visible and alive", true, true, true},
        {"invisible", false, true, false},
        {"dead", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* t = Fighter("Target", {0, 0, 0}, Team::Hider);
        t->killedEffect = puff;
        t->IsVisible = c.visible;
        t->IsAlive = c.alive;
        EXPECT_EQ(t->CanAttack(), c.accepted);
        // Effects spawned in earlier rounds may still be in the scene, so clones are counted
        // before and after the hit and the difference is checked. Each name comparison adds 0 or
        // 1.
        int spawnedBefore = 0;
        for (auto* r : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) spawnedBefore += r->name() == "Puff(Clone)";
        t->BeAttacked(nullptr, 3, AttackTypeTarnix::Kill);
        int spawned = 0;
        for (auto* r : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) spawned += r->name() == "Puff(Clone)";
        // An accepted hit takes 3 of the 10 hit points; a dropped one must change nothing and
        // report nothing.
        EXPECT_FLOAT_EQ(t->curHP, c.accepted ? 7 : 10);
        EXPECT_EQ(t->hpUpdates.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(spawned - spawnedBefore, c.accepted ? 1 : 0) << "the killed effect";
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(CharacterCoreTest, OnlyACharacterThatCanActStartsAnAttack) {
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so each row can carry
        // its own change. Each row but the first breaks exactly one condition, which shows that
        // this condition alone stops the attack.
        void (*set)(TestCharacter&);
        bool starts;
    };
    const Case cases[] = {
        {"in play", [](TestCharacter&) {}, true},
        {"attack locked", [](TestCharacter& c) { c.isLockedAttack = true; }, false},
        {"already attacking", [](TestCharacter& c) { c.isAttacking = true; }, false},
        {"knocked back", [](TestCharacter& c) { c.isKnockingBack = true; }, false},
        {"not in play", [](TestCharacter& c) { c.isActiving = false; }, false},
        {"dead", [](TestCharacter& c) { c.IsAlive = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* t = Fighter("Fighter", {0, 0, 0}, Team::Seeker);
        c.set(*t);
        // Setting up the fighter may already have counted something, so only the increase is
        // checked.
        const int before = t->attacksStarted;
        t->OnHitAttackableObject();
        EXPECT_EQ(t->attacksStarted - before, c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_TRUE(t->isAttacking);
            EXPECT_EQ(t->MainAnimationController->currentState, CharacterAnimState::Attack);
        }
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(CharacterCoreTest, TheLastBulletReloadsAndReloadBlocksAttacksUntilReloaded) {
    TestCharacter* shooter = Fighter("Shooter", {0, 0, 0}, Team::Hider);
    // A target with 100 hit points survives both shots, so a failure to attack later cannot come
    // from its death. It stands 6 units away, straight ahead of the shooter.
    TestCharacter* target = Fighter("Target", {0, 0, 6}, Team::Seeker, true, 100);
    shooter->EquipWeapon(Weapon(false, 2, 1, 12, 0.1f), false);
    ASSERT_NE(shooter->attacker, nullptr);
    EXPECT_EQ(shooter->curBulletNum, 2);

    // One full shot, from finding the target to the end event. An ASSERT inside a lambda leaves
    // only the lambda, so after a failed one the test carries on with the checks below.
    auto fireOnce = [&] {
        world.Step(3);  // a physics step finds the target and the attack starts
        ASSERT_TRUE(shooter->isAttacking);
        shooter->AnimationEventTrigger->PatchEvent("Attack");
        shooter->AnimationEventTrigger->PatchEvent("EndAttack");
        // The weapon's gate is 0.1 s, so 0.15 s is enough for the next shot to be allowed.
        world.Advance(0.15);  // past the fire-rate gate
    };
    fireOnce();
    EXPECT_EQ(shooter->curBulletNum, 1);
    EXPECT_EQ(shooter->reloads, 0);
    fireOnce();
    EXPECT_EQ(shooter->curBulletNum, 0);
    EXPECT_EQ(shooter->reloads, 1) << "the last bullet reloads inside its own attack event";
    EXPECT_FALSE(shooter->CanReload);
    // Switching the attacker off is what blocks attacks during a reload: it reports no targets
    // until it is active again.
    EXPECT_FALSE(shooter->attacker->isActiving);

    const int started = shooter->attacksStarted;
    // Ten times the fire-rate gate, so a missing attack cannot be put down to the gate.
    world.Advance(1.0);
    EXPECT_EQ(shooter->attacksStarted, started) << "no attack while reloading";

    // The test ends the reload itself, which refills the magazine to 2 and lets the attacker find
    // the target again.
    shooter->Reloaded();
    EXPECT_EQ(shooter->curBulletNum, 2);
    EXPECT_TRUE(shooter->CanReload);
    world.Step(3);
    EXPECT_EQ(shooter->attacksStarted, started + 1);
    (void)target;
}

TEST_F(CharacterCoreTest, AMagazineOfNoBulletsNeverReloads) {
    TestCharacter* fighter = Fighter("Fighter", {0, 0, 0}, Team::Hider);
    fighter->EquipWeapon(Weapon(true, 0, 1, 2), false);
    // Calling the event handler directly runs the bullet count without a target. A magazine of 0
    // must neither drop to -1 nor count as just emptied, or a melee weapon would reload after a
    // blow.
    for (int i = 0; i < 5; ++i) fighter->OnAttackEvent();
    EXPECT_EQ(fighter->reloads, 0);
    EXPECT_EQ(fighter->curBulletNum, 0);
    EXPECT_TRUE(fighter->attacker->isActiving);
}

TEST_F(CharacterCoreTest, AnAttackStartsDealsAtTheAttackEventAndEndsAtEndAttack) {
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 0}, Team::Seeker);
    TestCharacter* hider = Fighter("Hider", {0, 0, 1.5f}, Team::Hider, true, 10);
    // The first number is the damage, which takes the hider from 10 to 6 below. It is set before
    // GetWeapon() takes the attacker over from the model.
    seeker->currentFullBodyModel->SetSeeker(4, 2.5f);
    seeker->GetWeapon(seeker->currentFullBodyModel);
    // EquipWeapon() sets the layers and activates the attacker by itself; this test does not go
    // through it, so both are done by hand.
    seeker->attacker->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
    seeker->attacker->Active(true);

    world.Step(3);
    EXPECT_EQ(seeker->attacksStarted, 1);
    EXPECT_TRUE(seeker->isAttacking);
    EXPECT_FLOAT_EQ(hider->curHP, 10) << "no damage before the clip's \"Attack\" event";

    seeker->AnimationEventTrigger->PatchEvent("Attack");
    EXPECT_FLOAT_EQ(hider->curHP, 6);
    EXPECT_EQ(hider->hpUpdates.size(), 1u);
    seeker->isAttacking = true;  // as between the two events of a longer clip
    seeker->AnimationEventTrigger->PatchEvent("EndAttack");
    EXPECT_FALSE(seeker->isAttacking);

    // The bare hands strike once a second: the next start waits for the gate.
    world.Advance(0.5);
    EXPECT_EQ(seeker->attacksStarted, 1);
    world.Advance(0.6);
    EXPECT_EQ(seeker->attacksStarted, 2);
}

TEST_F(CharacterCoreTest, AModelKeepsNoAttackSpeedAfterItsAttackEnds) {
    TestCharacter* fighter = Fighter("Fighter", {0, 0, 0}, Team::Seeker);
    auto* driver = fighter->MainAnimationController;
    // A value other than 1 is needed, or a speed left over after the attack could not be told from
    // the normal one.
    driver->SetAttackSpeed(1.45f);
    // Claimed a second time, as a model handed to a new owner is.
    fighter->GetAnimationController(fighter->currentFullBodyModel);
    // The second round shows that going back to 1.0 did not overwrite the stored attack speed: the
    // next attack must run at 1.45 again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fighter->StartAttack();
        EXPECT_FLOAT_EQ(driver->speed(), 1.45f);
        fighter->AnimationEventTrigger->PatchEvent("Attack");
        fighter->AnimationEventTrigger->PatchEvent("EndAttack");
        EXPECT_FLOAT_EQ(driver->speed(), 1.0f);
    }
}

TEST_F(CharacterCoreTest, CollectWeaponOnlyForAHiderThatCanAct) {
    struct Case {
        const char* name;
        Team team;
        bool attacking;
        bool equips;
    };
    const Case cases[] = {
        {"a hider in play", Team::Hider, false, true},
        {"a seeker", Team::Seeker, false, false},
        {"a hider in the middle of an attack", Team::Hider, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* t = Fighter("Collector", {0, 0, 0}, c.team);
        t->isAttacking = c.attacking;
        auto gun = Weapon(false, 7, 1);
        t->CollectWeapon(gun);
        // Compares the pointers, so the character must hold this very record and not an equal one.
        EXPECT_EQ(t->curWeaponData == gun, c.equips);
        // An accepted gun brings its full magazine of 7; after a refusal the count stays at 0.
        EXPECT_EQ(t->curBulletNum, c.equips ? 7 : 0);
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(CharacterCoreTest, EquippingAWeaponAimsAtSeekersAndFollowsTheCameraOnlyWhenAsked) {
    TestCharacter* t = Fighter("Hider", {0, 0, 0}, Team::Hider);
    int follows = 0;
    t->followFirstPersonAnchor = [&](engine::Transform&) { ++follows; };
    // The second argument asks for the camera to follow, but this fighter has no arm model, so the
    // callback counted above must stay silent.
    t->EquipWeapon(Weapon(false, 5, 2), true);
    EXPECT_EQ(follows, 0) << "no arm model: nothing for the camera to follow";
    // A hider's mask holds the seeker layer, where the seeker in the attack test above is given
    // the hider layer. Obstacles and items are in both.
    EXPECT_EQ(t->attacker->attackLayer, L::MaskOf({L::OBSTACLE_LAYER, L::SEEKER_LAYER, L::ITEM_LAYER}));
    EXPECT_TRUE(t->attacker->isActiving);
    // Of the attackers on the body model, a gun must pick the ranged one.
    EXPECT_EQ(t->attacker, t->currentFullBodyModel->range);
}

TEST_F(CharacterCoreTest, FootstepLoopIsPausedUntilMovementAndDeathPlaysADeathClip) {
    RecordingSound sound;
    // The sink has to be in place before the fighter is made, because setting the fighter up
    // already asks for the footstep loop.
    soundSink = &sound;
    TestCharacter* t = Fighter("Walker", {0, 0, 0}, Team::Hider);
    EXPECT_EQ(sound.loopsMade, 1);
    EXPECT_EQ(sound.loopClip, "steps");
    EXPECT_FLOAT_EQ(sound.loopDistance, 30);
    EXPECT_FALSE(sound.loopPlaying) << "paused until a subclass reports movement";
    // A second record must not create a second loop. It also lowers the hit points to 5, so the
    // hit below kills exactly.
    t->SetData(Record(5), false);
    EXPECT_EQ(sound.loopsMade, 1) << "the loop is kept and reused";
    // Stands in for a subclass reporting movement. Without it the loop would be paused already,
    // and the check after the death would prove nothing.
    t->moveAudio->UnPause();
    t->BeAttacked(nullptr, 5, AttackTypeTarnix::Kill);
    EXPECT_FALSE(sound.loopPlaying);
    ASSERT_EQ(sound.oneShots.size(), 1u);
    // The record offers two death clips and either may be picked, so both are accepted.
    EXPECT_TRUE(sound.oneShots[0] == "die_a" || sound.oneShots[0] == "die_b");
    t->StopPlay();
    EXPECT_TRUE(world.log().Contains("Stop play"));
    // The recorder is a local of this test, so the pointer to it is cleared before it goes out of
    // scope.
    soundSink = nullptr;
}

TEST_F(CharacterCoreTest, WithNoSoundConnectedCharactersPlayOnSilently) {
    TestCharacter* t = Fighter("Walker", {0, 0, 0}, Team::Hider);
    // With no sink there is no loop object, so dying and stopping must both cope with a null
    // moveAudio.
    EXPECT_EQ(t->moveAudio, nullptr);
    t->BeAttacked(nullptr, 100, AttackTypeTarnix::Kill);
    t->StopPlay();
    EXPECT_FALSE(t->IsAlive);
}

TEST_F(CharacterCoreTest, ReviveResetsTheAttackerAndPlaysAgain) {
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 0}, Team::Seeker);
    seeker->currentFullBodyModel->SetSeeker(1, 2);
    seeker->GetWeapon(seeker->currentFullBodyModel);
    // The cast relies on a seeker's bare hands being the cone attacker, whose list of caught
    // targets is inspected below.
    auto* cone = static_cast<ConeAttackerTarnwick*>(seeker->attacker);
    TestCharacter* hider = Fighter("Hider", {0, 0, 1.5f}, Team::Hider);
    // Entered by hand, as if the hider had been caught before the seeker died. Revival must forget
    // it, or the seeker would come back with a stale target.
    cone->catchedObject[hider->GetID()] = hider;
    seeker->IsAlive = false;
    seeker->isAttacking = true;
    seeker->Revive();
    EXPECT_TRUE(cone->catchedObject.empty());
    EXPECT_TRUE(seeker->IsAlive);
    EXPECT_FALSE(seeker->isAttacking);
}

TEST_F(CharacterCoreTest, WithTheAudioManagerTheFootstepLoopFollowsTheCharacterAndDeathCries) {
    engine::Prefab* player = engine::PrefabRegistry::Register("AudioItem", [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<AudioItem>();
    });
    auto* manager = world.NewObject("AudioManager")->AddComponent<AudioManager>();
    manager->mainMixer = std::make_shared<engine::AudioMixer>();
    manager->audioItemPrefab = player->Template()->GetComponent<AudioItem>();
    // One frame lets the manager start up before a character asks it for sounds.
    world.Step(1);
    const auto& names = SoundLibraryTarnwick::SfxNames();
    // The clip names are taken from the library, as the real manager needs clips it knows; one
    // serves for the steps and one for the cry.
    ASSERT_GE(names.size(), 2u);
    auto record = Record(5);
    record->BaseMoveClip = names[0];
    record->BaseDieClip = {names[1]};

    TestCharacter* t = Fighter("Walker", {2, 0, 3}, Team::Hider);
    t->SetData(record, false);
    ASSERT_NE(t->moveAudio, nullptr);
    // The argument includes inactive objects, so the player is found even if being paused has
    // switched it off.
    AudioItem* loop = t->GetComponentInChildren<AudioItem>(true);
    ASSERT_NE(loop, nullptr) << "the footstep player rides on the character";
    // A local position of zero keeps the sound exactly on the character as it moves.
    EXPECT_EQ(loop->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(loop->IsPlaying()) << "paused until the character moves";
    t->moveAudio->UnPause();
    EXPECT_TRUE(loop->IsPlaying());

    // Used only in the message of the last check.
    const auto before = manager->gameObject()->GetComponentsInChildren<AudioItem>(false).size();
    t->BeAttacked(nullptr, 5, AttackTypeTarnix::Kill);
    EXPECT_FALSE(loop->IsPlaying());
    // The player of the cry may sit under the manager or at the root of the scene, so both places
    // are searched. The footstep loop hangs below the character and falls in neither group, so the
    // sum counts the cry alone.
    std::size_t crying = 0;
    for (AudioItem* item : manager->gameObject()->GetComponentsInChildren<AudioItem>(true))
        crying += item->IsPlaying();
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (auto* item = root->GetComponent<AudioItem>()) crying += item->IsPlaying();
    EXPECT_EQ(crying, 1u) << "the death cry (" << before << " idle players before)";
}
