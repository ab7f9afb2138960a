#include "support/CleanStatics.hpp"

#include <gtest/gtest.h>

#include "app/Game.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Random.hpp"
#include "platform/Services.hpp"

namespace rh::test {

void reset_process_state() {
    rh::reset_process_state();
    services() = Services{};
    Random::seed(1);
    DebugLog::instance().clear();
}

namespace {

// Wraps every test, fixture included, so no test sees what the one before left behind.
class CleanEveryTest final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { reset_process_state(); }
    void OnTestEnd(const testing::TestInfo&) override { reset_process_state(); }
};

const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CleanEveryTest);
    return true;
}();

}  // namespace

}  // namespace rh::test
