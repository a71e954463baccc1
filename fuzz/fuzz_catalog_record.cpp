// libFuzzer target: a catalog file (content/Data/**.json) through every record
// reader, whatever its "Kind" says. Any input must give a record or problems.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/CatalogJsonTarnwick.h"
#include "data/JsonDocumentTarnwick.h"
#include "data/SkinDataTarnwick.h"

namespace {
// Check that a reader kept its contract: a record exactly when it added no problem.
template <class T>
void Expect(const std::shared_ptr<T>& record, std::size_t before, const CatalogJsonTarnwick::Issues& issues) {
    if ((record != nullptr) != (issues.size() == before)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CatalogJsonTarnwick::Issues issues;
    nlohmann::json doc;
    if (!JsonDocumentTarnwick::Parse(text, "Data/Fuzz.json", doc, issues)) {
        if (issues.size() != 1) std::abort();
        return 0;
    }
    // Spin slots find any ID in the "Skins" list, so item references get read through.
    auto skin = std::make_shared<SkinDataTarnwick>();
    const auto find = [&](const std::string& list, const std::string& id) -> std::shared_ptr<ShopDataTarnwick> {
        if (list != "Skins") return nullptr;
        skin->ID = id;
        return skin;
    };
    std::size_t before = issues.size();
    Expect(CatalogJsonTarnwick::ReadCharacter(doc, "f", issues), before, issues);
    before = issues.size();
    Expect(CatalogJsonTarnwick::ReadShopList(doc, "f", issues), before, issues);
    before = issues.size();
    Expect(CatalogJsonTarnwick::ReadWeaponList(doc, "f", issues), before, issues);
    before = issues.size();
    Expect(CatalogJsonTarnwick::ReadBoosterList(doc, "f", issues), before, issues);
    before = issues.size();
    Expect(CatalogJsonTarnwick::ReadLevelList(doc, "f", issues), before, issues);
    before = issues.size();
    Expect(CatalogJsonTarnwick::ReadSpinRewards(doc, "f", issues, find), before, issues);
    for (const auto& i : issues) (void)i.ToString();
    return 0;
}
