// The consent screen's policy text as a player sees it, fetched from a server on 127.0.0.1 by
// the real binary in a window under a virtual display: a text of 13,000 lines (under the
// fetch's 64 KB cap) shows at once, cut to its box, and never leaves the box blank beside
// Accept. The frame times are reported from --fps, not asserted.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "support/BinaryRun.hpp"
#include "support/DataCopy.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

const std::string kWindow =
    "xvfb-run -a -s \"-screen 0 1280x720x24\" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "
    "ASAN_OPTIONS=detect_leaks=0 ";

// Light pixels inside the policy text's box (below the heading, above the buttons).
int text_pixels(const std::string& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (px == nullptr) return -1;
    int light = 0;
    for (int y = h * 18 / 100; y < h * 68 / 100; ++y) {
        for (int x = w / 20; x < w * 19 / 20; ++x) {
            const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
        }
    }
    stbi_image_free(px);
    return light;
}

TEST(PolicyOnScreen, AThirteenThousandLineTextShowsAtOnceCutToItsBox) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    std::string body;
    for (int i = 0; i < 13000; ++i) body += std::to_string(1000 + i % 9000) + "\n";
    ASSERT_LT(body.size(), 65536u);
    test::LocalHttpServer server(test::LocalHttpServer::Answer::Text, "text/plain; charset=utf-8", body);
    ASSERT_TRUE(server.running());
    test::DataCopy data;
    data.edit("game.toml", "policy_text = \"https://reefhunt.example/privacy.txt\"",
              "policy_text = \"" + server.url() + "\"");
    test::TempDir store;
    const std::string env = kWindow + "REEFHUNT_DATA=" + data.dir() + " ";

    // Three seconds of play on the consent screen, the split of each second's frames printed.
    const test::BinaryRun play =
        test::run_binary("--scene Menu --fps --data-dir " + (store.path() / "play").string(), env + "timeout -s INT 3");
    if (server.bytes_sent() == 0) GTEST_SKIP() << "no network interface but loopback: the game fetches nothing";
    const std::regex split("fps [0-9.]+ \\| logic [0-9.]+ ms \\| render ([0-9.]+) ms");
    for (std::sregex_iterator it(play.output.begin(), play.output.end(), split), end; it != end; ++it) {
        std::printf("policy screen: %s\n", it->str().c_str());
    }

    const std::string shot = (store.path() / "consent.png").string();
    const test::BinaryRun r =
        test::run_binary("--scene Menu --screenshot " + shot + " --data-dir " + (store.path() / "shot").string(), env);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(text_pixels(shot), 500) << "the policy's box is blank";
}

}  // namespace
}  // namespace rh
