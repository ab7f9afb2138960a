#pragma once
// Short plain texts from the web with libcurl, each on a worker thread: http and
// https only, a time limit on the whole transfer, a size cap, and only a
// "text/plain" answer that is valid UTF-8 without control bytes is accepted.
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebRequest.hpp"

namespace rh {

struct WebFetchLimits {
    double timeout_seconds = 5.0;
    std::size_t max_bytes = 65536;
};

class CurlWebFetch final : public WebFetch {
public:
    // offline: reachable() is false (scenario runs never touch the network).
    CurlWebFetch(WebFetchLimits limits, bool online);
    ~CurlWebFetch() override;  // cancels what still runs and waits for it
    CurlWebFetch(const CurlWebFetch&) = delete;
    CurlWebFetch& operator=(const CurlWebFetch&) = delete;

    bool reachable() override;
    std::unique_ptr<WebTextRequest> get_text(std::string_view url) override;

    // The checks applied to every answer; empty when the text is acceptable.
    static std::string refusal(const std::string& body, const std::string& content_type);

    struct Transfer;

private:
    struct Worker {
        std::shared_ptr<Transfer> transfer;
        std::thread thread;
    };
    void reap_finished();

    WebFetchLimits limits_;
    bool online_;
    std::vector<Worker> workers_;
};

}  // namespace rh
