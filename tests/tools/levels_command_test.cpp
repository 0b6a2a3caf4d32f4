// The edgefall-levels contract, checked on the built binary: exit codes, the JSON line shape,
// the reports for people, the pictures and the generated files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/levels/levels_loader.h"
#include "settings/settings_loader.h"

namespace {

namespace fs = std::filesystem;

// One finished run. The exit codes checked below are 0 for success, 1 for levels with problems or
// too few generated, and 2 for files that cannot be read or written and for wrong command lines;
// -1 stands for a run that did not exit normally.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string and no error, so a test sees it as missing
// text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The newline that ends the text adds no empty entry, while empty lines in between are kept. The
// line counts below rest on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

class LevelsCommandTest : public ::testing::Test {
protected:
    // Process id and test name keep tests that run side by side apart. The folder is cleared
    // first, as an aborted run with the same id may have left files.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("edgefall_levels_" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the tool reads it.
        std::ofstream(path) << text;
        return path;
    }

    // Runs the tool with the arguments as they are (the tests' own paths need no quoting).
    ToolRun Tool(const std::string& arguments) {
        // Each run overwrites these two files; the result holds copies of their text, so an
        // earlier run can still be compared with a later one.
        const fs::path out = folder / "stdout.txt";
        const fs::path err = folder / "stderr.txt";
        const std::string command =
            std::string(EDGEFALL_LEVELS_TOOL) + " " + arguments + " > " + out.string() + " 2> " + err.string();
        const int status = std::system(command.c_str());
        // WEXITSTATUS has a meaning only after a normal exit. A tool that the shell cannot find
        // ends as 127, which differs from the codes the tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    }

    fs::path folder;
};

// Level 1 is solved in two swipes; level 2 only when cubes push (in one) or from behind (in four);
// level 3 holds three codes for four cells; level 4 has no cube; level 5 has its cube out of reach.
constexpr const char* kMixedLevels = R"({"levelSettings": [
  {"fieldSize": {"x": 3, "y": 3}, "serializedField": [2, 1, 1, 1, 1, 1, 1, 1, 3]},
  {"fieldSize": {"x": 3, "y": 2}, "serializedField": [3, 1, 2, 1, 2, 1]},
  {"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 1, 1]},
  {"fieldSize": {"x": 2, "y": 2}, "serializedField": [3, 1, 1, 1]},
  {"fieldSize": {"x": 4, "y": 2}, "serializedField": [3, 1, 1, 1, 0, 0, 2, 1]}
]})";

// The first two mixed levels alone. Both can be solved whether cubes push or not, so the file
// passes under either flag.
constexpr const char* kGoodLevels = R"({"levelSettings": [
  {"fieldSize": {"x": 3, "y": 3}, "serializedField": [2, 1, 1, 1, 1, 1, 1, 1, 3]},
  {"fieldSize": {"x": 3, "y": 2}, "serializedField": [3, 1, 2, 1, 2, 1]}
]})";

TEST_F(LevelsCommandTest, CheckJsonGivesOneObjectPerLevelInTheFixedShape) {
    const auto file = Write("mixed.json", kMixedLevels);
    // Without pushing, level 2 needs its four-swipe way round: D and R bring the player under the
    // second cube, then U and L push the cubes off one by one.
    const ToolRun run = Tool("check " + file.string() + " --json --no-cubes-push");
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;

    // ordered_json keeps the keys in the order they were written; plain json would sort them, and
    // the order is part of what is checked.
    std::vector<nlohmann::ordered_json> levels;
    for (const auto& line : lines) levels.push_back(nlohmann::ordered_json::parse(line));
    for (size_t k = 0; k < levels.size(); ++k) {
        std::vector<std::string> keys;
        for (const auto& item : levels[k].items()) keys.push_back(item.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"level", "valid", "reason", "solvable", "min_swipes", "solution", "states",
                                            "positions", "dead_ends", "solutions", "branching", "copy_of"}));
        EXPECT_EQ(levels[k]["level"], k + 1);
    }
    EXPECT_EQ(lines[0].substr(0, lines[0].find(R"(,"states":)")),
              R"({"level":1,"valid":true,"reason":null,"solvable":true,"min_swipes":2,"solution":"UL")");
    EXPECT_GE(levels[1]["solutions"], 1);
    EXPECT_TRUE(levels[3]["dead_ends"].is_null());
    EXPECT_EQ(levels[1]["solution"], "DRUL");
    // Three codes for 2 x 2 cells make level 3 invalid, but the levels after it are still
    // reported.
    EXPECT_EQ(levels[2]["valid"], false);
    EXPECT_EQ(levels[2]["reason"], "the stored field holds 3 codes, but a 2 x 2 grid needs 4");
    EXPECT_EQ(levels[2]["solvable"], false);
    // Valid and solvable are separate: a level without a cube is well formed but can never be
    // completed.
    EXPECT_EQ(levels[3]["valid"], true);
    EXPECT_EQ(levels[3]["solvable"], false);
    EXPECT_EQ(levels[4]["solvable"], false);
    EXPECT_TRUE(levels[4]["min_swipes"].is_null());
}

