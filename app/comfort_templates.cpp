#include "app/comfort_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/ui_nodes.h"
#include "engine/image.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/text_anchor.h"
#include "engine/texture2d.h"
#include "engine/transform.h"
#include "ui/button.h"
#include "ui/level_map.h"
#include "ui/level_map_tile.h"
#include "ui/play_controls.h"
#include "ui/readable_card_layout.h"
#include "ui/settings_panel.h"

namespace App {
namespace {

using Engine::Vec2;

constexpr float kRoundButton = 100;
// The round buttons stand in the top corners, level with the bar's badges (below the top 5 % of
// notches), clear of the badges even on the narrowest screen; undo stands under restart and the
// hint under the settings. TopBandLayout places them for the screen they are on.
constexpr float kTopY = -220;
constexpr float kUndoY = -340;
constexpr float kSideInset = 68;
constexpr float kRowButtonWidth = 720;
constexpr float kRowButtonHeight = 120;
constexpr int32_t kStakesFontSize = 44;
constexpr float kDeadEndCardLift = 110;
// The level map: five columns of tiles across the canvas's short side (more on a wide screen),
// under its title; the ring round the level being played, the stars under a disc.
constexpr int32_t kMapColumns = 5;
constexpr int32_t kMapMostColumns = 10;
constexpr float kMapTilePitch = 200;
constexpr float kMapRowHeight = 220;
constexpr float kMapDisc = 136;
constexpr float kMapRing = 9;
constexpr float kMapStar = 40;
constexpr float kMapHeaderHeight = 120;
constexpr float kMapSideMargin = 40;
// The title's top, below the notches.
constexpr float kMapTop = 110;
const Engine::Rgba kWhite{1, 1, 1, 1};
// The panel's rows, from the card's top, and the room below the last one.
constexpr float kFirstRowY = -230;
constexpr float kRowStep = 140;
constexpr float kCardMargin = 120;
// The level map's close button and the discs on its card of a finished level not to play again
// and of a level not reached yet.
const Engine::Rgba kMapButtonColor{1, 1, 1, 0.32f};
const Engine::Rgba kMapClosedColor{1, 1, 1, 0.3f};
const Engine::Rgba kMapLockedColor{1, 1, 1, 0.1f};

Engine::Text& Label(Engine::SceneObject& object, const std::string& text, int32_t fontSize) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(kWhite);
    // Words never catch the pointer; their button or card does.
    label.SetRaycastTarget(false);
    return label;
}

struct ButtonLook {
    Engine::Rgba color;
    Engine::Rgba hintColor;
    std::shared_ptr<const Engine::Sprite> sprite;
    int32_t fontSize;
};

// Three large stars under the result line: about half an inch each on a phone.
UI::StarRow& AddStarRow(Engine::TemplateLibrary& library, Engine::SceneObject& levelCompleteText,
                        const Settings::SceneSettings& look) {
    constexpr float kStar = 200;
    constexpr float kGap = 24;
    auto& node = UiNode(library, "Star Row", levelCompleteText, {0.5f, 0}, {0.5f, 1},
                        {UI::StarRow::Count * kStar + (UI::StarRow::Count - 1) * kGap, kStar}, {0, -110});
    node.GetSceneObject().SetActive(false);
    auto& row = node.GetSceneObject().AddComponent<UI::StarRow>();
    row.earnedColor = look.starColor;
    row.emptyColor = look.starEmptyColor;
    for (int32_t k = 0; k < UI::StarRow::Count; ++k) {
        const float x = (static_cast<float>(k) - (UI::StarRow::Count - 1) * 0.5f) * (kStar + kGap);
        auto& star = UiNode(library, "Star", node.GetSceneObject(), Engine::Vec2(0.5f), Engine::Vec2(0.5f),
                            {kStar, kStar}, {x, 0});
        // No sprite yet: Show gives each star its own, and painting one here would hold up the
        // first frame on a slow phone.
        row.stars[static_cast<size_t>(k)] = &star.GetSceneObject().AddComponent<Engine::Image>();
    }
    return row;
}

UI::Button& MakeButton(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& parent, Vec2 anchor,
                       Vec2 size, Vec2 position, const ButtonLook& look, const std::string& text) {
    Engine::SceneObject& object = UiNode(library, name, parent, anchor, Vec2(0.5f), size, position).GetSceneObject();
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(look.sprite);
    if (look.sprite && look.sprite->border != Engine::Vec4(0)) image.SetType(Engine::ImageType::Sliced);
    auto& button = object.AddComponent<UI::Button>();
    button.background = &image;
    button.color = look.color;
    button.hintColor = look.hintColor;
    button.label = &Label(UiFill(library, "Label", object).GetSceneObject(), text, look.fontSize);
    return button;
}

void AddControls(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot, Engine::SceneObject& levelCompleteText,
                 Engine::RectTransform& deadEndSign, const Settings::SceneSettings& look,
                 std::shared_ptr<const Engine::Sprite> disc) {
    auto& controls = uiRoot.AddComponent<UI::PlayControls>();
    controls.deadEndSign = &deadEndSign;
    const ButtonLook round{look.levelBadgeColor, look.buttonHintColor, std::move(disc), 56};
    // Restart and undo share the top left corner, the settings the top right.
    controls.restartButton = &MakeButton(library, "Restart Button", uiRoot, {0, 1}, Vec2(kRoundButton),
                                         {kSideInset, kTopY}, round, "\u21ba");
    controls.undoButton =
        &MakeButton(library, "Undo Button", uiRoot, {0, 1}, Vec2(kRoundButton), {kSideInset, kUndoY}, round, "\u21b6");
    controls.settingsButton = &MakeButton(library, "Settings Button", uiRoot, {1, 1}, Vec2(kRoundButton),
                                          {-kSideInset, kTopY}, round, "\u2699");
    controls.hintButton = &MakeButton(library, "Hint Button", uiRoot, {1, 1}, Vec2(kRoundButton), {-kSideInset, kUndoY},
                                      round, UI::PlayControls::HintLabel);

    // Under the level bar's percentage, on a pill of the badges' colour (TopBandLayout places it).
    auto& stakes = UiNode(library, "Stakes", uiRoot, {0.5f, 1}, {0.5f, 1}, {340, 64}, {0, -352});
    auto& stakesBacking = stakes.GetSceneObject().AddComponent<Engine::Image>();
    stakesBacking.SetSprite(RoundedSprite());
    stakesBacking.SetType(Engine::ImageType::Sliced);
    stakesBacking.SetRaycastTarget(false);
    controls.stakesBacking = &stakesBacking;
    controls.stakesColor = look.levelBadgeColor;
    controls.overParColor = look.overParColor;
    controls.stakesText = &Label(stakes.GetSceneObject(), "", kStakesFontSize);
    stakes.GetSceneObject().SetActive(false);

    // Under the stakes.
    auto& best = UiNode(library, "Best Text", uiRoot, {0.5f, 1}, {0.5f, 1}, {600, 56}, {0, -440});
    controls.bestText = &Label(best.GetSceneObject(), "", 40);
    best.GetSceneObject().SetActive(false);

    // Under the completion text, whose scale it follows.
    auto& result = UiNode(library, "Result Text", levelCompleteText, {0.5f, 0}, {0.5f, 1}, {900, 90}, {0, -10});
    controls.resultText = &Label(result.GetSceneObject(), "", CompletionResultFontSize);
    controls.resultColor = kWhite;
    controls.overParResultColor = look.overParResultColor;
    controls.starRow = &AddStarRow(library, levelCompleteText, look);
}

// A pill on the card in the colour of the round buttons (or another), its label white.
UI::Button& RowButton(Engine::TemplateLibrary& library, const char* name, Engine::SceneObject& card, float y,
                      const std::string& text, Engine::Rgba color, float width = kRowButtonWidth, float x = 0) {
    const ButtonLook row{color, color, RoundedSprite(), 52};
    return MakeButton(library, name, card, {0.5f, 1}, {width, kRowButtonHeight}, {x, y}, row, text);
}

void AddSettingsPanel(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot,
                      const Settings::SceneSettings& look) {
    Engine::SceneObject& root = UiFill(library, "Settings Panel", uiRoot).GetSceneObject();
    // The veil catches every press, so nothing under the panel is touched while it is open.
    root.AddComponent<Engine::Image>().SetColor(look.panelBackdropColor);
    auto& panel = root.AddComponent<UI::SettingsPanel>();

    // Its rows are stacked by the panel, so a row hidden on this device leaves no gap.
    auto& cardRect = UiNode(library, "Card", root, Vec2(0.5f), Vec2(0.5f), {840, 1080}, {0, 0});
    Engine::SceneObject& card = cardRect.GetSceneObject();
    auto& cardImage = card.AddComponent<Engine::Image>();
    cardImage.SetColor(look.panelColor);
    cardImage.SetSprite(RoundedSprite());
    cardImage.SetType(Engine::ImageType::Sliced);
    panel.card = &cardRect;
    panel.firstRowY = kFirstRowY;
    panel.rowStep = kRowStep;
    panel.cardMargin = kCardMargin;
    panel.rowHeight = kRowButtonHeight;
    panel.minimumInches = look.controlMinimumInches;
    panel.minimumPoints = look.controlMinimumPoints;
    Label(UiNode(library, "Title", card, {0.5f, 1}, {0.5f, 0.5f}, {720, 100}, {0, -90}).GetSceneObject(), "Settings",
          72);

    const Engine::Rgba row = look.levelBadgeColor;
    panel.levelMapButton = &RowButton(library, "Level Map Button", card, kFirstRowY, "Level map", row);
    panel.soundButton = &RowButton(library, "Sound Button", card, kFirstRowY - kRowStep, "Sound: on", row);
    panel.motionButton =
        &RowButton(library, "Motion Button", card, kFirstRowY - 2 * kRowStep, "Reduced motion: off", row);
    panel.vibrationButton =
        &RowButton(library, "Vibration Button", card, kFirstRowY - 3 * kRowStep, "Vibration: on", row);
    // Stacked by the panel under the vibration row; shown only where the studio asks for play data.
    panel.sharingButton =
        &RowButton(library, "Sharing Button", card, kFirstRowY - 4 * kRowStep, "Share play data: on", row);
    // Shown only where the platform can hand a text over; what came of the last one shows under them.
    panel.copyCodeButton =
        &RowButton(library, "Copy Code Button", card, kFirstRowY - 4 * kRowStep, "Copy progress code", row);
    panel.pasteCodeButton =
        &RowButton(library, "Paste Code Button", card, kFirstRowY - 4 * kRowStep, "Paste progress code", row);
    auto& codeMessage =
        UiNode(library, "Code Text", card, {0.5f, 1}, Vec2(0.5f), {720, 100}, {0, kFirstRowY - 4 * kRowStep});
    panel.codeText = &Label(codeMessage.GetSceneObject(), "", 30);
    codeMessage.GetSceneObject().SetActive(false);
    panel.resetButton = &RowButton(library, "Reset Button", card, kFirstRowY - 4 * kRowStep, "Reset progress", row);
    auto& question =
        UiNode(library, "Confirm Text", card, {0.5f, 1}, Vec2(0.5f), {720, 100}, {0, kFirstRowY - 4 * kRowStep});
    panel.confirmText = &Label(question.GetSceneObject(), "Reset all progress?", 52);
    question.GetSceneObject().SetActive(false);
    // What cannot be undone is red; keeping everything stays the calm colour of every row.
    panel.confirmResetButton = &RowButton(library, "Confirm Reset Button", card, kFirstRowY - 5 * kRowStep, "Reset",
                                          look.dangerColor, 340, -190);
    panel.cancelResetButton =
        &RowButton(library, "Cancel Reset Button", card, kFirstRowY - 5 * kRowStep, "Cancel", row, 340, 190);
    panel.confirmResetButton->GetSceneObject().SetActive(false);
    panel.cancelResetButton->GetSceneObject().SetActive(false);
    panel.closeButton = &RowButton(library, "Close Button", card, kFirstRowY - 6 * kRowStep, "Close", row);
    root.SetActive(false);
}

// One tile of the level map: a numbered disc (ringed when it is the level being played), and the
// three stars under it.
const Engine::SceneObject& AddLevelMapTile(Engine::TemplateLibrary& library,
                                           std::shared_ptr<const Engine::Sprite> disc) {
    Engine::SceneObject& root = library.CreateTemplate("Level Map Tile");
    root.AddComponent<Engine::RectTransform>().SetSizeDelta({kMapTilePitch, kMapRowHeight});
    auto& tile = root.AddComponent<UI::LevelMapTile>();
    // Drawn first, so the disc covers all of it but its rim.
    Engine::SceneObject& ringNode =
        UiNode(library, "Ring", root, {0.5f, 1}, Vec2(0.5f), Vec2(kMapDisc + 2 * kMapRing), {0, -12 - kMapDisc * 0.5f})
            .GetSceneObject();
    tile.ring = &ringNode.AddComponent<Engine::Image>();
    tile.ring->SetSprite(disc);
    tile.ring->SetRaycastTarget(false);
    Engine::SceneObject& discNode =
        UiNode(library, "Disc", root, {0.5f, 1}, {0.5f, 1}, Vec2(kMapDisc), {0, -12}).GetSceneObject();
    tile.disc = &discNode.AddComponent<Engine::Image>();
    tile.disc->SetSprite(std::move(disc));
    tile.number = &Label(UiFill(library, "Number", discNode).GetSceneObject(), "", 56);
    for (size_t k = 0; k < tile.stars.size(); ++k) {
        const float x = (static_cast<float>(k) - 1) * (kMapStar + 6);
        auto& star = UiNode(library, "Star", root, {0.5f, 1}, Vec2(0.5f), Vec2(kMapStar),
                            {x, -12 - kMapDisc - 10 - kMapStar * 0.5f});
        tile.stars[k] = &star.GetSceneObject().AddComponent<Engine::Image>();
        tile.stars[k]->SetRaycastTarget(false);
    }
    return root;
}

// A chapter's name over its levels on the map.
const Engine::SceneObject& AddLevelMapHeader(Engine::TemplateLibrary& library) {
    Engine::SceneObject& root = library.CreateTemplate("Level Map Header");
    root.AddComponent<Engine::RectTransform>().SetSizeDelta({kMapTilePitch * kMapColumns, kMapHeaderHeight});
    Label(root, "", 56).SetColor({1, 1, 1, 0.92f});
    return root;
}

// Over everything else: a card filling the screen, its title, a close button and the scrolling
// road of tiles under the chapters' headers.
void AddLevelMap(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot, const Settings::SceneSettings& look,
                 const std::shared_ptr<const Settings::Chapters>& chapters,
                 std::shared_ptr<const Engine::Sprite> disc) {
    const Engine::SceneObject& tile = AddLevelMapTile(library, disc);
    Engine::SceneObject& root = UiFill(library, "Level Map", uiRoot).GetSceneObject();
    root.AddComponent<Engine::Image>().SetColor(look.panelBackdropColor);
    auto& map = root.AddComponent<UI::LevelMap>();
    map.tileTemplate = &tile;
    map.headerTemplate = &AddLevelMapHeader(library);
    if (chapters) {
        for (const Settings::Chapter& chapter : chapters->list) map.chapters.push_back({chapter.name, chapter.levels});
    }
    map.tileWidth = kMapTilePitch;
    map.rowHeight = kMapRowHeight;
    map.discSize = kMapDisc;
    map.headerHeight = kMapHeaderHeight;
    map.maxColumns = kMapMostColumns;
    map.minimumInches = look.controlMinimumInches;
    map.minimumPoints = look.controlMinimumPoints;
    // Finished levels in the badges' colour, the level being played in the hint colour, the
    // levels ahead faint on the card.
    map.finishedColor = look.levelBadgeColor;
    map.currentColor = look.buttonHintColor;
    map.closedColor = kMapClosedColor;
    map.lockedColor = kMapLockedColor;
    map.starColor = look.starColor;
    map.starEmptyColor = look.starEmptyColor;

    // Opaque: the board would only be noise behind the grid.
    Engine::SceneObject& card = UiFill(library, "Card", root).GetSceneObject();
    Engine::Rgba cardColor = look.panelColor;
    cardColor.a = 1;
    card.AddComponent<Engine::Image>().SetColor(cardColor);
    auto& title = UiNode(library, "Title", card, {0.5f, 1}, {0.5f, 1}, {720, 110}, {0, -kMapTop});
    Label(title.GetSceneObject(), "Levels", 72);
    map.title = &title;
    map.titleFontSize = 72;
    const ButtonLook round{kMapButtonColor, kMapButtonColor, std::move(disc), 56};
    map.closeSize = kRoundButton;
    map.closeCentreY = kMapTop + 55;
    map.closeButton = &MakeButton(library, "Close Map Button", card, {1, 1}, Vec2(kRoundButton),
                                  {-kSideInset, -map.closeCentreY}, round, "\u00d7");

    // Across the card, from under the title to near the bottom edge.
    auto& viewport = UiNode(library, "Levels", card, {0.5f, 0}, {0.5f, 0}, {100, 100}, {0, 40});
    viewport.SetAnchorMin({0, 0});
    viewport.SetAnchorMax({1, 1});
    viewport.SetSizeDelta({-2 * kMapSideMargin, -(kMapTop + 200 + 40)});
    viewport.GetSceneObject().AddComponent<Engine::RectMask>();
    map.viewport = &viewport;
    root.SetActive(false);
}

}  // namespace

