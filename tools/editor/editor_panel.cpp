/*
 * Turns the session's state into a column of text labels on a background and works out which part
 * of the screen is left for the board. The constructor creates the nodes once; Show then rewrites
 * their texts, sizes and positions from the current screen size. It wraps and measures all texts
 * before placing any, because in portrait the panel's height follows from the number of lines. The
 * board region is set at the end of Show, so it is current only after Show has run for the present
 * screen size.
 */
#include "tools/editor/editor_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "tools/editor/text_wrap.h"

namespace Tools {
namespace {

// These values index the labels, colours, names and texts alike, and their order is also the
// stacking order from the top. A new label needs an entry in the constructor's two arrays at the
// same position.
enum LabelIndex { HeaderLabel, ValidityLabel, SolutionLabel, StatusLabel, NotesLabel, ShortcutsLabel, LabelCount };

// Dark texts on a light panel: every colour keeps a contrast of at least 4.5 : 1 against it.
const Engine::Rgba kPanel{0.97f, 0.98f, 1.0f, 0.94f};
const Engine::Rgba kInk{0.10f, 0.13f, 0.22f, 1};
const Engine::Rgba kValid{0.05f, 0.40f, 0.20f, 1};
const Engine::Rgba kInvalid{0.68f, 0.08f, 0.08f, 1};
const Engine::Rgba kStatus{0.45f, 0.25f, 0.02f, 1};
const Engine::Rgba kNote{0.55f, 0.14f, 0.10f, 1};
const Engine::Rgba kQuiet{0.28f, 0.32f, 0.40f, 1};

// Notes beyond this many lines are counted, not shown, so the board keeps its room.
constexpr size_t kMostNoteLines = 6;
// Average advance of the bold font's characters, as a share of the line height.
constexpr float kCharacterWidth = 0.52f;

// The break goes before each line but the first, so there is no trailing one: "a" and "b" give
// "a\nb", and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t k = 0; k < lines.size(); ++k) text += (k ? "\n" : "") + lines[k];
    return text;
}

}  // namespace

EditorPanel::EditorPanel(Engine::Scene& scene) : scene(scene) {
    Engine::SceneObject& canvasObject = scene.CreateObject("Editor Canvas");
    canvasNode = &canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // Canvas units are screen pixels; the panel sizes its texts from the screen itself.
    canvas.SetScaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
    canvas.Refresh();
    backgroundNode = &AddNode("Panel");
    backgroundNode->GetSceneObject().AddComponent<Engine::Image>().SetColor(kPanel);
    const Engine::Rgba colors[LabelCount] = {kInk, kValid, kInk, kStatus, kNote, kQuiet};
    const char* names[LabelCount] = {"Header", "Validity", "Solution", "Status", "Notes", "Shortcuts"};
    for (int k = 0; k < LabelCount; ++k) labels.push_back(AddLabel(names[k], colors[k]));
}

Engine::RectTransform& EditorPanel::AddNode(const char* name) {
    Engine::SceneObject& object = scene.CreateObject(name, &canvasNode->GetTransform());
    auto& node = object.AddComponent<Engine::RectTransform>();
    // With both anchors and the pivot in the lower left corner, a node's position is a plain pixel
    // offset from the canvas's bottom-left and its size delta is its whole size, which is what
    // Show computes.
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({0, 0});
    node.SetPivot({0, 0});
    return node;
}

EditorPanel::Label EditorPanel::AddLabel(const char* name, Engine::Rgba color) {
    Label label;
    label.node = &AddNode(name);
    label.text = &label.node->GetSceneObject().AddComponent<Engine::Text>();
    label.text->SetAlignment(Engine::TextAnchor::UpperLeft);
    label.text->SetColor(color);
    label.text->SetRaycastTarget(false);
    return label;
}

