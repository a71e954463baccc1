/*
 * Passes one rumble request to each opened controller and reports whether at least one accepted
 * it.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
// Clamping comes first so the cast stays in range: 0.5 gives 32767, and 1.7 gives 65535.
Uint16 Strength(float level) { return static_cast<Uint16>(std::clamp(level, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

bool SdlHaptics::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || milliseconds <= 0) return false;
    bool any = false;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // Only controllers the platform has opened: looking one up takes no reference.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // A device that was not opened has no handle here and is skipped.
        if (!pad) continue;
        if (SDL_GameControllerRumble(pad, Strength(lowFrequency), Strength(highFrequency),
                                     static_cast<Uint32>(milliseconds)) == 0)
            any = true;
    }
    return any;
}

}  // namespace engine
