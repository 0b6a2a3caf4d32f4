#pragma once
// The desktop's queue of play data records on their way to the studio: the encoded records, one
// per line, in a file of the data folder, so that a crash, a closed game or a network that is
// down loses nothing it holds. A record is appended as it comes; the file is written anew (beside
// it, then renamed over it) when records leave, so a crash at any moment leaves the old queue or
// the new one.
//
// The queue is bounded (records and bytes); past either bound the oldest records go, and Push
// says how many. Records are taken in batches from the oldest and removed only once delivered
// (Remove); what arrived or was dropped meanwhile is kept apart by the records' sequence.
//
// The file is opened without blocking and only as a regular file. A file that cannot be written
// is one warning; the queue then lives in memory for the run. Lines an earlier run left that are
// no record are dropped with one warning.
//
// Safe to use from the frame thread and the sending thread at once.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Native {

class OutboxFile {
public:
    static constexpr const char* FileName = "playdata.queue";

    struct Batch {
        uint64_t last = 0;  // the sequence of its newest record
        std::vector<std::string> records;
    };

    OutboxFile(std::filesystem::path file, size_t maxRecords, size_t maxBytes);

    // Reads what an earlier run left.
    void Load();
    // Queues a record (one line of JSON); returns how many of the oldest went to make room.
    size_t Push(const std::string& record);
    // The oldest records, up to either bound (at least one when any waits), left in the queue.
    Batch Oldest(size_t maxRecords, size_t maxBytes) const;
    // The batch was delivered: its records leave the queue, here and in the file.
    void Remove(const Batch& batch);
    // Everything goes, the file too.
    void Clear();
    size_t Size() const;

    const std::filesystem::path& File() const { return file; }

private:
    struct Entry {
        uint64_t sequence;
        std::string text;
    };

    void Append(const std::string& text);
    void Rewrite();
    void Fail(const std::string& why);

    std::filesystem::path file;
    size_t maxRecords;
    size_t maxBytes;
    mutable std::mutex mutex;
    std::deque<Entry> entries;
    size_t bytes = 0;
    uint64_t nextSequence = 1;
    bool failed = false;
};

}  // namespace Native
