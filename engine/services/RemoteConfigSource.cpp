/*
 * Supplies settings from three layers: built-in defaults, the cache of an earlier activation, and
 * a document fetched from a file or an HTTP address. SetDefaults has to come first, as it provides
 * the list of settings that the other two are checked against. Fetch reads a file on the spot or
 * starts a download that Poll completes; either way the text only waits in fetched_. Activate
 * checks it, merges the good values into active_ and saves the cache. The getters read active_
 * alone, so a fetch has no effect before Activate.
 */
#include "engine/services/RemoteConfigSource.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/services/HttpFetch.h"

namespace engine {
namespace {

// The pointer leads into `settings` and holds only while that vector is unchanged. Of duplicate
// keys the first counts.
const RemoteConfigSource::Setting* Find(const std::vector<RemoteConfigSource::Setting>& settings,
                                        const std::string& key) {
    for (const auto& s : settings)
        if (s.key == key) return &s;
    return nullptr;
}

// Streams print six significant digits, so 1234567 becomes 1.23457e+06. That suits messages; the
// cache takes its numbers from the JSON library instead.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A file's text, at most `maxBytes`; false with why not.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        why = "no such file";
        return false;
    }
    // Turns away folders and also pipes, where a read could wait for a writer.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    // Asks for one byte more than allowed, so size is judged by what was read: with a limit of 10,
    // a file of 10 bytes passes and one of 11 or more fills the buffer and is refused.
    text.assign(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(maxBytes + 1));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace

RemoteConfigSource::RemoteConfigSource(Options options) : options_(std::move(options)) {}
RemoteConfigSource::~RemoteConfigSource() = default;

std::string RemoteConfigSource::CheckDependencies() const { return "Available"; }

// False means that the document as a whole is unusable, and `problems` then holds exactly one
// entry, which callers take with front(). On true each key has gone to good, unknown or problems,
// so one bad value does not spoil the others.
bool RemoteConfigSource::Check(const std::string& text, const std::vector<Setting>& settings, Checked& out) {
    out = {};
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.problems.push_back("not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        out.problems.push_back("not a JSON object of key to value");
        return false;
    }
    for (const auto& [key, v] : doc.items()) {
        const Setting* s = Find(settings, key);
        if (!s) {
            out.unknown.push_back(key);
            continue;
        }
        // The type of the setting's own value decides what is accepted, with no conversion: 1 is
        // refused for a switch, and "3" in quotes for a number.
        if (s->value.isBool) {
            if (!v.is_boolean()) {
                out.problems.push_back(key + ": must be true or false (got " + v.dump() + ")");
                continue;
            }
            out.good[key] = Value::Bool(v.get<bool>());
            continue;
        }
        if (!v.is_number()) {
            out.problems.push_back(key + ": must be a number (got " + v.dump() + ")");
            continue;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d)) {
            out.problems.push_back(key + ": must be a finite number");
            continue;
        }
        // Both bounds are allowed: for 0 to 10, 10 passes and 10.5 is reported.
        if (d < s->min || d > s->max) {
            out.problems.push_back(key + ": " + Number(d) + " is outside " + Number(s->min) + " to " + Number(s->max));
            continue;
        }
        out.good[key] = Value::Number(d);
    }
    return true;
}

void RemoteConfigSource::SetDefaults(const std::vector<Setting>& settings) {
    settings_ = settings;
    // Calling this again drops activated values and starts over from defaults and cache.
    active_.clear();
    // Gives every setting an entry in active_, which WriteCache relies on.
    for (const auto& s : settings_) active_[s.key] = s.value;
    if (options_.cacheFile.empty()) return;
    std::string text, why;
    std::error_code ec;
    // No cache yet is normal on a first run, so it passes without a warning.
    if (!std::filesystem::exists(options_.cacheFile, ec)) return;
    Checked checked;
    if (!ReadSmallFile(options_.cacheFile, options_.maxBytes, text, why) || !Check(text, settings_, checked)) {
        // Check runs only if the read succeeded, so an empty `why` means that Check failed and
        // left a problem to quote.
        Debug::LogWarning("Remote config: the cache " + options_.cacheFile + " is ignored: " +
                          (why.empty() ? checked.problems.front() : why));
        return;
    }
    // Cached values that no longer pass, say after a range was narrowed, are left out, and the
    // default stays.
    for (const auto& [key, v] : checked.good) active_[key] = v;
}

// Leaves active_ alone, so the values in force survive a failed fetch.
void RemoteConfigSource::FetchFailed(const std::string& why) {
    status_ = FetchStatus::Failure;
    fetchError_ = why;
    Debug::LogWarning("Remote config: fetch failed: " + why);
}

