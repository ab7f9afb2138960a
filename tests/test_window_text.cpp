// The labels' atlas, in a window's GL context: a HUD's labels draw from one texture, a label
// too large for it has its own, and a full atlas starts again only when that does not mean
// starting it again every frame. Needs a display; ctest runs it under Xvfb.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/TextCache.hpp"
#include "engine/sdl/WindowBackend.hpp"

namespace rh {
namespace {

const sdl::TextLook kHud{28, true, 400, 60, 0};

TEST(WindowText, LabelsShareOneAtlasAndAFullOneStartsAgain) {
    if (!sdl::display_present()) GTEST_SKIP() << "no display";
    std::string error;
    const std::unique_ptr<Presenter> window = sdl::open_window({false, true, true}, error);
    ASSERT_TRUE(window) << error;
    sdl::TextCache text;
    if (!text.usable()) GTEST_SKIP() << "no font";

    const sdl::TextImage* first = text.get("0/5", kHud);
    ASSERT_NE(first, nullptr);
    const GLuint atlas = first->texture;
    for (const char* label : {"01:03", "Nets 3", "breath", "Shark", "100"}) {
        const sdl::TextImage* image = text.get(label, kHud);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->texture, atlas) << label;
        EXPECT_GT(image->u1, image->u0);
        EXPECT_GT(image->v1, image->v0);
        EXPECT_LE(image->u1, 1.0f);
        EXPECT_LE(image->v1, 1.0f);
    }
    const sdl::TextImage* page = text.get(std::string(400, 'W'), {120, true, 1900, 700, -1});
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->texture, atlas);

    // Filled within a frame: the newest labels get textures of their own.
    const sdl::TextLook big{80, true, 400, 100, 0};
    GLuint overflow = 0;
    for (int i = 0; i < 200 && overflow == 0; ++i) {
        const sdl::TextImage* image = text.get("W" + std::to_string(i), big);
        ASSERT_NE(image, nullptr);
        if (image->texture != atlas) overflow = image->texture;
    }
    ASSERT_NE(overflow, 0u) << "the atlas never filled";
    // A second later a label that does not fit starts a fresh atlas, and the old labels move into it.
    for (int frame = 0; frame < 61; ++frame) {
        text.touch("0/5", kHud);
        text.end_frame();
    }
    const GLuint fresh = text.get("Wnew", big)->texture;
    EXPECT_NE(fresh, atlas);
    EXPECT_NE(fresh, overflow);
    EXPECT_EQ(text.get("0/5", kHud)->texture, fresh);
}

}  // namespace
}  // namespace rh
