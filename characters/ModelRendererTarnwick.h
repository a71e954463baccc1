#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class HatDataTarnwick;
class SkinDataTarnwick;

// The renderer manager of a character model: skin texture and skin pieces,
// hats, weapon pieces by index, the see-through look of the invisibility
// booster and the scan layers. Every renderer it lists is a part of its model.
class ModelRendererTarnwick : public engine::Behaviour {
public:
    struct ModelExtraObjectData {
        std::string Id;  // a shop item's ID
        std::vector<engine::Renderer*> ExtraSkinRenderer;  // shown with that item
    };
    struct ModelExtraObject {
        std::vector<ModelExtraObjectData> data;
    };

    ModelExtraObject extraSkinObject;  // pieces of particular skins
    ModelExtraObject hatObject;        // the hats' pieces
    // Weapon and accessory pieces by index (the weapon records' TurnOnItemId):
    // each entry is the renderers of one piece; an empty entry is absent.
    std::vector<std::vector<engine::Renderer*>> extraRenderers;
    // The body's renderers. Template data; when a template leaves it empty,
    // creation collects every renderer of the model that no list above names.
    std::vector<engine::Renderer*> mainRenderers;
    // The main renderers that take the skin texture; empty: all of them.
    std::vector<engine::Renderer*> textureRenderers;
    std::vector<engine::Renderer*> extraSkinRenderers;  // skin pieces shown now
    std::vector<engine::Renderer*> hatRenderers;        // hat pieces shown now
    std::vector<engine::Material*> tempMaterials;       // of the main renderers; nothing reads it

    void SetRendererMainTexture(const SkinDataTarnwick& skin);
    // Null: no hat.
    void SetHat(const HatDataTarnwick* hat);
    void SetWeapon(const std::vector<int>& turnOnId);
    // On the scan layer (15 for an ally, 10 for an enemy) or back on layer 0.
    void TurnOnOffScan(bool isVisible, bool isAlly);
    // Opaque (true) or see-through (false).
    void SetVisible(bool isVisible);
    void AddRenderer(engine::Renderer* renderer);
    void RemoveRenderer(engine::Renderer* renderer);

    // The layer the scan put the model on (0 when off).
    int scanLayer() const { return scanLayer_; }

    void Awake() override;

private:
    // Every material SetVisible acts on.
    std::vector<engine::Material*> VisibilityMaterials();
    int scanLayer_ = 0;
    // Base colours as they were before the see-through look (restored when opaque).
    std::map<engine::Material*, glm::vec4> opaqueColours_;
};
