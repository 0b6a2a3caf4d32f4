/*
 * Bundles shared pointers to the settings objects so that one object gives access to them all. The
 * pointers are set at construction and read through accessors; there are no setters, so replacing
 * one means assigning a whole aggregator. Copies share the same settings objects, so a change made
 * through one copy is seen through the others.
 */
#pragma once
// The game's single settings entry point: references to every other settings record and to the
// level list. An unset reference is empty.

#include <memory>

#include "settings/camera_settings.h"
#include "settings/cube_settings.h"
#include "settings/field_settings.h"
#include "settings/game_settings.h"
#include "settings/levels/levels_settings.h"
#include "settings/player_settings.h"
#include "settings/ui_settings.h"

namespace Settings {

// Inside the class each accessor has the same name as the type it points to and hides it, which is
// why the types are written with their namespace.
class GameSettingsAggregator {
public:
    GameSettingsAggregator() = default;
    // A null pointer is accepted and stored as given. Inside an initializer's parentheses the name
    // means the parameter, not the member.
    GameSettingsAggregator(std::shared_ptr<Settings::GameSettings> gameSettings,
                           std::shared_ptr<Settings::FieldSettings> fieldSettings,
                           std::shared_ptr<Settings::PlayerSettings> playerSettings,
                           std::shared_ptr<Settings::CubeSettings> cubeSettings,
                           std::shared_ptr<Levels::LevelsSettings> levelsSettings,
                           std::shared_ptr<Settings::CameraSettings> cameraSettings,
                           std::shared_ptr<Settings::UISettings> uiSettings)
        : gameSettings(std::move(gameSettings)),
          fieldSettings(std::move(fieldSettings)),
          playerSettings(std::move(playerSettings)),
          cubeSettings(std::move(cubeSettings)),
          levelsSettings(std::move(levelsSettings)),
          cameraSettings(std::move(cameraSettings)),
          uiSettings(std::move(uiSettings)) {}

    // Returns a reference to the member itself; copy the pointer to keep the settings alive beyond
    // this aggregator.
    const std::shared_ptr<Settings::GameSettings>& GameSettings() const { return gameSettings; }
    const std::shared_ptr<Settings::FieldSettings>& FieldSettings() const { return fieldSettings; }
    const std::shared_ptr<Settings::PlayerSettings>& PlayerSettings() const { return playerSettings; }
    const std::shared_ptr<Settings::CubeSettings>& CubeSettings() const { return cubeSettings; }
    // Shared and not const: picking a level remembers the pick.
    const std::shared_ptr<Levels::LevelsSettings>& LevelsSettings() const { return levelsSettings; }
    // Shared and not const: the camera controller subscribes to its change event.
    const std::shared_ptr<Settings::CameraSettings>& CameraSettings() const { return cameraSettings; }
    const std::shared_ptr<Settings::UISettings>& UISettings() const { return uiSettings; }

private:
    std::shared_ptr<Settings::GameSettings> gameSettings;
    std::shared_ptr<Settings::FieldSettings> fieldSettings;
    std::shared_ptr<Settings::PlayerSettings> playerSettings;
    std::shared_ptr<Settings::CubeSettings> cubeSettings;
    std::shared_ptr<Levels::LevelsSettings> levelsSettings;
    std::shared_ptr<Settings::CameraSettings> cameraSettings;
    std::shared_ptr<Settings::UISettings> uiSettings;
};

}  // namespace Settings