TEST_F(LevelsCommandTest, CheckForPeopleNamesFileAndLevelOnEveryProblem) {
    const auto file = Write("mixed.json", kMixedLevels);
    const ToolRun run = Tool("check " + file.string() + " --cubes-push");
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[1].rfind(file.string() + ": level 2: 1 swipe: R", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], file.string() + ": level 3: invalid: the stored field holds 3 codes, but a 2 x 2 grid needs 4");
    EXPECT_EQ(lines[3], file.string() + ": level 4: unsolvable: the layout has no cube, so the level never completes");
    EXPECT_EQ(lines[4].rfind(file.string() + ": level 5: unsolvable", 0), 0u) << lines[4];
    // Levels 1 and 2 pass, level 3 is invalid, and 4 and 5 are unsolvable, which makes the 2 and
    // the 3 of the summary.
    EXPECT_EQ(lines[5], file.string() + ": 5 levels, 2 solvable and unique, 3 with problems (cubes push)");
}

TEST_F(LevelsCommandTest, CheckPassesAGoodFile) {
    const auto file = Write("good.json", kGoodLevels);
    EXPECT_EQ(Tool("check " + file.string() + " --no-cubes-push").exitCode, 0);
    EXPECT_EQ(Tool("check " + file.string() + " --json --cubes-push").exitCode, 0);
}

TEST_F(LevelsCommandTest, UnreadableFilesExitWithTheLoadersMessage) {
    const ToolRun missing = Tool("check " + (folder / "missing.json").string() + " --json");
    EXPECT_EQ(missing.exitCode, 2);
    // Nothing goes to stdout, so a program reading JSON lines gets no half answer; the message is
    // on stderr.
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find((folder / "missing.json").string() + ": cannot be read"), std::string::npos)
        << missing.err;

    const auto broken = Write("broken.json", "{\"levelSettings\": [");
    const ToolRun malformed = Tool("check " + broken.string() + " --cubes-push");
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_NE(malformed.err.find(broken.string() + ": line 1"), std::string::npos) << malformed.err;

    // This one parses, but a list without levels is refused with the same code as a broken file.
    const auto empty = Write("empty.json", "{\"levelSettings\": []}");
    EXPECT_EQ(Tool("solve " + empty.string() + " --level 1 --cubes-push").exitCode, 2);
    EXPECT_EQ(Tool("show " + broken.string()).exitCode, 2);
}

TEST_F(LevelsCommandTest, SolvePrintsOneShortestSolution) {
    const auto file = Write("mixed.json", kMixedLevels);
    // Level 2 is "Pcc" in its top row: one swipe pushes both cubes off the right edge, while
    // without pushing the second cube blocks the first.
    const ToolRun pushing = Tool("solve " + file.string() + " --level 2 --cubes-push");
    EXPECT_EQ(pushing.exitCode, 0);
    EXPECT_EQ(pushing.out, "R\n");
    const ToolRun notPushing = Tool("solve " + file.string() + " --level 2 --no-cubes-push");
    EXPECT_EQ(notPushing.exitCode, 0);
    EXPECT_EQ(notPushing.out, "DRUL\n");

    // Unsolvable is an answer and goes to stdout, while the message for an invalid level goes to
    // stderr. Both exit with 1.
    const ToolRun unsolvable = Tool("solve " + file.string() + " --level 5 --cubes-push");
    EXPECT_EQ(unsolvable.exitCode, 1);
    EXPECT_EQ(unsolvable.out, "unsolvable\n");

    const ToolRun invalid = Tool("solve " + file.string() + " --level 3 --cubes-push");
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_NE(invalid.err.find(file.string() + ": level 3: invalid"), std::string::npos) << invalid.err;
}

