#pragma once
// The headless game's command line, a contract that tools and tests rely on:
//
//   edgefall-headless [--content DIR] [--levels FILE] [--data-dir DIR] [--seed N] [--dt SECONDS]
//                     [--swipes SEQ] [--random-swipes N] [--follow-hints SHARE] [--give-up N]
//                     [--max-frames N] [--reset-progress] [--replay LEVEL] [--analytics-endpoint URL]
//   edgefall-headless [--data-dir DIR] --export-progress
//   edgefall-headless [--data-dir DIR] --import-progress CODE
//
// --swipes takes the letters U, D, L and R (up, down, left, right on the screen), Z (undo the
// last swipe), X (restart the level), H (ask for a hint, printed as a "hint" line once it is
// given) and F (ask for a hint and take it: its swipe, or the undo or restart it points at, or a
// random swipe where no hint can be given), each taken like a swipe once the block is at rest and
// an asked hint given; an undo with nothing to undo does nothing. --replay replays a finished level of the list first,
// as a tap on it in the level map does (reported as "replay_level"; the swipes then play the replay, and its end brings
// the saved level back); a level that cannot be replayed is said so on stderr and the run plays on. The N random swipes
// of --random-swipes follow them; with --follow-hints each of them is instead, with that probability, an F: a player
// who takes the hint, or now and then tries a swipe of their own. --give-up N ends the run once N swipes, undos and
// restarts were given on one level without finishing it, as a player who puts the game down there (the level is
// reported as left). --data-dir holds the store and the analytics file; without it the run uses a
// temporary directory. --reset-progress deletes the saved level and the best results first; the player's settings stay.
// --analytics-endpoint shares play data with URL instead of the content's endpoint (an https:// address, or http:// to
// this machine), queued in the data folder.
//
// --export-progress prints the saved progress as a progress code (game/progress_code.h) and plays
// nothing; --import-progress takes a code in (nothing moves back), saves, says so and plays
// nothing. A code that is refused is said so on stderr, changes nothing and exits with 2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Headless {

struct HeadlessOptions {
    static constexpr char Undo = 'Z';
    static constexpr char Restart = 'X';
    static constexpr char Hint = 'H';
    static constexpr char FollowHint = 'F';

    std::filesystem::path contentDir;  // empty: the content folder the binary was built with
    std::filesystem::path levelsFile;  // empty: the level list the content names
    std::filesystem::path dataDir;     // empty: a temporary directory
    std::optional<uint64_t> seed;
    float frameDelta = 1.0f / 60.0f;
    std::string swipes;
    int64_t randomSwipes = 0;
    double followHints = 0;  // the probability that a random swipe is a followed hint instead
    std::optional<int64_t> giveUp;
    std::optional<int64_t> maxFrames;
    bool resetProgress = false;
    std::optional<int32_t> replayLevel;
    std::string analyticsEndpoint;  // empty: the content's
    bool exportProgress = false;
    std::optional<std::string> importProgress;
};

struct ParsedHeadlessOptions {
    std::optional<HeadlessOptions> options;  // absent on error or when help was asked for
    std::string error;                       // what is wrong, naming the argument
    bool help = false;
};

ParsedHeadlessOptions ParseHeadlessOptions(std::span<const std::string_view> args);
std::string_view HeadlessUsage();

}  // namespace Headless
