#pragma once
#include <functional>

namespace engine {

// Process-wide state (static events, singleton slots) registers a reset here
// so that a test world can return the process to a clean start.
class Statics {
public:
    static int Register(std::function<void()> reset);
    static void Unregister(int id);
    static void ResetAll();
};

}  // namespace engine
