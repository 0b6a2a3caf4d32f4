// The player's commands through the host, as each frontend gives them: the browser's key names
// (arrows and W, A, S, D), the desktop's (SDL's names of the same keys) and the headless game's
// script letters. Keys are typed at a fixed interval of simulated time while the game runs at a
// fixed frame, so a key can fall mid-slide, mid-hint or mid-completion, several in one frame.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/key_commands.h"
#include "app/player_commands.h"
#include "engine/prefs_store.h"
#include "frontends/headless/headless_game.h"
#include "game/game_manager.h"
#include "rules/rules.h"
#include "tests/common/fresh_platform.h"
#include "utilities/object_pool.h"

namespace Testing {
namespace {

using App::PlayerCommand;
using Engine::Int2;

constexpr float kFrame = 1.0f / 60;

// How a frontend names the keys of the letters U, D, L, R (swipes), Z (undo) and H (hint).
struct Frontend {
    const char* name;
    std::function<std::optional<PlayerCommand>(char)> translate;
};

std::optional<PlayerCommand> ByKeyName(char letter, const char* names) {
    // `names` holds the names of U, D, L, R, Z, H, separated by spaces.
    const std::string letters = "UDLRZH";
    const size_t at = letters.find(letter);
    if (at == std::string::npos) return std::nullopt;
    std::string all(names);
    size_t begin = 0;
    for (size_t k = 0; k < at; ++k) begin = all.find(' ', begin) + 1;
    return App::KeyCommandOf(all.substr(begin, all.find(' ', begin) - begin));
}

const Frontend kFrontends[] = {
    {"browser arrows", [](char c) { return ByKeyName(c, "ArrowUp ArrowDown ArrowLeft ArrowRight z h"); }},
    {"browser letters", [](char c) { return ByKeyName(c, "w s a d Backspace h"); }},
    {"desktop", [](char c) { return ByKeyName(c, "Up Down Left Right Z H"); }},
    {"headless", [](char c) { return Headless::HeadlessGame::CommandOf(c); }},
};

std::vector<std::string> ShippedSolutions(size_t count) {
    std::ifstream in(std::string(EDGEFALL_CONTENT_DIR) + "/solutions.json");
    const nlohmann::json solutions = nlohmann::json::parse(in)["solutions"];
    std::vector<std::string> result;
    for (size_t k = 0; k < count; ++k) result.push_back(solutions.at(k).at("swipes").get<std::string>());
    return result;
}

class PlayerCommandsTest : public ::testing::Test, private FreshPlatform {
protected:
    void SetUp() override { Utilities::ObjectPool::ResetForTests(); }
    void TearDown() override { host.reset(); }

    // The shipped game, or the given level list, on a fresh store.
    void Start(const std::string& levels = {}) {
        host.reset();
        Utilities::ObjectPool::ResetForTests();
        App::HostServices services;
        services.store = std::make_unique<Engine::MemoryPrefsStore>();
        App::HostOptions options;
        options.contentDir = EDGEFALL_CONTENT_DIR;
        if (!levels.empty()) {
            levelsFile = ::testing::TempDir() + "player_commands_levels.json";
            std::ofstream(levelsFile) << levels;
            options.levelsFile = levelsFile;
        }
        options.screen = kScreen;
        std::string error;
        host = App::Host::Start(std::move(services), options, error);
        ASSERT_TRUE(host) << error;
        ASSERT_TRUE(RunUntil([this] { return Commands().Ready(); }));
    }

    App::PlayerCommands& Commands() const { return host->Commands(); }
    Game::GameManager& Manager() const { return host->Game().Manager(); }
    const Game::PlayComforts& Comforts() const { return host->Game().Comforts(); }
    Int2 BlockCell() const { return Manager().Level()->PlayerBlock().PositionOnGrid(); }

    void Frame() { host->Frame(kFrame, kScreen); }
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    // Types the letters one every `interval` seconds of game time, the first at once, each before
    // the frame that its time falls in, as a frontend hands over what came since the last frame.
    void Type(const Frontend& frontend, const std::string& letters, float interval) {
        float now = 0;
        size_t next = 0;
        while (next < letters.size()) {
            while (next < letters.size() && static_cast<float>(next) * interval <= now + 1e-6f) {
                const std::optional<PlayerCommand> command = frontend.translate(letters[next++]);
                ASSERT_TRUE(command) << frontend.name << " has no key for " << letters[next - 1];
                Commands().Give(*command);
            }
            Frame();
            now += kFrame;
        }
    }

