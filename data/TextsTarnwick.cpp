/*
 * Translates the game's texts, using the Chinese text itself as the key into an English table.
 * LoadEnglish() reads and checks that table and puts it in place only when no problem was found;
 * Text() and Format() then look texts up, and Retranslate() turns an already shown text into the
 * other language. The language and table share one state, which is changed by copying it, editing
 * the copy and putting it back.
 */
#include "data/TextsTarnwick.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/JsonDocumentTarnwick.h"
#include "engine/core/StaticSlot.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// The included file supplies the list elements. Their order does not matter to the check, as
// LoadEnglish() sorts its own copy.
constexpr std::string_view kKeys[] = {
#include "TextKeysTarnwick.inc"
};

struct State {
    LanguageTarnwick language = LanguageTarnwick::Chinese;
    TextsTarnwick::Table english;
};
// The language of the run and the English table read from content; a test world starts in Chinese.
engine::StaticSlot<State> g_texts;


// `pattern` with each {N} replaced by args[N]; a placeholder past the last argument stays as written.
std::string Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        // An opening brace without a closing one is copied like any other character.
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view digits = pattern.substr(i + 1, close - i - 1);
            // Three digits at most keep the number far inside what stoul can convert.
            if (!digits.empty() && digits.size() <= 3 &&
                digits.find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t n = std::stoul(std::string(digits));
                if (n < args.size()) {
                    // The argument is appended to the output and not scanned again, so braces
                    // inside it stay literal. "{0}/{1}" with the single argument "3" gives
                    // "3/{1}".
                    out += args[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace

LanguageTarnwick TextsTarnwick::Language() { return g_texts.get().language; }
// Changes the running language only; StoreLanguage() is what keeps the choice for later runs.
void TextsTarnwick::SetLanguage(LanguageTarnwick language) {
    State s = g_texts.get();
    s.language = language;
    g_texts = std::move(s);
}

const char* TextsTarnwick::Code(LanguageTarnwick language) {
    return language == LanguageTarnwick::English ? "en" : "zh";
}

std::optional<LanguageTarnwick> TextsTarnwick::FromCode(std::string_view code) {
    if (code == "zh") return LanguageTarnwick::Chinese;
    if (code == "en") return LanguageTarnwick::English;
    return std::nullopt;
}

// A missing value or an unknown code both end up as Chinese.
LanguageTarnwick TextsTarnwick::StoredLanguage() {
    return FromCode(engine::PlayerPrefs::GetString(kStoreKey, "zh")).value_or(LanguageTarnwick::Chinese);
}

void TextsTarnwick::StoreLanguage(LanguageTarnwick language) {
    engine::PlayerPrefs::SetString(kStoreKey, Code(language));
}

// A text without an English entry is shown in Chinese instead of failing. The result is a copy, so
// it does not depend on the table staying in place.
std::string TextsTarnwick::Text(std::string_view zh) {
    const State& s = g_texts.get();
    if (s.language == LanguageTarnwick::English) {
        const auto it = s.english.find(zh);
        if (it != s.english.end()) return it->second;
    }
    return std::string(zh);
}

// The pattern is translated before it is filled, so the arguments go in as given and must already
// be in the right language.
std::string TextsTarnwick::Format(std::string_view zh, const std::vector<std::string>& args) {
    return Fill(Text(zh), args);
}

namespace {
// Whether `shown` is `pattern` with each {N} standing for some text (the shortest that lets the rest
// match); the texts found go to `args`[N]. A pattern without placeholders matches itself only.
bool MatchPattern(std::string_view pattern, std::string_view shown, std::vector<std::string>& args) {
    const std::size_t open = pattern.find('{');
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) return pattern == shown;
    const std::string_view digits = pattern.substr(open + 1, close - open - 1);
    const bool placeholder = !digits.empty() && digits.size() <= 3 &&
                             digits.find_first_not_of("0123456789") == std::string_view::npos;
    // The prefix comparison comes first and fails when the shown text is too short, which keeps
    // the later substr within range.
    if (!placeholder) {
        // A brace that is no placeholder is plain text up to and including it.
        return shown.substr(0, close + 1) == pattern.substr(0, close + 1) &&
               MatchPattern(pattern.substr(close + 1), shown.substr(close + 1), args);
    }
    if (shown.substr(0, open) != pattern.substr(0, open)) return false;
    const std::size_t n = std::stoul(std::string(digits));
    const std::string_view rest = pattern.substr(close + 1);
    for (std::size_t len = 1; open + len <= shown.size(); ++len) {
        // Works on a copy, so a failed attempt leaves nothing behind in args.
        std::vector<std::string> tried = args;
        // Grows to the placeholder's number, because {1} may come before {0} in a pattern.
        if (tried.size() <= n) tried.resize(n + 1);
        tried[n] = std::string(shown.substr(open, len));
        if (MatchPattern(rest, shown.substr(open + len), tried)) {
            args = std::move(tried);
            return true;
        }
    }
    return false;
}
}  // namespace

// Gives nullopt when the languages are equal or no entry fits, so the caller can tell "nothing to
// change" from a translation.
std::optional<std::string> TextsTarnwick::Retranslate(std::string_view shown, LanguageTarnwick from,
                                                      LanguageTarnwick to) {
    if (from == to) return std::nullopt;
    const Table& en = g_texts.get().english;
    const bool fromChinese = from == LanguageTarnwick::Chinese;
    // A whole text first, so "Claim free" is not read as "Claim {0}" with "free".
    if (fromChinese) {
        if (const auto it = en.find(shown); it != en.end()) return it->second;
    } else {
        // The table is keyed by Chinese, so the way back is a linear scan. Check() refuses shared
        // English texts, so a loaded table has at most one hit.
        for (const auto& [zh, english] : en)
            if (english == shown) return zh;
    }
    // The first entry in table order whose pattern fits wins.
    for (const auto& [zh, english] : en) {
        const std::string& pattern = fromChinese ? zh : english;
        const std::string& target = fromChinese ? english : zh;
        std::vector<std::string> args;
        if (!MatchPattern(pattern, shown, args)) continue;
        // The same placeholders in the other language's wording (the content check keeps them alike).
        return Fill(target, args);
    }
    return std::nullopt;
}

// Only the built-in texts; those that come from content are handed to LoadEnglish() separately.
std::span<const std::string_view> TextsTarnwick::Keys() { return kKeys; }

// Reports every bad entry instead of stopping at the first. Good entries are added even when the
// result is false, so the caller must then discard the table.
bool TextsTarnwick::ReadTable(const nlohmann::json& doc, const std::string& shown, Table& table,
                              std::vector<ContentProblemTarnwick>& problems) {
    if (!doc.is_object()) {
        problems.push_back({shown, "", "must be one JSON object of Chinese text to English text"});
        return false;
    }
    // The list may already hold problems from elsewhere; only those added here decide the result.
    const std::size_t before = problems.size();
    for (const auto& [key, value] : doc.items()) {
        if (key.empty()) problems.push_back({shown, "\"\"", "an empty key"});
        else if (!value.is_string()) problems.push_back({shown, key, "must be a text"});
        else if (value.get_ref<const std::string&>().empty()) problems.push_back({shown, key, "an empty text"});
        else table[key] = value.get<std::string>();
    }
    return problems.size() == before;
}

// Repeated numbers are kept, so comparing two results also compares how often each placeholder
// occurs.
std::vector<int> TextsTarnwick::Placeholders(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && j - i <= 3 && text[j] >= '0' && text[j] <= '9') ++j;
        // The scan stops after three digits, the same limit as in Fill(): in "{1234}" it stops at
        // the 4, which is no closing brace, so nothing is recorded.
        if (j > i + 1 && j < text.size() && text[j] == '}') out.push_back(std::stoi(std::string(text.substr(i + 1, j - i - 1))));
    }
    // Sorted because the languages may order them differently: "{1} of {0}" and "{0} / {1}" both
    // give 0, 1.
    std::sort(out.begin(), out.end());
    return out;
}

