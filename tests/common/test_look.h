#pragma once
// Scene settings for tests that build the app's templates without the content folder: the
// colours and wording of the shipped look, close enough for what tests check.

#include "settings/scene_settings.h"

namespace Testing {

inline Settings::SceneSettings TestLook() {
    Settings::SceneSettings look;
    look.backgroundTopColor = {0.9f, 0.95f, 1, 1};
    look.backgroundBottomColor = {0.75f, 0.86f, 0.96f, 1};
    look.cameraFieldOfView = 40;
    look.playerTrailColor = {1, 0.62f, 0.45f, 0.5f};
    look.playerFaceColor = {1, 0.84f, 0.74f, 1};
    look.playerTrailWidth = 0.22f;
    look.playerTrailTime = 0.18f;
    look.levelBadgeColor = {0.16f, 0.36f, 0.78f, 1};
    look.confettiColor = {1, 0.78f, 0.2f, 1};
    look.confettiSecondColor = {0.95f, 0.33f, 0.55f, 1};
    look.levelCompleteText = "Level Complete!";
    look.panelColor = {0.08f, 0.2f, 0.27f, 0.98f};
    look.panelBackdropColor = {0.05f, 0.1f, 0.16f, 0.55f};
    look.dangerColor = {0.78f, 0.2f, 0.18f, 1};
    look.starColor = {1, 0.76f, 0.12f, 1};
    look.starEmptyColor = {1, 1, 1, 0.95f};
    look.slabColor = {0.3f, 0.62f, 0.74f, 1};
    look.pitRimColor = {0.14f, 0.36f, 0.46f, 1};
    look.pitFloorColor = {0.03f, 0.07f, 0.11f, 1};
    look.hintArrowColor = {0.16f, 0.45f, 0.55f, 0.9f};
    look.hintArrowRimColor = {1, 1, 1, 0.95f};
    look.overParResultColor = {1, 0.76f, 0.52f, 1};
    look.hintIdleSeconds = 6;
    look.hintLastLevel = 3;
    return look;
}

}  // namespace Testing
