/*
 * Runs CurlWebFetch against a small HTTP server on the same machine and checks what it accepts,
 * how long it may take and how it is abandoned. A test picks the server's way of answering, starts
 * a request with get_text, polls it until done and takes the WebText, which carries either the
 * text or an error. The service is built with a time limit in seconds and a size limit in bytes,
 * and the tests choose small ones so that a limit is reached quickly. Timings are checked against
 * loose bounds to allow for a slow machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "services/CurlWebFetch.hpp"
#include "support/LocalHttpServer.hpp"

namespace rh {
namespace {

using test::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// Polls as the consent screen does, once a "frame", with a bound of its own.
WebText fetch(CurlWebFetch& web, const std::string& url, double* seconds = nullptr) {
    const auto start = Clock::now();
    auto request = web.get_text(url);
    // The 15 s bound is far above the limits of the tests that wait here, 1 and 2 s, so it only
    // keeps a request that never finishes from hanging the run.
    while (!request->done() && Clock::now() - start < std::chrono::seconds(15)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (seconds != nullptr) *seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return request->take();
}

TEST(WebFetch, AcceptsOnlyPlainTextWithinItsLimits) {
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        const char* type;
        std::string body;
        bool ok;
        const char* error_part;
    };
    using A = LocalHttpServer::Answer;
    // Bodies with zero bytes are built with an explicit length, since a plain literal would end at
    // the first zero. The lone \xe9 is é in Latin-1, but in UTF-8 it opens a sequence that never
    // follows, so the text is refused despite its label.
    const std::vector<Case> cases = {
        {"plain text", A::Text, "text/plain; charset=utf-8", "We keep your data safe.\nÜber alles.", true, ""},
        {"10 MB of text", A::Huge, "text/plain", "", false, "larger than"},
        {"binary", A::Binary, "application/octet-stream", std::string("\x00\x01\x02\xff", 4), false, "not plain text"},
        {"binary labelled as text", A::Binary, "text/plain", std::string("PK\x03\x04\x00\x00", 6), false, "binary"},
        {"invalid UTF-8", A::Text, "text/plain", "caf\xe9", false, "binary"},
        {"a web page", A::Text, "text/html", "<html><div>hi</div></html>", false, "not plain text"},
        {"another character set", A::Text, "text/plain; charset=iso-8859-1", "abc", false, "character set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.answer, c.type, c.body);
        ASSERT_TRUE(server.running());
        CurlWebFetch web({2.0, 65536}, true);
        const WebText got = fetch(web, server.url());
        EXPECT_EQ(got.ok, c.ok) << got.error;
        if (c.ok) {
            EXPECT_EQ(got.text, c.body);
        } else {
            EXPECT_NE(got.error.find(c.error_part), std::string::npos) << got.error;
        }
        // The server can push more than the client reads, because socket buffers take some of it,
        // so the bound is well above the 65536-byte limit. It is still below 10 MB, which a client
        // that read to the end would exceed.
        EXPECT_LE(server.bytes_sent(), 4u * 1024 * 1024) << "a refused answer is not read to its end";
    }
}

TEST(WebFetch, AStalledServerCostsNoMoreThanTheTimeLimit) {
    LocalHttpServer server(LocalHttpServer::Answer::Stall, "text/plain");
    ASSERT_TRUE(server.running());
    CurlWebFetch web({1.0, 65536}, true);
    double seconds = 0.0;
    const WebText got = fetch(web, server.url(), &seconds);
    EXPECT_FALSE(got.ok);
    // The lower bound shows that the time limit ended the wait, and not an early failure such as a
    // refused connection.
    EXPECT_GE(seconds, 0.9);
    EXPECT_LT(seconds, 4.0) << "the server never answers: only the time limit ends the wait";
}

TEST(WebFetch, DroppingARequestCancelsItAndTheServiceWaitsForNothing) {
    LocalHttpServer server(LocalHttpServer::Answer::Stall, "text/plain");
    const auto start = Clock::now();
    {
        // The service lives in this inner scope so that its destructor runs before the time is
        // read; a destructor that waited for the stalled transfer would show up in the
        // measurement.
        CurlWebFetch web({5.0, 65536}, true);
        auto request = web.get_text(server.url());
        // Gives the request time to get under way, so that the reset drops a running transfer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        request.reset();
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 4.0) << "well short of the 5 s time limit";
}

// A refused address is reported like any other failure, through a request that yields an answer
// with ok false and an error text, so callers need no separate path for it.
TEST(WebFetch, OnlyWebAddressesAreFetched) {
    CurlWebFetch web({1.0, 1024}, true);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
        SCOPED_TRACE(url);
        const WebText got = fetch(web, url);
        EXPECT_FALSE(got.ok);
        EXPECT_FALSE(got.error.empty());
    }
    // The second constructor argument decides what reachable() reports; the tests above that fetch
    // pass true.
    CurlWebFetch offline({1.0, 1024}, false);
    EXPECT_FALSE(offline.reachable());
}

}  // namespace
}  // namespace rh
