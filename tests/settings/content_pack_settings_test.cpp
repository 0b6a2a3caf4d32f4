// The web page has no disk: every settings file, the optional chapters too, comes from the content
// pack it downloads. A file the pack holds is read even where the disk has nothing at that path.

#include <gtest/gtest.h>

#include "settings/chapters.h"
#include "tests/common/installed_pack.h"

TEST(ContentPackSettingsTest, TheChaptersAreReadFromThePackAndAbsentFromItMeanNone) {
    const TestPack::InstalledPack installed(TestPack::PackOf({
        {"/content/chapters.json", R"({"chapters": [{"name": "Shallows", "levels": 12}]})"},
    }));
    const auto chapters = Settings::Chapters::Load("/content/chapters.json");
    ASSERT_TRUE(chapters.Ok()) << chapters.Error();
    ASSERT_EQ(chapters.Value().list.size(), 1u);
    EXPECT_EQ(chapters.Value().list[0].name, "Shallows");

    const auto none = Settings::Chapters::Load("/content/other/chapters.json");
    ASSERT_TRUE(none.Ok()) << none.Error();
    EXPECT_TRUE(none.Value().list.empty());
}
