/*
 * Runs one HTTP GET in small steps between frames. Start clears the last result and hands an easy
 * handle to a multi handle; each Poll lets libcurl do the work that is ready, while OnData
 * collects the body. At the end Finish turns libcurl's code and the HTTP status into Succeeded or
 * Failed and frees the handles. Body, status and error stay readable until the next Start.
 */
#include "engine/services/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

// Owns both handles. The easy handle must leave the multi handle before either is cleaned up; the
// null checks cover a setup that got only halfway.
struct HttpFetch::Curl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    ~Curl() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

// Defined here because unique_ptr needs the complete Curl type to delete it.
HttpFetch::HttpFetch() = default;
HttpFetch::~HttpFetch() = default;

std::string HttpFetch::SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" ? scheme : std::string();
}

std::size_t HttpFetch::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* fetch = static_cast<HttpFetch*>(self);
    const std::size_t n = size * count;
    // Tested before appending, so body_ never exceeds the limit, and an answer of exactly maxBytes
    // passes.
    if (fetch->body_.size() + n > fetch->limits_.maxBytes) {
        fetch->oversized_ = true;
        return 0;  // aborts the transfer with a write error
    }
    fetch->body_.append(data, n);
    return n;
}

bool HttpFetch::Start(const std::string& url, const Limits& limits) {
    // Drops a transfer that is still running before the fields its callback writes are reset.
    curl_.reset();
    body_.clear();
    error_.clear();
    status_ = 0;
    oversized_ = false;
    limits_ = limits;
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        state_ = State::Failed;
        error_ = "not an http or https address";
        return false;
    }
    curl_ = std::make_unique<Curl>();
    curl_->easy = curl_easy_init();
    curl_->multi = curl_multi_init();
    if (!curl_->easy || !curl_->multi) {
        curl_.reset();
        state_ = State::Failed;
        error_ = "libcurl could not be set up";
        return false;
    }
    CURL* e = curl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // The list holds the starting scheme alone, so a redirect from http up to https fails as well.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // 5.0 becomes 5000 ms. Limits under a millisecond would become 0, which libcurl takes as no
    // limit, so callers must stay above that.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000.0));
    // Stops an answer whose announced size is too large; OnData catches those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tarnwick");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpFetch::OnData);
    // libcurl keeps this pointer, so the object must stay at its address while the transfer runs.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    if (curl_multi_add_handle(curl_->multi, e) != CURLM_OK) {
        curl_.reset();
        state_ = State::Failed;
        error_ = "libcurl could not start the transfer";
        return false;
    }
    state_ = State::Running;
    return true;
}

HttpFetch::State HttpFetch::Poll() {
    if (state_ != State::Running || !curl_) return state_;
    int running = 0;
    if (curl_multi_perform(curl_->multi, &running) != CURLM_OK) {
        // Any code other than OK would do here: it only leads Finish to the failed state.
        Finish(CURLE_FAILED_INIT);
        return state_;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &queued))
        if (msg->msg == CURLMSG_DONE) {
            Finish(msg->data.result);  // releases the handles: nothing more to read
            break;
        }
    return state_;
}

void HttpFetch::Finish(int code) {
    const auto result = static_cast<CURLcode>(code);
    // Has to precede the reset that frees the handle. The status is 0 when no response came.
    curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    // Comes first because OnData's abort reaches us as a mere write error.
    if (oversized_ || result == CURLE_FILESIZE_EXCEEDED) {
        error_ = "the answer is larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        error_ = "no answer within " + std::to_string(static_cast<int>(limits_.timeoutSeconds)) + " s";
    } else if (result != CURLE_OK) {
        error_ = curl_easy_strerror(result);
    } else if (status_ < 200 || status_ >= 300) {
        error_ = "HTTP status " + std::to_string(status_);
    }
    // Start emptied error_, so text in it now means that a check above failed.
    state_ = error_.empty() ? State::Succeeded : State::Failed;
    if (state_ == State::Failed) body_.clear();
    curl_.reset();
}

}  // namespace engine
