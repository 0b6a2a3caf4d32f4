/*
 * Checks the per-level results kept in the preferences store: fewest swipes, stars and hints
 * taken, each under a prefix and the level number. The tests go through Game::BestResults and
 * plant or inspect raw values through FreshStore, so both sides work on one store. A value that
 * cannot be used reads as absent and logs a warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/prefs_store.h"
#include "game/best_results.h"
#include "tests/common/fresh_store.h"

namespace Testing {
namespace {

using ::testing::HasSubstr;

TEST(BestResultsTest, KeepsTheFewestSwipesPerLevelAndSurvivesABadValue) {
    FreshStore fresh;
    EXPECT_EQ(Game::BestResults::Best(3), std::nullopt);
    // With nothing stored, 9 is a best. After that only a strictly lower count is taken, so 9 and
    // 12 return false and 7 replaces 9.
    EXPECT_TRUE(Game::BestResults::Record(3, 9));
    EXPECT_FALSE(Game::BestResults::Record(3, 9)) << "a tie is no new best";
    EXPECT_FALSE(Game::BestResults::Record(3, 12));
    EXPECT_TRUE(Game::BestResults::Record(3, 7));
    EXPECT_EQ(fresh.Store().GetInt("Best.3"), 7);
    EXPECT_EQ(Game::BestResults::Best(4), std::nullopt) << "levels are apart";
    fresh.Store().SetFloat("Best.7", 4.0f);
    fresh.Store().SetString("Best.8", "5");
    EXPECT_EQ(Game::BestResults::Best(7), 4) << "a whole number in any form";
    EXPECT_EQ(Game::BestResults::Best(8), 5);

    // Neither a word nor 0 swipes can be a best. Each read logs one warning, and level 5 is read
    // first, so its key is in the front entry.
    fresh.Store().SetString("Best.5", "seven");
    fresh.Store().SetInt("Best.6", 0);
    Engine::LogCapture log;
    EXPECT_EQ(Game::BestResults::Best(5), std::nullopt);
    EXPECT_EQ(Game::BestResults::Best(6), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
    EXPECT_THAT(log.Entries().front().message, HasSubstr("\"Best.5\""));
    EXPECT_TRUE(Game::BestResults::Record(5, 11)) << "a sound result replaces a bad one";
    EXPECT_EQ(Game::BestResults::Best(5), 11);

    // CurrentLevel is planted as the survivor: DeleteAll must pick out the Best, Stars and Hints
    // keys, not empty the store.
    fresh.Store().SetInt("CurrentLevel", 4);
    fresh.Store().SetInt("Stars.3", 2);
    Game::BestResults::KeepHintsTaken(4, 2);
    Game::BestResults::DeleteAll();
    EXPECT_EQ(Game::BestResults::Stars(3), std::nullopt);
    EXPECT_EQ(Game::BestResults::HintsTaken(4), 0);
    EXPECT_EQ(Game::BestResults::Best(3), std::nullopt);
    EXPECT_EQ(Game::BestResults::Best(5), std::nullopt);
    EXPECT_TRUE(fresh.Store().HasKey("CurrentLevel")) << "only best results go";
}

TEST(BestResultsTest, HintsTakenOnALevelAreKeptUntilItIsFinishedAndNoKeyIsNoHint) {
    FreshStore fresh;
    EXPECT_EQ(Game::BestResults::HintsTaken(2), 0) << "a save from before hints were kept";
    Game::BestResults::KeepHintsTaken(2, 1);
    Game::BestResults::KeepHintsTaken(2, 2);
    EXPECT_EQ(fresh.Store().GetInt("Hints.2"), 2);
    EXPECT_EQ(Game::BestResults::HintsTaken(3), 0) << "levels are apart";
    // Keeping 0 removes the key instead of storing a 0.
    Game::BestResults::KeepHintsTaken(2, 0);
    EXPECT_FALSE(fresh.Store().HasKey("Hints.2"));

    fresh.Store().SetString("Hints.5", "2");
    EXPECT_EQ(Game::BestResults::HintsTaken(5), 2) << "a whole number in any form";
    // Hints have no absent result as a best has: a word and a negative count both read as 0.
    fresh.Store().SetString("Hints.6", "many");
    fresh.Store().SetInt("Hints.7", -1);
    Engine::LogCapture log;
    EXPECT_EQ(Game::BestResults::HintsTaken(6), 0);
    EXPECT_EQ(Game::BestResults::HintsTaken(7), 0);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
    EXPECT_THAT(log.Entries().front().message, HasSubstr("\"Hints.6\""));
}

}  // namespace
}  // namespace Testing
