// libFuzzer target: a remote configuration answer (a file or a web address's
// body) through the per-key check. Whatever the text, every key is either
// taken (of its setting's kind, finite, in range), refused with a reason, or
// listed as unknown; a text that is no JSON object takes nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services/RemoteConfigSource.h"

namespace {
using Source = engine::RemoteConfigSource;

// Settings of both kinds, one with a range, as the game's own are.
const std::vector<Source::Setting>& Settings() {
    static const std::vector<Source::Setting> settings = {
        {"capping", Source::Value::Number(30), 1, 3600},
        {"count", Source::Value::Number(3), 0, 100},
        {"back", Source::Value::Bool(true)},
    };
    return settings;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Source::Checked out;
    const bool object = Source::Check(text, Settings(), out);
    if (!object && (!out.good.empty() || out.problems.empty())) std::abort();
    for (const auto& [key, value] : out.good) {
        const Source::Setting* setting = nullptr;
        for (const auto& s : Settings())
            if (s.key == key) setting = &s;
        if (!setting || setting->value.isBool != value.isBool) std::abort();
        if (!value.isBool && (!std::isfinite(value.number) || value.number < setting->min ||
                              value.number > setting->max))
            std::abort();
    }
    return 0;
}
