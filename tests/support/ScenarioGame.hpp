#pragma once
// The game as a scenario plays it, started from scene 0 on a fresh store for every
// test; play() runs scenario lines on it and gives their exit status.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsUtility.hpp"
#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "engine/StaticFields.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

class ScenarioGame : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_statics();
        AdsUtility::reset_statics();
        dir_ = std::make_unique<TempDir>();
        GameConfig config;
        config.data_dir = dir_->path().string();
        config.scenario_mode = true;
        auto created = Game::create(config);
        ASSERT_TRUE(created) << created.message();
        game_ = created.take();
        const auto started = game_->start();
        ASSERT_TRUE(started) << started.message();
    }
    void TearDown() override {
        game_.reset();
        dir_.reset();
        AdsUtility::reset_statics();
    }

    int play(const std::string& script) {
        const ScenarioParse parsed = parse_scenario(script);
        EXPECT_FALSE(parsed.error.has_value()) << parsed.error->format("case");
        ScenarioRunner runner(*game_, "case.scn");
        return runner.run(parsed.commands);
    }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<Game> game_;
};

}  // namespace rh::test
