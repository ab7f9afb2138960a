/*
 * Fetches a small text in the background, so the caller never waits for the network. get_text
 * checks the link and starts a thread that runs run_transfer on a Transfer shared by the thread,
 * the worker list and the request handed back. The worker stores its result and raises done, which
 * the caller polls before taking the text. Cancelling runs the other way, through a flag that
 * curl's progress callback reads. Finished threads are joined at the next get_text, the rest in
 * the destructor.
 */
#include "services/CurlWebFetch.hpp"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/LinkCheck.hpp"

namespace rh {

// The url and limits are set before the thread starts, and body and too_large belong to the worker
// alone, so only result needs the mutex.
struct CurlWebFetch::Transfer {
    std::string url;
    WebFetchLimits limits;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;  // guards result between the worker and the main thread
    WebText result;
    std::string body;
    bool too_large = false;
};

namespace {

struct EasyCloser {
    void operator()(CURL* c) const noexcept { curl_easy_cleanup(c); }
};

// Returning less than n makes curl abort with a write error; too_large lets run_transfer tell that
// from a real one. With a cap of 65536, 60000 bytes held plus 6000 new ones are refused, while
// exactly 65536 pass.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<CurlWebFetch::Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.limits.max_bytes) {
        t.too_large = true;
        return 0;  // stops the transfer
    }
    t.body.append(data, n);
    return n;
}

// A non-zero return makes curl abort, which is how a cancelled flag set on another thread ends a
// running transfer.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlWebFetch::Transfer*>(user)->cancelled.load() ? 1 : 0;
}

bool valid_utf8_text(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
            if (c == 0x7f) return false;
            ++i;
            continue;
        }
        std::size_t extra = 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
        if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

void run_transfer(CurlWebFetch::Transfer& t) {
    WebText out;
    std::unique_ptr<CURL, EasyCloser> easy(curl_easy_init());
    if (!easy) {
        out.error = "cannot start a web request";
    } else {
        CURL* c = easy.get();
        const long timeout_ms = static_cast<long>(t.limits.timeout_seconds * 1000.0);
        curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
        // Keeps curl from using signals for its timeouts, which is not thread-safe on a worker.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // Turns an HTTP status of 400 or above into an error, so an error page is not taken for
        // the text.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        // Lets curl refuse an answer by its declared length; on_body still counts the bytes for
        // answers that declare none.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.max_bytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c, CURLOPT_USERAGENT, "ReefHunt");
        const CURLcode rc = curl_easy_perform(c);
        // Tested before rc, because stopping in on_body also leaves a write error there, whose
        // message would hide the real reason.
        if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
            out.error = "the answer is larger than " + std::to_string(t.limits.max_bytes) + " bytes";
        } else if (rc != CURLE_OK) {
            out.error = curl_easy_strerror(rc);
        } else {
            const char* type = nullptr;
            curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
            // curl gives a null type when the answer has no Content-Type; it becomes an empty
            // string, which refusal turns down.
            out.error = CurlWebFetch::refusal(t.body, type != nullptr ? type : "");
            out.ok = out.error.empty();
            if (out.ok) out.text = std::move(t.body);
        }
    }
    // The result goes in before done is raised, so a caller that sees done finds it complete.
    std::lock_guard lock(t.mutex);
    t.result = std::move(out);
    t.done = true;
}

class CurlRequest final : public WebTextRequest {
public:
    explicit CurlRequest(std::shared_ptr<CurlWebFetch::Transfer> t) : transfer_(std::move(t)) {}
    // Only asks the worker to stop and does not wait; the worker's own shared_ptr keeps the
    // Transfer alive until it ends.
    ~CurlRequest() override { transfer_->cancelled = true; }
    bool done() const override { return transfer_->done.load(); }
    // Gives an empty WebText before done, and moves the text out, so it is meant to be taken once.
    WebText take() override {
        if (!done()) return {};
        std::lock_guard lock(transfer_->mutex);
        return std::move(transfer_->result);
    }

private:
    std::shared_ptr<CurlWebFetch::Transfer> transfer_;
};

class FailedRequest final : public WebTextRequest {
public:
    explicit FailedRequest(std::string error) { result_.error = std::move(error); }
    bool done() const override { return true; }
    WebText take() override { return std::move(result_); }

private:
    WebText result_;
};

// Looks only at the local interfaces and sends nothing: one that is up, has an address and is not
// loopback is enough.
bool has_outside_interface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        found = a->ifa_addr != nullptr && (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

CurlWebFetch::CurlWebFetch(WebFetchLimits limits, bool online) : limits_(limits), online_(online) {
    // The static makes this run once per process, however many fetchers are built, and before any
    // worker can use curl.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

CurlWebFetch::~CurlWebFetch() {
    // All are cancelled before the first join, so they wind down together instead of one after
    // another.
    for (Worker& w : workers_) w.transfer->cancelled = true;
    for (Worker& w : workers_) {
        if (w.thread.joinable()) w.thread.join();
    }
}

bool CurlWebFetch::reachable() { return online_ && has_outside_interface(); }

std::string CurlWebFetch::refusal(const std::string& body, const std::string& content_type) {
    std::string type;
    for (char ch : content_type) type += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (type.rfind("text/plain", 0) != 0) return "the answer is not plain text (" + content_type + ")";
    const auto charset = type.find("charset=");
    if (charset != std::string::npos) {
        // Skips the 8 characters of "charset=": in "text/plain; charset=utf-8" it is found at 12
        // and the name starts at 20. Without a charset the body check alone decides.
        const std::string name = type.substr(charset + 8);
        if (name.rfind("utf-8", 0) != 0 && name.rfind("us-ascii", 0) != 0 && name.rfind("\"utf-8\"", 0) != 0) {
            return "the answer's character set is not UTF-8";
        }
    }
    if (!valid_utf8_text(body)) return "the answer is binary, not text";
    return {};
}

void CurlWebFetch::reap_finished() {
    std::erase_if(workers_, [](Worker& w) {
        if (!w.transfer->done.load()) return false;
        // Must come before the erase, since destroying a joinable std::thread ends the program.
        if (w.thread.joinable()) w.thread.join();
        return true;
    });
}

std::unique_ptr<WebTextRequest> CurlWebFetch::get_text(std::string_view url) {
    reap_finished();
    const std::string link(url);
    if (auto problem = link_problem(link, LinkKind::web)) {
        return std::make_unique<FailedRequest>("not fetched: " + *problem);
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->url = link;
    transfer->limits = limits_;
    try {
        // The lambda holds its own shared_ptr, so the Transfer outlives a request dropped early.
        std::thread thread([transfer] { run_transfer(*transfer); });
        workers_.push_back({transfer, std::move(thread)});
    } catch (const std::system_error& e) {
        return std::make_unique<FailedRequest>(std::string("cannot start the transfer: ") + e.what());
    }
    return std::make_unique<CurlRequest>(transfer);
}

}  // namespace rh
