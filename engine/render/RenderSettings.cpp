/*
 * Holds one shared settings object, created on first use, and registers a callback restoring its
 * defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Statics.h"
namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    static const int resetId = Statics::Register([] { settings = RenderSettings{}; });
    (void)resetId;
    return settings;
}

}  // namespace engine
