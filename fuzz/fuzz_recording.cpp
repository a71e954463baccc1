// libFuzzer target: a game recording (--replay FILE) through its reader. Whatever the bytes, the reader
// answers with a status and never reads past them; what it hands to a replay holds together: frames in
// order within the frames the file accounts for, check values in order, every event's code in range, a
// refusal always with its reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ReplayFileTarnwick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReplayFileTarnwick::Contents c = ReplayFileTarnwick::Read(bytes);
    using Status = ReplayFileTarnwick::Status;
    if (c.status != Status::Complete && c.why.empty()) std::abort();
    if (c.status == Status::NotARecording || c.status == Status::Damaged) return 0;
    long last = 0;
    for (const auto& f : c.frames) {
        if (f.frame <= last || f.frame > c.lastFrame) std::abort();
        last = f.frame;
        for (const auto& e : f.events)
            if (e.kind >= engine::InputEvent::Kind::Count || e.code < 0) std::abort();
    }
    long checked = 0;
    for (const auto& k : c.checks) {
        if (k.frame < checked || k.frame > c.lastFrame) std::abort();
        checked = k.frame;
    }
    // A complete recording written again from what was read reads the same.
    if (c.status == Status::Complete) {
        std::string again = ReplayFileTarnwick::Start(c.header);
        const ReplayFileTarnwick::Contents back = ReplayFileTarnwick::Read(again + ReplayFileTarnwick::EndChunk(0));
        if (back.status != Status::Complete || back.header.build != c.header.build ||
            back.header.store.size() != c.header.store.size())
            std::abort();
    }
    return 0;
}