TEST_F(LevelsCommandTest, ShowDrawsTheBoardAsOnScreen) {
    const auto file = Write("mixed.json", kMixedLevels);
    // With a level number the picture comes alone; without one, each picture gets a heading, and a
    // blank line parts the levels. Drawing needs no solution, so an unsolvable level still exits
    // with 0.
    const ToolRun one = Tool("show " + file.string() + " --level 5");
    EXPECT_EQ(one.exitCode, 0);
    // Columns (3, 1), (1, 1), (0, 0), (2, 1): the hole column is the third from the left.
    EXPECT_EQ(one.out, "P. c\n.. .\n");

    const auto good = Write("good.json", kGoodLevels);
    const ToolRun all = Tool("show " + good.string());
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.out, "level 1\nc..\n...\n..P\n\nlevel 2\nPcc\n...\n");

    const ToolRun invalid = Tool("show " + file.string() + " --level 3");
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_EQ(invalid.out, "");
}

TEST_F(LevelsCommandTest, GenerateWritesLoadableSolvableReproducibleLevels) {
    const std::string request =
        "generate --size 5x4 --cubes 3 --holes 2 --min-swipes 4 --seed 11 --count 3 --no-cubes-push";
    const ToolRun first = Tool(request);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The same request gives the same text, and seed 12 in place of 11 gives another.
    EXPECT_EQ(Tool(request).out, first.out);
    EXPECT_NE(Tool("generate --size 5x4 --cubes 3 --holes 2 --min-swipes 4 --seed 12 --count 3 --no-cubes-push").out,
              first.out);

    const auto file = Write("generated.json", first.out);
    // Checked with the push rule the levels were generated for, since the number of swipes depends
    // on it.
    const ToolRun check = Tool("check " + file.string() + " --json --no-cubes-push");
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const auto lines = Lines(check.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        const auto level = nlohmann::json::parse(line);
        EXPECT_GE(level["min_swipes"], 4) << line;
    }

    const ToolRun impossible = Tool("generate --size 2x2 --cubes 1 --min-swipes 40 --cubes-push");
    EXPECT_EQ(impossible.exitCode, 1);
    EXPECT_EQ(impossible.out, "");
    EXPECT_NE(impossible.err.find("found 0 of 1"), std::string::npos) << impossible.err;

    // A 2 x 2 board has only a few distinct solvable layouts: the ones found still make a file.
    const ToolRun partial = Tool("generate --size 2x2 --cubes 1 --count 20 --cubes-push");
    EXPECT_EQ(partial.exitCode, 1);
    // Too few layouts means exit code 1, yet stdout still holds a whole level file. The settings'
    // own loader reads it, and the number of levels in it must match the number in the message.
    const auto partialFile = Write("partial.json", partial.out);
    const auto found = Settings::Levels::LevelsLoader::Load(partialFile);
    ASSERT_TRUE(found) << found.Error();
    // A turned or mirrored copy counts as a problem in check, so exit code 0 shows that the
    // layouts all differ.
    const ToolRun partialCheck = Tool("check " + partialFile.string() + " --cubes-push");
    EXPECT_EQ(partialCheck.exitCode, 0) << "no layout is generated twice, turned or mirrored:\n" << partialCheck.out;
    EXPECT_NE(partial.err.find("found " + std::to_string(found.Value().LevelSettings().size()) + " of 20"),
              std::string::npos)
        << partial.err;
}

TEST_F(LevelsCommandTest, WrongCommandLinesExitWithUsage) {
    // The file itself is good and holds two levels, so each refusal comes from the arguments:
    // levels count from 1, which puts both 0 and 3 out of range. In the generate lines, four cubes
    // on 2 x 2 leave no cell for the player.
    const auto file = Write("good.json", kGoodLevels);
    const std::vector<std::string> wrong{
        "",
        "frobnicate",
        "check",
        "check " + file.string() + " --frob",
        "check " + file.string() + " --cubes-push --no-cubes-push",
        "solve " + file.string() + " --cubes-push",
        "solve " + file.string() + " --level 0 --cubes-push",
        "solve " + file.string() + " --level 3 --cubes-push",
        "show " + file.string() + " --level x",
        "generate --size 5 --cubes 2 --cubes-push",
        "generate --size 5x4 --cubes 0 --cubes-push",
        "generate --size 2x2 --cubes 4 --cubes-push",
        "generate --size 5x4 --cubes 2 --seed -1 --cubes-push",
        "generate --size 5x4 --cubes 2 --count 2147483647 --cubes-push",
    };
    for (const auto& arguments : wrong) {
        const ToolRun run = Tool(arguments);
        // Unreadable files exit with 2 as well, so the usage text is checked too.
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << arguments;
    }
}

