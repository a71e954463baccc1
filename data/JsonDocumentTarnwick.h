#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblemTarnwick.h"

// The one way content files become JSON trees, level files and catalog
// records alike. Nothing here throws: a file that cannot be read, is not JSON,
// holds a number no double can hold (1e400) or nests absurdly deep gives
// exactly one problem naming the file (as `shown`) and, for text, the line and
// column of the fault.
class JsonDocumentTarnwick {
public:
    // Content nests a few levels deep; the limit keeps a hostile file from
    // exhausting the stack of code that walks the tree recursively.
    static constexpr int kMaxDepth = 64;
    // The largest content file read, in bytes; shipped files are a few kB.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // The bytes of a regular file. A missing file, a folder, a device, a
    // symbolic-link loop or an unreadable or oversized file is a problem.
    static bool ReadFile(const std::filesystem::path& file, const std::string& shown, std::string& text,
                         std::vector<ContentProblemTarnwick>& problems);
    // One JSON document (nothing but white space after it).
    static bool Parse(std::string_view text, const std::string& shown, nlohmann::json& out,
                      std::vector<ContentProblemTarnwick>& problems);
    // ReadFile, then Parse.
    static bool Load(const std::filesystem::path& file, const std::string& shown, nlohmann::json& out,
                     std::vector<ContentProblemTarnwick>& problems);
};
