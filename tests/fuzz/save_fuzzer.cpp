// Feeds arbitrary bytes to the save file's reader, and checks that whatever the store takes it
// gives back. The first byte picks the case by its value modulo 8, the rest is its input:
//   0, 2, 4, 6: the bytes as a save's text; a store that reads it writes a text that reads back the
//      same, and no larger than it where the text was well-formed (one repaired around damage may
//      gain the separators the repair puts back).
//   1, 3, 5: the bytes as a script of changes (set an int, a float from any 4 bytes, a text of any
//      bytes, under any key; delete; keep aside); the store's text must read back to exactly the
//      values it holds, whatever was refused on the way.
//   7: the bytes as a save file on disk, opened, saved (no larger than it was, if well-formed) and
//      opened again:
//      the same values (one case in eight, since a save is flushed to the disk and slow to write).
// No crash, no leak, no undefined behaviour.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/file_prefs_store.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Engine::MemoryPrefsStore;
using Engine::PrefsStore;

// Stops the run when the store's text does not read back to the same store.
void CheckReadsBack(const PrefsStore& store) {
    const std::string text = store.StoredText();
    MemoryPrefsStore again;
    const PrefsStore::ReadResult read = again.ReadStoredText(text, "fuzz");
    if (read.notASave || !read.skipped.empty()) __builtin_trap();
    if (again.Values() != store.Values()) __builtin_trap();
    if (again.StoredText() != text) __builtin_trap();
}

class Script {
public:
    explicit Script(std::string_view bytes) : bytes(bytes) {}
    bool Done() const { return bytes.empty(); }
    uint8_t Byte() {
        if (bytes.empty()) return 0;
        const auto b = static_cast<uint8_t>(bytes[0]);
        bytes.remove_prefix(1);
        return b;
    }
    std::string Text() {
        const size_t n = std::min<size_t>(Byte() % 16, bytes.size());
        std::string text(bytes.substr(0, n));
        bytes.remove_prefix(n);
        return text;
    }
    template <class T>
    T Raw() {
        char part[sizeof(T)] = {};
        for (char& c : part) c = static_cast<char>(Byte());
        T value;
        std::memcpy(&value, part, sizeof value);
        return value;
    }

private:
    std::string_view bytes;
};

void RunScript(std::string_view bytes) {
    MemoryPrefsStore store;
    Script script(bytes);
    while (!script.Done()) {
        const uint8_t op = script.Byte() % 6;
        const std::string key = script.Text();
        switch (op) {
        case 0: store.SetInt(key, script.Raw<int32_t>()); break;
        case 1: store.SetFloat(key, script.Raw<float>()); break;
        case 2: store.SetString(key, script.Text()); break;
        case 3: store.DeleteKey(key); break;
        case 4: store.KeepAside(key); break;
        default: (void)store.GetWholeNumber(key); break;
        }
    }
    CheckReadsBack(store);
}

// Whether the text is one well-formed JSON value: only such a save is written back no larger.
bool WellFormed(std::string_view text) {
    Engine::JsonParseError error;
    return Engine::Json::Parse(text, error).has_value();
}

void RunFile(std::string_view text) {
    static const fs::path dir = fs::temp_directory_path() / ("edgefall-save-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary) << text;
    {
        Engine::FilePrefsStore store(file);
        CheckReadsBack(store);
        if (!store.NotSaving()) {
            if (!store.Save()) __builtin_trap();
            if (WellFormed(text) && fs::file_size(file) > std::max<size_t>(text.size(), 2) + 1) __builtin_trap();
            Engine::FilePrefsStore reopened(file);
            if (reopened.Values() != store.Values() || reopened.StoredText() != store.StoredText()) __builtin_trap();
        }
    }
    fs::remove_all(dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogSeverity, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const uint8_t pick = data[0] % 8;
    if (pick == 7) {
        RunFile(input);
    } else if (pick % 2 == 1) {
        RunScript(input);
    } else {
        MemoryPrefsStore store;
        if (!store.ReadStoredText(std::string(input), "fuzz").notASave) {
            // Read and written unchanged, a well-formed save never grows: each value is written as
            // it was read.
            if (WellFormed(input) && store.StoredText().size() > std::max<size_t>(input.size(), 2)) __builtin_trap();
            CheckReadsBack(store);
        }
    }
    return 0;
}
