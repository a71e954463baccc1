#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace engine {

Material::Material(std::string name, Shading shading) : name_(std::move(name)), shading_(shading) {
    colors_["_BaseColor"] = glm::vec4(1.0f);
    floats_["_Surface"] = 0;
    floats_["_SrcBlend"] = static_cast<float>(BlendFactor::One);
    floats_["_DstBlend"] = static_cast<float>(BlendFactor::Zero);
    floats_["_ZWrite"] = 1;
    floats_["_Cutoff"] = 0.5f;
    floats_["_Cull"] = 2;
    textures_["_BaseMap"] = nullptr;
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
    return floats_.count(name) || colors_.count(name) || textures_.count(name);
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    Changed();
}

BlendFactor Material::GetBlendFactor(const std::string& name) const {
    int v = GetInt(name);
    return v >= 0 && v <= 10 ? static_cast<BlendFactor>(v) : BlendFactor::One;
}

bool Material::blends() const { return state_.blend; }

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    colors_[name] = value;
    Changed();
}

glm::vec4 Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    textures_[name] = std::move(texture);
    Changed();
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
    Changed();
}

void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
    Changed();
}

bool Material::IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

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
    s.blend = s.srcBlend != BlendFactor::One || s.dstBlend != BlendFactor::Zero;
    s.depthWrite = GetFloat("_ZWrite") >= 0.5f;
    s.cull = GetInt("_Cull") != 0;
    s.lit = shading_ == Shading::Lit;
    s.queue = renderQueue_ >= 0 ? renderQueue_ : GetFloat("_Surface") >= 0.5f ? kTransparentQueue : kOpaqueQueue;
    s.transparentQueue = s.queue >= kFirstTransparentQueue;
    s.baseColor = GetColor("_BaseColor");
    s.cutoff = GetFloat("_Cutoff");
    auto it = textures_.find("_BaseMap");
    s.baseMap = it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
