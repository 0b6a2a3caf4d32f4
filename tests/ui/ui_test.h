#pragma once
// A scene one frame in, with an empty object pool and the standard interface templates placed,
// and level bar settings whose times are whole frames at the fixed delta of 0.125 s.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ui_templates.h"
#include "settings/level_bar_settings.h"
#include "settings/settings_loader.h"
#include "tests/common/scene_fixture.h"
#include "tests/common/test_look.h"
#include "ui/ui_manager.h"
#include "utilities/object_pool.h"

namespace Testing {

class UiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Utilities::ObjectPool::ResetForTests();
        App::AddUiTemplates(library, TestLook());
        Frame();
    }

    // The standard values, with any key replaced by the ones given.
    static std::shared_ptr<const Settings::LevelBarSettings> BarSettings(
        const nlohmann::json& changes = nlohmann::json::object()) {
        nlohmann::json values = {
            {"levelBarSegmentPrefab", App::LevelBarSegmentTemplate},
            {"levelBarSegmentSize", {{"x", 400}, {"y", 40}}},
            {"levelBarSegmentsPadding", 10},
            {"progressPercentTextScaleValue", 1.5},
            {"progressPercentTextScaleTime", 0.5},
            {"menuLevelTextFadeTime", 0.25},
            {"levelBarAppearTime", 0.5},
            {"progressPercentTextAppearTime", 0.5},
            {"levelCompleteSegmentScale", 1.25},
            {"levelCompleteSegmentScaleMoveTime", 0.5},
            {"progressBarLerpTime", 0.5},
            {"segmentColor", {{"r", 0.2}, {"g", 0.2}, {"b", 0.2}, {"a", 1}}},
            {"completedSegmentColor", {{"r", 0.1}, {"g", 0.8}, {"b", 0.3}, {"a", 1}}},
        };
        values.update(changes);
        auto loaded =
            Settings::SettingsLoader::Parse<Settings::LevelBarSettings>(values.dump(), "level_bar_settings.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        EXPECT_TRUE(loaded.Warnings().empty());
        return std::make_shared<const Settings::LevelBarSettings>(std::move(loaded).Value());
    }

    UI::UIManager& Place(std::shared_ptr<const Settings::LevelBarSettings> settings = BarSettings()) {
        return App::PlaceUi(*scene, library, std::move(settings));
    }

    Engine::TemplateLibrary library;
};

}  // namespace Testing
