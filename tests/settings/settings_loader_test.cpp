/*
 * Feeds JSON texts, broken and sound, to the level, record and aggregator loaders and compares
 * what comes back with the exact messages expected. Many cases are BadFile rows: a parameterised
 * fixture hands a row to ExpectMessages, which loads its text under a log capture and compares the
 * error and warnings with both the result and the log. The level rows run twice, through the whole
 * read and through the read that takes a level when it is wanted, and the two must agree. The last
 * fixture puts real files in a folder of its own, where the loaders meet missing, special and
 * oversized files and names of the wrong form.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

using namespace Settings;
using Engine::LogCapture;
using Engine::LogSeverity;
using Settings::Levels::LevelsLoader;
using Strings = std::vector<std::string>;

namespace {

Strings Logged(const LogCapture& capture, LogSeverity severity) {
    Strings messages;
    for (const auto& entry : capture.Entries()) {
        if (entry.severity == severity) messages.push_back(entry.message);
    }
    return messages;
}

// One row: a text to load and what the load has to say about it. An error and warnings can stand
// together, since a load that fails still reports the warnings it gathered before the fault, as in
// no_list.
struct BadFile {
    // Becomes the end of the test's name, where gtest takes letters, digits and underscores and no
    // two rows of a suite may agree. For the record suites its first word also picks the type the
    // text is parsed as.
    std::string name;
    std::string text;
    std::string error;  // empty: the load succeeds
    Strings warnings;
};

// gtest finds this through the type's namespace and prints the row's name when a case fails;
// without it the report would show the raw bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

// Every case: the error and warnings in the result, and exactly those in the log.
template <class Load>
void ExpectMessages(const BadFile& file, Load load) {
    LogCapture capture;
    const auto result = load(file.text);
    EXPECT_EQ(result.Ok(), file.error.empty());
    EXPECT_EQ(result.Error(), file.error);
    EXPECT_EQ(result.Warnings(), file.warnings);
    // The same messages are expected in the result and in the log: one logged twice, or returned
    // without being logged, fails here.
    EXPECT_EQ(Logged(capture, LogSeverity::Warning), file.warnings);
    EXPECT_EQ(Logged(capture, LogSeverity::Error), file.error.empty() ? Strings{} : Strings{file.error});
}

// Four codes fill the 2 x 2 grid, with the player start (3) first, so that this layout is playable
// and adds no fault of its own to the rows built on it. It is a plain pointer to a literal, ready
// before kLevelFiles is built from it at start-up.
const char* const validLayout = R"({"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 1, 1, 2]})";

std::string ListOf(const std::string& layouts) { return R"({"levelSettings": [)" + layouts + "]}"; }

}  // namespace

class LevelFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(LevelFileTest, GetsItsExactMessages) {
    // Parse works on the text alone; levels.json is just the name that opens the messages, and no
    // such file is read.
    ExpectMessages(GetParam(), [](const std::string& text) { return LevelsLoader::Parse(text, "levels.json"); });
}

// Rows shared by the whole read and the read on demand. The text of cut_short is 19 characters
// long, so it ends where column 20 would be; 4294967296 is 2 to the 32nd, which cut to 32 bits
// would read as 0. In typos the misspelt top-level key is first in the text and last in the
// warnings, because the unknown keys of that object are told after its known ones are read. In
// broken_layouts a stored size of 1 x 3 counts as 2 x 3, hence 6 codes needed where 3 are stored.
const BadFile kLevelFiles[] = {
    BadFile{"empty_text", " \n", "levels.json: the file is empty", {}},
    BadFile{"stray_comma",
            "{\n  \"levelSettings\": [],\n}",
            "levels.json: line 3, column 1: malformed JSON: expected a key in double quotes, found '}'",
            {}},
    BadFile{"cut_short",
            R"({"levelSettings": [)",
            "levels.json: line 1, column 20: malformed JSON: the text ends where a value should be",
            {}},
    BadFile{"number_overflow",
            R"({"levelSettings": [{"fieldSize": {"x": 1e999}}]})",
            "levels.json: line 1, column 40: malformed JSON: the number 1e999 is too large",
            {}},
    BadFile{"array_at_top", "[]", "levels.json: top level: expected an object, found an array", {}},
    BadFile{"list_is_an_object",
            R"({"levelSettings": {}})",
            "levels.json: /levelSettings: expected an array, found an object",
            {}},
    BadFile{"layout_is_a_number",
            R"({"levelSettings": [4]})",
            "levels.json: /levelSettings/0: expected an object, found the number 4",
            {}},
    BadFile{"size_as_text",
            ListOf(R"({"fieldSize": {"x": "4", "y": 3}, "serializedField": []})"),
            "levels.json: /levelSettings/0/fieldSize/x: expected an integer, found a string",
            {}},
    BadFile{
        "fraction_code",
        ListOf(std::string(validLayout) + R"(, {"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 1, 1.5, 2]})"),
        "levels.json: /levelSettings/1/serializedField/2: expected an integer, found the number 1.5",
        {}},
    BadFile{"size_past_32_bits",
            ListOf(R"({"fieldSize": {"x": 4294967296, "y": 2}, "serializedField": []})"),
            "levels.json: /levelSettings/0/fieldSize/x: the integer 4294967296 does not fit 32 bits",
            {}},
    // A fault in a later level: the levels before it are never checked as layouts.
    BadFile{"fault_after_a_broken_layout",
            ListOf(R"({"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 1, 1, 1]}, {"fieldSize": 7})"),
            "levels.json: /levelSettings/1/fieldSize: expected an object, found the number 7",
            {}},
    BadFile{"empty_list",
            R"({"levelSettings": []})",
            "levels.json: /levelSettings: the level list is empty; the game needs at least one level",
            {}},
    BadFile{"no_list",
            "{}",
            "levels.json: /levelSettings: the level list is empty; the game needs at least one level",
            {"levels.json: /levelSettings: missing; reads as empty"}},
    BadFile{"one_level",
            ListOf(validLayout),
            "",
            {"levels.json: /levelSettings: only one level; past it the same level repeats"}},
    BadFile{"typos",
            R"({"levelSetings": 1, "levelSettings": [)" + std::string(validLayout) +
                R"(, {"fieldSize": {"x": 2, "y": 2, "z": 1}, "serializedFeld": [], "serializedField": [3, 1, 1, 2]}]})",
            "",
            {"levels.json: /levelSettings/1/fieldSize/z: unknown key, ignored",
             "levels.json: /levelSettings/1/serializedFeld: unknown key, ignored",
             "levels.json: /levelSetings: unknown key, ignored"}},
    BadFile{"broken_layouts",
            ListOf(std::string(validLayout) +
                   R"(, {"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 1, 1, 2]},
                            {"fieldSize": {"x": 1, "y": 3}, "serializedField": [3, 1, 1]},
                            {"fieldSize": {"x": 100000, "y": 100000}, "serializedField": [3]},
                            {"serializedField": [3, 1, 1, 1]})"),
            "",
            {"levels.json: /levelSettings/4/fieldSize: missing; reads as zero",
             "levels.json: level 2 (/levelSettings/1): no cell holds the player start (code 3)",
             "levels.json: level 3 (/levelSettings/2): the stored field holds 3 codes, but a 2 x 3 grid needs 6",
             "levels.json: level 4 (/levelSettings/3): the grid is 100000 x 100000 cells; at most 64 cells per "
             "side are supported, so that the board plays smoothly on a phone"}}};

INSTANTIATE_TEST_SUITE_P(Levels, LevelFileTest, testing::ValuesIn(kLevelFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// The game's reading, one level when it is first wanted, against the whole read: once every level
// has been read it has said everything the whole read says (in its own order, and a fault inside
// a level fails only that level), and it holds the same layouts.
class OpenedLevelFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(OpenedLevelFileTest, SaysWhatTheWholeReadSaysOnceEveryLevelIsRead) {
    const BadFile& file = GetParam();
    const auto whole = LevelsLoader::Parse(file.text, "levels.json");
    // Begins after the whole read, which logs messages of its own; begun earlier, the capture
    // would hold both readings and the comparisons below would count them twice.
    LogCapture capture;
    const auto opened = LevelsLoader::OpenText(file.text, "levels.json");
    Strings errors = opened.Ok() ? Strings{} : Strings{opened.Error()};
    if (opened.Ok()) {
        for (const Levels::LevelSetting& layout : opened.Value().LevelSettings()) {
            // A level that could not be read stands in the list with size 0 x 0 and gives its
            // error as the answer of Validate. The size tells it from a layout that was read but
            // cannot be played: the one without a player start in broken_layouts has its 2 x 2 and
            // is a matter for a warning, not an error.
            if (layout.FieldSize() == Engine::Int2{0, 0} && layout.Validate()) errors.push_back(*layout.Validate());
        }
    }
    EXPECT_EQ(Logged(capture, LogSeverity::Error), errors);
    const Strings warnings = Logged(capture, LogSeverity::Warning);
    // Searched one by one, since reading level by level may tell the warnings in another order
    // and, where a fault stops the whole read, may tell more of them.
    for (const std::string& warning : whole.Warnings()) {
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), warning), warnings.end()) << warning;
    }
    if (!whole.Ok()) {
        // The whole read stops at its first fault while the other goes on to later levels, so its
        // one error has to be among those found, not equal to them. With no whole list to compare,
        // the case ends here.
        EXPECT_NE(std::find(errors.begin(), errors.end(), whole.Error()), errors.end()) << whole.Error();
        return;
    }
    EXPECT_TRUE(errors.empty());
    // With each expected warning found above, equal counts leave no room for an extra one.
    EXPECT_EQ(warnings.size(), whole.Warnings().size());
    const auto& read = opened.Value().LevelSettings();
    ASSERT_EQ(read.size(), whole.Value().LevelSettings().size());
    for (size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].FieldSize(), whole.Value().LevelSettings()[k].FieldSize()) << "level " << k + 1;
        EXPECT_EQ(read[k].SerializedField(), whole.Value().LevelSettings()[k].SerializedField()) << "level " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OpenedLevelFileTest, testing::ValuesIn(kLevelFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(OpenedLevelFileTest, AFaultInsideALevelIsToldWhenThatLevelIsReadAtItsPlaceInTheFile) {
    const std::string text = "{\"levelSettings\": [\n" + std::string(validLayout) +
                             ",\n  {\"fieldSize\": {\"x\": 2, \"y\": 2}, \"serializedField\": [3, 1 1, 2]},\n" +
                             R"(  {"fieldSize": {"x": "2", "y": 2}, "serializedField": [3, 1, 1, 2]}, )" +
                             std::string(validLayout) + "\n]}";
    // At the line and column of the whole file, as the whole read says it.
    const std::string malformed =
        "levels.json: line 3, column 60: malformed JSON: expected ',' or ']' after an element, found '1'";
    EXPECT_EQ(LevelsLoader::Parse(text, "levels.json").Error(), malformed);
    LogCapture capture;
    auto opened = LevelsLoader::OpenText(text, "levels.json");
    ASSERT_TRUE(opened.Ok());
    EXPECT_TRUE(capture.Entries().empty()) << "nothing is read yet";
    // Not const, because playing levels below changes the list: it remembers the layout played
    // last.
    Levels::LevelsSettings& list = opened.Value();
    ASSERT_EQ(list.Count(), 4u);

    // Layouts 3 and 0 are asked for first, out of order, to show that the two broken ones between
    // them are not reported on the way.
    EXPECT_EQ(list.Layout(3).Validate(), std::nullopt) << "a level after the broken ones plays";
    EXPECT_EQ(list.Layout(0).Validate(), std::nullopt);
    EXPECT_TRUE(capture.Entries().empty());

    EXPECT_EQ(list.Layout(1).Validate(), malformed);
    EXPECT_EQ(list.Layout(2).Validate(),
              "levels.json: /levelSettings/2/fieldSize/x: expected an integer, found a string");
    EXPECT_EQ(Logged(capture, LogSeverity::Error), (Strings{malformed, *list.Layout(2).Validate()}));

    // Each level is read once, and a broken one is never played.
    for (int32_t level = 1; level <= 4; ++level) list.GetLevelSetting(level);
    // Levels 5 to 20 lie past the four in the list, so they are drawn from the playable ones; that
    // leaves indexes 0 and 3, compared by address.
    for (int32_t level = 5; level <= 20; ++level) {
        const Levels::LevelSetting* picked = list.GetLevelSetting(level);
        EXPECT_TRUE(picked == &list.Layout(0) || picked == &list.Layout(3)) << "level " << level;
    }
    // Still the two errors from above: neither playing levels 2 and 3 nor sixteen draws past the
    // end reported a broken level again.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST(LevelFileTest, BrokenLayoutsStayInTheListInTheirPlace) {
    LogCapture capture;
    const auto result = LevelsLoader::Parse(
        ListOf(std::string(validLayout) + R"(, {"fieldSize": {"x": 2, "y": 2}, "serializedField": [1, 1, 1, 1]})"),
        "levels.json");
    ASSERT_TRUE(result.Ok());
    // A layout that cannot be played does not fail the load, and it keeps its place: dropped, it
    // would move each later level up by one number.
    ASSERT_EQ(result.Value().LevelSettings().size(), 2u);
    EXPECT_TRUE(result.Value().LevelSettings()[1].Validate().has_value());
}

class RecordFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(RecordFileTest, GetsItsExactMessages) {
    const BadFile& file = GetParam();
    // rfind with a start of 0 can match only at the beginning, so this asks whether the name
    // begins with the word. A name with none of the five words is parsed as GameSettings, so a row
    // for a new record type needs a branch of its own.
    if (file.name.rfind("field", 0) == 0) {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<FieldSettings>(text, "field.json"); });
    } else if (file.name.rfind("cube", 0) == 0) {
        ExpectMessages(file,
                       [](const std::string& text) { return SettingsLoader::Parse<CubeSettings>(text, "cube.json"); });
    } else if (file.name.rfind("camera", 0) == 0) {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<CameraSettings>(text, "camera.json"); });
    } else if (file.name.rfind("player", 0) == 0) {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<PlayerSettings>(text, "player.json"); });
    } else if (file.name.rfind("ui", 0) == 0) {
        ExpectMessages(file,
                       [](const std::string& text) { return SettingsLoader::Parse<UISettings>(text, "ui.json"); });
    } else {
        ExpectMessages(file,
                       [](const std::string& text) { return SettingsLoader::Parse<GameSettings>(text, "game.json"); });
    }
}

// A record is read in its own field order, so field_colour_as_text has already warned of three
// missing fields when the colour stops it, and says nothing of the outline fields, also missing.
// 1e39 is past the largest 32-bit float, about 3.4e38. Camera offsets outside 0 to 1 are clamped
// with a warning: 1.5 becomes 1.0 and -0.25 becomes 0.0. Keys are shown as JSON pointers, where ~
// is written ~0 and / is written ~1, so a/b~c appears as a~1b~0c.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordFileTest,
    testing::Values(
        BadFile{"field_colour_as_text",
                R"({"fieldPartSize": 1, "fieldColor": "red"})",
                "field.json: /fieldColor: expected an object, found a string",
                {"field.json: /fieldPartPrefab: missing; reads as empty",
                 "field.json: /fieldMaterial: missing; reads as empty",
                 "field.json: /fieldHeight: missing; reads as zero"}},
        BadFile{"field_size_beyond_float",
                R"({"fieldPartPrefab": "Tile", "fieldMaterial": "Floor", "fieldPartSize": 1e39})",
                "field.json: /fieldPartSize: the number 1e+39 does not fit a 32-bit float",
                {}},
        BadFile{"field_name_as_number",
                R"({"fieldPartPrefab": 5})",
                "field.json: /fieldPartPrefab: expected a string, found the number 5",
                {}},
        // The first fault stops the load: later faults, missing keys and typos go unreported.
        BadFile{"field_faults_after_the_first",
                R"({"fieldPartPrefab": 5, "fieldPartSize": "big", "fieldColour": 1})",
                "field.json: /fieldPartPrefab: expected a string, found the number 5",
                {}},
        BadFile{"cube_flag_as_number",
                R"({"cubePrefab": "Cube", "cubeMaterial": "Cube", "cubeSize": 0.8, "canMoveAnotherPart": 1})",
                "cube.json: /canMoveAnotherPart: expected true or false, found the number 1",
                {}},
        BadFile{
            "camera_offsets_out_of_range",
            R"({"cameraTargetOffset": {"x": 0, "y": 0, "z": 0}, "cameraTargetRotation": {"x": 60, "y": 0, "z": 0, "w": 1},
                    "cameraAdditionalFov": 4, "verticalOffset": 1.5, "horizontalOffset": -0.25})",
            "",
            {"camera.json: /cameraTargetRotation/w: unknown key, ignored",
             "camera.json: /verticalOffset: must lie within [0.0, 1.0], found 1.5; clamped to 1.0",
             "camera.json: /horizontalOffset: must lie within [0.0, 1.0], found -0.25; clamped to 0.0"}},
        BadFile{"player_curve_key_incomplete",
                R"({"playerPrefab": "Player", "playerMaterial": "Player", "playerSpeed": 12, "playerSize": 0.9,
                    "playerAccelerationCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                                {"time": 1, "value": 1, "inTangent": 0}],
                    "accelerationTime": 0.2})",
                "",
                {"player.json: /playerAccelerationCurve/1/outTangent: missing; reads as zero"}},
        BadFile{"player_curve_as_object",
                R"({"playerSpeed": 12, "playerSize": 1, "playerAccelerationCurve": {"time": 0}})",
                "player.json: /playerAccelerationCurve: expected an array, found an object",
                {"player.json: /playerPrefab: missing; reads as empty",
                 "player.json: /playerMaterial: missing; reads as empty"}},
        BadFile{"ui_typo",
                R"({"levelTextAppearTime": 0.3, "levelCompleteTim": 1.5, "levelBarAppearTime": 0.3})",
                "",
                {"ui.json: /levelCompleteTime: missing; reads as zero",
                 "ui.json: /levelCompleteTim: unknown key, ignored"}},
        BadFile{"ui_null",
                R"({"levelTextAppearTime": null})",
                "ui.json: /levelTextAppearTime: expected a number, found null",
                {}},
        BadFile{"game_with_a_key",
                R"({"reset": true, "a/b~c": 1})",
                "",
                // In the order of the file.
                {"game.json: /reset: unknown key, ignored", "game.json: /a~1b~0c: unknown key, ignored"}},
        BadFile{"game_array", "[1]", "game.json: top level: expected an object, found an array", {}}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// Where zero lies within a field's range, an unset field reads zero; nothing substitutes a default.
TEST(RecordFileTest, UnsetFieldsReadZeroFalseOrEmpty) {
    LogCapture capture;
    const auto cube =
        SettingsLoader::Parse<CubeSettings>(R"({"cubeSize": 1, "cubeFallSpeedRange": {"y": 2}})", "cube.json");
    ASSERT_TRUE(cube.Ok()) << cube.Error();
    // Six warnings: prefab, material, the move flag, x of the speed range, fall time and gravity.
    // The load passes with no start speed and no gravity, because the depth to fall is the fall
    // time 0 times y 2, which is 0.
    EXPECT_EQ(cube.Warnings().size(), 6u);
    EXPECT_EQ(cube.Value().CubePrefab(), "");
    EXPECT_FALSE(cube.Value().CanMoveAnotherPart());
    EXPECT_EQ(cube.Value().CubeFallSpeedRange(), (Engine::Float2{0, 2}));
    EXPECT_EQ(cube.Value().Gravity(), 0);
    EXPECT_EQ(cube.Value().CubeFallTime(), 0);
    // The segment size is given because zero lies outside its range, and its absence would stop
    // the load. The colour gives red alone, so even alpha reads 0, not 1.
    const auto bar = SettingsLoader::Parse<LevelBarSettings>(
        R"({"levelBarSegmentSize": {"x": 4, "y": 2}, "segmentColor": {"r": 1}})", "bar.json");
    ASSERT_TRUE(bar.Ok()) << bar.Error();
    EXPECT_EQ(bar.Value().SegmentColor(), (Engine::Rgba{1, 0, 0, 0}));
    EXPECT_EQ(bar.Value().LevelBarSegmentsPadding(), 0);
}

// Values that would freeze the game or break its picture stop the load, naming the file and key.
class OutOfRangeTest : public testing::TestWithParam<BadFile> {};

TEST_P(OutOfRangeTest, StopsTheLoad) {
    const BadFile& file = GetParam();
    // The same choice by first word as for the records, but here a name without a known word is
    // parsed as FieldSettings, which is how the field rows get there.
    if (file.name.rfind("player", 0) == 0) {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<PlayerSettings>(text, "player.json"); });
    } else if (file.name.rfind("cube", 0) == 0) {
        ExpectMessages(file,
                       [](const std::string& text) { return SettingsLoader::Parse<CubeSettings>(text, "cube.json"); });
    } else if (file.name.rfind("ui", 0) == 0) {
        ExpectMessages(file,
                       [](const std::string& text) { return SettingsLoader::Parse<UISettings>(text, "ui.json"); });
    } else if (file.name.rfind("bar", 0) == 0) {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<LevelBarSettings>(text, "bar.json"); });
    } else {
        ExpectMessages(
            file, [](const std::string& text) { return SettingsLoader::Parse<FieldSettings>(text, "field.json"); });
    }
}

// Each file is complete apart from the value under test, so the message is the only one.
const std::string field = R"("fieldPartPrefab": "T", "fieldMaterial": "M", "fieldHeight": 0.5, "fieldOutLineSize": 1,
                             "fieldOutLineColor": {"r": 0, "g": 0, "b": 0, "a": 1})";
// The player rows add speed, acceleration time and curve. In player_curve_wild the curve goes from
// 0 to 50 between times 0 and 0.5; at time 0.15 it is 0.3 of the way along, where a cubic with
// level ends has covered 3 x 0.09 - 2 x 0.027 = 0.216 of the rise, and 0.216 x 50 is the 10.8 in
// the message. Its last key is a sound 1, so a look at the end alone would let it through.
const std::string player = R"("playerPrefab": "P", "playerMaterial": "M", "playerSize": 0.9)";
// The cube rows add the fall. Its depth is cubeFallTime times y: 0.4 x 20 = 8. From rest at
// gravity 0.001 the time is the square root of 2 x 8 / 0.001 = 16000, which is 126.491 s, and the
// speed never comes near 20. With gravity -5 the speed stays at its start value of 0, so the time
// is inf, and the message then names x rather than gravity.
const std::string cube = R"("cubePrefab": "C", "cubeMaterial": "M", "cubeSize": 0.8, "canMoveAnotherPart": true)";

// Here a value that can be read still stops the load, unlike the camera offsets, which are
// clamped. 3e38 fits a 32-bit float and so reaches the range check, which 1e39 does not. A missing
// value is judged as the zero it would read as: where the range leaves zero out, as in [0.05, 20],
// its absence is an error and not a warning. The range (0, 500] of y leaves out 0 itself but
// admits what lies just above it.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OutOfRangeTest,
    testing::Values(
        BadFile{"field_part_size_huge",
                "{" + field + R"(, "fieldPartSize": 3e38, "fieldColor": {"r": 0, "g": 0, "b": 0, "a": 1}})",
                "field.json: /fieldPartSize: must lie within [0.05, 20], found 3e+38",
                {}},
        BadFile{"field_colour_above_one",
                "{" + field + R"(, "fieldPartSize": 1, "fieldColor": {"r": 0, "g": 255, "b": 0, "a": 1}})",
                "field.json: /fieldColor/g: must lie within [0, 1], found 255",
                {}},
        BadFile{"field_part_size_missing",
                "{" + field + R"(, "fieldColor": {"r": 0, "g": 0, "b": 0, "a": 1}})",
                "field.json: /fieldPartSize: missing, and zero is outside its range [0.05, 20]",
                {}},
        BadFile{"player_speed_tiny",
                "{" + player + R"(, "playerSpeed": 1e-30, "accelerationTime": 0.1, "playerAccelerationCurve": []})",
                "player.json: /playerSpeed: must lie within [0.5, 500], found 1e-30",
                {}},
        BadFile{"player_acceleration_endless",
                "{" + player + R"(, "playerSpeed": 10, "accelerationTime": 1e30, "playerAccelerationCurve": []})",
                "player.json: /accelerationTime: must lie within [0, 5], found 1e+30",
                {}},
        BadFile{"player_curve_flat_at_zero",
                "{" + player + R"(, "playerSpeed": 10, "accelerationTime": 0.1, "playerAccelerationCurve":
                    [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 0, "inTangent": 0, "outTangent": 0}]})",
                "player.json: /playerAccelerationCurve: ends at 0 at time 1, and the block slides at that share of "
                "playerSpeed; it must lie within [0.1, 10]",
                {}},
        BadFile{"player_curve_wild",
                "{" + player + R"(, "playerSpeed": 10, "accelerationTime": 0.1, "playerAccelerationCurve":
                    [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 0.5, "value": 50, "inTangent": 0, "outTangent": 0},
                     {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})",
                "player.json: /playerAccelerationCurve: reaches 10.8 at time 0.15; from time 0 to 1 it must stay "
                "within [-10, 10]",
                {}},
        BadFile{"cube_fall_from_rest_barely_rising",
                "{" + cube + R"(, "cubeFallSpeedRange": {"x": 0, "y": 20}, "cubeFallTime": 0.4, "gravity": 0.001})",
                "cube.json: /gravity: a falling cube would take 126.491 s to fall its depth (cubeFallTime times y, "
                "from the start speed x rising by gravity to y); at most 20 s",
                {}},
        BadFile{"cube_fall_from_rest_without_gravity",
                "{" + cube + R"(, "cubeFallSpeedRange": {"x": 0, "y": 20}, "cubeFallTime": 0.4, "gravity": -5})",
                "cube.json: /cubeFallSpeedRange/x: a falling cube would take inf s to fall its depth (cubeFallTime "
                "times y, from the start speed x rising by gravity to y); at most 20 s",
                {}},
        BadFile{"cube_no_end_speed",
                "{" + cube + R"(, "cubeFallSpeedRange": {"x": 0, "y": 0}, "cubeFallTime": 0.4, "gravity": 1})",
                "cube.json: /cubeFallSpeedRange/y: must lie within (0, 500], found 0",
                {}},
        BadFile{"ui_complete_time_endless",
                R"({"levelTextAppearTime": 0.25, "levelCompleteTime": 1e30, "levelBarAppearTime": 0.3})",
                "ui.json: /levelCompleteTime: must lie within [0, 10], found 1e+30",
                {}},
        BadFile{"ui_text_time_endless",
                R"({"levelTextAppearTime": 1e30, "levelCompleteTime": 1, "levelBarAppearTime": 0.3})",
                "ui.json: /levelTextAppearTime: must lie within [0, 5], found 1e+30",
                {}},
        BadFile{"ui_bar_time_endless",
                R"({"levelTextAppearTime": 0.25, "levelCompleteTime": 1, "levelBarAppearTime": 1e30})",
                "ui.json: /levelBarAppearTime: must lie within [0, 5], found 1e+30",
                {}},
        BadFile{"bar_segment_size_missing",
                R"({"levelBarSegmentPrefab": "S"})",
                "bar.json: /levelBarSegmentSize: missing, and zero is outside its range [1, 4096]",
                {}}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// Values the game gives a meaning to load: gravity 0 or less keeps a fall at its start speed, a
// fill time of 0 or less fills at once, and a top fall speed just above 0 only divides.
TEST(RecordFileTest, ValuesWithAMeaningAreAdmitted) {
    struct Case {
        const char* name;
        std::string cubeFields;  // empty: the case is the bar's
        float progressBarLerpTime;
    };
    // The fall times stay under the limit of 20 s. Negative gravity: a depth of 1 x 10 at a steady
    // 5 takes 2 s. Fall at rest rising: a depth of 0.4 x 20 = 8 under gravity 1 takes the square
    // root of 16, so 4 s, and ends at speed 4, short of 20. Slow top speed: 0.05 is reached almost
    // at once, and the depth of 0.02 takes about 0.4 s.
    const Case cases[] = {
        {"negative gravity", R"("cubeFallSpeedRange": {"x": 5, "y": 10}, "cubeFallTime": 1, "gravity": -5)", 0},
        {"no gravity", R"("cubeFallSpeedRange": {"x": 5, "y": 10}, "cubeFallTime": 1, "gravity": 0)", 0},
        {"huge gravity", R"("cubeFallSpeedRange": {"x": 0, "y": 10}, "cubeFallTime": 1, "gravity": 1e9)", 0},
        {"slow top speed", R"("cubeFallSpeedRange": {"x": 0, "y": 0.05}, "cubeFallTime": 0.4, "gravity": 60)", 0},
        {"fall at rest rising", R"("cubeFallSpeedRange": {"x": 0, "y": 20}, "cubeFallTime": 0.4, "gravity": 1)", 0},
        {"negative fill time", "", -0.5f},
        {"no fill time", "", 0},
        {"far negative fill time", "", -1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        if (!c.cubeFields.empty()) {
            const auto loaded =
                SettingsLoader::Parse<CubeSettings>("{" + cube + ", " + c.cubeFields + "}", "cube.json");
            EXPECT_TRUE(loaded.Ok()) << loaded.Error();
            EXPECT_TRUE(loaded.Warnings().empty());
            continue;
        }
        // The bar text leaves many keys out, so unlike the cube rows it is not asked to be free of
        // warnings. The time is written by the JSON library, whose text for a finite number reads
        // back as the same number; that lets the check below ask for exact equality, even at
        // -1e30.
        const auto loaded = SettingsLoader::Parse<LevelBarSettings>(
            R"({"levelBarSegmentSize": {"x": 4, "y": 2}, "progressBarLerpTime": )" +
                nlohmann::json(c.progressBarLerpTime).dump() + "}",
            "bar.json");
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        EXPECT_EQ(loaded.Value().ProgressBarLerpTime(), c.progressBarLerpTime);
    }
}

// Distinct values in every field catch a key read into the wrong field.
TEST(RecordFileTest, EveryKeyLandsInItsOwnProperty) {
    LogCapture capture;
    // The locals field, player and cube are results and hide the strings of the same names until
    // the test ends. Numbers differ within a record so that two swapped keys show, and lie inside
    // their ranges so that nothing is warned about; the fall, for one, is 10 x 9 = 90 deep at a
    // speed of 8 rising to 9, about 10 s.
    const auto field = SettingsLoader::Parse<FieldSettings>(
        R"({"fieldPartPrefab": "Tile", "fieldMaterial": "Floor", "fieldPartSize": 1, "fieldHeight": 2,
            "fieldColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.4}, "fieldOutLineColor": {"r": 0.5, "g": 0.6, "b": 0.7, "a": 0.8},
            "fieldOutLineSize": 3})",
        "field.json");
    // The keys are given backwards, time 1 before time 0, to show that loading sorts them: the
    // first key afterwards has the outTangent 2 that was written with time 0.
    const auto player = SettingsLoader::Parse<PlayerSettings>(
        R"({"playerPrefab": "Block", "playerMaterial": "Red", "playerSpeed": 4, "playerSize": 5,
            "playerAccelerationCurve": [{"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
                                        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}],
            "accelerationTime": 0.6})",
        "player.json");
    const auto cube = SettingsLoader::Parse<CubeSettings>(
        R"({"cubePrefab": "Cube", "cubeMaterial": "Blue", "cubeSize": 7, "canMoveAnotherPart": true,
            "cubeFallSpeedRange": {"x": 8, "y": 9}, "cubeFallTime": 10, "gravity": 11})",
        "cube.json");
    const auto camera = SettingsLoader::Parse<CameraSettings>(
        R"({"cameraTargetOffset": {"x": 12, "y": 13, "z": 14}, "cameraTargetRotation": {"x": 15, "y": 16, "z": 17},
            "cameraAdditionalFov": 18, "verticalOffset": 0.25, "horizontalOffset": 0.75})",
        "camera.json");
    const auto ui = SettingsLoader::Parse<UISettings>(
        R"({"levelTextAppearTime": 1.9, "levelCompleteTime": 2.0, "levelBarAppearTime": 2.1})", "ui.json");
    const auto bar = SettingsLoader::Parse<LevelBarSettings>(
        R"({"levelBarSegmentPrefab": "Segment", "levelBarSegmentSize": {"x": 22, "y": 23}, "levelBarSegmentsPadding": 24,
            "progressPercentTextScaleValue": 2.5, "progressPercentTextScaleTime": 2.6, "menuLevelTextFadeTime": 2.7,
            "levelBarAppearTime": 2.8, "progressPercentTextAppearTime": 2.9, "levelCompleteSegmentScale": 3.0,
            "levelCompleteSegmentScaleMoveTime": 3.1, "progressBarLerpTime": 3.2,
            "segmentColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "completedSegmentColor": {"r": 0, "g": 1, "b": 0, "a": 1}})",
        "bar.json");
    // Silence here means that no key was taken as unknown, missing or out of range, so the names
    // written above are the ones the records read.
    EXPECT_TRUE(capture.Entries().empty());
    ASSERT_TRUE(field && player && cube && camera && ui && bar);

    const FieldSettings& f = field.Value();
    EXPECT_EQ(f.FieldPartPrefab(), "Tile");
    EXPECT_EQ(f.FieldMaterial(), "Floor");
    EXPECT_EQ(std::vector<float>({f.FieldPartSize(), f.FieldHeight(), f.FieldOutLineSize()}),
              std::vector<float>({1, 2, 3}));
    EXPECT_EQ(f.FieldColor(), (Engine::Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(f.FieldOutLineColor(), (Engine::Rgba{0.5f, 0.6f, 0.7f, 0.8f}));

    const PlayerSettings& p = player.Value();
    EXPECT_EQ(p.PlayerPrefab(), "Block");
    EXPECT_EQ(p.PlayerMaterial(), "Red");
    EXPECT_EQ(std::vector<float>({p.PlayerSpeed(), p.PlayerSize(), p.AccelerationTime()}),
              std::vector<float>({4, 5, 0.6f}));
    ASSERT_EQ(p.PlayerAccelerationCurve().Keys().size(), 2u);
    EXPECT_EQ(p.PlayerAccelerationCurve().Keys()[0].outTangent, 2) << "keys are ordered by time";
    EXPECT_FLOAT_EQ(p.PlayerAccelerationCurve().Evaluate(1), 1);

    const CubeSettings& c = cube.Value();
    EXPECT_EQ(c.CubePrefab(), "Cube");
    EXPECT_EQ(c.CubeMaterial(), "Blue");
    EXPECT_TRUE(c.CanMoveAnotherPart());
    EXPECT_EQ(std::vector<float>({c.CubeSize(), c.CubeFallTime(), c.Gravity()}), std::vector<float>({7, 10, 11}));
    EXPECT_EQ(c.CubeFallSpeedRange(), (Engine::Float2{8, 9}));

    const CameraSettings& k = camera.Value();
    EXPECT_EQ(k.CameraTargetOffset(), Engine::Vec3(12, 13, 14));
    EXPECT_EQ(k.CameraTargetRotation(), Engine::Vec3(15, 16, 17));
    EXPECT_EQ(std::vector<float>({k.CameraAdditionalFov(), k.VerticalOffset(), k.HorizontalOffset()}),
              std::vector<float>({18, 0.25f, 0.75f}));

    EXPECT_EQ(std::vector<float>(
                  {ui.Value().LevelTextAppearTime(), ui.Value().LevelCompleteTime(), ui.Value().LevelBarAppearTime()}),
              std::vector<float>({1.9f, 2.0f, 2.1f}));

    const LevelBarSettings& b = bar.Value();
    EXPECT_EQ(b.LevelBarSegmentPrefab(), "Segment");
    EXPECT_EQ(b.LevelBarSegmentSize(), Engine::Vec2(22, 23));
    EXPECT_EQ(std::vector<float>({b.LevelBarSegmentsPadding(), b.ProgressPercentTextScaleValue(),
                                  b.ProgressPercentTextScaleTime(), b.MenuLevelTextFadeTime(), b.LevelBarAppearTime(),
                                  b.ProgressPercentTextAppearTime(), b.LevelCompleteSegmentScale(),
                                  b.LevelCompleteSegmentScaleMoveTime(), b.ProgressBarLerpTime()}),
              std::vector<float>({24, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f, 3.1f, 3.2f}));
    EXPECT_EQ(b.SegmentColor(), (Engine::Rgba{1, 0, 0, 1}));
    EXPECT_EQ(b.CompletedSegmentColor(), (Engine::Rgba{0, 1, 0, 1}));
}

TEST(CameraSettingsTest, OnValueChangedCallsTheSubscribersAndNothingWithoutThem) {
    CameraSettings camera;
    // Called before anyone has subscribed, which must do nothing. Of the three calls only the
    // middle one falls between Subscribe and Unsubscribe, so the count ends at 1.
    camera.OnValueChanged();
    int calls = 0;
    const auto id = camera.ValueChanged().Subscribe([&] { ++calls; });
    camera.OnValueChanged();
    camera.ValueChanged().Unsubscribe(id);
    camera.OnValueChanged();
    EXPECT_EQ(calls, 1);
}

// A content folder on disk for each test, named after the process and the test so that runs side
// by side stay apart. It is cleared both before and after: a run that was killed never reaches
// TearDown, and a later process with the same id would find its files.
class ContentFolderTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("edgefall-settings-" + std::to_string(::getpid()) + "-" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // Makes the folder and settings inside it in one go; Write needs both, as opening a stream
        // creates a file but no folders.
        std::filesystem::create_directories(dir / "settings");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ContentFolderTest, UnreadableFilesAreLoadErrors) {
    LogCapture capture;
    const auto missing = LevelsLoader::Load(dir / "nowhere.json");
    EXPECT_EQ(missing.Error(), PathOf("nowhere.json") + ": cannot be read: No such file or directory");
    const auto folder = SettingsLoader::Load<UISettings>(dir / "settings");
    EXPECT_EQ(folder.Error(), PathOf("settings") + ": cannot be read: Is a directory");
    EXPECT_EQ(Logged(capture, LogSeverity::Error), (Strings{missing.Error(), folder.Error()}));
}

// Reading never blocks on a FIFO, never grows with a device, and stops at the size limit.
TEST_F(ContentFolderTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const LogCapture capture;
    // The FIFO has no writer, so opening it for reading in the ordinary blocking way would wait
    // for one; the expected refusal has to come without that wait.
    ASSERT_EQ(mkfifo(PathOf("fifo.json").c_str(), 0600), 0);
    const std::string special = ": is not a regular file (a device, FIFO or socket cannot be read as content)";
    EXPECT_EQ(LevelsLoader::Load(dir / "fifo.json").Error(), PathOf("fifo.json") + special);
    EXPECT_EQ(LevelsLoader::Load("/dev/zero").Error(), "/dev/zero" + special);

    Write("huge.json", "");
    // 8 << 20 is 8388608, so the file is one byte over the limit. resize_file stretches a file
    // that exists, which is why the empty one is made first, and the test need not write eight
    // megabytes itself.
    std::filesystem::resize_file(dir / "huge.json", (size_t{8} << 20) + 1);
    EXPECT_EQ(SettingsLoader::Load<UISettings>(dir / "huge.json").Error(),
              PathOf("huge.json") + ": is larger than the limit of 8 MB for such a file");
}

TEST_F(ContentFolderTest, TheAggregatorLoadsWhatItNamesAndFailsWithTheFirstBrokenFile) {
    Write("levels.json", ListOf(std::string(validLayout) + ", " + validLayout));
    Write("settings/ui.json", R"({"levelTextAppearTime": 0.3, "levelCompleteTime": 1.5, "levelBarAppearTime": 0.3})");
    // Broken from the start, but the first block does not name it, so its fault does not show
    // there; the second one does and fails with it.
    Write("settings/camera.json", R"({"cameraTargetOffset": 3})");
    const std::string aggregator = PathOf(SettingsLoader::AggregatorFile);
    {
        LogCapture capture;
        // An empty name gives a null record without a warning; the absent cameraSettings gives
        // null too, with one. Names carry no extension: settings/ui stands for settings/ui.json
        // under the folder.
        Write(SettingsLoader::AggregatorFile, R"({"gameSettings": "", "fieldSettings": "", "playerSettings": "",
                                                  "cubeSettings": "", "levelsSettings": "levels", "uiSettings": "settings/ui"})");
        const auto result = SettingsLoader::LoadGameSettingsAggregator(dir);
        ASSERT_TRUE(result.Ok());
        EXPECT_EQ(result.Warnings(), (Strings{aggregator + ": /cameraSettings: missing; reads as empty"}));
        EXPECT_EQ(result.Value().FieldSettings(), nullptr);
        EXPECT_EQ(result.Value().CameraSettings(), nullptr);
        ASSERT_NE(result.Value().LevelsSettings(), nullptr);
        EXPECT_EQ(result.Value().LevelsSettings()->LevelSettings().size(), 2u);
        EXPECT_FLOAT_EQ(result.Value().UISettings()->LevelCompleteTime(), 1.5f);
    }
    {
        LogCapture capture;
        // The ui file is sound and the camera file is not, and one broken record fails the
        // aggregate. The message is the camera file's own, with its path in front and no mention
        // of the aggregator.
        Write(SettingsLoader::AggregatorFile, R"({"uiSettings": "settings/ui", "cameraSettings": "settings/camera"})");
        const auto result = SettingsLoader::LoadGameSettingsAggregator(dir);
        const std::string error =
            PathOf("settings/camera.json") + ": /cameraTargetOffset: expected an object, found the number 3";
        EXPECT_EQ(result.Error(), error);
        EXPECT_EQ(Logged(capture, LogSeverity::Error), Strings{error}) << "logged once, by the file that broke";
    }
    // The names break the rule in different ways: a climb out of the folder, an absolute path, an
    // empty part, an upper-case letter, a dot, and an empty part at the end. As a name is refused
    // by its form, the file it points to does not have to exist.
    for (const std::string name : {"../levels", "/etc/passwd", "settings//ui", "Levels", "levels.json", "settings/"}) {
        LogCapture capture;
        const auto result = SettingsLoader::ParseGameSettingsAggregator(
            R"({"levelsSettings": )" + nlohmann::json(name).dump() + "}", "aggregator.json", dir);
        EXPECT_EQ(result.Error(),
                  "aggregator.json: /levelsSettings: " + nlohmann::json(name).dump() +
                      " is not an asset name: use lower-case letters, digits and _ in parts separated by /");
    }
}
