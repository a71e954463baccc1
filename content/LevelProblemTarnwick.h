#pragma once
#include <string>

// One fault found in a level file: which file, which field (a JSON path such
// as "doors[2].checkType"; empty for the file as a whole) and why.
struct LevelProblemTarnwick {
    std::string path;
    std::string field;
    std::string reason;

    std::string ToString() const { return path + ": " + (field.empty() ? "" : field + ": ") + reason; }
};
