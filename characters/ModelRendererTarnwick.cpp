/*
 * Controls how a character model looks: skin texture, hat, weapon pieces, scan layer and
 * see-through state. Awake sorts the renderers into the body and the optional pieces, and hides
 * the hat and skin pieces until they are chosen. SetHat and SetRendererMainTexture remember what
 * they have shown so that the next choice can hide it. SetVisible keeps the colours it replaces in
 * a map and gives them back later.
 */
#include "characters/ModelRendererTarnwick.h"

#include <algorithm>

#include "data/HatDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"

namespace {
void Show(engine::Renderer* r, bool on) {
    if (r) r->gameObject()->SetActive(on);
}

bool Listed(const std::vector<engine::Renderer*>& list, const engine::Renderer* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

// The see-through look: premultiplied blending at 0.3 alpha, no depth writes.
constexpr float kSeeThroughAlpha = 0.3f;
constexpr int kSeeThroughQueue = 3000;
}  // namespace

void ModelRendererTarnwick::Awake() {
    // A body list filled in beforehand is kept. Otherwise the body is each renderer under this
    // object that no hat, skin or weapon entry names, so optional pieces do not get the body's
    // texture.
    if (mainRenderers.empty()) {
        std::vector<engine::Renderer*> named;
        for (const auto* object : {&extraSkinObject, &hatObject})
            for (const auto& entry : object->data) named.insert(named.end(), entry.ExtraSkinRenderer.begin(), entry.ExtraSkinRenderer.end());
        for (const auto& piece : extraRenderers) named.insert(named.end(), piece.begin(), piece.end());
        for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            if (!Listed(named, r)) mainRenderers.push_back(r);
    }
    for (engine::Renderer* r : mainRenderers)
        if (engine::Material* m = r->material()) tempMaterials.push_back(m);
    for (const auto* object : {&hatObject, &extraSkinObject})
        for (const auto& entry : object->data)
            for (engine::Renderer* r : entry.ExtraSkinRenderer) Show(r, false);
    // First switched on: everything on the default layer.
    TurnOnOffScan(false, true);
}

void ModelRendererTarnwick::SetRendererMainTexture(const SkinDataTarnwick& skin) {
    auto texture = PictureLibraryTarnwick::Texture(skin.Texture);
    // The skin goes on the chosen texture renderers when there are some, otherwise on the whole
    // body.
    for (engine::Renderer* r : textureRenderers.empty() ? mainRenderers : textureRenderers)
        if (engine::Material* m = r->material()) m->SetTexture("_BaseMap", texture);
    // The previous skin's pieces are hidden before the new ones are shown. In the other order, a
    // piece that both skins use would end up hidden.
    for (engine::Renderer* r : extraSkinRenderers) Show(r, false);
    extraSkinRenderers.clear();
    for (const auto& entry : extraSkinObject.data) {
        if (entry.Id != skin.ID) continue;
        for (engine::Renderer* r : entry.ExtraSkinRenderer) {
            Show(r, true);
            extraSkinRenderers.push_back(r);
        }
    }
}

void ModelRendererTarnwick::SetHat(const HatDataTarnwick* hat) {
    for (engine::Renderer* r : hatRenderers) Show(r, false);
    hatRenderers.clear();
    // A null hat means bare-headed: the old hat is already hidden and the list is empty.
    if (!hat) return;
    for (const auto& entry : hatObject.data) {
        if (entry.Id != hat->ID) continue;
        for (engine::Renderer* r : entry.ExtraSkinRenderer) {
            Show(r, true);
            hatRenderers.push_back(r);
        }
    }
}

void ModelRendererTarnwick::SetWeapon(const std::vector<int>& turnOnId) {
    // Hides the pieces of every weapon first, so a renderer shared by two pieces stays visible if
    // either one is turned on.
    for (const auto& piece : extraRenderers)
        for (engine::Renderer* r : piece) Show(r, false);
    for (int i : turnOnId) {
        // Ids are indices into extraRenderers, and those outside it are skipped. With three
        // pieces, ids 1 and 5 show the second piece and nothing else.
        if (i < 0 || i >= static_cast<int>(extraRenderers.size())) continue;
        for (engine::Renderer* r : extraRenderers[static_cast<std::size_t>(i)]) Show(r, true);
    }
}

void ModelRendererTarnwick::TurnOnOffScan(bool isVisible, bool isAlly) {
    using L = LayerConstantsTarnwick;
    // isAlly matters only while the scan is on; switching it off returns to the default layer for
    // either side.
    scanLayer_ = !isVisible ? L::DEFAULT : isAlly ? L::ALWAY_ON_TOP_ALLY : L::ALWAY_ON_TOP_ENEMY;
    auto put = [this](engine::Renderer* r) {
        if (r) r->gameObject()->SetLayer(scanLayer_);
    };
    for (engine::Renderer* r : mainRenderers) put(r);
    for (engine::Renderer* r : extraSkinRenderers) put(r);
    for (const auto& piece : extraRenderers)
        for (engine::Renderer* r : piece) put(r);
}

// A body renderer gives its one main material, an extra piece all of its materials. Pieces that
// are hidden now are included, so a weapon shown later has the same look. A material shared by
// several renderers appears more than once.
std::vector<engine::Material*> ModelRendererTarnwick::VisibilityMaterials() {
    std::vector<engine::Material*> out;
    for (engine::Renderer* r : mainRenderers)
        if (engine::Material* m = r->material()) out.push_back(m);
    for (const auto& piece : extraRenderers)
        for (engine::Renderer* r : piece)
            if (r)
                for (engine::Material* m : r->materials()) out.push_back(m);
    return out;
}

void ModelRendererTarnwick::SetVisible(bool isVisible) {
    for (engine::Material* m : VisibilityMaterials()) {
        if (!isVisible) {
            // Must run before the colour is overwritten below. emplace keeps an existing entry, so
            // a second call with false, or a shared material met twice, does not record the
            // see-through white as the original colour.
            opaqueColours_.emplace(m, m->color());
            m->SetFloat("_Surface", 1);
            m->SetColor("_BaseColor", glm::vec4(1, 1, 1, kSeeThroughAlpha));
            // The source is expected to be multiplied by its alpha already, so it is added whole
            // while the background keeps 1 - 0.3 = 0.7 of its colour.
            m->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::One));
            m->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
            m->SetFloat("_ZWrite", 0);
            m->DisableKeyword("_ALPHATEST_ON");
            m->DisableKeyword("_ALPHABLEND_ON");
            m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
            m->SetRenderQueue(kSeeThroughQueue);
        } else {
            m->SetFloat("_Surface", 0);
            // One and Zero make the source replace the background, which is plain opaque drawing;
            // depth writes come back with it.
            m->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::One));
            m->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::Zero));
            m->SetFloat("_ZWrite", 1);
            m->DisableKeyword("_ALPHATEST_ON");
            m->DisableKeyword("_ALPHABLEND_ON");
            m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
            m->SetRenderQueue(-1);
            // The model's parts carry their colour in the base colour: give it back.
            if (auto it = opaqueColours_.find(m); it != opaqueColours_.end()) {
                m->SetColor("_BaseColor", it->second);
                // Forgetting the entry lets the next fade record the colour afresh. A shared
                // material met again in this loop finds no entry and keeps the colour just
                // restored.
                opaqueColours_.erase(it);
            }
        }
    }
}

void ModelRendererTarnwick::AddRenderer(engine::Renderer* renderer) {
    // Null and repeated renderers are ignored, so one RemoveRenderer undoes any number of
    // AddRenderer calls for the same renderer.
    if (!renderer || Listed(mainRenderers, renderer)) return;
    mainRenderers.push_back(renderer);
    if (engine::Material* m = renderer->material()) tempMaterials.push_back(m);
}

void ModelRendererTarnwick::RemoveRenderer(engine::Renderer* renderer) {
    auto it = std::find(mainRenderers.begin(), mainRenderers.end(), renderer);
    // A renderer that is not listed ends here, before it is dereferenced for its material.
    if (it == mainRenderers.end()) return;
    mainRenderers.erase(it);
    if (engine::Material* m = renderer->material())
        tempMaterials.erase(std::remove(tempMaterials.begin(), tempMaterials.end(), m), tempMaterials.end());
}
