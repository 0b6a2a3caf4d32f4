#pragma once
// Keeps a second copy of the game from saving over the save another copy is using: an exclusive
// lock (flock) on "<save>.lock" beside the save file, held while any holder in this process is
// alive. Every store of one process that opens the same file shares one lock, so reopening the
// store (tests, the headless game) never locks a process out of its own save. The system drops
// the lock when a process ends, however it ends, so a crash never leaves a save locked; the lock
// file itself stays, since removing it would let two copies lock two different files.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class SaveFileLock {
public:
    enum class Outcome {
        Held,           // this process may write the save
        HeldElsewhere,  // another process holds it: leave the save alone
        Unavailable,    // the lock file cannot be made or locked (a read-only folder, no lock support)
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::shared_ptr<const SaveFileLock> lock;  // set when Held
        std::string problem;                       // why, when Unavailable
        int error = 0;                             // the system's error number, when Unavailable
    };

    static Result Take(const std::filesystem::path& saveFile);

    // Whether the lock file is still the one locked: deleted or replaced (by a person or a
    // cleaner), it would let another copy lock a new file of that name while this one holds the
    // old, so a holder checks before each save and takes the lock again when it is not.
    bool StillInPlace() const;

    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

private:
    SaveFileLock(int descriptor, std::filesystem::path file) : descriptor(descriptor), file(std::move(file)) {}
    int descriptor;
    std::filesystem::path file;
};

}  // namespace Engine