void EditorPanel::Show(const EditorSession& session) {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    const bool portrait = height >= width;
    // A thirtieth of the shorter side, within limits: 720 pixels give 24, while 1080 would give 36
    // and is held at 26.
    const float font = std::clamp(std::round(std::min(width, height) / 30), 13.0f, 26.0f);
    const float pad = std::round(font * 0.8f);
    // In landscape the panel takes 40% of the width. The lower limit is itself capped by the
    // screen, so a window 300 wide gets a panel of 300, not 360.
    const float panelWidth = portrait ? width : std::clamp(std::round(width * 0.4f), std::min(360.0f, width), 640.0f);
    // At 1280 x 720 the font is 24, the pad 19 and the panel 512 wide, so (512 - 38) / 12.48 gives
    // 37 columns. The minimum of 8 also keeps a negative width out of the unsigned cast.
    const auto columns = static_cast<size_t>(std::max(8.0f, (panelWidth - 2 * pad) / (font * kCharacterWidth)));

    const EditorDocument& document = session.Document();
    const LevelAnalysis& analysis = document.Analysis();
    const Engine::Int2 size = document.Current().FieldSize();
    std::vector<std::string> texts(LabelCount);
    texts[HeaderLabel] = document.File().filename().string() + (document.Dirty() ? "  (unsaved)" : "") + "\nlevel " +
                         std::to_string(document.CurrentIndex() + 1) + " / " + std::to_string(document.LevelCount()) +
                         "    size " + std::to_string(size.x) + " x " + std::to_string(size.y);
    texts[ValidityLabel] = analysis.ValidityText();
    texts[SolutionLabel] = analysis.SolutionText();
    texts[StatusLabel] = session.Status();
    std::vector<std::string> notes;
    for (const std::string& note : session.Notes()) {
        // Notes are wrapped before they are counted, since the limit is on lines shown, not on
        // notes.
        for (std::string& line : WrapText(note, columns)) notes.push_back(std::move(line));
    }
    if (notes.size() > kMostNoteLines) {
        // The count takes one of the six lines itself: of 9 lines, 5 are shown and the last line
        // reports 4 more.
        const size_t hidden = notes.size() - (kMostNoteLines - 1);
        notes.resize(kMostNoteLines - 1);
        notes.push_back("... " + std::to_string(hidden) + " more lines (also on stderr)");
    }
    texts[NotesLabel] = Joined(notes);
    texts[ShortcutsLabel] = std::string(EditorSession::Shortcuts());
    labels[ValidityLabel].text->SetColor(analysis.Valid() ? kValid : kInvalid);

    // Stack the labels from the top, each as tall as its lines; empty ones take no room.
    std::vector<std::vector<std::string>> lines(LabelCount);
    float textHeight = 0;
    for (int k = 0; k < LabelCount; ++k) {
        // The notes are already wrapped and cut to the limit; wrapping them again could split the
        // closing count line and exceed it.
        if (!texts[k].empty()) lines[k] = k == NotesLabel ? notes : WrapText(texts[k], columns);
        const float lineHeight = k == HeaderLabel ? std::round(font * 1.15f) : font;
        textHeight += static_cast<float>(lines[k].size()) * lineHeight + (lines[k].empty() ? 0 : pad * 0.5f);
    }
    // The 1.5 pads are the one above the first label and a half that joins the half gap after the
    // last, leaving a full pad at the bottom.
    const float panelHeight = portrait ? std::min(height, textHeight + 1.5f * pad) : height;
    const float panelTop = portrait ? panelHeight : height;
    backgroundNode->SetSizeDelta({panelWidth, panelHeight});
    backgroundNode->SetAnchoredPosition({0, 0});
    float top = panelTop - pad;
    for (int k = 0; k < LabelCount; ++k) {
        const float lineHeight = k == HeaderLabel ? std::round(font * 1.15f) : font;
        const float labelHeight = static_cast<float>(lines[k].size()) * lineHeight;
        labels[k].text->SetText(Joined(lines[k]));
        labels[k].text->SetFontSize(static_cast<int32_t>(lineHeight));
        labels[k].node->SetSizeDelta({panelWidth - 2 * pad, std::max(labelHeight, 1.0f)});
        // The pivot is at the bottom, so the label's height is taken off the running top to find
        // its position.
        labels[k].node->SetAnchoredPosition({pad, top - labelHeight});
        if (!lines[k].empty()) top -= labelHeight + pad * 0.5f;
    }
    // A portrait panel capped at the full screen height leaves a region of height 0.
    boardRegion = portrait ? Engine::Rect{0, panelHeight, width, height - panelHeight}
                           : Engine::Rect{panelWidth, 0, width - panelWidth, height};
}

std::vector<std::string> EditorPanel::Texts() const {
    std::vector<std::string> texts;
    for (const Label& label : labels) texts.push_back(label.text->GetText());
    return texts;
}

}  // namespace Tools
