/*
 * Serves loopback HTTP from a background thread, so a fetcher can meet a normal body, a reply that
 * never comes or a very large one. The constructor binds the socket and starts the thread; serve
 * takes one client at a time, and answer reads the request head and replies before serve closes
 * the connection. The atomic stop flag and the deadline are looked at between short waits, which
 * lets the destructor end the loop and join. The byte count is atomic too, so a test can read it
 * during a reply.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web-fetch tests: one canned answer
// per connection. It never listens anywhere else, gives up after a deadline,
// and stops (joining its thread) when it goes out of scope.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace rh::test {

class LocalHttpServer {
public:
    // Text and Binary take the same path and differ only in the type and body the caller passes.
    // Stall reads the request and sends nothing; Huge ignores the body and sends filler.
    enum class Answer { Text, Stall, Huge, Binary };

    LocalHttpServer(Answer answer, std::string content_type, std::string body = {})
        : answer_(answer), type_(std::move(content_type)), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back into addr.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            // Leaves port_ at 0 and no thread running, so running() is false and the destructor
            // only closes the socket if one was opened.
            return;
        }
        port_ = ntohs(addr.sin_port);
        // Started last, since serve uses listener_ from its first pass.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag ends the loops, the join waits for them, and only then is the
    // listener closed, as the thread polls it until it ends.
    ~LocalHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return port_ != 0; }
    std::string url(const std::string& path = "/policy.txt") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::size_t bytes_sent() const { return sent_.load(); }

private:
    static constexpr auto kDeadline = std::chrono::seconds(20);

    // False on a timeout and on a poll error alike. The callers pass 50 ms, so they look at stop_
    // again at least that often while idle.
    bool wait_readable(int fd, int ms) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    // send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
    // turns a client that hung up into an error return instead of a SIGPIPE that would end the
    // test process. Header bytes count in sent_ as well.
    bool send_all(int fd, const char* data, std::size_t n) {
        while (n > 0 && !stop_) {
            const ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
            if (w <= 0) return false;
            sent_ += static_cast<std::size_t>(w);
            data += w;
            n -= static_cast<std::size_t>(w);
        }
        return n == 0;
    }

    void serve() {
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            if (!wait_readable(listener_, 50)) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            answer(client, until);
            ::close(client);
        }
    }

    void answer(int client, std::chrono::steady_clock::time_point until) {
        // Read the request head (bounded), then answer.
        std::string request;
        char buf[1024];
        // The blank line that ends the head may arrive split over several reads, so the search
        // covers all that has been gathered.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stop_) {
            if (!wait_readable(client, 50)) {
                if (std::chrono::steady_clock::now() >= until) return;
                continue;
            }
            const ssize_t r = ::recv(client, buf, sizeof buf, 0);
            if (r <= 0) return;
            request.append(buf, static_cast<std::size_t>(r));
        }
        if (answer_ == Answer::Stall) {
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        const bool huge = answer_ == Answer::Huge;
        const std::size_t length = huge ? kHugeBytes : body_.size();
        // A huge reply states no length, so the client learns its size only by reading until the
        // connection closes.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + type_ + "\r\n" +
                                 (huge ? std::string() : "Content-Length: " + std::to_string(length) + "\r\n") +
                                 "Connection: close\r\n\r\n";
        if (!send_all(client, head.data(), head.size())) return;
        if (!huge) {
            send_all(client, body_.data(), body_.size());
            return;
        }
        const std::string chunk(64 * 1024, 'a');
        // 10 MiB goes out as 160 chunks of 64 KiB. A client that hangs up early ends the loop, and
        // bytes_sent() then shows how far it got.
        for (std::size_t left = kHugeBytes; left > 0 && !stop_;) {
            const std::size_t n = std::min(left, chunk.size());
            if (!send_all(client, chunk.data(), n)) return;
            left -= n;
        }
    }

    static constexpr std::size_t kHugeBytes = 10 * 1024 * 1024;
    Answer answer_;
    std::string type_;
    std::string body_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

}  // namespace rh::test
