// The store's values and their text form: what cannot be read back is refused when set, a value
// the store cannot hold costs only its own key and survives a save untouched, and a saved number
// reads as a whole number in whatever form it was written.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "engine/prefs_store.h"

using namespace Engine;

// Each case starts from a store that holds only Volume at 0.5 and makes one call that must be
// refused: one warning, no change to Volume, no new entry. Four cases aim at Volume itself, the
// fifth at another key.
TEST(PrefsStoreTest, ValuesThatCouldNotBeReadBackAreRefusedAndTheOldValueStays) {
    const struct {
        const char* what;
        void (*set)(PrefsStore&);
    } cases[] = {
        {"infinity", [](PrefsStore& s) { s.SetFloat("Volume", std::numeric_limits<float>::infinity()); }},
        {"minus infinity", [](PrefsStore& s) { s.SetFloat("Volume", -std::numeric_limits<float>::infinity()); }},
        {"not a number", [](PrefsStore& s) { s.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()); }},
        {"a text that is not UTF-8", [](PrefsStore& s) { s.SetString("Volume", "\xff\xfe"); }},
        {"a key that is not UTF-8", [](PrefsStore& s) { s.SetInt("Lev\xc3", 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefsStore store;
        store.SetFloat("Volume", 0.5f);
        LogCapture log;
        c.set(store);
        EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
        EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f) << "the stored value is unchanged";
        // The case with the bad key leaves Volume alone whatever happens, so this count is what
        // shows that no second entry was made.
        EXPECT_EQ(store.Values().size(), 1u);

        // The text is read by a second store, so the comparison covers what was written and not
        // what the first one still has in memory.
        MemoryPrefsStore again;
        ASSERT_EQ(again.ReadStoredText(store.StoredText(), "test").notASave, std::nullopt)
            << "what is written reads back";
        EXPECT_EQ(again.Values(), store.Values());
    }
}

// Of the twelve saved members four can be held. The other eight are null, a boolean, a list, an
// object, 3000000000 and -3000000000 beyond 32 bits, 2^64-1, and 1e39, which is above the largest
// float of about 3.4e38.
TEST(PrefsStoreTest, AValueTheStoreCannotHoldCostsOnlyItsOwnKeyAndIsWrittenBackUnchanged) {
    const nlohmann::json saved = nlohmann::json::parse(R"({
        "CurrentLevel": 4, "Best.1": 3, "Volume": 0.25, "Name": "x",
        "Nothing": null, "Flag": true, "List": [1, 2], "Object": {"a": 1},
        "Big": 3000000000, "Small": -3000000000, "Huge": 18446744073709551615, "Wide": 1e39
    })");
    MemoryPrefsStore store;
    LogCapture log;
    ASSERT_EQ(store.ReadStoredText(saved.dump(), "prefs.json").notASave, std::nullopt);
    EXPECT_EQ(store.Values(),
              (PrefsStore::ValueMap{{"CurrentLevel", 4}, {"Best.1", 3}, {"Volume", 0.25f}, {"Name", std::string("x")}}))
        << "an unsigned 2^64-1 must not wrap to -1";
    EXPECT_EQ(log.Count(LogSeverity::Warning), 8u) << "one warning for each value left out";
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "prefs.json: the saved \"Nothing\" is null, which the game cannot "
                             "use; it is kept as it is, and the other values load."));

    // A save after an ordinary change must differ from the text that was read in this member only.
    // Both sides are compared as parsed JSON, so spacing and member order do not matter; 0.25 is
    // exact as a float and comes back equal.
    store.SetInt("CurrentLevel", 5);
    nlohmann::json expected = saved;
    expected["CurrentLevel"] = 5;
    EXPECT_EQ(nlohmann::json::parse(store.StoredText()), expected) << "nothing the game could not use is lost";

    store.SetInt("Big", 7);
    store.DeleteKey("List");
    // The old number has to be copied to the new name before the next line overwrites it with 7.
    expected["Big.unusable"] = expected["Big"];
    expected["Big"] = 7;
    expected.erase("List");
    EXPECT_EQ(nlohmann::json::parse(store.StoredText()), expected)
        << "setting such a key keeps the old value aside; deleting it deletes it";
    // This clears the values kept aside as well as the usable ones: Nothing, Flag and the rest
    // would otherwise still appear in the text.
    store.DeleteAll();
    EXPECT_EQ(store.StoredText(), "{}");
}

