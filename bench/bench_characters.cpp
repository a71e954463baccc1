// The attack hit tests of one physics step: six seekers' cones (ten rays
// each) and six hiders' gun rays on the largest shipped level, with the
// fighters spread over its spawn points (close:0, as most steps of a game
// are: nothing hittable near a fan, whose rays are then skipped) or all in
// a ring of 1.5 m round one of them, facing its middle (close:1: every fan
// has targets in reach and casts its rays).
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/LevelSceneBuilderTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"

namespace {

// A fighter whose reactions to damage, knock-back and stun are empty, so hits arriving through
// these calls leave it unchanged from one iteration to the next.
class BenchCharacter : public CharacterTarnwick {
public:
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
    void Use(CharacterFullBodyModelTarnwick* m) { currentFullBodyModel = m; }
};

// Builds the level and twelve armed fighters once per run, then times only their DetectAttack
// calls. No engine frame is run here, so no behaviour update moves the fighters between
// iterations.
void BM_AttackHitTestsOfOneStep(benchmark::State& state) {
    using L = LayerConstantsTarnwick;
    engine::Engine engine;
    std::vector<LevelProblemTarnwick> problems;
    // Static, so the level files are read once and shared by the close:0 and close:1 runs. It also
    // keeps alive the level that the scene's builder below captures by reference.
    static const auto levels = LevelScenesTarnwick::LoadAll(LevelScenesTarnwick::DefaultDirectory(), problems);
    // The third level in the list; at() throws if fewer than three were loaded.
    const LevelFileTarnwick& level = levels.at(2);
    engine::SceneManager::RegisterScene(1, level.name, [&level](engine::Scene&) { LevelSceneBuilderTarnwick::Build(level); });
    engine::Scene* scene = engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);
    auto* map = scene->GetRootGameObjects().front()->GetComponent<LevelMapDataTarnwick>();
    engine::GameObject::Create("PoolObjects")->AddComponent<FerroExtension::Common::PoolObjects>();
    ModelKitTarnwick::RegisterAll();
    WeaponDataTarnwick rifle;
    rifle.AttackRange = 18;
    rifle.Damage = 1.5f;
    rifle.FireRate = 0.15f;
    rifle.BulletNum = 25;
    rifle.TurnOnItemId = {5};
    std::vector<CharacterAttackerTarnwick*> attackers;
    for (int i = 0; i < 12; ++i) {
        const bool seeker = i < 6;
        const auto& points = seeker ? map->seekerAvailablePositions : map->hiderAvailablePositions;
        engine::GameObject* g = engine::GameObject::Create("Fighter");
        g->SetLayer(seeker ? L::SEEKER_LAYER : L::HIDER_LAYER);
        g->SetTag(TagNamesTarnwick::Attackable);
        if (state.range(0) == 0) {
            // The index wraps when a side has fewer points than it needs. Hiders start at i = 6,
            // so with eight points they would take 6, 7, 0, 1, 2 and 3.
            g->transform().SetPosition(points[static_cast<std::size_t>(i) % points.size()]->position());
        } else {
            // Fighters stand 30 degrees apart, seekers on the first half of the ring and hiders on
            // the second, so seeker i is opposite hider i + 6. For i = 3 the turn is 90 degrees,
            // the offset is (1.5, 0, 0) and the yaw is 270, which looks back along -x.
            const float turn = 6.2831853f * static_cast<float>(i) / 12.0f;
            const glm::vec3 offset{1.5f * std::sin(turn), 0.0f, 1.5f * std::cos(turn)};
            g->transform().SetPosition(map->seekerAvailablePositions.front()->position() + offset);
            g->transform().SetEulerAngles({0.0f, glm::degrees(turn) + 180.0f, 0.0f});
        }
        g->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
        auto* c = g->AddComponent<BenchCharacter>();
        auto* model = engine::Instantiate(*engine::PrefabRegistry::Get(seeker ? "SeekerPumpkinFullBody" : "HiderFullBody"),
                                          &g->transform())
                          ->GetComponent<CharacterFullBodyModelTarnwick>();
        // The model becomes the current one and is given its seeker values or rifle before
        // GetWeapon receives it; the attacker's layers are set last.
        c->Use(model);
        if (seeker) {
            model->SetSeeker(2, 3);
        } else {
            model->SetWeapon(rifle, true, false, nullptr);
        }
        c->GetWeapon(model);
        // The fighter's own side is left out of the layers, so in the close ring neighbours of the
        // same side are not targets.
        c->attacker->SetLayer({L::OBSTACLE_LAYER, seeker ? L::HIDER_LAYER : L::SEEKER_LAYER, L::ITEM_LAYER});
        attackers.push_back(c->attacker);
    }
    for (auto _ : state)
        for (CharacterAttackerTarnwick* a : attackers) a->DetectAttack();
    // Six seekers with ten rays and six hiders with one make 66. The text is fixed, so close:0
    // shows it too, even where fans skip their rays.
    state.SetLabel("12 fighters, 66 rays");
}
BENCHMARK(BM_AttackHitTestsOfOneStep)->Arg(0)->Arg(1)->ArgNames({"close"})->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
