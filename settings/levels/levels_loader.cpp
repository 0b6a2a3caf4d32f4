#include "settings/levels/levels_loader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "settings/json_outline.h"
#include "settings/json_reader.h"

namespace Settings::Levels {
namespace {

constexpr std::string_view kListKey = "levelSettings";
// A layout's stored form lies in the list, which lies in the file's object.
constexpr size_t kLayoutDepth = 2;

std::string LayoutPointer(size_t index) { return JsonReader::Child("/levelSettings", index); }

// The layout as stored, not yet rebuilt.
LevelSetting ReadLayout(JsonReader& reader, const Json& item, const std::string& pointer) {
    ObjectReader fields(reader, item, pointer);
    Engine::Int2 fieldSize;
    std::vector<int32_t> serializedField;
    fields("fieldSize", fieldSize);
    fields("serializedField", serializedField);
    fields.Finish();
    return LevelSetting(fieldSize, std::move(serializedField));
}

void WarnIfUnplayable(JsonReader& reader, const LevelSetting& layout, size_t index) {
    if (const auto reason = layout.Validate()) {
        reader.Warn("level " + std::to_string(index + 1) + " (" + LayoutPointer(index) + ")", *reason);
    }
}

void WarnIfOnlyOne(JsonReader& reader, size_t count) {
    if (count == 1) reader.Warn("/levelSettings", "only one level; past it the same level repeats");
}

LevelsSettings ReadLevels(JsonReader& reader, std::string_view text) {
    const Json json = reader.Parse(text);
    ObjectReader root(reader, json, "");
    std::vector<LevelSetting> layouts;
    root.Array(kListKey, [&](const Json& item, const std::string& pointer) {
        layouts.push_back(ReadLayout(reader, item, pointer));
    });
    root.Finish();
    // A failed read leaves a layout half read: it is never rebuilt.
    if (reader.Failed()) return {};
    if (layouts.empty()) reader.Fail("/levelSettings", "the level list is empty; the game needs at least one level");

    LevelsSettings list(std::move(layouts));
    const std::vector<LevelSetting>& loaded = list.LevelSettings();
    for (size_t k = 0; k < loaded.size(); ++k) WarnIfUnplayable(reader, loaded[k], k);
    WarnIfOnlyOne(reader, loaded.size());
    return list;
}

// The layouts of a level list's file, each read from its place in the file's text when it is
// first wanted, with the messages and the pointer a whole read would give it.
class StoredLayouts final : public LayoutSource {
public:
    StoredLayouts(std::string fileName, std::string text, std::vector<TextSpan> spans)
        : fileName(std::move(fileName)), text(std::move(text)), spans(std::move(spans)) {}

    size_t Count() const override { return spans.size(); }

    LevelSetting Read(size_t index) const override {
        auto read = JsonReader::Run<LevelSetting>(fileName, [&](JsonReader& reader) {
            LevelSetting layout =
                ReadLayout(reader, reader.ParsePart(text, spans[index], kLayoutDepth), LayoutPointer(index));
            WarnIfUnplayable(reader, layout, index);
            return layout;
        });
        if (!read) return LevelSetting::Unreadable(read.Error());
        return std::move(read).Value();
    }

private:
    std::string fileName;
    std::string text;
    std::vector<TextSpan> spans;
};

// Where each layout lies in the text, warning about the keys beside the list as a whole read
// would; nothing when the text is not simply an object holding one list of layouts, which a whole
// read then judges.
std::optional<std::vector<TextSpan>> OutlineLayouts(JsonReader& reader, std::string_view text) {
    const std::optional<TextSpan> document = JsonOutline::Document(text);
    if (!document) return std::nullopt;
    std::vector<TextSpan> layouts;
    const auto members = JsonOutline::Members(text, *document, kListKey, layouts);
    if (!members) return std::nullopt;
    bool listed = false;
    std::vector<std::string_view> others;
    for (const JsonOutline::Member& member : *members) {
        if (member.key == kListKey) {
            // Twice, or not a list: the whole read says which counts, or what is wrong.
            if (listed || text[member.value.begin] != '[') return std::nullopt;
            listed = true;
            continue;
        }
        // Nothing reads another key's value, but a whole read would find it malformed.
        Engine::JsonParseError error;
        const std::string_view value = text.substr(member.value.begin, member.value.end - member.value.begin);
        if (std::find(others.begin(), others.end(), member.key) != others.end() || !Json::Parse(value, error)) {
            return std::nullopt;
        }
        others.push_back(member.key);
    }
    if (!listed || layouts.empty()) return std::nullopt;
    for (const std::string_view key : others) reader.Warn(JsonReader::Child("", key), "unknown key, ignored");
    return layouts;
}

LevelsSettings OpenLevels(JsonReader& reader, std::string text) {
    if (reader.Failed()) return {};
    std::optional<std::vector<TextSpan>> spans = OutlineLayouts(reader, text);
    if (!spans) return ReadLevels(reader, text);
    WarnIfOnlyOne(reader, spans->size());
    return LevelsSettings(std::make_unique<const StoredLayouts>(reader.FileName(), std::move(text), std::move(*spans)));
}

}  // namespace

LoadResult<LevelsSettings> LevelsLoader::Load(const std::filesystem::path& file) {
    return JsonReader::Run<LevelsSettings>(
        file.string(), [&](JsonReader& reader) { return ReadLevels(reader, reader.ReadFile(file)); });
}

LoadResult<LevelsSettings> LevelsLoader::Parse(std::string_view text, const std::string& fileName) {
    return JsonReader::Run<LevelsSettings>(fileName, [&](JsonReader& reader) { return ReadLevels(reader, text); });
}

LoadResult<LevelsSettings> LevelsLoader::Open(const std::filesystem::path& file) {
    return JsonReader::Run<LevelsSettings>(
        file.string(), [&](JsonReader& reader) { return OpenLevels(reader, reader.ReadFile(file)); });
}

LoadResult<LevelsSettings> LevelsLoader::OpenText(std::string text, const std::string& fileName) {
    return JsonReader::Run<LevelsSettings>(fileName,
                                           [&](JsonReader& reader) { return OpenLevels(reader, std::move(text)); });
}

}  // namespace Settings::Levels
