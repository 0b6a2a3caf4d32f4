// The shipped level set against its stored shortest solutions: every solution, replayed through
// the rules model with the shipped cube settings, clears its level in exactly its stated number of
// swipes, and that number is the solver's minimum. Stale solutions after a level edit show up
// here; scripts/make-solutions.sh writes them again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "rules/solver.h"
#include "rules/swipe.h"
#include "settings/settings_loader.h"
#include "tools/levels/level_file.h"

namespace {

namespace fs = std::filesystem;

// A lower bound rather than an exact count: adding levels keeps the test green, while a level file
// that lost entries fails even if its solutions shrank with it.
constexpr size_t kLeastLevels = 40;

// One entry of solutions.json. The level number counts from 1, and minSwipes is stored apart from
// the letters, so it can be compared both with their length and with the solver's result.
struct StoredSolution {
    int level = 0;
    std::string swipes;
    size_t minSwipes = 0;
};

// With the variable unset, the path is relative to the working directory, so the tests then have
// to run from the directory that holds content. The null check matters because a path cannot be
// built from a null pointer.
fs::path ContentDir() {
    const char* source = std::getenv("EDGEFALL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

// Fails the test with the reason when the file is missing or not of the stored form.
std::optional<std::vector<StoredSolution>> LoadSolutions(const fs::path& path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << path << " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check reports as an ordinary test failure.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: operator[] on a const json object requires the key to exist, so contains
    // has to be asked first.
    if (json.is_discarded() || !json.is_object() || !json.contains("solutions") || !json["solutions"].is_array()) {
        ADD_FAILURE() << path << " is not {\"solutions\": [...]}";
        return std::nullopt;
    }
    std::vector<StoredSolution> solutions;
    for (const auto& entry : json["solutions"]) {
        // The parser stores whole numbers from 0 up as unsigned, so a min_swipes of -1 or 2.5 is
        // refused here instead of being converted to a wrong size_t.
        if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer() ||
            !entry.contains("swipes") || !entry["swipes"].is_string() || !entry.contains("min_swipes") ||
            !entry["min_swipes"].is_number_unsigned()) {
            // The entries accepted so far give the position: after two good ones, the bad one is
            // reported as entry 3.
            ADD_FAILURE() << path << ": entry " << solutions.size() + 1
                          << " is not {level, swipes, min_swipes}: " << entry;
            return std::nullopt;
        }
        solutions.push_back(
            {entry["level"].get<int>(), entry["swipes"].get<std::string>(), entry["min_swipes"].get<size_t>()});
    }
    return solutions;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on both files
    // and the settings being loaded.
    void SetUp() override {
        const fs::path levelsPath = ContentDir() / "levels.json";
        std::string error;
        auto loaded = Tools::LevelFile::Load(levelsPath.string(), error);
        ASSERT_TRUE(loaded) << levelsPath << ": " << error << " (is EDGEFALL_SOURCE_DIR set?)";
        levels = std::move(*loaded);

        auto stored = LoadSolutions(ContentDir() / "solutions.json");
        ASSERT_TRUE(stored);
        solutions = std::move(*stored);

        const auto settings = Settings::SettingsLoader::LoadGameSettingsAggregator(ContentDir());
        ASSERT_TRUE(settings) << settings.Error();
        ASSERT_NE(settings.Value().CubeSettings(), nullptr);
        // The replay and the solver both take the pushing rule from the shipped settings, so
        // changing that setting can make stored solutions stale just as a level edit can.
        cubesPush = settings.Value().CubeSettings()->CanMoveAnotherPart();
    }

    Tools::LevelFile levels;
    std::vector<StoredSolution> solutions;
    bool cubesPush = true;
};

TEST_F(ShippedLevelsTest, HoldsAtLeastFortyPlayableLevelsWithOneSolutionEachInLevelOrder) {
    EXPECT_GE(levels.levels.size(), kLeastLevels);
    // Fatal, unlike the check above, because the loop uses one index for both lists.
    ASSERT_EQ(solutions.size(), levels.levels.size()) << "one solution per level";
    for (size_t k = 0; k < levels.levels.size(); ++k) {
        EXPECT_TRUE(levels.levels[k].layout) << "level " << k + 1 << ": " << levels.levels[k].invalidReason;
        // The other tests pair solutions with levels by position and do not read this number, so
        // the match is established here.
        EXPECT_EQ(solutions[k].level, static_cast<int>(k + 1)) << "solution entry " << k + 1;
    }
}

TEST_F(ShippedLevelsTest, EveryStoredSolutionClearsItsLevelWithExactlyItsMinSwipes) {
    ASSERT_EQ(solutions.size(), levels.levels.size());
    for (size_t k = 0; k < levels.levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1) + ", swipes " + solutions[k].swipes);
        ASSERT_TRUE(levels.levels[k].layout);
        const auto swipes = Rules::SwipesFromLetters(solutions[k].swipes);
        ASSERT_TRUE(swipes) << "swipes are written with U, D, L and R";
        EXPECT_EQ(swipes->size(), solutions[k].minSwipes);

        const Rules::Board board(*levels.levels[k].layout, cubesPush);
        Rules::Position state = Rules::Position::FromLayout(*levels.levels[k].layout);
        // Without this, a level with no cubes would pass with an empty swipe string and a minimum
        // of 0.
        ASSERT_FALSE(state.cubes.empty());
        // For a three-swipe solution, cubes must remain before each of the swipes 0, 1 and 2, and
        // none may remain after the last.
        for (size_t s = 0; s < swipes->size(); ++s) {
            // A level is over when its last cube falls: no swipe may come after that.
            ASSERT_FALSE(state.cubes.empty()) << "cleared after " << s << " swipes";
            state = Rules::ApplySwipe(board, state, (*swipes)[s]).state;
        }
        EXPECT_TRUE(state.cubes.empty()) << state.cubes.size() << " cubes are left";
    }
}

TEST_F(ShippedLevelsTest, StoredMinSwipesAreTheSolversMinimum) {
    ASSERT_EQ(solutions.size(), levels.levels.size());
    for (size_t k = 0; k < levels.levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        ASSERT_TRUE(levels.levels[k].layout);
        const Rules::BoardLayout& layout = *levels.levels[k].layout;
        const Rules::Solution solution =
            Rules::Solve(Rules::Board(layout, cubesPush), Rules::Position::FromLayout(layout));
        ASSERT_EQ(solution.outcome, Rules::SolveOutcome::Solved);
        // Only the lengths are compared, so the stored letters may be a different solution of the
        // same length.
        EXPECT_EQ(solution.swipes.size(), solutions[k].minSwipes);
    }
}

}  // namespace