bool TextsTarnwick::HasChinese(std::string_view s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Only three-byte UTF-8 sequences start with 0xE; continuation bytes start with 8 to B, so
        // stepping byte by byte cannot mistake one for a start.
        if ((c >> 4) != 0xE) continue;
        // Joins 4, 6 and 6 payload bits: the bytes E4 B8 AD give 0x4E2D.
        const char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        // The first range also holds CJK punctuation and kana, the second the full-width forms.
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    }
    return false;
}

// The keys must be sorted, as the search for unused entries is a binary one.
void TextsTarnwick::Check(const Table& table, std::span<const std::string_view> keys, const std::string& shown,
                          std::vector<ContentProblemTarnwick>& problems, std::vector<std::string>& warnings) {
    for (std::string_view key : keys) {
        const auto it = table.find(key);
        if (it == table.end()) {
            problems.push_back({shown, std::string(key), "no English text for this text of the game"});
            continue;
        }
    }
    // Holds views into the table's strings, so the table must not change while this map is in use.
    std::map<std::string_view, std::string_view> byEnglish;
    for (const auto& [key, english] : table) {
        // A label is turned back to Chinese by its English text, so no two texts may share one.
        const auto [other, fresh] = byEnglish.emplace(english, key);
        if (!fresh)
            problems.push_back({shown, key, "the same English text as \"" + std::string(other->second) + "\""});
        if (Placeholders(key) != Placeholders(english))
            problems.push_back({shown, key, "the placeholders ({0}, {1}...) differ from the Chinese text's"});
        if (HasChinese(english)) problems.push_back({shown, key, "the English text holds Chinese characters"});
        // An unused entry is only a warning and does not stop the table from loading.
        if (!std::binary_search(keys.begin(), keys.end(), std::string_view(key)))
            warnings.push_back(shown + ": " + key + ": no text of the game uses this entry");
    }
}

bool TextsTarnwick::LoadEnglish(const std::filesystem::path& contentRoot,
                                std::vector<ContentProblemTarnwick>& problems, std::vector<std::string>& warnings,
                                const std::vector<std::string>& contentTexts) {
    const std::size_t before = problems.size();
    nlohmann::json doc;
    Table table;
    if (JsonDocumentTarnwick::Load(contentRoot / kEnglishFile, kEnglishFile, doc, problems))
        ReadTable(doc, kEnglishFile, table, problems);
    // Stops before the cross-check, which would report a missing translation for each entry that
    // could not be read.
    if (problems.size() != before) return false;
    // Views only: the strings in contentTexts must stay alive until the check is done.
    std::vector<std::string_view> keys(Keys().begin(), Keys().end());
    keys.insert(keys.end(), contentTexts.begin(), contentTexts.end());
    std::sort(keys.begin(), keys.end());
    // unique() drops only neighbouring duplicates, so the sort has to come first.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Check(table, keys, kEnglishFile, problems, warnings);
    // On failure the table loaded before stays in use.
    if (problems.size() != before) return false;
    // Starting from the current state keeps the chosen language.
    State s = g_texts.get();
    s.english = std::move(table);
    g_texts = std::move(s);
    return true;
}

// The reference belongs to the current state, which SetLanguage() and LoadEnglish() replace, so do
// not hold it across those calls.
const TextsTarnwick::Table& TextsTarnwick::English() { return g_texts.get().english; }
