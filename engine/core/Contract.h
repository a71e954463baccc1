#pragma once
// Loud contracts: a wrong call never passes silently.
//
//   ENGINE_ASSERT(cond, fmt, args...)
//       A broken invariant. In a debug build (NDEBUG unset) a false cond stops
//       the process with file, line, function and message on stderr and in the
//       log. Under NDEBUG the whole check is compiled out: cond is not evaluated,
//       so it must have no side effects.
//   ENGINE_FAIL_IF(cond, fmt, args...)
//   ENGINE_FAIL_IF_V(cond, value, fmt, args...)
//       Misuse a release build must survive. A true cond logs an error through
//       engine::Debug naming where (file:line, function) and why, then returns
//       from the calling function (with value for the _V form). In every build.
//
// The message is a fmt format string checked at compile time. A site that must
// stop a debug build but survive a release one uses ENGINE_ASSERT followed by
// ENGINE_FAIL_IF on the same condition.
#include <fmt/format.h>

#include <string_view>

namespace engine {

class Contract {
public:
    // Logs "file:line (function): message [failed: cond]" as an error.
    static void Fail(const char* file, int line, const char* function, const char* cond, std::string_view message);
    // The same line on stderr and in the log, then std::abort().
    [[noreturn]] static void Abort(const char* file, int line, const char* function, const char* cond,
                                   std::string_view message);
};

}  // namespace engine

#define ENGINE_FAIL_IF(cond, ...)                                                              \
    do {                                                                                       \
        if (cond) [[unlikely]] {                                                               \
            ::engine::Contract::Fail(__FILE__, __LINE__, __func__, #cond, fmt::format(__VA_ARGS__)); \
            return;                                                                            \
        }                                                                                      \
    } while (0)

#define ENGINE_FAIL_IF_V(cond, value, ...)                                                     \
    do {                                                                                       \
        if (cond) [[unlikely]] {                                                               \
            ::engine::Contract::Fail(__FILE__, __LINE__, __func__, #cond, fmt::format(__VA_ARGS__)); \
            return value;                                                                      \
        }                                                                                      \
    } while (0)

#ifdef NDEBUG
#define ENGINE_ASSERT(cond, ...) \
    do {                         \
    } while (0)
#else
#define ENGINE_ASSERT(cond, ...)                                                                \
    do {                                                                                        \
        if (!(cond)) [[unlikely]]                                                               \
            ::engine::Contract::Abort(__FILE__, __LINE__, __func__, #cond, fmt::format(__VA_ARGS__)); \
    } while (0)
#endif
