// Build step: lists every string literal holding Chinese characters in the game's sources. Each such
// literal is a text the player reads and so a key of the English table; the list is compiled into the
// game, so the content check can name a key that has no English entry.
//   text_keys OUTPUT SOURCE...
// Writes OUTPUT (a C++ fragment: one quoted key a line, sorted, no duplicates) only when it changes,
// so an edit that adds no text rebuilds nothing.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

// True when the UTF-8 text holds a CJK ideograph, CJK punctuation or a full-width form.
bool HasChinese(const std::string& s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c >> 4) != 0xE) continue;
        const char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    }
    return false;
}

// The string literals of one C++ source, comments and character literals skipped. Escapes are kept
// as written (keys never hold any).
void Scan(const std::string& src, std::set<std::string>& keys) {
    std::size_t i = 0;
    const std::size_t n = src.size();
    while (i < n) {
        if (src.compare(i, 2, "//") == 0) {
            while (i < n && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (src[i] == '\'') {
            for (++i; i < n && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (src[i] == '"') {
            std::string lit;
            for (++i; i < n && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < n) lit += src[i++];
                lit += src[i];
            }
            ++i;
            if (HasChinese(lit)) keys.insert(lit);
        } else {
            ++i;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: text_keys OUTPUT SOURCE...\n", stderr);
        return 2;
    }
    std::set<std::string> keys;
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "text_keys: cannot read %s\n", argv[a]);
            return 1;
        }
        Scan(std::string(std::istreambuf_iterator<char>(in), {}), keys);
    }
    std::ostringstream out;
    out << "// Made by tools/text_keys from the game's sources; not edited by hand.\n";
    for (const auto& k : keys) out << "\"" << k << "\",\n";
    std::ifstream old(argv[1], std::ios::binary);
    const std::string before = old ? std::string(std::istreambuf_iterator<char>(old), {}) : std::string();
    if (before == out.str()) return 0;
    old.close();
    std::ofstream write(argv[1], std::ios::binary | std::ios::trunc);
    write << out.str();
    return write ? 0 : 1;
}
