// The progress code: it carries the level, best results and stars (and nothing else) to another
// store, moves nothing back there, and a code that is malformed, cut short, tampered with or from a
// newer version is refused with a message, changing nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs_store.h"
#include "game/progress_code.h"

using Engine::MemoryPrefsStore;
namespace ProgressCode = Game::ProgressCode;

namespace {

// Saves progress next to a setting and a close time, so that the tests can tell which keys Of
// leaves out. The values expected below follow from these numbers.
std::string CodeOfAPlayer() {
    MemoryPrefsStore store;
    store.SetInt("CurrentLevel", 12);
    store.SetInt("Best.1", 3);
    store.SetInt("Best.11", 7);
    store.SetInt("Stars.1", 3);
    store.SetFloat("Volume", 0.5f);
    store.SetString("ApplicationCloseTime", "12/23/2026 08:00:00");
    store.SetInt("Best.2", 0);  // no best result: not carried
    return ProgressCode::Of(store);
}

}  // namespace

TEST(ProgressCodeTest, CarriesTheProgressAndMovesNothingBack) {
    const std::string code = CodeOfAPlayer();
    EXPECT_EQ(code.rfind("EF1-", 0), 0u) << code;
    EXPECT_LT(code.size(), 100u) << "short enough to copy by hand: " << code;

    MemoryPrefsStore fresh;
    // TakeIn returns nullopt when it accepts a code, and the reason as text when it refuses one.
    ASSERT_EQ(ProgressCode::TakeIn(" " + code + "\n", fresh), std::nullopt) << "white space around a paste is no fault";
    // The whole map is compared, so a stray Volume, ApplicationCloseTime or Best.2 would fail as
    // well.
    EXPECT_EQ(fresh.Values(),
              (Engine::PrefsStore::ValueMap{{"CurrentLevel", 12}, {"Best.1", 3}, {"Best.11", 7}, {"Stars.1", 3}}));

    MemoryPrefsStore further;
    further.SetInt("CurrentLevel", 20);
    further.SetInt("Best.1", 2);
    further.SetInt("Stars.1", 2);
    further.SetFloat("Volume", 1.0f);
    ASSERT_EQ(ProgressCode::TakeIn(code, further), std::nullopt);
    // Further means a higher level and more stars but a lower best result: level 20 stays over 12
    // and best 2 over 3, while stars go from 2 to 3 and the missing Best.11 is added.
    EXPECT_EQ(further.Values(),
              (Engine::PrefsStore::ValueMap{
                  {"CurrentLevel", 20}, {"Best.1", 2}, {"Best.11", 7}, {"Stars.1", 3}, {"Volume", 1.0f}}))
        << "each value goes in only where it is further; settings stay";
}

TEST(ProgressCodeTest, ACodeThatCannotBeTrustedIsRefusedAndChangesNothing) {
    const std::string code = CodeOfAPlayer();
    // Leaves out the four characters of "EF1-" and the last nine, which the case without a version
    // puts back unchanged.
    const std::string body = code.substr(4, code.size() - 4 - 9);
    // The middle cut drops the characters at 10 to 13 and keeps the ending whole. The changed
    // letter becomes B where the code has A, and A otherwise, so it always differs.
    const struct {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"empty", "", "no progress code"},
        {"some other text", "hello", "not a progress code"},
        {"no version", "EF-" + body + code.substr(code.size() - 9), "version is missing"},
        {"a newer version", "EF2" + code.substr(3), "newer version"},
        {"cut short", code.substr(0, code.size() - 5), "cut short"},
        {"cut short in the middle", code.substr(0, 10) + code.substr(14), "cut short"},
        {"one letter changed", code.substr(0, 6) + (code[6] == 'A' ? 'B' : 'A') + code.substr(7), "damaged"},
        {"far too long", "EF1-" + std::string(100000, 'A'), "too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefsStore store;
        store.SetInt("CurrentLevel", 4);
        const std::optional<std::string> refused = ProgressCode::TakeIn(c.code, store);
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find(c.says), std::string::npos) << *refused;
        // Level 4 is below the 12 in the code, so a refused code that was taken in after all would
        // show here.
        EXPECT_EQ(store.Values(), (Engine::PrefsStore::ValueMap{{"CurrentLevel", 4}}));
    }
}
