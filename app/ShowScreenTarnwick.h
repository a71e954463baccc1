#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Opens one screen by name when it starts: after the screen manager's own
// start, which hides every screen (--show-screen).
class ShowScreenTarnwick final : public engine::Behaviour {
public:
    std::string screenName;
    void Start() override;
};
