// Feeds arbitrary bytes to the level-list and settings loaders. The first byte picks the loader,
// the rest is the file's text. Whatever the text, a load must end in a record or an error message:
// no crash, no leak, no undefined behaviour, no runaway allocation. A level list is read both whole
// and as the game reads it, one level when it is wanted, and then played through the operations
// the game uses on it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/random.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

namespace {

using namespace Settings;

void PlayThrough(Levels::LevelsSettings& list) {
    for (const Levels::LevelSetting& layout : list.LevelSettings()) {
        const Levels::LevelSetting::Grid grid = layout.Field();
        const auto start = layout.GetPlayerGridPosition();
        const auto reason = layout.Validate();
        // A playable layout has a start inside its own grid.
        if (!reason && (!start || start->x >= static_cast<int32_t>(grid.size()) ||
                        start->y >= static_cast<int32_t>(grid[start->x].size()))) {
            __builtin_trap();
        }
    }
    const auto count = static_cast<int32_t>(list.LevelSettings().size());
    for (int32_t level = -1; level <= count + 3; ++level) {
        const Levels::LevelSetting* picked = list.GetLevelSetting(level);
        if ((level >= 1) != (picked != nullptr)) __builtin_trap();
    }
}

template <class Record>
void LoadRecord(std::string_view text) {
    SettingsLoader::Parse<Record>(text, "fuzz.json");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::Random::Seed(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
    case 0: {
        auto whole = Levels::LevelsLoader::Parse(text, "fuzz.json");
        auto opened = Levels::LevelsLoader::OpenText(std::string(text), "fuzz.json");
        // What the whole read takes, the game's reading (one level when it is wanted) takes too,
        // with the same layouts.
        if (whole && !opened) __builtin_trap();
        if (whole) {
            const auto& a = whole.Value().LevelSettings();
            const auto& b = opened.Value().LevelSettings();
            if (a.size() != b.size()) __builtin_trap();
            for (size_t k = 0; k < a.size(); ++k) {
                if (a[k].FieldSize() != b[k].FieldSize() || a[k].SerializedField() != b[k].SerializedField()) {
                    __builtin_trap();
                }
            }
            PlayThrough(whole.Value());
        }
        if (opened) PlayThrough(opened.Value());
        break;
    }
    case 1: LoadRecord<GameSettings>(text); break;
    case 2: LoadRecord<FieldSettings>(text); break;
    case 3: LoadRecord<PlayerSettings>(text); break;
    case 4: LoadRecord<CubeSettings>(text); break;
    case 5: LoadRecord<CameraSettings>(text); break;
    case 6: LoadRecord<UISettings>(text); break;
    case 7: LoadRecord<LevelBarSettings>(text); break;
    default: SettingsLoader::ParseGameSettingsAggregator(text, "fuzz.json", EDGEFALL_CONTENT_DIR); break;
    }
    return 0;
}
