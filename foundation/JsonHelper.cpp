/*
 * Holds the non-template helpers behind getJsonArray: "[1,2]" is wrapped as { "array": [1,2]}, and
 * unreadable text is logged.
 */
#include "foundation/JsonHelper.h"

#include "engine/core/Debug.h"

std::string JsonHelper::Wrap(const std::string& json) { return "{ \"array\": " + json + "}"; }

void JsonHelper::LogUnreadable(const std::string& json) {
    engine::Debug::LogWarning("JsonHelper: not a JSON array of the expected records: {}", json);
}
