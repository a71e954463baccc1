/*
 * Places the element at its upper point, then loops a sequence of two eased moves, down and back
 * up.
 */
#include "foundation/UpDownAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void UpDownAnimation::Start() {
    if (randomDistance) distance = engine::Random::Range(distantRandom1, distantRandom2);
    if (randomTime) timeDo = engine::Random::Range(timeRandom1, timerandom2);
    engine::Transform& t = transform();
    const glm::vec3 p = t.localPosition();
    const glm::vec3 up = p + glm::vec3(0, distance, 0);
    const glm::vec3 down = p - glm::vec3(0, distance, 0);
    // Each loop begins and ends at up, so starting there avoids a jump: with p.y 1 and distance
    // 0.1 it goes 1.1, 0.9, 1.1.
    t.SetLocalPosition(up);
    using TT = engine::TransformTweens;
    sequence_ = engine::Tweens::NewSequence();
    engine::TweenPtr toDown = TT::DOLocalMove(t, down, timeDo);
    toDown->SetEase(engine::Ease::InOutSine);
    engine::TweenPtr toUp = TT::DOLocalMove(t, up, timeDo);
    toUp->SetEase(engine::Ease::InOutSine);
    sequence_->Insert(0, toDown).Insert(timeDo, toUp);
    sequence_->SetLoops(-1).SetUpdate(true).SetLink(gameObject());
}
