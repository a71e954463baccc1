#include "foundation/BGLoop.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void BGLoop::Start() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) {
        engine::Debug::LogWarning("BGLoop on '{}' has no RectTransform to move", gameObject()->name());
        return;
    }
    tween_ = engine::UiTweens::DOAnchorPos(*rt, {0.0f, -rt->size().y}, timeMove);
    tween_->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetUpdate(true);
}
