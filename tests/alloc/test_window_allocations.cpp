// The window's part of a steady level frame (device events in, the frame drawn
// and shown) makes no heap allocation. Needs a display; ctest runs it under Xvfb.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/WindowBackend.hpp"
#include "player/InputControl.hpp"
#include "support/AllocationCounter.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(WindowAllocations, SteadyLevelFramesDrawWithoutAllocating) {
    if (!sdl::display_present()) GTEST_SKIP() << "no display";
    std::string error;
    std::unique_ptr<Presenter> window = sdl::open_window({false, true, true}, error);
    ASSERT_TRUE(window) << error;
    test::LevelFixture level;
    level.game().set_presenter(window.get());
    level.start_hunting();
    InputControl* input = find_component<InputControl>();
    ASSERT_NE(input, nullptr);
    input->throwGernade();
    level.seconds(3.0);  // warm-up: every label rendered once, every buffer grown, a net drawn
    level.game().set_presenter(nullptr);
    long allocations = 0;
    for (int i = 0; i < 120; ++i) {
        if (i == 10) input->throwGernade();  // a net in flight, then spread, in the counted frames
        test::start_counting();
        window->poll(level.game().world());
        test::stop_counting();
        allocations += test::allocations();
        level.game().frame();
        test::start_counting();
        window->present(level.game().world());
        test::stop_counting();
        allocations += test::allocations();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace rh
