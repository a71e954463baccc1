// libFuzzer target: the English text table (content/Texts/en.json) through its reader and its check, and
// any text as a format pattern. Any input must give a table or problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonDocumentTarnwick.h"
#include "data/TextsTarnwick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ContentProblemTarnwick> problems;
    std::vector<std::string> warnings;
    // The bytes as a pattern: placeholders found and filled, in range or not.
    (void)TextsTarnwick::Placeholders(text);
    (void)TextsTarnwick::Format(text, {"1", "22"});
    (void)TextsTarnwick::HasChinese(text);
    nlohmann::json doc;
    if (!JsonDocumentTarnwick::Parse(text, "Texts/en.json", doc, problems)) {
        if (problems.size() != 1) std::abort();
        return 0;
    }
    TextsTarnwick::Table table;
    const bool read = TextsTarnwick::ReadTable(doc, "Texts/en.json", table, problems);
    if (read != problems.empty()) std::abort();
    if (read) TextsTarnwick::Check(table, TextsTarnwick::Keys(), "Texts/en.json", problems, warnings);
    for (const auto& p : problems) (void)p.ToString();
    return 0;
}