Engine::RectTransform& AddDeadEndSign(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot,
                                      const Settings::SceneSettings& look) {
    constexpr Vec2 kCardSize{900, 260};
    constexpr int32_t kAdviceFontSize = 52;
    auto& sign = UiFill(library, "Dead End Sign", uiRoot);
    auto& veil = sign.GetSceneObject().AddComponent<Engine::Image>();
    veil.SetColor(look.deadEndVeilColor);
    veil.SetRaycastTarget(false);
    // Low on the screen, under the board where there is room, so the pieces stay in sight.
    auto& holder = UiNode(library, "Dead End Holder", sign.GetSceneObject(), {0.5f, 0}, {0.5f, 0}, kCardSize,
                          {0, kDeadEndCardLift});
    auto& layout = holder.GetSceneObject().AddComponent<UI::ReadableCardLayout>();
    layout.cardSize = kCardSize;
    layout.smallestFontSize = kAdviceFontSize;
    Engine::SceneObject& card = UiFill(library, "Dead End Card", holder.GetSceneObject()).GetSceneObject();
    auto& cardImage = card.AddComponent<Engine::Image>();
    cardImage.SetSprite(RoundedSprite());
    cardImage.SetType(Engine::ImageType::Sliced);
    cardImage.SetColor(look.completionCardColor);
    cardImage.SetRaycastTarget(false);
    Label(UiNode(library, "Dead End Text", card, {0.5f, 1}, {0.5f, 1}, {860, 100}, {0, -36}).GetSceneObject(),
          "No way on from here", 64);
    Label(UiNode(library, "Dead End Advice", card, {0.5f, 1}, {0.5f, 1}, {860, 80}, {0, -146}).GetSceneObject(),
          "Undo \u21b6 or restart \u21ba", kAdviceFontSize);
    sign.GetSceneObject().SetActive(false);
    return sign;
}

void AddComfortTemplates(Engine::TemplateLibrary& library, Engine::SceneObject& uiRoot,
                         Engine::SceneObject& levelCompleteText, Engine::RectTransform& deadEndSign,
                         const Settings::SceneSettings& look, const std::shared_ptr<const Settings::Chapters>& chapters,
                         std::shared_ptr<const Engine::Sprite> disc) {
    AddControls(library, uiRoot, levelCompleteText, deadEndSign, look, disc);
    AddSettingsPanel(library, uiRoot, look);
    AddLevelMap(library, uiRoot, look, chapters, std::move(disc));
}

}  // namespace App
