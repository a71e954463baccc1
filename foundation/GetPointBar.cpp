/*
 * Launches pooled icons and counts them home. Play starts them all in one pass; each hop's
 * completion starts a flight, and each flight's completion calls Arrive. The coroutine then waits
 * for inFlight_ to reach zero before calling finish. That count is shared by overlapping calls, so
 * each of them waits for the others' icons too.
 */
#include "foundation/GetPointBar.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/PoolObjects.h"
#include "foundation/RecylableObject.h"
#include "foundation/Vector3Extension.h"

namespace FerroExtension::UI {

using TT = engine::TransformTweens;

void GetPointBar::PlayGetPointEffect(glm::vec3 pos, int quantities, Callback stepFinish, Callback finish) {
    StartCoroutine(Play(pos, quantities, std::move(stepFinish), std::move(finish)));
}

engine::Coroutine GetPointBar::Play(glm::vec3 pos, int quantities, Callback stepFinish, Callback finish) {
    Common::PoolObjects* pool = Common::PoolObjects::Ins();
    if (quantities > 0 && (!pool || !iconPrefab))
        engine::Debug::LogWarning("GetPointBar '{}': no {} to take icons from", gameObject()->name(),
                                  pool ? "icon template" : "pool");
    for (int i = 0; pool && iconPrefab && i < quantities; ++i) {
        Common::RecylableObject* copy = pool->SpawnObject(iconPrefab, &transform());
        // Icons launched before the pool ran out still fly, and finish still waits for them.
        if (!copy) break;
        copy->gameObject()->SetActive(true);
        engine::Transform& t = copy->transform();
        t.SetLocalScale(glm::vec3(1.0f));
        t.SetPosition(pos);
        ++inFlight_;
        const float r = engine::Random::Range(0.4f, 0.6f);
        // The time budget grows by 0.1 s per icon, which spreads the arrivals. For i = 5 and r =
        // 0.5, a is 1.5, so the hop lasts 0.4 to 0.75 s and the flight 0.5 to 0.75 s.
        const float a = 1.0f + 0.1f * static_cast<float>(i);
        const float timeMove = a - a * r;
        const glm::vec3 spot = Vector3Extension::GetRandomInRange(pos, jumpRange, jumpRange, 0.0f);
        engine::TweenPtr jump = TT::DOJump(t, spot, jumpPower, 1, engine::Random::Range(0.4f, a * r));
        jump->SetUpdate(true).OnComplete([this, copy, timeMove, stepFinish] {
            // The target's position is read when the hop ends, so a bar that moved meanwhile is
            // still hit; movement during the flight is not followed.
            engine::Transform& target = icon ? *icon : transform();
            engine::TweenPtr fly = TT::DOMove(copy->transform(), target.position(), engine::Random::Range(0.5f, timeMove));
            fly->SetUpdate(true).OnComplete([this, copy, stepFinish] { Arrive(copy, stepFinish); });
        });
    }
    if (inFlight_ > 0) co_await engine::WaitUntil{[this] { return inFlight_ <= 0; }};
    if (finish) finish();
}

void GetPointBar::Arrive(Common::RecylableObject* copy, const Callback& stepFinish) {
    if (stepFinish) stepFinish();
    if (Common::PoolObjects* pool = Common::PoolObjects::Ins()) pool->DestroyObject(copy);
    else copy->gameObject()->SetActive(false);
    // A pulse lasts 0.3 s, and icons can land closer together than that. Killing the old one and
    // resetting the scale keeps two sequences from driving the same transform.
    if (iconSeq) iconSeq->Kill();
    engine::Transform& target = icon ? *icon : transform();
    target.SetLocalScale(glm::vec3(1.0f));
    iconSeq = engine::Tweens::NewSequence();
    iconSeq->Insert(0, TT::DOScale(target, 1.3f, 0.1f)).Insert(0.1f, TT::DOScale(target, 1.0f, 0.2f));
    iconSeq->SetUpdate(true).SetLink(target.gameObject());
    // Counted down last, so finish cannot run before the final icon's stepFinish.
    --inFlight_;
}

}  // namespace FerroExtension::UI
