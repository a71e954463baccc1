#include "foundation/CanvasUIExtension.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace FerroExtension {

void CanvasUIExtension::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void CanvasUIExtension::SetPivot(engine::RectTransform* rect, glm::vec2 pivot) {
    if (!rect) return;
    const glm::vec2 s = rect->size();
    const glm::vec2 p = rect->pivot();
    // The local position is the pivot's place: shifting it by the pivot's travel keeps the rectangle still.
    const glm::vec3 before = rect->transform().localPosition();
    rect->SetPivot(pivot);
    rect->transform().SetLocalPosition({before.x - s.x * (p.x - pivot.x), before.y - s.y * (p.y - pivot.y), before.z});
}

}  // namespace FerroExtension
