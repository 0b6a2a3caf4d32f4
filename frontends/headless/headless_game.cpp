#include "frontends/headless/headless_game.h"

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <system_error>

#include "app/host.h"
#include "engine/analytics_file.h"
#include "engine/file_prefs_store.h"
#include "engine/play_data_analytics.h"
#include "engine/random.h"
#include "frontends/headless/headless_report.h"
#include "frontends/headless/reporting_analytics.h"
#include "frontends/native/http_outbox.h"
#include "game/game_manager.h"
#include "game/progress_code.h"
#include "rules/swipe.h"

namespace Headless {
namespace {

// A phone screen in portrait, at the density the swipe distance is measured in.
constexpr App::HostScreen kScreen{{1080, 1920}, 160, 1, {}};

// A directory of our own under the system's temporary folder, removed again at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "edgefall-headless-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// The store in the data folder, and the analytics record and the play data queue beside it, each
// event also reported.
App::HostServices HeadlessServices(const std::filesystem::path& dataDir, const std::string& endpoint,
                                   HeadlessReport& report) {
    App::HostServices services;
    services.store = std::make_unique<Engine::FilePrefsStore>(dataDir / "prefs.json");
    const std::filesystem::path analytics = dataDir / Engine::AnalyticsFile::FileName;
    services.progression = std::make_unique<ReportingProgressionAnalytics>(
        std::make_unique<Engine::PlayDataProgressionAnalytics>(), report);
    services.events =
        std::make_unique<ReportingEventAnalytics>(std::make_unique<Engine::PlayDataEventAnalytics>(), report);
    services.playData = std::make_unique<Engine::PlayData>(
        "headless", Engine::AnalyticsFile::Writer(analytics),
        std::make_unique<Native::HttpOutbox>(dataDir / Native::OutboxFile::FileName));
    if (!endpoint.empty()) services.playData->UseEndpoint(endpoint);
    return services;
}

// The letters of the scripted swipes and actions, then those of the random swipes, each of them a
// followed hint instead with the --follow-hints probability.
std::deque<char> PlannedLetters(const HeadlessOptions& options) {
    std::deque<char> planned(options.swipes.begin(), options.swipes.end());
    constexpr auto kSwipeCount = static_cast<int32_t>(Rules::kSwipes.size());
    for (int64_t i = 0; i < options.randomSwipes; ++i) {
        // No draw without --follow-hints, so a seed plays the random swipes it always did.
        if (options.followHints > 0 && Engine::Random::Value() <= options.followHints) {
            planned.push_back(HeadlessOptions::FollowHint);
            continue;
        }
        planned.push_back(Rules::Letter(Rules::kSwipes[static_cast<size_t>(Engine::Random::Range(0, kSwipeCount))]));
    }
    return planned;
}

// What a player who follows `hint` does next.
char Following(const Game::Hint& hint) {
    switch (hint.advice) {
    case Game::Hint::Advice::Swipe: return Rules::Letter(hint.swipe);
    case Game::Hint::Advice::Undo: return HeadlessOptions::Undo;
    case Game::Hint::Advice::Restart: return HeadlessOptions::Restart;
    case Game::Hint::Advice::None: break;
    }
    constexpr auto kSwipeCount = static_cast<int32_t>(Rules::kSwipes.size());
    return Rules::Letter(Rules::kSwipes[static_cast<size_t>(Engine::Random::Range(0, kSwipeCount))]);
}

// {"type":"hint","level":N,"swipe":"R"}; in a dead end "swipe" is null and "advice" names the
// button that leads back ("undo" or "restart"), and on a level too large to map it is "none".
void ReportHint(HeadlessReport& report, int32_t level, const Game::Hint& hint) {
    nlohmann::ordered_json line{{"type", "hint"}, {"level", level}, {"swipe", nullptr}};
    switch (hint.advice) {
    case Game::Hint::Advice::Swipe: line["swipe"] = std::string(1, Rules::Letter(hint.swipe)); break;
    case Game::Hint::Advice::Undo: line["advice"] = "undo"; break;
    case Game::Hint::Advice::Restart: line["advice"] = "restart"; break;
    case Game::Hint::Advice::None: line["advice"] = "none"; break;
    }
    report.Line(line);
}

// --export-progress and --import-progress: the save in the data folder, read or added to.
int MoveProgress(const HeadlessOptions& options, const std::filesystem::path& dataDir, std::ostream& out,
                 std::ostream& err) {
    Engine::PrefsStore::SetProgressKeys(Game::GameManager::ProgressKeys());
    Engine::FilePrefsStore store(dataDir / "prefs.json");
    if (options.exportProgress) {
        out << Game::ProgressCode::Of(store) << '\n';
        return 0;
    }
    if (const std::optional<std::string> refused = Game::ProgressCode::TakeIn(*options.importProgress, store)) {
        err << "edgefall-headless: " << *refused << " Nothing was changed.\n";
        return HeadlessGame::kCannotRun;
    }
    if (!store.Save()) {
        err << "edgefall-headless: the progress code was read, but the save could not be written.\n";
        return HeadlessGame::kCannotRun;
    }
    out << "Progress taken in: the saved level is "
        << store.GetWholeNumber(Game::GameManager::CurrentLevelKey).value_or(1) << ".\n";
    return 0;
}

nlohmann::ordered_json Summary(int64_t frames, const Game::GameManager& manager) {
    const Game::LevelController* level = manager.Level();
    return {{"frames", frames},
            {"level", Game::GameManager::CurrentLevel()},
            {"cubes_left", level ? level->CurrentCubesCount() : 0}};
}

}  // namespace

std::optional<App::PlayerCommand> HeadlessGame::CommandOf(char letter) {
    switch (letter) {
    case HeadlessOptions::Undo: return App::PlayerCommand::Undo;
    case HeadlessOptions::Restart: return App::PlayerCommand::Restart;
    case HeadlessOptions::Hint:
    case HeadlessOptions::FollowHint: return App::PlayerCommand::Hint;
    case 'U': return App::PlayerCommand::SwipeUp;
    case 'D': return App::PlayerCommand::SwipeDown;
    case 'L': return App::PlayerCommand::SwipeLeft;
    case 'R': return App::PlayerCommand::SwipeRight;
    default: return std::nullopt;
    }
}

int HeadlessGame::Run(const HeadlessOptions& options, const std::filesystem::path& defaultContentDir, std::ostream& out,
                      std::ostream& err) {
    TemporaryDirectory temporary;
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = temporary.Path();
    std::error_code ec;
    if (dataDir.empty() || (std::filesystem::create_directories(dataDir, ec), ec)) {
        err << "edgefall-headless: the data directory " << dataDir << " cannot be made"
            << (ec ? ": " + ec.message() : "") << '\n';
        return kCannotRun;
    }

    if (options.exportProgress || options.importProgress) return MoveProgress(options, dataDir, out, err);

    HeadlessReport report(out);
    if (options.seed) Engine::Random::Seed(*options.seed);
    App::HostOptions hostOptions;
    hostOptions.contentDir = options.contentDir.empty() ? defaultContentDir : options.contentDir;
    hostOptions.levelsFile = options.levelsFile;
    hostOptions.resetProgress = options.resetProgress;
    hostOptions.screen = kScreen;
    std::string error;
    std::unique_ptr<App::Host> host =
        App::Host::Start(HeadlessServices(dataDir, options.analyticsEndpoint, report), hostOptions, error);
    if (!host) {
        err << "edgefall-headless: the content cannot be loaded: " << error << '\n';
        return kCannotRun;
    }
    App::GameScene& game = host->Game();
    Game::GameManager& manager = game.Manager();
    manager.CompletionUpdated().Subscribe([&report](float completion) {
        report.Line({{"type", "completion"}, {"value", completion}});
    });
    std::deque<char> planned = PlannedLetters(options);
    bool following = false;
    game.Comforts().HintGiven().Subscribe([&](const Game::Hint& hint) {
        ReportHint(report, manager.LevelNumber(), hint);
        if (following) planned.push_front(Following(hint));
        following = false;
    });

    App::PlayerCommands& commands = host->Commands();
    int64_t frames = 0;
    int status = kRan;
    std::optional<int32_t> replay = options.replayLevel;
    // The swipes, undos and restarts given on the level being played, for --give-up.
    int32_t triedLevel = 0;
    int64_t triesOnLevel = 0;
    while (!options.maxFrames || frames < *options.maxFrames) {
        if (replay && commands.Ready()) {
            report.SetFrame(frames + 1);
            if (!game.MapFlow().Replay(*replay)) {
                err << "edgefall-headless: level " << *replay << " cannot be replayed: only finished levels of the "
                    << "level list can\n";
            }
            replay.reset();
            continue;
        }
        // Each letter is given once the one before has been played out, so that a script runs the
        // same at any length: a letter never waits, and none is dropped.
        if (commands.Ready()) {
            if (planned.empty()) break;
            if (manager.LevelNumber() != triedLevel) {
                triedLevel = manager.LevelNumber();
                triesOnLevel = 0;
            }
            if (options.giveUp && triesOnLevel >= *options.giveUp) break;
            const char letter = planned.front();
            // Asking for a hint is no try of the player's own; what they do with it is.
            if (letter != HeadlessOptions::Hint && letter != HeadlessOptions::FollowHint) ++triesOnLevel;
            // What an undo or a restart reports belongs to the frame about to run.
            report.SetFrame(frames + 1);
            planned.pop_front();
            following = letter == HeadlessOptions::FollowHint;
            // The options take no other letters.
            if (const std::optional<App::PlayerCommand> command = CommandOf(letter)) commands.Give(*command);
        }
        report.SetFrame(++frames);
        host->Frame(options.frameDelta, kScreen);
        // No hint to be had (none was asked, none is on its way): the player swipes at random.
        if (following && !game.Comforts().HintAsked()) {
            planned.push_front(Following(Game::Hint{}));
            following = false;
        }
        if (manager.Stopped()) {
            err << "edgefall-headless: no level of the level list can be played\n";
            status = kCannotRun;
            break;
        }
    }
    // The summary closes the report, after what the game reports as it closes (the level left).
    const nlohmann::ordered_json summary = Summary(frames, manager);
    if (!host->Shutdown() && status == kRan) {
        err << "edgefall-headless: the progress of this run could not be saved in " << dataDir << '\n';
        status = kNotSaved;
    }
    report.Summary(summary);
    return status;
}

}  // namespace Headless
