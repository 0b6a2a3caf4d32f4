/*
 * Checks which layout a level number gets: levels 1 to N take the list in order, and a level past
 * N gets a random playable layout other than the one played last, unless it is the only one. The
 * list remembers that last pick, so the order of GetLevelSetting calls matters, and several tests
 * ask for an in-order level to set it before they look at a draw. Draws depend on the shared
 * Engine::Random, seeded where a result must repeat. One test swaps the list in memory for a
 * source that counts its reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/random.h"
#include "settings/levels/levels_settings.h"

using Settings::Levels::LevelSetting;
using Settings::Levels::LevelsSettings;

namespace {

// The layouts are alike on purpose: a test tells them apart by place, not by content.
LevelsSettings ListOf(size_t count) {
    std::vector<LevelSetting> layouts;
    for (size_t k = 0; k < count; ++k) layouts.emplace_back(Engine::Int2{2, 2}, std::vector<int32_t>{3, 1, 1, 2});
    return LevelsSettings(std::move(layouts));
}

// Position of the returned layout in the list, or -1 for none.
int PositionOf(LevelsSettings& list, int32_t levelNumber) {
    const LevelSetting* layout = list.GetLevelSetting(levelNumber);
    // The layouts lie in one contiguous block, so the distance from its start to the returned
    // pointer is the index.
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
        // Also makes the last layout the previous one again before the next draw, so that the line
        // below can ask for it to be avoided.
        EXPECT_EQ(PositionOf(list, 3), 2);
        EXPECT_NE(PositionOf(list, 4), 2) << "level N + 1 differs from level N";
    }

    Engine::Random::Seed(7);
    std::set<int> seen;
    int previous = PositionOf(list, 3);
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
        // Built anew for each seed: a used list would hold a previous pick and leave that layout
        // out.
        LevelsSettings list = ListOf(3);
        firstPicks.insert(PositionOf(list, 10));
    }
    EXPECT_EQ(firstPicks, (std::set<int>{0, 1, 2}));
}

TEST(LevelsSettingsTest, TheSameSeedGivesTheSamePicks) {
    auto picks = [] {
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
    // The first draw shows that 0 and -5 left the previous pick alone; asking for level 2
    // afterwards sets it again for the next round.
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
    // A stored 1 x 3 comes out as 2 x 3. The code 3 at index 2 of a 2 x 2 field gives x 1, y 0, so
    // the codes run along y first: index = x * 2 + y.
    LevelsSettings list({LevelSetting({1, 3}, {3, 1, 1}), LevelSetting({2, 2}, {1, 1, 3, 1})});
    EXPECT_EQ(list.LevelSettings()[0].FieldSize(), (Engine::Int2{2, 3}));
    EXPECT_EQ(list.LevelSettings()[1].GetPlayerGridPosition(), (Engine::Int2{1, 0}));
}

TEST(LevelsSettingsTest, ALayoutThatCannotBePlayedNeitherBecomesThePreviousPickNorIsPickedPastTheEnd) {
    // Layout 3 has no player start. The game skips it when it comes up; the layout the player just
    // played must still be the one a past-the-end pick avoids.
    LevelsSettings list(
        {LevelSetting({2, 2}, {3, 1, 1, 2}), LevelSetting({2, 2}, {3, 1, 2, 2}), LevelSetting({2, 2}, {1, 1, 1, 2})});
    // Level 2 plays layout 2; level 3 returns the unplayable layout 3 without recording it, so
    // level 4 must avoid layouts 2 and 3 and has just layout 1. That becomes the previous one, and
    // level 5 is left with layout 2.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        EXPECT_EQ(PositionOf(list, 2), 1);
        EXPECT_EQ(PositionOf(list, 3), 2) << "in order, the broken layout is still what level 3 names";
        EXPECT_EQ(PositionOf(list, 4), 0) << "layout 2 was played last and layout 3 cannot be played";
        EXPECT_EQ(PositionOf(list, 5), 1);
    }
}

namespace {

// Layouts made on demand, counting each read: all 2 x 2 with the player at (0, 0) and a cube,
// except those named unplayable, which have no player start.
class CountingSource final : public Settings::Levels::LayoutSource {
public:
    CountingSource(size_t count, std::vector<size_t> unplayable, std::vector<int>& reads)
        : count(count), unplayable(std::move(unplayable)), reads(reads) {
        reads.assign(count, 0);
    }
    size_t Count() const override { return count; }
    LevelSetting Read(size_t index) const override {
        // Allowed in a const method because reads is a reference: the counts belong to the test,
        // whose vector must outlive the list.
        ++reads[index];
        const bool broken = std::find(unplayable.begin(), unplayable.end(), index) != unplayable.end();
        return LevelSetting({2, 2}, {broken ? 1 : 3, 1, 2, 1});
    }

private:
    size_t count;
    std::vector<size_t> unplayable;
    std::vector<int>& reads;
};

}  // namespace

TEST(LevelsSettingsTest, AListReadOnDemandReadsEachLayoutOnceAndOnlyWhenItIsWanted) {
    std::vector<int> reads;
    LevelsSettings list(std::make_unique<const CountingSource>(6, std::vector<size_t>{2, 3, 4}, reads));
    EXPECT_EQ(list.Count(), 6u);
    EXPECT_EQ(reads, (std::vector<int>{0, 0, 0, 0, 0, 0}));

    const LevelSetting* second = list.GetLevelSetting(2);
    EXPECT_EQ(list.IndexOf(second), 1u);
    EXPECT_EQ(list.IndexOf(&list.Layout(1)), 1u) << "the same layout, at the same address";
    EXPECT_EQ(second->GetPlayerGridPosition(), (Engine::Int2{0, 0})) << "rebuilt when read";
    EXPECT_EQ(reads, (std::vector<int>{0, 1, 0, 0, 0, 0}));

    // Past the end a pick reads what it draws, and draws again past an unplayable one: never
    // layout 2 (played last) nor layouts 3 to 5 (no player start).
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Engine::Random::Seed(seed);
        // Puts layout 2 back as the previous pick, since the last round's draw replaced it;
        // indexes 0 and 5 are then all that is left.
        list.GetLevelSetting(2);
        const size_t picked = *list.IndexOf(list.GetLevelSetting(7));
        EXPECT_TRUE(picked == 0 || picked == 5) << "seed " << seed << " picked layout " << picked + 1;
    }
    // Thirty rounds of draws read no layout twice, so an unplayable one is kept too once it has
    // been drawn.
    EXPECT_EQ(*std::max_element(reads.begin(), reads.end()), 1);
    list.LevelSettings();
    EXPECT_EQ(reads, (std::vector<int>{1, 1, 1, 1, 1, 1}));
}
