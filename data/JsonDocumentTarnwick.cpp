/*
 * Reads a content file into memory and parses it into a JSON tree, turning failures into entries
 * of the caller's problem list. Load chains the two steps and skips the parse when the read fails.
 * Parse first scans the raw text for nesting depth, then feeds it to a builder that records the
 * parser's error and offset, from which the helpers make a printable message with line and column.
 * The output text or tree is assigned only on success, so the caller's old value survives a
 * failure.
 */
#include "data/JsonDocumentTarnwick.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Builds the tree through the library's own builder and keeps the first
// error with its byte offset instead of throwing it.
class Builder : public nlohmann::json_sax<json> {
public:
    // The false turns off the exceptions of dom_, which fills out as the events arrive, so out
    // must outlive the builder.
    explicit Builder(json& out) : dom_(out, false) {}

    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    bool key(string_t& v) override { return dom_.key(v); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    // Not forwarded to dom_ like the other events: it copies the message for use after the parse
    // and returns false to stop it. A number too large for a double arrives here as well.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        failed_ = true;
        position_ = position;
        what_ = e.what();
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    const std::string& what() const { return what_; }

private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string what_;
};

// The library's message without its "[json.exception...]" tag and its own
// position (ours is counted from the text).
std::string Detail(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

// Control bytes and bytes outside ASCII as \xNN: the library echoes what it
// read last, which may be anything.
std::string Printable(const std::string& s) {
    std::string out;
    // Unsigned, so that bytes from 0x80 up do not turn negative; 0xE9 becomes the four characters
    // \xE9.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// "line L, column C" of the byte offset (1-based; the offset counts the byte at fault).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i + 1 < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // Offset 0 would give column 0, so it is raised to 1.
    const std::size_t column = offset > lineStart ? offset - lineStart : 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset (1-based) of the first bracket past kMaxDepth, or 0. Strings are
// skipped; a broken text is left to the parser to report.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over, so a quote after one backslash does
            // not end the string, while a quote after two does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With the limit at 64, the 65th bracket open at once is the fault.
            if (++depth > JsonDocumentTarnwick::kMaxDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

}  // namespace

bool JsonDocumentTarnwick::ReadFile(const fs::path& file, const std::string& shown, std::string& text,
                                    std::vector<ContentProblemTarnwick>& problems) {
    auto refuse = [&](const std::string& why) {
        problems.push_back({shown, "", "cannot be read: " + why});
        return false;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, which may be set for a missing file too; this gives one fixed wording.
    if (status.type() == fs::file_type::not_found) return refuse("file not found");
    if (ec) return refuse(ec.message());
    if (status.type() == fs::file_type::directory) return refuse("it is a folder");
    if (status.type() != fs::file_type::regular) return refuse("not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refuse(ec.message());
    if (size > kMaxFileBytes)
        return refuse(std::to_string(size) + " bytes, more than " + std::to_string(kMaxFileBytes));
    // Clears an older error code, so that strerror describes this open or is not used.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse(errno ? std::strerror(errno) : "cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail flag of bytes, not of in, so it passes here as empty text and
    // Parse reports it.
    if (in.bad()) return refuse("read failed");
    text = std::move(bytes).str();
    return true;
}

bool JsonDocumentTarnwick::Parse(std::string_view text, const std::string& shown, json& out,
                                 std::vector<ContentProblemTarnwick>& problems) {
    // Runs before the parser, so a tree past the limit is never built.
    if (const std::size_t at = TooDeepAt(text)) {
        problems.push_back({shown, "", "is not valid JSON at " + LineAndColumn(text, at) + ": nested deeper than " +
                                           std::to_string(kMaxDepth) + " levels"});
        return false;
    }
    json doc;
    Builder builder(doc);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || builder.failed()) {
        const std::string detail = builder.failed() ? Printable(Detail(builder.what())) : "cannot be parsed";
        problems.push_back({shown, "", "is not valid JSON at " + LineAndColumn(text, builder.position()) + ": " + detail});
        return false;
    }
    out = std::move(doc);
    return true;
}

bool JsonDocumentTarnwick::Load(const fs::path& file, const std::string& shown, json& out,
                                std::vector<ContentProblemTarnwick>& problems) {
    std::string text;
    return ReadFile(file, shown, text, problems) && Parse(text, shown, out, problems);
}
