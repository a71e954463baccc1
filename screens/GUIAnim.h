#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace FerroExtension::GUI::Animation {

// A screen's open/close animation. The base does nothing (and never calls
// finish); finish may be empty.
class GUIAnim : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    virtual void Open(Callback finish) {}
    virtual void Close(Callback finish) {}
};

}  // namespace FerroExtension::GUI::Animation
