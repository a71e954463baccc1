#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// One HTTP or HTTPS GET, driven by libcurl's multi interface: Start() returns at
// once and Poll() (once per frame, on the main thread) moves the transfer on
// without blocking. TLS peer and host are always verified; a redirect may only
// stay on the scheme the address began with.
class HttpFetch {
public:
    struct Limits {
        double timeoutSeconds = 5.0;     // the whole transfer, connection included
        std::size_t maxBytes = 64 * 1024;  // a longer answer fails the fetch
    };
    enum class State { Idle, Running, Succeeded, Failed };

    HttpFetch();
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // False (with `error()` set, state Failed) when the address is not http or
    // https or the transfer cannot be set up.
    bool Start(const std::string& url, const Limits& limits);
    // Moves the transfer on; returns the state after this step.
    State Poll();

    State state() const { return state_; }
    // The answer's body, complete once Succeeded (a 2xx status).
    const std::string& body() const { return body_; }
    long status() const { return status_; }
    // Why it failed, in words ("HTTP status 404", "timed out after 5 s", ...).
    const std::string& error() const { return error_; }

    // "http" or "https" for such an address (any case), else empty.
    static std::string SchemeOf(const std::string& url);

private:
    struct Curl;
    std::unique_ptr<Curl> curl_;
    State state_ = State::Idle;
    std::string body_;
    std::string error_;
    long status_ = 0;
    Limits limits_;
    bool oversized_ = false;
    void Finish(int curlCode);
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
};

}  // namespace engine
