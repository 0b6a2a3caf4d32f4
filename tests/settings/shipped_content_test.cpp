#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "settings/content_settings.h"

using namespace Settings;

namespace {

std::filesystem::path ContentDir() {
    const char* source = std::getenv("EDGEFALL_SOURCE_DIR");
    // Without the variable this is ./content, relative to the folder the test runs in.
    return std::filesystem::path(source ? source : ".") / "content";
}

}  // namespace

TEST(ShippedContentTest, LoadsWithoutAWordAndEveryLevelIsPlayable) {
    Engine::LogCapture capture;
    // Every settings file, through the loader the game uses.
    const auto content = ContentSettings::Load(ContentDir());
    ASSERT_TRUE(content.Ok());
    // The game reads each level when it is first wanted: read them all before listening.
    content.Value().settings->LevelsSettings()->LevelSettings();
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message;

    const GameSettingsAggregator& settings = *content.Value().settings;
    ASSERT_TRUE(settings.GameSettings() && settings.FieldSettings() && settings.PlayerSettings() &&
                settings.CubeSettings() && settings.LevelsSettings() && settings.CameraSettings() &&
                settings.UISettings());
    const auto& layouts = settings.LevelsSettings()->LevelSettings();
    EXPECT_GE(layouts.size(), 2u) << "past the end the game needs two layouts to alternate";
    for (size_t k = 0; k < layouts.size(); ++k) {
        EXPECT_EQ(layouts[k].Validate(), std::nullopt) << "level " << k + 1;
    }

    // Values the game divides by or waits on must be positive.
    EXPECT_GT(settings.FieldSettings()->FieldPartSize(), 0);
    EXPECT_GT(settings.PlayerSettings()->PlayerSpeed(), 0);
    EXPECT_GT(settings.CubeSettings()->Gravity(), 0);
    EXPECT_FALSE(settings.PlayerSettings()->PlayerAccelerationCurve().Empty());
    EXPECT_GE(settings.UISettings()->LevelCompleteTime(), 2 * settings.UISettings()->LevelTextAppearTime());
}

namespace {

// The keys that each "### `settings/<file>.json`" section of the content README names in the first
// column of its tables.
std::map<std::string, std::set<std::string>> DocumentedKeys(const std::string& readme) {
    std::map<std::string, std::set<std::string>> keys;
    std::istringstream lines(readme);
    std::string line;
    std::string file;
    const std::regex section(R"(^### `(settings/[a-z_]+\.json)`)");
    const std::regex name("`([^`]+)`");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, section)) {
            file = match[1];
            keys[file];
            continue;
        }
        if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) file.clear();
        if (file.empty() || line.rfind("| `", 0) != 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it) keys[file].insert((*it)[1]);
    }
    return keys;
}

// A settings file's keys; for the materials, their names and the keys of each entry.
std::set<std::string> FileKeys(const std::filesystem::path& path) {
    std::ifstream in(path);
    const nlohmann::json json = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.insert(key);
        if (path.filename() == "materials.json") {
            for (const auto& [field, unused] : value.items()) keys.insert(field);
        }
    }
    return keys;
}

}  // namespace

// Every key of every shipped settings file is explained in the content README, and the README
// names no key that a file does not have.
TEST(DocumentedKeysTest, EveryKeyOfEverySettingsFileHasItsRowAndEveryRowItsKey) {
    std::ifstream in(ContentDir() / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto documented = DocumentedKeys(readme);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "settings")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string file = "settings/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        const auto section = documented.find(file);
        if (section == documented.end()) {
            ADD_FAILURE() << "no section \"### `" << file << "`\" in content/README.md";
            continue;
        }
        const std::set<std::string> keys = FileKeys(entry.path());
        for (const std::string& key : keys) {
            EXPECT_TRUE(section->second.count(key)) << "`" << key << "` is not documented";
        }
        for (const std::string& key : section->second) {
            EXPECT_TRUE(keys.count(key)) << "`" << key << "` is documented but not in the file";
        }
    }
    EXPECT_EQ(documented.size(), files) << "a section names a file that is not shipped";
}
