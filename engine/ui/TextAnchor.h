#pragma once

namespace engine {

// Where content sits in a rectangle (text alignment, layout child alignment).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left / lower, 0.5 centre, 1 right / upper.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) / 2.0f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) / 2.0f; }

}  // namespace engine