// The texts are an array, nothing at all, a JSON string and something that is not JSON. The 9 set
// beforehand shows that a failed read neither clears nor replaces what the store holds.
TEST(PrefsStoreTest, TextThatIsNotAnObjectChangesNothing) {
    for (const char* text : {"[1, 2]", "", "\"text\"", "CurrentLevel: 3"}) {
        MemoryPrefsStore store;
        store.SetInt("CurrentLevel", 9);
        EXPECT_NE(store.ReadStoredText(text, "test").notASave, std::nullopt) << text;
        EXPECT_EQ(store.GetInt("CurrentLevel"), 9) << text;
    }
}

TEST(PrefsStoreTest, ADamagedMemberThatEndsTheTextInAnEscapeCostsOnlyItself) {
    // Each text breaks off right after a backslash, inside a value or inside a key, and the
    // readable member comes first. The second literal is split after \xff because a hex escape
    // would otherwise take the digit 0 that follows as part of itself.
    for (const char* text : {"{\"CurrentLevel\":3,\"b\":\"\\",
                             "{\"CurrentLevel\":3,\"\\\\\xff"
                             "0/E*\\",
                             "{\"CurrentLevel\":3,\"b\\"}) {
        MemoryPrefsStore store;
        EXPECT_EQ(store.ReadStoredText(text, "test").notASave, std::nullopt) << text;
        EXPECT_EQ(store.GetInt("CurrentLevel"), 3) << text;
    }
}

// Floats and texts count as whole when nothing but zeros follows the point, so "5.00" gives 5,
// while 5.5 gives nothing. The range is that of int32_t: "2147483647" reads and "2147483648" does
// not. A text must be a number from end to end, which rules out "5a", "5." and " 5".
TEST(PrefsStoreTest, AWholeNumberReadsInAnyFormItWasStoredIn) {
    const struct {
        PrefsStore::Value stored;
        std::optional<int32_t> read;
    } cases[] = {
        {5, 5},
        {5.0f, 5},
        {-3.0f, -3},
        {std::string("5"), 5},
        {std::string("5.00"), 5},
        {std::string("-12"), -12},
        {std::string("007"), 7},
        {std::string("2147483647"), std::numeric_limits<int32_t>::max()},
        {std::string("-2147483648"), std::numeric_limits<int32_t>::min()},
        {5.5f, std::nullopt},
        {3e9f, std::nullopt},
        {std::string("2147483648"), std::nullopt},
        {std::string("99999999999999999999"), std::nullopt},
        {std::string("5a"), std::nullopt},
        {std::string("5."), std::nullopt},
        {std::string(" 5"), std::nullopt},
        {std::string("-"), std::nullopt},
        {std::string(""), std::nullopt},
    };
    for (const auto& c : cases) {
        MemoryPrefsStore store;
        std::visit(
            [&](const auto& v) {
                // The setter is picked by the type held in the variant, so that the store really
                // has the number as an integer, a float or a text when it is read.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>)
                    store.SetInt("K", v);
                else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    store.SetFloat("K", v);
                else
                    store.SetString("K", v);
            },
            c.stored);
        EXPECT_EQ(store.GetWholeNumber("K"), c.read) << store.StoredText();
    }
    EXPECT_EQ(MemoryPrefsStore().GetWholeNumber("absent"), std::nullopt);
}

TEST(PrefsStoreTest, AValueKeptAsideIsNeverOverwritten) {
    MemoryPrefsStore store;
    store.SetString("CurrentLevel", "five");
    // KeepAside moves the value to a new name and returns that name. The second call finds
    // CurrentLevel.unusable taken and goes on to the suffix -2, so "five" survives next to "six".
    EXPECT_EQ(store.KeepAside("CurrentLevel"), "CurrentLevel.unusable");
    store.SetString("CurrentLevel", "six");
    EXPECT_EQ(store.KeepAside("CurrentLevel"), "CurrentLevel.unusable-2");
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    EXPECT_EQ(store.GetString("CurrentLevel.unusable"), "five");
    EXPECT_EQ(store.GetString("CurrentLevel.unusable-2"), "six");
    // The key was emptied by the call before, so there is nothing to move and no name to return.
    EXPECT_EQ(store.KeepAside("CurrentLevel"), std::nullopt);
}
