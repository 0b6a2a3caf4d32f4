// The play data queue in the data folder: bounded with the oldest going first (and counted),
// what arrives while a batch is on its way stays when the batch leaves, a later run finds what
// waited (lines that are no record dropped with a warning), and a pipe in the file's place is
// one warning, never a wait.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "frontends/native/outbox_file.h"

namespace {

namespace fs = std::filesystem;

class OutboxFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("edgefall-outbox-file-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Record(int n) { return R"({"n":)" + std::to_string(n) + "}"; }

    fs::path File() const { return dir / Native::OutboxFile::FileName; }

    fs::path dir;
};

TEST_F(OutboxFileTest, PastEitherBoundTheOldestGoAndAreCounted) {
    Native::OutboxFile byCount(File(), 3, 1 << 20);
    size_t dropped = 0;
    for (int i = 1; i <= 5; ++i) dropped += byCount.Push(Record(i));
    EXPECT_EQ(dropped, 2u);
    EXPECT_EQ(byCount.Oldest(10, 1 << 20).records, (std::vector<std::string>{Record(3), Record(4), Record(5)}));

    fs::remove(File());
    Native::OutboxFile byBytes(File(), 100, 20);  // two records of 8 bytes and their line ends
    for (int i = 1; i <= 3; ++i) dropped = byBytes.Push(Record(i));
    EXPECT_EQ(dropped, 1u);
    EXPECT_EQ(byBytes.Size(), 2u);
    Native::OutboxFile reread(File(), 100, 20);
    reread.Load();
    EXPECT_EQ(reread.Oldest(10, 1 << 20).records, (std::vector<std::string>{Record(2), Record(3)}));
}

TEST_F(OutboxFileTest, ADeliveredBatchLeavesAndWhatCameMeanwhileStaysForTheNextRun) {
    Native::OutboxFile queue(File(), 100, 1 << 20);
    for (int i = 1; i <= 4; ++i) queue.Push(Record(i));
    const Native::OutboxFile::Batch batch = queue.Oldest(3, 1 << 20);
    EXPECT_EQ(batch.records.size(), 3u);
    queue.Push(Record(5));  // while the batch is on its way
    queue.Remove(batch);
    Native::OutboxFile next(File(), 100, 1 << 20);
    next.Load();
    EXPECT_EQ(next.Oldest(10, 1 << 20).records, (std::vector<std::string>{Record(4), Record(5)}));
    // A batch of one byte's bound still takes a record: a large record is never stuck.
    EXPECT_EQ(next.Oldest(10, 1).records.size(), 1u);
}

TEST_F(OutboxFileTest, LinesThatAreNoRecordAreDroppedWithOneWarning) {
    std::ofstream(File()) << Record(1) << "\n{\"cut\n" << Record(2) << "\nnot json\n";
    Engine::LogCapture log;
    Native::OutboxFile queue(File(), 100, 1 << 20);
    queue.Load();
    EXPECT_EQ(queue.Oldest(10, 1 << 20).records, (std::vector<std::string>{Record(1), Record(2)}));
    ASSERT_EQ(log.Count(Engine::LogSeverity::Warning), 1u);
    EXPECT_NE(log.Entries()[0].message.find("2 line(s)"), std::string::npos);
}

TEST_F(OutboxFileTest, APipeInTheFilesPlaceIsOneWarningAndTheQueueLivesInMemory) {
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    Engine::LogCapture log;
    Native::OutboxFile queue(File(), 100, 1 << 20);
    queue.Load();
    for (int i = 1; i <= 3; ++i) queue.Push(Record(i));
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1u);
    EXPECT_TRUE(fs::is_fifo(File()));
}

}  // namespace
