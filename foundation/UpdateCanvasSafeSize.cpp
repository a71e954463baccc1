/*
 * Polls the safe area and, when it differs from the one last recorded, turns its pixels into panel
 * anchors.
 */
#include "foundation/UpdateCanvasSafeSize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void UpdateCanvasSafeSize::Awake() {
    if (!Panel) Panel = GetComponent<engine::RectTransform>();
    Refresh();
}

glm::vec4 UpdateCanvasSafeSize::GetSafeArea() { return engine::Screen::safeArea(); }

void UpdateCanvasSafeSize::Refresh() {
    const glm::vec4 safe = GetSafeArea();
    if (safe != LastSafeArea) ApplySafeArea(safe);
}

void UpdateCanvasSafeSize::ApplySafeArea(glm::vec4 r) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Minimised: no size to take a share of; the next real size applies.
    if (w <= 1.0f || h <= 1.0f || r.z <= 0 || r.w <= 0) return;
    // Recorded after the size check, so an area skipped there is tried again on the next Refresh.
    LastSafeArea = r;
    if (!Panel) return;
    // On a 1000 by 2000 screen the area (0, 100, 1000, 1800) gives the anchors (0, 0.05) and (1,
    // 0.95).
    Panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.z) / w, (r.y + r.w) / h});
}
