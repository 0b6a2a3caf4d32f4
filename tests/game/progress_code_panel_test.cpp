// The progress code in the settings panel: offered only where the platform can hand a text over;
// a copy gives the platform the code of what is saved, and a paste of it on a store that lost
// the progress brings the level, best result and stars back, saved at once, with the game moving
// on to the saved level. A paste that is refused says why and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/clipboard.h"
#include "game/best_results.h"
#include "tests/common/game_test.h"

namespace {

class ProgressCodePanelTest : public Testing::GameTest {
protected:
    // A clipboard of the test's own: what was copied, and a paste that answers a moment later,
    // as the web page's box does.
    void InstallClipboard() {
        Engine::Clipboard::SetBackend(
            {[this](const std::string& text) {
                 copied = text;
                 return true;
             },
             [this](Engine::Clipboard::Received received) { waiting = std::move(received); }});
    }
    void Paste(const std::string& text) {
        Tap(*Panel().pasteCodeButton);
        ASSERT_TRUE(waiting) << "the paste row asks the platform for a text";
        const Engine::Clipboard::Received received = std::move(waiting);
        waiting = nullptr;
        received(text);
        Frame();
    }
    UI::SettingsPanel& Panel() const { return *game->Comforts().settingsPanel; }
    // The panel's message, its lines joined again.
    std::string Message() const {
        const Engine::Text* text = Panel().codeText.Get();
        std::string message = text && text->GetSceneObject().ActiveSelf() ? text->GetText() : "";
        std::replace(message.begin(), message.end(), '\n', ' ');
        return message;
    }
    static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }

    std::string copied;
    Engine::Clipboard::Received waiting;
};

TEST_F(ProgressCodePanelTest, ACopiedCodeBringsTheProgressBackAndTheGameMovesOnToIt) {
    InstallClipboard();
    StartPlaying();
    Play("R");  // level 1's solution
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    const std::optional<int32_t> best = Game::BestResults::Best(1);
    ASSERT_TRUE(best);

    game->Comforts().OpenSettings();
    ASSERT_TRUE(Shown(Panel().copyCodeButton.Get()) && Shown(Panel().pasteCodeButton.Get()));
    EXPECT_EQ(Message(), "") << "no message before a copy or paste";
    Tap(*Panel().copyCodeButton);
    EXPECT_EQ(copied.rfind("EF1-", 0), 0u) << copied;
    EXPECT_NE(Message().find("copied"), std::string::npos) << Message();

    // Another device: nothing saved; the level being played is level 1.
    Tap(*Panel().closeButton);
    Manager().ResetProgress();
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 1 && AtRest(); }));

    game->Comforts().OpenSettings();
    EXPECT_EQ(Message(), "") << "opening the panel again forgets the last message";
    Paste("  " + copied + "\n");
    EXPECT_EQ(Game::GameManager::CurrentLevel(), 2);
    EXPECT_EQ(Game::BestResults::Best(1), best);
    EXPECT_EQ(StoreOnDisk()["CurrentLevel"], 2) << "saved at once";
    EXPECT_EQ(Manager().LevelNumber(), 2) << "the level being played gave way to the saved one";
    EXPECT_NE(Message().find("level 2"), std::string::npos) << Message();
    EXPECT_NE(Panel().codeText->GetText().find('\n'), std::string::npos) << "a long message is broken into lines";
}

TEST_F(ProgressCodePanelTest, ARefusedPasteSaysWhyAndChangesNothing) {
    InstallClipboard();
    StartPlaying();
    Play("R");
    ASSERT_TRUE(RunUntil([this] { return Manager().LevelNumber() == 2 && AtRest(); }));
    game->Comforts().OpenSettings();
    Tap(*Panel().copyCodeButton);
    const nlohmann::json before = StoreOnDisk();

    for (const std::string& pasted :
         {copied.substr(0, copied.size() - 5), std::string("EF9-abc-01234567"), std::string("")}) {
        Paste(pasted);
        EXPECT_NE(Message().find("Nothing was changed."), std::string::npos) << pasted << ": " << Message();
        EXPECT_EQ(StoreOnDisk(), before) << pasted;
        EXPECT_EQ(Manager().LevelNumber(), 2) << pasted;
    }
}

TEST_F(ProgressCodePanelTest, WithoutAClipboardTheCodeIsNotOffered) {
    StartPlaying();
    game->Comforts().OpenSettings();
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_FALSE(Shown(Panel().copyCodeButton.Get()));
    EXPECT_FALSE(Shown(Panel().pasteCodeButton.Get()));
    EXPECT_FALSE(Shown(Panel().codeText.Get()));
}

}  // namespace
