/*
 * Turns a graphic's local mesh, cached between frames, into transformed, coloured vertices in a
 * draw list. Draw refreshes the mesh through mesh(), combines colour, tint and parent alpha, then
 * has Emit append each enabled shadow's copies and finally the graphic itself. Colour enters only
 * in Emit, so changing it needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(glm::vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

const UiMesh& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    const glm::vec2 size = rt ? rt->size() : glm::vec2(0);
    // The flag is cleared before PopulateMesh runs, so a subclass that marks itself dirty while
    // building is rebuilt on the next call.
    if (dirty_ || size != builtSize_ || NeedsRebuild()) {
        mesh_.Clear();
        builtSize_ = size;
        dirty_ = false;
        PopulateMesh(mesh_);
    }
    return mesh_;
}

void Graphic::Draw(UiDrawList& list, bool clipped, const glm::vec4& clip, float parentAlpha) {
    mesh();
    if (mesh_.indices.empty()) return;
    glm::vec4 c = color_ * tint_;
    c.a *= parentAlpha;
    if (c.a <= 0) return;
    for (Shadow* s : gameObject()->GetComponents<Shadow>()) {
        if (!s->enabled()) continue;
        glm::vec4 e = s->effectColor;
        // Shadows fade with the graphic: effect alpha 0.5 on a graphic at 0.4 gives 0.2.
        e.a *= c.a;
        for (int i = 0; i < s->CopyCount(); ++i) Emit(list, s->CopyOffset(i), &e, c, clipped, clip);
    }
    Emit(list, glm::vec2(0), nullptr, c, clipped, clip);
}

void Graphic::Emit(UiDrawList& list, const glm::vec2& offset, const glm::vec4* overrideColor, const glm::vec4& color,
                   bool clipped, const glm::vec4& clip) {
    const glm::mat4& m = transform().localToWorldMatrix();
    const std::uint32_t base = list.Begin(mainTexture(), clipped, clip);
    for (const auto& v : mesh_.vertices) {
        const glm::vec4 p = m * glm::vec4(v.position + offset, 0, 1);
        // A shadow copy takes only alpha from the vertex, keeping the mesh's soft edges but not
        // its colours.
        glm::vec4 col = overrideColor ? glm::vec4(glm::vec3(*overrideColor), overrideColor->a * v.color.a)
                                      : v.color * color;
        list.AddVertex({glm::vec2(p), v.uv, col});
    }
    // Mesh indices start at 0 for each graphic, so base shifts them to where its vertices begin in
    // the list.
    for (std::size_t i = 0; i + 2 < mesh_.indices.size(); i += 3)
        list.AddTriangle(base + mesh_.indices[i], base + mesh_.indices[i + 1], base + mesh_.indices[i + 2]);
}

}  // namespace engine
