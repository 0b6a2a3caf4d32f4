/*
 * Shows progress through a level pack by moving one fill value at a time. Initialize must come
 * first: it pulls the segments and sets the bar's full width, which PackStart then reads to
 * animate from zero. LevelStart picks the segment being played, and every later fill change runs
 * through SetLevelBarFill, whose routine feeds ShowFill each step and OnFillEnded at the end,
 * where the pulses start. The current segment is shared by all of these and is looked up when a
 * value arrives, so changing it redirects a fill already under way.
 */
#include "ui/level_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "utilities/alpha_animation/color_animation.h"
#include "utilities/coroutine_utils.h"
#include "utilities/object_pool.h"
#include "utilities/transform_utils.h"

namespace UI {

using Utilities::CoroutineUtils;
using Utilities::TransformUtils;
using Utilities::AlphaAnimation::ColorAnimation;

namespace {

constexpr const char* kPrefix = "Level Bar: ";
// A bold digit's advance, in font sizes (the widest digit of the game's font, a little more), and
// the share of its badge's width that a level number may take.
constexpr float kDigitWidth = 0.72f;
constexpr float kLevelTextFill = 0.8f;

std::string PercentText(float fill) {
    const float shown = std::clamp(fill, 0.0f, 1.0f);
    // Rounds down, so that 100% appears only on a full segment: 0.996 reads 99%.
    return std::to_string(static_cast<int>(std::floor(shown * 100))) + "%";
}

// One half of a pulse: a uniform scale tween of the component, or a frame's wait without it.
Engine::RoutineHandle ScaleTo(Engine::Component* target, float scale, float time) {
    if (!target) return {};
    return TransformUtils::MoveScale(*target, scale, time, {});
}

}  // namespace

LevelBar::LevelBar(const LevelBar& other)
    : Cloneable(other),
      levelBar(other.levelBar),
      segmentArea(other.segmentArea),
      prevLevelImage(other.prevLevelImage),
      nextLevelImage(other.nextLevelImage),
      prevLevelText(other.prevLevelText),
      nextLevelText(other.nextLevelText),
      progressPercentText(other.progressPercentText),
      levelBarSettings(other.levelBarSettings),
      segmentTemplate(other.segmentTemplate) {}

const Settings::LevelBarSettings& LevelBar::BarSettings() const {
    // A static object, so the returned reference stays valid and callers need no null check.
    static const Settings::LevelBarSettings zeros;
    return levelBarSettings ? *levelBarSettings : zeros;
}

void LevelBar::ShowLevelNumber(Engine::Text* text, int64_t number) const {
    if (!text) return;
    const std::string digits = std::to_string(number);
    text->SetText(digits);
    const Engine::RectTransform* box = text->GetSceneObject().GetComponent<Engine::RectTransform>();
    // Starts from the designed size, not the text's present one, so a number that shrank the text
    // does not keep later, shorter numbers small. The text's own size serves until Awake has
    // recorded the designed one.
    int32_t fontSize = levelTextFontSize > 0 ? levelTextFontSize : text->FontSize();
    if (box) {
        // In a box 60 wide, three digits get 60 * 0.8 / (0.72 * 3) = 22.2, so the size is at most
        // 22.
        const float fitting = box->Size().x * kLevelTextFill / (kDigitWidth * static_cast<float>(digits.size()));
        fontSize = std::min(fontSize, static_cast<int32_t>(std::floor(fitting)));
    }
    // A box without width would give size 0.
    text->SetFontSize(std::max(fontSize, 1));
}

void LevelBar::Awake() {
    // Must be read before ShowLevelNumber first changes the font size. This one size serves both
    // level numbers.
    if (const Engine::Text* text = prevLevelText.Get()) levelTextFontSize = text->FontSize();
    ColorAnimation::AnimateAlpha(*this, 0);
    canvas = Engine::Canvas::Of(GetSceneObject());
    if (Engine::Text* text = progressPercentText.Get()) {
        text->SetText("0%");
        ColorAnimation::AnimateAlpha(*text, 0);
    }

    // Built once and restarted for every pulse. The steps read the text and the settings when
    // they run, through a reference that tells if this bar is gone.
    scalePercentTextRoutine = Utilities::ChainCoroutine::Create();
    const Engine::Ref<LevelBar> self(this);
    scalePercentTextRoutine->Add([self]() -> Engine::RoutineHandle {
        const LevelBar* bar = self.Get();
        if (!bar) return {};
        const Settings::LevelBarSettings& s = bar->BarSettings();
        return ScaleTo(bar->progressPercentText.Get(), s.ProgressPercentTextScaleValue(),
                       s.ProgressPercentTextScaleTime() * 0.5f);
    });
    scalePercentTextRoutine->Add([self]() -> Engine::RoutineHandle {
        const LevelBar* bar = self.Get();
        if (!bar) return {};
        return ScaleTo(bar->progressPercentText.Get(), 1, bar->BarSettings().ProgressPercentTextScaleTime() * 0.5f);
    });
}

void LevelBar::OnDestroy() {
    // The routine is absent when Awake has not run.
    if (scalePercentTextRoutine) scalePercentTextRoutine->Dispose();
}

void LevelBar::Initialize(int32_t currentLevel, int32_t levelPackLevelsCount, int32_t levelPackCurrenLevelIndex) {
    if (!levelBarSettings)
        Engine::Log::Error(std::string(kPrefix) + "no level bar settings are set; every size and time reads as 0.");
    const Settings::LevelBarSettings& s = BarSettings();
    ShowLevelNumber(prevLevelText.Get(), currentLevel);
    // Widened before the addition, so that the largest 32-bit level number does not overflow.
    ShowLevelNumber(nextLevelText.Get(), static_cast<int64_t>(currentLevel) + 1);

    DisposeSegments();
    const int32_t n = std::max(levelPackLevelsCount, 0);
    if (n > 0 && !segmentTemplate) {
        Engine::Log::Error(std::string(kPrefix) + "the segment template \"" + s.LevelBarSegmentPrefab() +
                           "\" is not set; the bar shows no segments.");
    } else {
        for (int32_t i = 0; i < n; ++i)
            levelPackSegments.emplace_back(Utilities::ObjectPool::PullOrCreate(segmentTemplate.Get()));
    }

    const Engine::Vec2 size = s.LevelBarSegmentSize();
    const float p = s.LevelBarSegmentsPadding();
    Engine::RectTransform* bar = levelBar.Get();
    // Padding stands between the segments and at both ends: 5 segments 40 wide with a padding of 4
    // take 5 * 40 + 6 * 4 = 224.
    fullWidth = n * size.x + (n + 1) * p;
    if (bar) bar->SetSizeDelta({fullWidth, size.y + 2 * p});

    for (size_t i = 0; i < levelPackSegments.size(); ++i) {
        LevelBarSegment* segment = levelPackSegments[i].Get();
        if (!segment) continue;
        Engine::Transform& node = segment->GetTransform();
        Engine::RectTransform* parent = segmentArea ? segmentArea.Get() : bar;
        if (parent) node.SetParent(&parent->GetTransform(), true);
        // A pooled segment may have been pushed back in the middle of a pulse, so its scale is set
        // anew.
        node.SetLocalScale(Engine::Vec3(1));
        node.SetLocalPosition(GetSegmentLocalPosition(static_cast<int32_t>(i), n));
        segment->Initialize(s.SegmentColor(), s.CompletedSegmentColor(), size);
        // Follows Initialize because the fill is placed between the two positions measured there.
        segment->SetFillAmount(0);
        // Hidden only after its colours are set: they come fully opaque, and the bar's fade-in
        // must start from nothing for the segment too.
        ColorAnimation::AnimateAlpha(*segment, 0);
    }
    // Comes after the segments are pulled, since the index is checked against them.
    SelectSegment(levelPackCurrenLevelIndex);
}

void LevelBar::PackStart() {
    const Settings::LevelBarSettings& s = BarSettings();
    ColorAnimation::AnimateAlpha(*this, 1, s.MenuLevelTextFadeTime());

    if (Engine::RectTransform* bar = levelBar.Get()) {
        // The target width is taken from the bar itself before it is set to zero, which is why
        // Initialize must have sized it.
        const Engine::Vec2 full = bar->SizeDelta();
        bar->SetSizeDelta({0, full.y});
        // This routine is started without naming this component as its owner, so each step checks
        // that the rectangle still exists.
        const Engine::Ref<Engine::RectTransform> widened(bar);
        CoroutineUtils::Start(CoroutineUtils::LerpFloat(0, full.x, s.LevelBarAppearTime(),
                                                        [widened, height = full.y](float width) {
                                                            if (Engine::RectTransform* rect = widened.Get())
                                                                rect->SetSizeDelta({width, height});
                                                        },
                                                        {}));
    }

    if (Engine::Text* text = progressPercentText.Get())
        ColorAnimation::AnimateAlpha(*text, 1, s.ProgressPercentTextAppearTime());
    SetLevelBarFill(0, true);
    for (LevelBarSegment* segment : Segments()) segment->SetFillAmount(0);
    // The first segment becomes current whatever index Initialize was given, so LevelStart has to
    // follow to choose the level being played. The reset started above goes on in this segment.
    currentSegment = levelPackSegments.empty() ? nullptr : levelPackSegments.front();
}

void LevelBar::LevelStart(int32_t levelPackCurrenLevelIndex) {
    // The segment is chosen before the reset, so that the glide starts from that segment's own
    // fill. Segments of earlier levels keep theirs.
    SelectSegment(levelPackCurrenLevelIndex);
    SetLevelBarFill(0, true);
}

void LevelBar::SetLevelCompletion(float completion) { SetLevelBarFill(completion, false); }

void LevelBar::IncreaseLevelBar(float completion) { SetLevelBarFill(completion, false); }

void LevelBar::ResetLevelBar() { SetLevelBarFill(0, true); }

void LevelBar::Dispose() { DisposeSegments(); }

Engine::Vec3 LevelBar::GetSegmentLocalPosition(int32_t index, int32_t totalAmount) const {
    const Settings::LevelBarSettings& s = BarSettings();
    const float w = s.LevelBarSegmentSize().x;
    const float p = s.LevelBarSegmentsPadding();
    // The offset from the bar's left edge to the segment's middle, less half the bar's width. With
    // 3 segments 40 wide and a padding of 4 the bar is 136 wide: index 0 gives 4 + 20 - 68 = -44,
    // index 1 gives 0 and index 2 gives 44.
    const float x = p * (index + 1) + (index + 0.5f) * w - (w * totalAmount + p * (totalAmount + 1)) * 0.5f;
    return {x, 0, 0};
}

// Segments that no longer exist are left out, so a position in this list can differ from the
// level's index in the pack.
std::vector<LevelBarSegment*> LevelBar::Segments() const {
    std::vector<LevelBarSegment*> segments;
    for (const Engine::Ref<LevelBarSegment>& segment : levelPackSegments) {
        if (LevelBarSegment* s = segment.Get()) segments.push_back(s);
    }
    return segments;
}

// The segment template is not remapped: a copy of the bar pulls its segments from the same
// template.
void LevelBar::RemapReferences(const Engine::CloneMap& map) {
    levelBar = map.Remap(levelBar);
    segmentArea = map.Remap(segmentArea);
    prevLevelImage = map.Remap(prevLevelImage);
    nextLevelImage = map.Remap(nextLevelImage);
    prevLevelText = map.Remap(prevLevelText);
    nextLevelText = map.Remap(nextLevelText);
    progressPercentText = map.Remap(progressPercentText);
}

// A new fill change stops the one in progress, whose end then never comes, and starts from
// wherever the fill stands.
void LevelBar::SetLevelBarFill(float fill, bool isReset) {
    CoroutineUtils::StopCoroutineIfRunning(*this, &changeBarFillRoutine);
    const LevelBarSegment* segment = currentSegment.Get();
    // Without a current segment the glide starts at 0, and the percentage alone follows it.
    const float from = segment ? segment->FillAmount() : 0.0f;
    // The callbacks hold this directly, because the routine is started on this component, unlike
    // the pulses and the widening, which go through a reference.
    changeBarFillRoutine = StartRoutine(CoroutineUtils::LerpFloat(
        from, fill, BarSettings().ProgressBarLerpTime(), [this](float value) { ShowFill(value); },
        [this, isReset] { OnFillEnded(isReset); }));
}

// The segment that is current when the value arrives.
void LevelBar::ShowFill(float value) {
    if (LevelBarSegment* segment = currentSegment.Get()) segment->SetFillAmount(value);
    if (Engine::Text* text = progressPercentText.Get()) text->SetText(PercentText(value));
}

void LevelBar::OnFillEnded(bool isReset) {
    // The routine has finished, so its handle is dropped before anything else can try to stop it.
    changeBarFillRoutine = {};
    // A comparison with 1 is enough, because a full segment reads back as exactly 1. A reset ends
    // at 0 and so does not pulse its segment.
    if (const LevelBarSegment* segment = currentSegment.Get(); segment && segment->FillAmount() >= 1) LevelCompleted();
    if (!isReset) scalePercentTextRoutine->Start();
}

void LevelBar::LevelCompleted() {
    const Settings::LevelBarSettings& s = BarSettings();
    // The pulse keeps its own reference and numbers, so it finishes on the completed segment even
    // when LevelStart has moved the current one on.
    const Engine::Ref<LevelBarSegment> segment = currentSegment;
    const float scale = s.LevelCompleteSegmentScale();
    // Half of the time goes to growing and half to shrinking back.
    const float half = s.LevelCompleteSegmentScaleMoveTime() * 0.5f;
    const auto pulse = Utilities::ChainCoroutine::Create();
    pulse->Add([segment, scale, half] { return ScaleTo(segment.Get(), scale, half); });
    pulse->Add([segment, half] { return ScaleTo(segment.Get(), 1, half); });
    pulse->Start();
}

void LevelBar::SelectSegment(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < levelPackSegments.size()) {
        currentSegment = levelPackSegments[static_cast<size_t>(index)];
        return;
    }
    currentSegment = nullptr;
    // A bar without segments is not reported here: the pack is empty, or Initialize has already
    // logged the missing template.
    if (!levelPackSegments.empty()) {
        Engine::Log::Error(std::string(kPrefix) + "level index " + std::to_string(index) + " is outside the pack of " +
                           std::to_string(levelPackSegments.size()) + " levels; no segment is filled.");
    }
}

void LevelBar::DisposeSegments() {
    // Dispose leaves the inner image at its full position. This matters for reuse, because the
    // next Initialize measures the full position from where that image stands.
    for (LevelBarSegment* segment : Segments()) segment->Dispose();
    levelPackSegments.clear();
    currentSegment = nullptr;
}

}  // namespace UI
