#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite (or plain colour) stretched over its rectangle: simple, nine-slice
// sliced, or filled to fillAmount (0..1) horizontally, vertically or radially.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
    // 1 right, 2 top, 3 left (where the sweep starts).
    enum FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    // Units per sprite pixel of the sliced border.
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    const Texture2D* mainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    void Sliced(UiMesh& mesh);
    void Filled(UiMesh& mesh);
    void Radial(UiMesh& mesh);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace engine
