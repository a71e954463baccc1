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
    ++version_;
}

BlendFactor Material::GetBlendFactor(const std::string& name) const {
    int v = GetInt(name);
    return v >= 0 && v <= 10 ? static_cast<BlendFactor>(v) : BlendFactor::One;
}

bool Material::blends() const {
    return GetBlendFactor("_SrcBlend") != BlendFactor::One || GetBlendFactor("_DstBlend") != BlendFactor::Zero;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    colors_[name] = value;
    ++version_;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    textures_[name] = std::move(texture);
    ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
    ++version_;
}

void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
    ++version_;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return GetFloat("_Surface") >= 0.5f ? kTransparentQueue : kOpaqueQueue;
}

}  // namespace engine
