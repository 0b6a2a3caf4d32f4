/*
 * Checks how a level number becomes a layout: numbers 1 to N follow the list, and higher ones are
 * drawn at random from the playable layouts other than the one played last. The list remembers
 * that last pick between calls, so the order of calls inside a test is part of what is tested.
 * Draws come from the engine's shared random source, which is seeded where a test has to repeat or
 * vary them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "settings/levels/levels_settings.h"

using Settings::Levels::LevelSetting;
using Settings::Levels::LevelsSettings;

namespace {

// The layouts are equal in content, so a test can tell them apart by their place in the list but
// not by their value. Code 3 is the player start, which makes each of them playable.
LevelsSettings ListOf(size_t count) {
    std::vector<LevelSetting> layouts;
    for (size_t k = 0; k < count; ++k) layouts.emplace_back(Engine::Int2{2, 2}, std::vector<int32_t>{3, 1, 1, 2});
    return LevelsSettings(std::move(layouts));
}

// Position of the returned layout in the list, or -1 for none.
int PositionOf(LevelsSettings& list, int32_t levelNumber) {
    const LevelSetting* layout = list.GetLevelSetting(levelNumber);
    // The subtraction is valid because the returned pointer points into the same vector that
    // LevelSettings() exposes; a pointer to a copy would make it undefined.
    return layout ? static_cast<int>(layout - list.LevelSettings().data()) : -1;
}

}  // namespace

TEST(LevelsSettingsTest, LevelsOneToNPlayTheLayoutsInOrder) {
    LevelsSettings list = ListOf(4);
    for (int32_t level = 1; level <= 4; ++level) EXPECT_EQ(PositionOf(list, level), level - 1);
    EXPECT_EQ(PositionOf(list, 2), 1) << "asking again gives the same layout";
}

TEST(LevelsSettingsTest, PastTheEndNeverRepeatsThePreviousLayout) {
    LevelsSettings list = ListOf(3);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random::Seed(seed);
        // Asking for level 3 also resets the previous pick to position 2, which the last round's
        // draw for level 4 had replaced.
        EXPECT_EQ(PositionOf(list, 3), 2);
        EXPECT_NE(PositionOf(list, 4), 2) << "level N + 1 differs from level N";
    }

    Engine::Random::Seed(7);
    std::set<int> seen;
    int previous = PositionOf(list, 3);
    // With three layouts each draw chooses between two, and 396 draws leave practically no chance
    // that one position stays unseen.
    for (int32_t level = 4; level < 400; ++level) {
        const int position = PositionOf(list, level);
        ASSERT_NE(position, previous) << "level " << level;
        seen.insert(position);
        previous = position;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(LevelsSettingsTest, AFreshStartPastTheEndHasEveryLayoutAsCandidate) {
    std::set<int> firstPicks;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::Seed(seed);
        // A new list per seed has no previous pick, so nothing is excluded from its first draw.
        LevelsSettings list = ListOf(3);
        firstPicks.insert(PositionOf(list, 10));
    }
    EXPECT_EQ(firstPicks, (std::set<int>{0, 1, 2}));
}

TEST(LevelsSettingsTest, TheSameSeedGivesTheSamePicks) {
    auto picks = [] {
        // Both the seed and the list are renewed on each call: a remembered pick from an earlier
        // run would change the candidates even with equal random numbers.
        Engine::Random::Seed(42);
        LevelsSettings list = ListOf(5);
        std::vector<int> positions;
        for (int32_t level = 6; level < 30; ++level) positions.push_back(PositionOf(list, level));
        return positions;
    };
    EXPECT_EQ(picks(), picks());
}

TEST(LevelsSettingsTest, LevelNumbersBelowOneAndEmptyListsGiveNothingAndKeepThePreviousPick) {
    LevelsSettings list = ListOf(2);
    EXPECT_EQ(PositionOf(list, 2), 1);
    EXPECT_EQ(PositionOf(list, 0), -1);
    EXPECT_EQ(PositionOf(list, -5), -1);
    // Repeated because a wrongly kept candidate would show up in some draws and not in others.
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(PositionOf(list, 3), 0) << "the previous pick is still layout 2, so only layout 1 is left";
        EXPECT_EQ(PositionOf(list, 2), 1);
    }

    LevelsSettings empty;
    EXPECT_EQ(empty.GetLevelSetting(1), nullptr);
    EXPECT_EQ(empty.GetLevelSetting(5), nullptr);
}

TEST(LevelsSettingsTest, ASingleLayoutRepeatsPastTheEnd) {
    LevelsSettings list = ListOf(1);
    EXPECT_EQ(PositionOf(list, 3), 0) << "fresh start: the only candidate";
    EXPECT_EQ(PositionOf(list, 4), 0) << "played last, and still the only layout there is";
    EXPECT_EQ(PositionOf(list, 1), 0);
}

TEST(LevelsSettingsTest, LoadingTheListRebuildsEveryLayout) {
    LevelsSettings list({LevelSetting({1, 3}, {3, 1, 1}), LevelSetting({2, 2}, {1, 1, 3, 1})});
    // A stored width of 1 reads back as 2, while the height of 3 stays.
    EXPECT_EQ(list.LevelSettings()[0].FieldSize(), (Engine::Int2{2, 3}));
    // Codes run along y first: index 2 is x 1 times height 2 plus y 0, hence (1, 0).
    EXPECT_EQ(list.LevelSettings()[1].GetPlayerGridPosition(), (Engine::Int2{1, 0}));
}

TEST(LevelsSettingsTest, ALayoutThatCannotBePlayedNeitherBecomesThePreviousPickNorIsPickedPastTheEnd) {
    // Layout 3 has no player start. The game skips it when it comes up; the layout the player just
    // played must still be the one a past-the-end pick avoids.
    LevelsSettings list(
        {LevelSetting({2, 2}, {3, 1, 1, 2}), LevelSetting({2, 2}, {3, 1, 2, 2}), LevelSetting({2, 2}, {1, 1, 1, 2})});
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        EXPECT_EQ(PositionOf(list, 2), 1);
        EXPECT_EQ(PositionOf(list, 3), 2) << "in order, the broken layout is still what level 3 names";
        EXPECT_EQ(PositionOf(list, 4), 0) << "layout 2 was played last and layout 3 cannot be played";
        // Layout 1 is now the previous pick and layout 3 stays excluded, so layout 2 is the single
        // candidate whatever the seed.
        EXPECT_EQ(PositionOf(list, 5), 1);
    }
}
