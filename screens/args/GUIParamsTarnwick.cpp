/*
 * Logs the two ways a typed read of a parameter list can fail; neither call throws, so the reader
 * carries on with null or its fallback.
 */
#include "screens/args/GUIParamsTarnwick.h"

#include <string>

#include "engine/core/Debug.h"

void GUIParamsTarnwick::Missing(std::size_t index, const char* what) const {
    engine::Debug::LogError(screen_ + ": parameter " + std::to_string(index) + " (" + what + ") is missing; the list has " +
                            std::to_string(size()) + (size() == 1 ? " entry" : " entries"));
}

void GUIParamsTarnwick::WrongType(std::size_t index, const char* what) const {
    // Indexes the list directly, so call it only once Has(index) holds, as Get does.
    engine::Debug::LogError(screen_ + ": parameter " + std::to_string(index) + " is not " + what + " (it holds " +
                            (*params_)[index].type().name() + ")");
}
