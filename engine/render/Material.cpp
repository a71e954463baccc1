/*
 * Properties sit in small name-value lists; each setter writes its list or field and then calls
 * Changed(), which compiles everything into state_ and moves version_ on. Getters by name search
 * the lists and fall back to a default, while blends() and renderQueue() answer from the compiled
 * state. A new way of writing must end in Changed() too, or backends go on drawing the old state.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {
// Returns an iterator to the entry with that name, or end(); as a template it serves the const
// getters as well as Put.
template <class T>
auto Find(T& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}
// Overwrites an existing entry or appends a new one, so a name occurs at most once per list.
template <class T, class V>
void Put(T& list, const std::string& name, V&& value) {
    if (auto it = Find(list, name); it != list.end())
        it->second = std::forward<V>(value);
    else
        list.emplace_back(name, std::forward<V>(value));
}
}  // namespace

Material::Material(std::string name, Shading shading) : name_(std::move(name)), shading_(shading) {
    colors_ = {{"_BaseColor", glm::vec4(1.0f)}};
    floats_ = {{"_Surface", 0.0f},
               {"_SrcBlend", static_cast<float>(BlendFactor::One)},
               {"_DstBlend", static_cast<float>(BlendFactor::Zero)},
               {"_ZWrite", 1.0f},
               {"_Cutoff", 0.5f},
               {"_Cull", 2.0f}};
    textures_.emplace_back("_BaseMap", nullptr);
    Changed();
}

std::shared_ptr<Material> Material::UnlitTransparent(std::string name) {
    auto m = std::make_shared<Material>(std::move(name), Shading::Unlit);
    m->SetFloat("_Surface", 1);
    m->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    m->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    m->SetFloat("_ZWrite", 0);
    m->SetFloat("_Cull", 0);
    m->EnableKeyword("_ALPHABLEND_ON");
    return m;
}

bool Material::HasProperty(const std::string& name) const {
    return Find(floats_, name) != floats_.end() || Find(colors_, name) != colors_.end() ||
           Find(textures_, name) != textures_.end();
}

void Material::SetFloat(const std::string& name, float value) {
    Put(floats_, name, value);
    Changed();
}

BlendFactor Material::GetBlendFactor(const std::string& name) const {
    int v = GetInt(name);
    // The range is checked before the cast, so 11 or -1 gives One rather than a value outside the
    // enum.
    return v >= 0 && v <= 10 ? static_cast<BlendFactor>(v) : BlendFactor::One;
}

bool Material::blends() const { return state_.blend; }

float Material::GetFloat(const std::string& name) const {
    auto it = Find(floats_, name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    Put(colors_, name, value);
    Changed();
}

glm::vec4 Material::GetColor(const std::string& name) const {
    auto it = Find(colors_, name);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    Put(textures_, name, std::move(texture));
    // Put may have released the old texture, to which state_.baseMap still points until this call
    // replaces it.
    Changed();
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    auto it = Find(textures_, name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.push_back(keyword);
    Changed();
}

void Material::DisableKeyword(const std::string& keyword) {
    std::erase(keywords_, keyword);
    Changed();
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::renderQueue() const { return state_.queue; }

void Material::SetShading(Shading s) {
    shading_ = s;
    Changed();
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Changed();
}

void Material::Changed() {
    ++version_;
    MaterialState& s = state_;
    s.variant = static_cast<std::uint8_t>((IsKeywordEnabled("_ALPHATEST_ON") ? MaterialState::kAlphaTest : 0) |
                                          (IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? MaterialState::kPremultiply : 0));
    s.srcBlend = GetBlendFactor("_SrcBlend");
    s.dstBlend = GetBlendFactor("_DstBlend");
    // Only One / Zero counts as overwriting; One / One, for example, adds to the target and so
    // blends.
    s.blend = s.srcBlend != BlendFactor::One || s.dstBlend != BlendFactor::Zero;
    s.depthWrite = GetFloat("_ZWrite") >= 0.5f;
    s.cull = GetInt("_Cull") != 0;
    s.lit = shading_ == Shading::Lit;
    // A queue set by hand wins over the surface type: with "_Surface" 0 and a queue of 2600 the
    // material still sorts as transparent. A negative queue falls back to 2000 or 3000.
    s.queue = renderQueue_ >= 0 ? renderQueue_ : GetFloat("_Surface") >= 0.5f ? kTransparentQueue : kOpaqueQueue;
    s.transparentQueue = s.queue >= kFirstTransparentQueue;
    s.baseColor = GetColor("_BaseColor");
    s.cutoff = GetFloat("_Cutoff");
    // Copying a Material copies this raw pointer along with the shared_ptr that owns the texture,
    // so the copy's state needs no rebuild.
    auto it = Find(textures_, "_BaseMap");
    s.baseMap = it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