void RemoteConfigSource::Fetch() {
    // Forgets an earlier result that was not activated, and resetting http_ abandons a download
    // still under way.
    hasFetched_ = false;
    fetched_.clear();
    fetchError_.clear();
    http_.reset();
    if (options_.source.empty()) {
        // The usual desktop run: not a fault, so not a warning.
        status_ = FetchStatus::Failure;
        fetchError_ = "no source given (--remote-config PATH or URL)";
        Debug::Log("Remote config: fetch failed: " + fetchError_ + "; the values in force stay");
        return;
    }
    if (!HttpFetch::SchemeOf(options_.source).empty()) {
        http_ = std::make_unique<HttpFetch>();
        if (!http_->Start(options_.source, {options_.timeoutSeconds, options_.maxBytes})) {
            FetchFailed(options_.source + ": " + http_->error());
            http_.reset();
            return;
        }
        status_ = FetchStatus::Pending;
        return;
    }
    std::string why;
    // Finished before Fetch returns, so the next Poll reports true at once.
    if (!ReadSmallFile(options_.source, options_.maxBytes, fetched_, why)) {
        FetchFailed(options_.source + ": " + why);
        return;
    }
    hasFetched_ = true;
    status_ = FetchStatus::Success;
}

bool RemoteConfigSource::Poll() {
    // True means that the fetch is settled, whether it succeeded or failed; before the first Fetch
    // the answer is false.
    if (status_ != FetchStatus::Pending) return status_ != FetchStatus::None;
    if (!http_) return true;
    switch (http_->Poll()) {
        case HttpFetch::State::Succeeded:
            // The body belongs to http_, so it is taken before the reset below.
            fetched_ = http_->body();
            hasFetched_ = true;
            status_ = FetchStatus::Success;
            http_.reset();
            return true;
        case HttpFetch::State::Failed:
            FetchFailed(options_.source + ": " + http_->error());
            http_.reset();
            return true;
        default:
            return false;
    }
}

void RemoteConfigSource::Activate() {
    if (!hasFetched_) return;
    // A fetched text is used once, even if it proves bad; another Activate does nothing until a
    // new Fetch succeeds.
    hasFetched_ = false;
    Checked checked;
    if (!Check(fetched_, settings_, checked)) {
        Debug::LogWarning("Remote config: " + options_.source + " is ignored: " + checked.problems.front());
        return;
    }
    for (const auto& p : checked.problems) Debug::LogWarning("Remote config: " + p + "; the active value stays");
    if (!checked.unknown.empty()) {
        std::string keys;
        for (const auto& k : checked.unknown) keys += (keys.empty() ? "" : ", ") + k;
        Debug::LogWarning("Remote config: unknown keys ignored: " + keys);
    }
    // Keys absent from the document keep their value: with a at 5 from the cache and only b
    // fetched, a stays 5.
    for (const auto& [key, v] : checked.good) active_[key] = v;
    WriteCache();
}

void RemoteConfigSource::WriteCache() const {
    if (options_.cacheFile.empty()) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // Saves every setting, those still at their default included, in the order of settings_.
    for (const auto& s : settings_) {
        const Value& v = active_.at(s.key);
        if (v.isBool) doc[s.key] = v.boolean;
        else doc[s.key] = v.number;
    }
    // A crash while writing leaves the old cache whole: the new text goes to a
    // temporary file that replaces it only once complete.
    namespace fs = std::filesystem;
    const fs::path target(options_.cacheFile);
    // Being in the same folder keeps the rename within one file system, where it can replace the
    // target in one step.
    const fs::path temp = target.string() + ".tmp";
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Pushes the buffered text out now, so that a full disk shows in the test below. The
        // stream closes at the end of this block, before the rename.
        out.flush();
        if (!out) {
            Debug::LogWarning("Remote config: cannot write the cache " + temp.string());
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // Logged before the removal, which overwrites ec.
        Debug::LogWarning("Remote config: cannot replace the cache " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
    }
}

double RemoteConfigSource::GetDouble(const std::string& key) const {
    auto it = active_.find(key);
    // An unknown key or a switch reads as 0.0, which a caller cannot tell from a real zero.
    return it == active_.end() || it->second.isBool ? 0.0 : it->second.number;
}

bool RemoteConfigSource::GetBool(const std::string& key) const {
    auto it = active_.find(key);
    // Likewise false for an unknown key or a number, even a nonzero one.
    return it != active_.end() && it->second.isBool && it->second.boolean;
}

}  // namespace engine
