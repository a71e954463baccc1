/*
 * Turns a failed check into one line of text. Fail logs it and returns to the caller; Abort also
 * prints it to stderr and ends the process.
 */
#include "engine/core/Contract.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {
// Path from the source root on: "engine/core/GameObject.cpp" rather than the build machine's path.
const char* ShortPath(const char* file) {
    // The earliest matching folder wins: /src/engine/tests/a.cpp becomes engine/tests/a.cpp, with
    // the +1 dropping the slash. A path without a match stays whole.
    const char* best = nullptr;
    for (const char* root : {"/engine/", "/foundation/", "/game/", "/content/", "/app/", "/screens/", "/data/",
                             "/tests/"})
        if (const char* at = std::strstr(file, root); at && (!best || at < best)) best = at;
    return best ? best + 1 : file;
}
std::string Line(const char* file, int line, const char* function, const char* cond, std::string_view message) {
    return fmt::format("{}:{} ({}): {} [failed: {}]", ShortPath(file), line, function, message, cond);
}
}  // namespace

void Contract::Fail(const char* file, int line, const char* function, const char* cond, std::string_view message) {
    Debug::Write(LogType::Error, Line(file, line, function, cond, message));
}

void Contract::Abort(const char* file, int line, const char* function, const char* cond, std::string_view message) {
    const std::string text = Line(file, line, function, cond, message);
    // Written and flushed before logging, so the message is out even if the log call fails.
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::fflush(stderr);
    Debug::Write(LogType::Error, text);
    std::abort();
}

}  // namespace engine
