// The desktop binary where it cannot keep what it makes: without a folder for the progress it
// refuses to start and names --data-dir, writing nothing in the current folder; a screenshot
// that cannot be written fails instead of passing for one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class DesktopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-desktop-game-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "cwd");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a one-frame screenshot from the folder cwd, with the environment given first; the exit
    // status, with stderr in `err`.
    int Desktop(const std::string& environment, const std::string& arguments) {
        const fs::path errFile = dir / "stderr.txt";
        // The GL driver's allocations cannot be told from ours at exit; the other suites check leaks.
        const std::string command = "cd '" + (dir / "cwd").string() + "' && env " + environment +
                                    " ASAN_OPTIONS=detect_leaks=0 '" + EDGEFALL_DESKTOP_BINARY + "' --size 90x160 " +
                                    arguments + " 2>'" + errFile.string() + "'";
        const int raw = std::system(command.c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(DesktopGameTest, WithoutHomeOrXdgDataHomeItNamesDataDirAndWritesNothing) {
    EXPECT_EQ(Desktop("-u HOME -u XDG_DATA_HOME", "--screenshot shot.png"), 2);
    EXPECT_THAT(err, ::testing::HasSubstr("neither HOME nor XDG_DATA_HOME is set"));
    EXPECT_THAT(err, ::testing::HasSubstr("--data-dir DIR"));
    EXPECT_TRUE(fs::is_empty(dir / "cwd")) << "nothing lands in the current folder";

    // --data-dir alone is enough.
    const std::string dataDir = " --data-dir '" + (dir / "data").string() + "'";
    EXPECT_EQ(Desktop("-u HOME -u XDG_DATA_HOME", "--screenshot shot.png" + dataDir), 0) << err;
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
}

TEST_F(DesktopGameTest, AScreenshotOnAFullDiskFails) {
    EXPECT_EQ(Desktop("", "--screenshot /dev/full --data-dir '" + (dir / "data").string() + "'"), 1);
    EXPECT_THAT(err, ::testing::HasSubstr("Could not write the screenshot /dev/full: No space left on device"));
}

}  // namespace
