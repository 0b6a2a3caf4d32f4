// Several copies of the game saving into one data folder, for a few seconds, with copies killed
// at random moments, most of them in the middle of a save. Whoever reads the save at any moment
// finds a complete save whose values belong together, and the saved level never goes down.
//
//   save_stress [SECONDS]   (default 3)
//
// Each copy is a child process that opens the store and, while it holds the save, raises the
// level and saves, again and again; a copy that finds the save held by another leaves at once,
// as the game's second copy leaves the save alone. The parent keeps three copies alive, kills one
// of them every few milliseconds and reads the save in between. Exits 0 when every read was good.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_prefs_store.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLockedOut = 3;
constexpr int kSaveFailed = 4;

// A value that goes with the level, so a save that mixed two writes would show.
std::string EchoOf(int32_t level) { return "level " + std::to_string(level) + std::string(2000, '.'); }

[[noreturn]] void Copy(const fs::path& file) {
    Engine::Log::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::FilePrefsStore store(file);
    if (store.NotSaving()) ::_exit(kLockedOut);
    for (int32_t level = store.GetWholeNumber("CurrentLevel").value_or(0) + 1;; ++level) {
        store.SetInt("CurrentLevel", level);
        store.SetString("Echo", EchoOf(level));
        store.SetInt("Best." + std::to_string(level % 50), level);
        if (!store.Save()) ::_exit(kSaveFailed);
    }
}

pid_t Spawn(const fs::path& file) {
    const pid_t pid = ::fork();
    if (pid == 0) Copy(file);
    return pid;
}

// The level in the save, or -1 (with the reason printed) when the save is not a good one.
int32_t ReadLevel(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;  // nothing saved yet
    std::stringstream text;
    text << in.rdbuf();
    Engine::MemoryPrefsStore store;
    if (const auto read = store.ReadStoredText(text.str(), file.string()); read.notASave || !read.skipped.empty()) {
        std::printf("FAILED: the save does not read (%s)\n", read.notASave.value_or(read.skipped).c_str());
        return -1;
    }
    const int32_t level = store.GetInt("CurrentLevel", -1);
    if (level < 1 || store.GetString("Echo") != EchoOf(level)) {
        std::printf("FAILED: the save's values do not belong together (level %d)\n", level);
        return -1;
    }
    return level;
}

bool LeftATemporary(const fs::path& dir, pid_t pid) {
    const std::string prefix = "prefs.json.tmp-" + std::to_string(pid) + "-";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    const fs::path dir = fs::temp_directory_path() / ("edgefall-save-stress-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";

    std::mt19937 random(12345);
    std::vector<pid_t> copies;
    int kills = 0, killsMidSave = 0, lockedOut = 0, reads = 0, failures = 0;
    int32_t highest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && failures == 0) {
        while (copies.size() < 3) copies.push_back(Spawn(file));
        ::usleep(std::uniform_int_distribution<useconds_t>(500, 15000)(random));

        const pid_t victim = copies[std::uniform_int_distribution<size_t>(0, copies.size() - 1)(random)];
        ::kill(victim, SIGKILL);
        for (auto it = copies.begin(); it != copies.end();) {
            int status = 0;
            if (::waitpid(*it, &status, *it == victim ? 0 : WNOHANG) == 0) {
                ++it;
                continue;
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == kLockedOut) {
                ++lockedOut;
            } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
                ++kills;
                killsMidSave += LeftATemporary(dir, *it);
            } else {
                std::printf("FAILED: a copy ended with status %d\n", status);
                ++failures;
            }
            it = copies.erase(it);
        }

        const int32_t level = ReadLevel(file);
        ++reads;
        if (level < 0) {
            ++failures;
        } else if (level < highest) {
            std::printf("FAILED: the saved level went down from %d to %d\n", highest, level);
            ++failures;
        } else {
            highest = level;
        }
    }
    for (const pid_t pid : copies) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    // The next copy to open the save finds everything it needs and clears what killed copies left.
    {
        Engine::Log::SetSink([](Engine::LogSeverity, std::string_view) {});
        Engine::FilePrefsStore store(file);
        if (store.NotSaving() || store.GetInt("CurrentLevel") < highest) {
            std::printf("FAILED: the last save is not there for the next copy\n");
            ++failures;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "prefs.json" && name != "prefs.json.lock") {
                std::printf("FAILED: %s was left behind\n", name.c_str());
                ++failures;
            }
        }
    }
    fs::remove_all(dir);

    std::printf("%d reads, saved level %d, %d copies killed (%d of them mid-save), %d copies locked out\n", reads,
                highest, kills, killsMidSave, lockedOut);
    if (highest < 10 || kills == 0 || lockedOut == 0) {
        std::printf("FAILED: the run did not exercise saving, killing and locking out\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
