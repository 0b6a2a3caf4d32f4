// The "Share play data" row of the settings panel: shown only where the studio set an endpoint
// and the platform can deliver, on until the player turns it off; off empties the queue, sends
// nothing more and is kept with the player's settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/play_data.h"
#include "engine/play_data_analytics.h"
#include "engine/play_data_outbox.h"
#include "tests/common/game_test.h"

namespace {

// An outbox that keeps what it is given, for the test to look at.
class KeptOutbox final : public Engine::PlayDataOutbox {
public:
    struct Seen {
        std::vector<std::string> records;
        int opened = 0;
        int discarded = 0;
    };
    explicit KeptOutbox(Seen& seen) : seen(seen) {}
    void Open(const std::string&, const Engine::Otlp::Envelope&) override { ++seen.opened; }
    size_t Push(const std::string& record) override {
        seen.records.push_back(record);
        return 0;
    }
    void SendSoon() override {}
    void Discard() override {
        ++seen.discarded;
        seen.records.clear();
    }

private:
    Seen& seen;
};

class SharePlayDataTest : public Testing::GameTest {
protected:
    // The game's own services, reporting through play data, in place of the recording ones.
    void StartWithEndpoint(const std::string& endpoint) {
        Engine::ProgressionAnalytics::SetCurrent(std::make_unique<Engine::PlayDataProgressionAnalytics>());
        Engine::EventAnalytics::SetCurrent(std::make_unique<Engine::PlayDataEventAnalytics>());
        auto data = std::make_unique<Engine::PlayData>("test", nullptr, std::make_unique<KeptOutbox>(seen));
        data->UseEndpoint(endpoint);
        Engine::PlayData::SetCurrent(std::move(data));
        StartPlaying();
        game->Comforts().OpenSettings();
    }
    UI::SettingsPanel& Panel() const { return *game->Comforts().settingsPanel; }
    bool RowShown() const { return Panel().sharingButton->GetSceneObject().ActiveSelf(); }

    KeptOutbox::Seen seen;
};

TEST_F(SharePlayDataTest, OnWhenTheStudioAsksOffEmptiesTheQueueAndStaysOff) {
    StartWithEndpoint("https://collector.example");
    ASSERT_TRUE(Panel().IsOpen());
    ASSERT_TRUE(RowShown());
    EXPECT_EQ(Panel().sharingButton->label->GetText(), "Share play data: on");
    EXPECT_EQ(seen.opened, 1);
    EXPECT_FALSE(seen.records.empty()) << "the session and the level's start";

    Tap(*Panel().sharingButton);
    EXPECT_EQ(Panel().sharingButton->label->GetText(), "Share play data: off");
    EXPECT_EQ(seen.discarded, 1);
    EXPECT_TRUE(seen.records.empty());
    Tap(*Panel().closeButton);
    ASSERT_TRUE(game->Comforts().Restart());  // reported, but not shared
    EXPECT_TRUE(seen.records.empty());
    EXPECT_EQ(StoreOnDisk()[Engine::PlayData::SharingKey], 0);

    // The next start of the game keeps the player's choice.
    game.reset();
    Engine::PlayData::SetCurrent(nullptr);
    seen = {};
    StartWithEndpoint("https://collector.example");
    EXPECT_EQ(Panel().sharingButton->label->GetText(), "Share play data: off");
    EXPECT_EQ(seen.opened, 0);
    EXPECT_TRUE(seen.records.empty());
}

TEST_F(SharePlayDataTest, WithoutAnEndpointThereIsNoChoiceToMakeAndNothingIsQueued) {
    StartWithEndpoint("");
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_FALSE(RowShown());
    EXPECT_EQ(seen.opened, 0);
    EXPECT_TRUE(seen.records.empty());
}

}  // namespace
