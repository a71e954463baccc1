#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MaterialState.h"

namespace engine {

class Texture2D;

// Named properties of a surface, read by the backends:
//   "_BaseMap" (texture, none = white), "_BaseColor",
//   "_Surface" (0 opaque, 1 transparent), "_SrcBlend", "_DstBlend" (BlendFactor
//   values), "_ZWrite" (0 or 1), "_Cutoff" (alpha-test threshold), "_Cull"
//   (0 off, 2 back faces), and the keywords "_ALPHATEST_ON", "_ALPHABLEND_ON",
//   "_ALPHAPREMULTIPLY_ON". A render queue of -1 means the shader's own:
//   2000 for an opaque surface, 3000 for a transparent one.
// Every write recompiles state(), which is what the backends draw from.
class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kFirstTransparentQueue = 2501;  // queues above 2500 are sorted back to front

    explicit Material(std::string name = "Material", Shading shading = Shading::Lit);
    // Unlit, straight alpha blending, no depth writes, both sides: sprites and effects.
    static std::shared_ptr<Material> UnlitTransparent(std::string name);

    const std::string& name() const { return name_; }
    Shading shading() const { return shading_; }
    void SetShading(Shading s);

    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when absent
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    // A blend-factor property read as GetInt; One when out of range.
    BlendFactor GetBlendFactor(const std::string& name) const;
    // Whether "_SrcBlend" / "_DstBlend" do anything other than overwrite.
    bool blends() const;
    void SetColor(const std::string& name, const glm::vec4& value);
    glm::vec4 GetColor(const std::string& name) const;  // opaque white when absent
    // The texture may be null (the property then reads as white).
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    glm::vec4 color() const { return GetColor("_BaseColor"); }
    void SetColor(const glm::vec4& c) { SetColor("_BaseColor", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_BaseMap"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_BaseMap", std::move(t)); }

    int renderQueue() const;  // resolved: never -1
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);
    bool isTransparentQueue() const { return state_.transparentQueue; }

    // The properties and keywords as drawn; valid until the next write.
    const MaterialState& state() const { return state_; }

    // Changes with every property write; lets backends cache derived state.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    Shading shading_;
    // A handful of entries each, searched in order: every renderer that asks
    // for its own material holds a copy, so the storage is kept flat.
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> textures_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
    std::uint64_t version_ = 1;
    MaterialState state_;

    // Rebuilds state_ from the properties and moves version_ on.
    void Changed();
};

}  // namespace engine
