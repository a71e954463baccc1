/*
 * Serves canned HTTP answers to tests over a real socket, so client code meets real delays,
 * redirects and broken connections. The constructor binds and listens before it starts the accept
 * thread, so a URL can be used as soon as the object exists. That thread hands each connection to
 * a thread of its own, which reads the request, looks up the path and sends the answer. The
 * destructor raises a stop flag that the waits and loops watch, then joins the threads.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.0 server on 127.0.0.1, port 0 (the system picks), for tests:
// each path answers with a fixed status, body and extra header lines; a
// delay holds the answer back (the server stays stoppable meanwhile).
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
        std::string headers;  // extra "Name: value\r\n" lines
        // Being implicit and fully defaulted, it lets a test write an answer as a short braced
        // list such as {200, body, 0.5}.
        Answer(int s = 200, std::string b = "", double d = 0, std::string h = "")
            : status(s), body(std::move(b)), delaySeconds(d), headers(std::move(h)) {}
    };

    explicit LoopbackHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 16);
        // Binding to port 0 leaves the choice to the system, so the real port has to be read back
        // before Url can name it.
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The accept thread is joined first because it alone adds to answering_; after that the list
    // can be walked without a lock. The listening socket is closed last, when nobody polls it any
    // more.
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (auto& t : answering_) t.join();
        close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    std::map<std::string, Answer> answers_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
    std::vector<std::thread> answering_;  // one per connection, so a slow answer holds up no other

    // Waits in slices of 20 ms so that a stop is noticed quickly even during a long wait. False
    // means time ran out or the server is stopping.
    bool Wait(int fd, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
        }
        return false;
    }
    void Serve() {
        while (!stop_) {
            if (!Wait(fd_, 3600)) continue;
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Counts accepted connections, whatever is then read from them.
            ++requests_;
            answering_.emplace_back([this, c] { Answer1(c); });
        }
    }
    void Answer1(int c) {
        {
            std::string request;
            char buf[2048];
            // The header may arrive in pieces, so reading goes on until the blank line, with up to
            // 2 s of waiting for each piece.
            while (request.find("\r\n\r\n") == std::string::npos && Wait(c, 2)) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // For "GET /ok HTTP/1.0" the spaces are at 3 and 7, so the path is the three
            // characters from 4: "/ok".
            const auto sp1 = request.find(' ');
            const auto sp2 = request.find(' ', sp1 + 1);
            const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
            auto it = answers_.find(path);
            Answer a = it == answers_.end() ? Answer{404, "not here"} : it->second;
            if (a.delaySeconds > 0) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.delaySeconds);
                while (!stop_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const std::string head = "HTTP/1.0 " + std::to_string(a.status) + " X\r\nContent-Type: application/json\r\n" +
                                     "Content-Length: " + std::to_string(a.body.size()) + "\r\n" + a.headers + "\r\n";
            const std::string all = head + a.body;
            std::size_t sent = 0;
            while (!stop_ && sent < all.size()) {
                // A client may hang up early, after a timeout or an oversized body. MSG_NOSIGNAL
                // turns that into an error here instead of a SIGPIPE that would end the test
                // process. A send may also take only part of the data, hence the loop.
                const ssize_t n = send(c, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(c);
        }
    }
};
