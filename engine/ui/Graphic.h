#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;
class UiDrawList;

// Base of everything a canvas draws. Colour is straight RGBA 0..1; the tint
// (set by a button's colour states) multiplies it. A graphic rebuilds its
// local mesh only when marked dirty or resized.
class Graphic : public Behaviour {
public:
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& t) { tint_ = t; }
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Texture of the mesh; null draws solid colour.
    virtual const Texture2D* mainTexture() const { return nullptr; }
    // Whether this graphic takes a pointer at a screen point (inside its rectangle).
    virtual bool Raycast(glm::vec2 screen) const;

    void SetVerticesDirty() { dirty_ = true; }
    // Appends this graphic (with its Shadow / Outline effects) to the list.
    void Draw(UiDrawList& list, bool clipped, const glm::vec4& clip, float parentAlpha);
    // The local mesh, rebuilt if needed (for tests and tools).
    const UiMesh& mesh();

protected:
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    // Extra state that forces a rebuild when it changes (text scale, ...).
    virtual bool NeedsRebuild() const { return false; }

private:
    void Emit(UiDrawList& list, const glm::vec2& offset, const glm::vec4* overrideColor, const glm::vec4& color,
              bool clipped, const glm::vec4& clip);

    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    UiMesh mesh_;
    bool dirty_ = true;
    glm::vec2 builtSize_{-1.0f};
};

}  // namespace engine