    static constexpr App::HostScreen kScreen{{1080, 1920}, 160, 1, {}};
    std::string levelsFile;
    std::unique_ptr<App::Host> host;
};

TEST_F(PlayerCommandsTest, SolutionsTypedAtAnySpeedPlayExactlyTheirSwipesOnEveryFrontend) {
    // The first levels' solutions take at most one swipe under way and three waiting.
    const std::vector<std::string> solutions = ShippedSolutions(6);
    for (const Frontend& frontend : kFrontends) {
        for (const float interval : {0.010f, 0.060f, 0.200f}) {
            SCOPED_TRACE(std::string(frontend.name) + ", a key every " + std::to_string(interval) + " s");
            Start();
            for (size_t k = 0; k < solutions.size(); ++k) {
                const int32_t level = static_cast<int32_t>(k) + 1;
                ASSERT_EQ(level, Manager().LevelNumber());
                ASSERT_EQ(0, Comforts().SwipesUsed()) << "nothing of the level before is played on level " << level;
                Type(frontend, solutions[k], interval);
                ASSERT_TRUE(RunUntil([&] { return Manager().LevelNumber() == level + 1 && Commands().Ready(); }))
                    << "level " << level << " is not finished by " << solutions[k];
                ASSERT_TRUE(Comforts().LastScore());
                EXPECT_EQ(static_cast<int32_t>(solutions[k].size()), Comforts().LastScore()->swipes)
                    << "level " << level;
            }
        }
    }
}

// A board of 6 x 2 with the block at (0, 0) and a cube at (0, 1), out of the way of R then D.
const char* const kWideBoard =
    R"({"levelSettings": [{"fieldSize": {"x": 6, "y": 2}, "serializedField": [3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}]})";

TEST_F(PlayerCommandsTest, KeysPressedAtOnceEndTheSameOnEveryFrontendAndAtMostThreeWait) {
    for (const Frontend& frontend : kFrontends) {
        SCOPED_TRACE(frontend.name);
        Start(kWideBoard);
        Type(frontend, "RD", 0);
        ASSERT_TRUE(RunUntil([this] { return Commands().Ready(); }));
        EXPECT_EQ((Int2{5, 1}), BlockCell());
        EXPECT_EQ(2, Comforts().SwipesUsed());

        // Along the first row: one under way and three waiting; the fifth and sixth are dropped.
        Start(kWideBoard);
        Type(frontend, "RLRLRL", 0);
        ASSERT_TRUE(RunUntil([this] { return Commands().Ready(); }));
        EXPECT_EQ(4, Comforts().SwipesUsed());
        EXPECT_EQ((Int2{0, 0}), BlockCell());
    }
}

TEST_F(PlayerCommandsTest, ASwipeAskedDuringAHintWaitsForIt) {
    for (const Frontend& frontend : kFrontends) {
        SCOPED_TRACE(frontend.name);
        Start();
        std::vector<Game::Hint> given;
        host->Game().Comforts().HintGiven().Subscribe([&given](const Game::Hint& hint) { given.push_back(hint); });
        Type(frontend, "HR", 0.010f);
        ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Commands().Ready(); }));
        ASSERT_EQ(1u, given.size());
        EXPECT_EQ(Rules::Swipe::Right, given[0].swipe) << "the hint is for the position it was asked at";
        EXPECT_EQ(1, Comforts().LastScore()->swipes);
        EXPECT_EQ(1, Comforts().LastScore()->hints);
    }
}

TEST_F(PlayerCommandsTest, SwipesDuringTheCompletionAreDroppedNotCarriedIntoTheNextLevel) {
    for (const Frontend& frontend : kFrontends) {
        SCOPED_TRACE(frontend.name);
        Start();
        // R completes level 1; L and U wait behind it and go with the level.
        Type(frontend, "RLU", 0.010f);
        ASSERT_TRUE(RunUntil([this] { return Manager().Level()->IsCompleted(); }));
        EXPECT_EQ(0u, Commands().WaitingSwipes());
        // Keys during the completion sequence are dropped too.
        for (int i = 0; i < 20; ++i) Type(frontend, "D", 0);
        ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Commands().Ready(); }));
        const Int2 start = BlockCell();
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_EQ(0, Comforts().SwipesUsed());
        EXPECT_EQ(start, BlockCell());
    }
}

TEST_F(PlayerCommandsTest, ASwipeAfterAnUndoPlaysFromThePositionBeforeTheUndoneSwipe) {
    const std::vector<std::string> solutions = ShippedSolutions(2);
    for (const Frontend& frontend : kFrontends) {
        SCOPED_TRACE(frontend.name);
        Start();
        Type(frontend, solutions[0], 0);
        ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && Commands().Ready(); }));
        const Rules::Position start = Comforts().History()->Current();
        const Rules::Swipe second = *Rules::SwipeFromLetter(solutions[1][1]);
        const Rules::Position expected = Rules::ApplySwipe(Comforts().History()->Board(), start, second).state;

        Type(frontend, std::string(1, solutions[1][0]), 0);
        ASSERT_TRUE(RunUntil([this] { return Commands().Ready(); }));
        Type(frontend, std::string("Z") + solutions[1][1], 0.010f);
        ASSERT_TRUE(RunUntil([this] { return Commands().Ready(); }));
        EXPECT_EQ(1, Comforts().SwipesUsed());
        EXPECT_EQ(expected, Comforts().History()->Current());
    }
}

}  // namespace
}  // namespace Testing
