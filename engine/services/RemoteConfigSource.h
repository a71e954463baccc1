#pragma once
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpFetch;

// The remote configuration service of the desktop: values come from a local
// JSON file or an http(s) address holding one JSON object of key to value.
// Every fetched value is checked against its default (same type, finite, in
// range) before it is activated; active values are cached in a file so that a
// later failed fetch answers with them. Main thread only; a fetch moves on in
// Poll(), once per frame.
class RemoteConfigSource {
public:
    struct Value {
        bool isBool = false;
        double number = 0.0;
        bool boolean = false;
        static Value Number(double v) { return {false, v, false}; }
        static Value Bool(bool v) { return {true, 0.0, v}; }
    };
    // One setting: its default, and for a number the closed range a value must lie in.
    struct Setting {
        std::string key;
        Value value;
        double min = -std::numeric_limits<double>::max();
        double max = std::numeric_limits<double>::max();
    };
    struct Options {
        std::string source;     // a file path, or an http or https address; empty: every fetch fails
        std::string cacheFile;  // the active values between runs; empty: none kept
        double timeoutSeconds = 5.0;
        std::size_t maxBytes = 64 * 1024;
    };
    enum class FetchStatus { None, Pending, Success, Failure };

    explicit RemoteConfigSource(Options options);
    ~RemoteConfigSource();
    RemoteConfigSource(const RemoteConfigSource&) = delete;
    RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;

    // "Available" when the service can run; otherwise why not.
    std::string CheckDependencies() const;
    // The defaults; the cached values (each checked as a fetched one) become active over them.
    void SetDefaults(const std::vector<Setting>& settings);
    // Starts a fetch (a file is read at once; an address on the next polls).
    void Fetch();
    // Moves a running fetch on; true once the fetch is over.
    bool Poll();
    FetchStatus LastFetchStatus() const { return status_; }
    // Why the last fetch failed, in words.
    const std::string& LastFetchError() const { return fetchError_; }
    // Checks every fetched value, takes the sound ones, keeps the active one for
    // a bad one (one log line naming the key and why), lists unknown keys once,
    // and writes the cache (a temporary file renamed over it).
    void Activate();
    // The active value of a key, as a number or a switch; 0 / false for an unknown key.
    double GetDouble(const std::string& key) const;
    bool GetBool(const std::string& key) const;

    // The values of a JSON text checked against the settings: good ones in
    // `good`, one reason per bad key in `problems` ("key: why"), unknown keys in
    // `unknown`. False (with `problems` holding why) when the text is not a JSON object.
    struct Checked {
        std::map<std::string, Value> good;
        std::vector<std::string> problems;
        std::vector<std::string> unknown;
    };
    static bool Check(const std::string& text, const std::vector<Setting>& settings, Checked& out);

private:
    Options options_;
    std::vector<Setting> settings_;
    std::map<std::string, Value> active_;
    std::string fetched_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::None;
    std::string fetchError_;
    std::unique_ptr<HttpFetch> http_;
    void FetchFailed(const std::string& why);
    void WriteCache() const;
};

}  // namespace engine
