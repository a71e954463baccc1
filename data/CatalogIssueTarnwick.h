#pragma once
#include <string>

// One problem found in the content: the file (relative to the content root),
// the field inside it ("listWeapon[2].Damage"; empty for the whole file) and why.
struct CatalogIssueTarnwick {
    std::string path;
    std::string field;
    std::string reason;

    std::string ToString() const {
        std::string where = path;
        if (!field.empty()) where += (where.empty() ? "" : ": ") + field;
        return where.empty() ? reason : where + ": " + reason;
    }
};
