#pragma once
#include <string>

// One fault found in the content, level files and catalog alike: the file
// (as the reader was given it), the field inside it (a JSON path such as
// "doors[2].checkType" or "listWeapon[0].Damage"; empty for the file as a
// whole) and why.
struct ContentProblemTarnwick {
    std::string path;
    std::string field;
    std::string reason;

    // "file: field: reason", leaving out the parts that are empty.
    std::string ToString() const {
        std::string where = path;
        if (!field.empty()) where += (where.empty() ? "" : ": ") + field;
        return where.empty() ? reason : where + ": " + reason;
    }
    friend bool operator==(const ContentProblemTarnwick&, const ContentProblemTarnwick&) = default;
};
