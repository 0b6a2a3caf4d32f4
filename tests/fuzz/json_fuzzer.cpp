// Feeds arbitrary bytes to the game's JSON reader. Whatever the text, a read ends in a value or an
// error that points inside the text; a value read is written and read again, and must come back
// the same: its numbers to the last bit, its texts byte for byte.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::JsonParseError error;
    const std::optional<Engine::Json> value = Engine::Json::Parse(text, error);
    if (!value) {
        if (error.byte > size || error.what.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = value->Dump();
    const std::optional<Engine::Json> again = Engine::Json::Parse(written, error);
    if (!again || again->Dump() != written) __builtin_trap();
    return 0;
}
