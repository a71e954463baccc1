#pragma once

namespace engine {

// Easing curves by their usual names. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

enum class LoopType {
    Restart,      // every loop starts again from the start values
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop continues from where the last one ended
};

}  // namespace engine
