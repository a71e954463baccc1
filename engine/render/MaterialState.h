#pragma once
#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {

class Texture2D;

// Blend factors as the "_SrcBlend" / "_DstBlend" properties hold them.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class Shading { Lit, Unlit };

// A material's named properties and keywords compiled into what a backend
// sets for a draw. Material rebuilds it on every write, so drawing never looks
// a property up by name. Two materials with equal states (textures compared
// by address) draw identically.
struct MaterialState {
    // Shader variant bits from the keywords: "_ALPHATEST_ON" (fragments under
    // `cutoff` alpha are discarded), "_ALPHAPREMULTIPLY_ON" (colour times alpha).
    static constexpr std::uint8_t kAlphaTest = 1;
    static constexpr std::uint8_t kPremultiply = 2;

    std::uint8_t variant = 0;
    // False when the factors are One / Zero (plain overwrite); the factors
    // are then still those of the properties.
    bool blend = false;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool depthWrite = true;
    bool cull = true;  // back faces culled ("_Cull" nonzero)
    bool lit = true;
    int queue = 2000;  // resolved, never -1
    bool transparentQueue = false;  // drawn back to front, after the sky
    glm::vec4 baseColor{1.0f};
    float cutoff = 0.5f;
    // "_BaseMap"; null: white. Kept alive by the material; a texture with no
    // pixels (0 x 0) also reads as white.
    const Texture2D* baseMap = nullptr;

    bool operator==(const MaterialState&) const = default;
};

}  // namespace engine
