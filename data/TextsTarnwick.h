#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/ContentProblemTarnwick.h"

// The languages a player can read the game in. Chinese is the game's own.
enum class LanguageTarnwick { Chinese = 0, English = 1 };

// The one string table every text a player reads goes through. A text is keyed by its Chinese
// wording, exactly as the game shows it in Chinese: wrapping a literal in Tr() is the whole change
// in code, and its English wording is one entry of content/Texts/en.json ("中文": "English").
// A key the table lacks shows in Chinese (and the content check names it before that can ship).
// Placeholders {0}, {1}... are filled by TrFormat in either language.
class TextsTarnwick {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    static constexpr const char* kEnglishFile = "Texts/en.json";  // under the content folder
    static constexpr const char* kStoreKey = "LanguageKey";       // "zh" or "en"; absent: Chinese

    static LanguageTarnwick Language();
    static void SetLanguage(LanguageTarnwick language);
    // "zh", "en"; and back (nullopt for any other code).
    static const char* Code(LanguageTarnwick language);
    static std::optional<LanguageTarnwick> FromCode(std::string_view code);
    // The choice stored by the settings screen (Chinese when none or unknown), and storing one.
    static LanguageTarnwick StoredLanguage();
    static void StoreLanguage(LanguageTarnwick language);

    // The text shown for the Chinese text `zh` in the current language.
    static std::string Text(std::string_view zh);
    // Text(zh) with {0}, {1}... replaced by `args` in order (a placeholder past the last argument stays).
    static std::string Format(std::string_view zh, const std::vector<std::string>& args);
    // For a label showing `shown` in `from`: the same table text in `to`, a formatted one with the same
    // values ("领取 100" to "Claim 100"); nullopt when `shown` is no table text of `from` (numbers, names).
    static std::optional<std::string> Retranslate(std::string_view shown, LanguageTarnwick from, LanguageTarnwick to);

    // The keys the game's sources use, found at build time (sorted).
    static std::span<const std::string_view> Keys();
    // Reads `file` (shown in problems as `shown`) into `table`: one JSON object of non-empty texts.
    static bool ReadTable(const nlohmann::json& doc, const std::string& shown, Table& table,
                          std::vector<ContentProblemTarnwick>& problems);
    // The English table against `keys`: a key without an entry, a placeholder only one side has, a text
    // with Chinese in it, two keys with one English text, each a problem; entries no key uses are warnings (harmless, but stale).
    static void Check(const Table& table, std::span<const std::string_view> keys, const std::string& shown,
                      std::vector<ContentProblemTarnwick>& problems, std::vector<std::string>& warnings);
    // Reads and checks the English table of a content folder; on success it becomes the table in use.
    // `contentTexts` are the texts the content files show (the house ads' cards): keys as the sources' are.
    static bool LoadEnglish(const std::filesystem::path& contentRoot, std::vector<ContentProblemTarnwick>& problems,
                            std::vector<std::string>& warnings, const std::vector<std::string>& contentTexts = {});
    // The table in use (empty until LoadEnglish succeeds).
    static const Table& English();
    // The placeholders ({0}, {12}) of a text, sorted.
    static std::vector<int> Placeholders(std::string_view text);
    static bool HasChinese(std::string_view text);
};

// The one call a shown text goes through: Tr("返回") is "返回" in Chinese and "Back" in English.
inline std::string Tr(std::string_view zh) { return TextsTarnwick::Text(zh); }

// Tr with its placeholders filled: TrFormat("领取 {0}", 100) is "领取 100" or "Claim 100".
template <class... A>
std::string TrFormat(std::string_view zh, const A&... args) {
    auto str = [](const auto& a) -> std::string {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(a)>>) return std::to_string(a);
        else return std::string(a);
    };
    return TextsTarnwick::Format(zh, {str(args)...});
}
