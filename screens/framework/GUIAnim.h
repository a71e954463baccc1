#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace FerroExtension::GUI::Animation {

// A screen's open/close animation. The base does nothing (and never calls
// finish); finish may be empty.
class GUIAnim : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    // The screen owning this animation was just created (active or not):
    // take resting values now, before any open or close moves things.
    // Runs at most once; later calls do nothing.
    virtual void OnCreated() {}
    virtual void Open(Callback finish) {}
    virtual void Close(Callback finish) {}
};

}  // namespace FerroExtension::GUI::Animation