TEST_F(LevelsCommandTest, WithoutAFlagCubesPushAsTheShippedSettingsSay) {
    // The expectation is read from the shipped settings, so the test holds whichever way they are
    // set. Level 2 is used because its answer differs between the two rules.
    const auto settings = Settings::SettingsLoader::LoadGameSettingsAggregator(EDGEFALL_CONTENT_DIR);
    ASSERT_TRUE(settings) << settings.Error();
    const bool cubesPush = settings.Value().CubeSettings()->CanMoveAnotherPart();

    const auto file = Write("mixed.json", kMixedLevels);
    const ToolRun run = Tool("solve " + file.string() + " --level 2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, cubesPush ? "R\n" : "DRUL\n");
}

}  // namespace

namespace {

// True when every tag is closed in the order it was opened (comments, the declaration and
// self-closing tags aside): enough to show that the chart is one well-formed document.
bool TagsBalance(const std::string& xml) {
    std::vector<std::string> open;
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const size_t end = xml.find('>', at);
        if (end == std::string::npos) return false;
        const std::string tag = xml.substr(at + 1, end - at - 1);
        // The test for an empty tag comes first, as tag[0] and tag.back() need a character.
        if (tag.empty() || tag[0] == '?' || tag[0] == '!' || tag.back() == '/') continue;
        // Takes the name without slash or attributes: "/g" gives g, and "rect x" gives rect. For a
        // closing tag the position found counts the slash, so one is taken off. With no blank
        // found the length is npos or one less, and substr stops at the end of the tag.
        const std::string name = tag.substr(tag[0] == '/' ? 1 : 0, tag.find_first_of(" \n", 0) - (tag[0] == '/'));
        if (tag[0] != '/') {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return false;
        } else {
            open.pop_back();
        }
    }
    // Names left here belong to tags that were opened but not closed.
    return open.empty();
}

// Moves on by one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST_F(LevelsCommandTest, CheckCallsALevelTurnedOrMirroredACopyOfTheFirst) {
    // Level 1; level 2 mirrored left to right; level 3 turned a quarter (3 x 2 becomes 2 x 3) with
    // its plain floor written 7 and a second, uncounted player start; level 4 a different puzzle.
    const auto file = Write("copies.json", R"({"levelSettings": [
  {"fieldSize": {"x": 3, "y": 2}, "serializedField": [3, 1, 1, 1, 2, 1]},
  {"fieldSize": {"x": 3, "y": 2}, "serializedField": [2, 1, 1, 1, 3, 1]},
  {"fieldSize": {"x": 2, "y": 3}, "serializedField": [3, 7, 2, 1, 1, 3]},
  {"fieldSize": {"x": 3, "y": 2}, "serializedField": [3, 1, 2, 1, 1, 1]}
]})");
    // As pictures, the top row of level 1 is P.c and that of level 2 is c.P. Level 3 has the rows
    // P., .. and c. once code 7 and the later start count as floor.
    const ToolRun run = Tool("check " + file.string() + " --json --cubes-push");
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    std::vector<nlohmann::json> copyOf;
    for (const auto& line : lines) copyOf.push_back(nlohmann::json::parse(line)["copy_of"]);
    // A copy names the first level of its kind, so level 3 gives 1 and not 2.
    EXPECT_EQ(copyOf, (std::vector<nlohmann::json>{nullptr, 1, 1, nullptr}));

    const ToolRun text = Tool("check " + file.string() + " --cubes-push");
    EXPECT_NE(text.out.find(": level 2: a copy of level 1 (the same puzzle, turned or mirrored)"), std::string::npos)
        << text.out;
}

TEST_F(LevelsCommandTest, ReportDrawsOneMarkPerLevelInAWellFormedChart) {
    const auto file = Write("mixed.json", kMixedLevels);
    const fs::path chart = folder / "curve.svg";
    const ToolRun run = Tool("report " + file.string() + " --svg " + chart.string() + " --cubes-push");
    EXPECT_EQ(run.exitCode, 1) << run.err;  // levels 3 to 5 cannot be cleared
    EXPECT_NE(run.out.find("1-5 "), std::string::npos) << run.out;
    // The chart is written even though levels with problems made the exit code 1.
    const std::string svg = ReadText(chart);
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u) << svg.substr(0, 80);
    EXPECT_TRUE(TagsBalance(svg));
    // The closing quote is left out so that solved and unsolved marks both match; 5 marks less the
    // 3 unsolved ones leaves levels 1 and 2.
    EXPECT_EQ(Count(svg, "class=\"mark"), 5u);
    EXPECT_EQ(Count(svg, "class=\"mark unsolved\""), 3u);

    // The folder in this path does not exist, so the chart file cannot be created.
    const ToolRun unwritable = Tool("report " + file.string() + " --svg " + (folder / "no" / "such.svg").string());
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("cannot write the chart"), std::string::npos) << unwritable.err;
}
