/*
 * Each spawn builds one tween sequence that jumps from the current position to a random target,
 * fades the image and hands the copy back to the pool. The sequence carries this component as its
 * target, so an early Recyle can find and kill it. When it runs to its end, its last callback does
 * the recycling.
 */
#include "foundation/JumpIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "foundation/Vector3Extension.h"

namespace FerroExtension::UI {

void JumpIcon::OnSpawn() {
    Common::RecylableObject::OnSpawn();
    if (!mainImage) mainImage = gameObject()->GetComponent<engine::Image>();
    // A reused copy comes back at alpha 0 from its last fade, so it must be made opaque again.
    if (mainImage) mainImage->SetAlpha(1.0f);
    engine::Transform& t = transform();
    const glm::vec3 here = t.position();
    const glm::vec3 target = Vector3Extension::GetRandomInRange(here, range, range, 0.0f);
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::TransformTweens::DOJump(t, target, forceJump, 1, timeJump));
    if (mainImage) seq->Append(engine::UiTweens::DOFade(*mainImage, 0.0f, timeFade));
    else seq->AppendInterval(timeFade);
    // The qualified call skips this class's Recyle, which would kill the very sequence that is
    // running this callback.
    seq->AppendCallback([this] { Common::RecylableObject::Recyle(); });  // the sequence ends by itself
    seq->SetUpdate(true).SetTarget(this).SetLink(gameObject());
}

void JumpIcon::Recyle() {
    // A copy taken back early (its scene ends) must not hop on in the pool.
    engine::Tweens::KillTarget(this);
    Common::RecylableObject::Recyle();
}

}  // namespace FerroExtension::UI
