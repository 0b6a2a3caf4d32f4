/*
 * Turns loaded content into a scene that is ready to tick. The templates are registered and the
 * names in the settings resolved before any scene object is made, so a bad name fails with a
 * message and no scene to undo. The Place methods then run in a set order, because later ones read
 * the pointers that earlier ones stored: the camera, the input and the interface come before the
 * game manager, and the manager before the parts that watch it. Destruction reports the level
 * first, then ends the manager, then lets the scene go.
 */
#include "app/game_scene.h"

#include <optional>
#include <utility>

#include "app/board_framing.h"
#include "app/board_pits.h"
#include "app/board_transition.h"
#include "app/chapter_look.h"
#include "app/level_templates.h"
#include "app/ui_templates.h"
#include "app/view_shape_watcher.h"
#include "engine/event_system.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "game/cube/cube_entity.h"
#include "game/field_part.h"
#include "game/player/player_entity.h"
#include "settings/settings_loader.h"
#include "ui/level_bar.h"
#include "ui/level_bar_segment.h"
#include "ui/level_map.h"
#include "ui/play_controls.h"
#include "ui/settings_panel.h"
#include "ui/swipe_arrow.h"
#include "ui/top_band_layout.h"
#include "ui/touch_area.h"
#include "utilities/particles_container.h"

namespace App {
namespace {

// The confetti bursts this far in front of the game camera, a little above the view's centre.
const Engine::Vec3 kConfettiInFrontOfCamera{0, 1, 10};

// Names the settings use, resolved against the templates and materials, with messages that say
// which file and key named what.
class NameResolver {
public:
    // Keeps references only, so the content and the templates must outlive the resolver. Assemble
    // holds it as a local and passes its own members.
    NameResolver(const GameContent& content, const Engine::TemplateLibrary& templates)
        : content(content), templates(templates) {}

    // The file a record of the aggregator came from.
    std::string FileOf(const std::string& aggregatorKey) const {
        // A record without an entry here is blamed on the aggregator file itself, so a message
        // names a file in either case.
        const auto it = content.recordFiles.find(aggregatorKey);
        return it != content.recordFiles.end() ? it->second : Settings::SettingsLoader::AggregatorFile;
    }

    // Finds a template by name and checks that it carries the component the piece needs. An empty
    // name, an unknown one, an object that is no template and a template of another kind all end
    // in the same message, such as `cubePrefab: no cube template is called "Box"` after the file
    // name. Null is returned, and the failure is kept for Error().
    template <class Piece>
    const Engine::SceneObject* Template(const std::string& file, const char* key, const std::string& name,
                                        const char* kind) {
        const Engine::SceneObject* found = name.empty() ? nullptr : templates.Find(name);
        if (found && found->IsTemplate() && found->GetComponent<Piece>()) return found;
        Fail(file + ": " + key + ": no " + kind + " template is called \"" + name + "\"");
        return nullptr;
    }

    // The pointer returned shares the material with the content's table, so a change made through
    // it is seen by everyone who uses that material.
    std::shared_ptr<Engine::Material> Material(const std::string& file, const char* key, const std::string& name) {
        const auto it = content.materials.find(name);
        if (it != content.materials.end()) return it->second;
        Fail(file + ": " + key + ": no material is called \"" + name + "\" in " + GameContent::MaterialsFile);
        return nullptr;
    }

    // Records a missing setting but does not stop the caller, who must look at Error() before
    // using the setting.
    void Require(bool present, const char* aggregatorKey, const char* what) {
        if (!present)
            Fail(std::string(Settings::SettingsLoader::AggregatorFile) + ": " + aggregatorKey + ": no " + what +
                 " are named");
    }

    // The first failure, if any.
    const std::optional<std::string>& Error() const { return error; }

private:
    void Fail(std::string message) {
        // Later failures are dropped, so the message reported is that of the earliest check. The
        // order of the calls in ResolveLevelAssets therefore decides which of several mistakes is
        // named.
        if (!error) error = std::move(message);
    }

    const GameContent& content;
    const Engine::TemplateLibrary& templates;
    std::optional<std::string> error;
};

// Works in two rounds: first that every settings record is there, then that the names inside them
// resolve. An empty result always comes with an error in `names`, which Assemble relies on when it
// reads the message.
std::optional<Game::LevelAssets> ResolveLevelAssets(NameResolver& names, const GameContent& content) {
    const Settings::GameSettingsAggregator& s = *content.settings;
    names.Require(s.FieldSettings() != nullptr, "fieldSettings", "field settings");
    names.Require(s.PlayerSettings() != nullptr, "playerSettings", "player settings");
    names.Require(s.CubeSettings() != nullptr, "cubeSettings", "cube settings");
    names.Require(s.LevelsSettings() != nullptr, "levelsSettings", "levels");
    names.Require(s.CameraSettings() != nullptr, "cameraSettings", "camera settings");
    names.Require(s.UISettings() != nullptr, "uiSettings", "UI settings");
    // The lines below dereference these records, so a missing one has to end the work here.
    if (names.Error()) return std::nullopt;

    Game::LevelAssets assets;
    const std::string field = names.FileOf("fieldSettings");
    assets.fieldPartPrefab =
        names.Template<Game::FieldPart>(field, "fieldPartPrefab", s.FieldSettings()->FieldPartPrefab(), "floor tile");
    assets.fieldMaterial = names.Material(field, "fieldMaterial", s.FieldSettings()->FieldMaterial());
    const std::string player = names.FileOf("playerSettings");
    assets.playerPrefab = names.Template<Game::Player::PlayerEntity>(
        player, "playerPrefab", s.PlayerSettings()->PlayerPrefab(), "player block");
    assets.playerMaterial = names.Material(player, "playerMaterial", s.PlayerSettings()->PlayerMaterial());
    const std::string cube = names.FileOf("cubeSettings");
    assets.cubePrefab =
        names.Template<Game::Cube::CubeEntity>(cube, "cubePrefab", s.CubeSettings()->CubePrefab(), "cube");
    assets.cubeMaterial = names.Material(cube, "cubeMaterial", s.CubeSettings()->CubeMaterial());
    // A cube just behind another shows only its top, the colour of the front one's: the rim on
    // every face keeps the two, and the block beside them, apart.
    for (const auto& piece : {assets.playerMaterial, assets.cubeMaterial}) {
        // Either pointer may be null, since a failed lookup above does not return at once. The
        // colour is set on the shared material itself, not on a copy for the level.
        if (piece) piece->SetColor(Engine::Material::EdgeColorId(), content.scene.pieceEdgeColor);
    }
    // Only the check matters here, so the template found is not kept: a wrong segment name fails
    // the build along with the other names.
    names.Template<UI::LevelBarSegment>(Settings::SettingsLoader::LevelBarSettingsFile, "levelBarSegmentPrefab",
                                        content.levelBarSettings->LevelBarSegmentPrefab(), "level bar segment");
    // One test covers all the lookups above. Until it passes, the assets may hold null pointers
    // and must not leave this function.
    if (names.Error()) return std::nullopt;
    return assets;
}

}  // namespace

std::unique_ptr<GameScene> GameScene::Load(const std::filesystem::path& contentDir,
                                           const std::filesystem::path& levelsFile, std::string& error) {
    Settings::LoadResult<GameContent> loaded = GameContent::Load(contentDir, levelsFile);
    if (!loaded) {
        error = loaded.Error();
        return nullptr;
    }
    // The content is moved out of the result, so `loaded` must not be read after this.
    return Build(std::move(loaded).Value(), error);
}

std::unique_ptr<GameScene> GameScene::Build(GameContent content, std::string& error) {
    // The constructor is private, which std::make_unique could not reach, so the object is made
    // with new and owned at once.
    std::unique_ptr<GameScene> game(new GameScene(std::move(content)));
    // On failure the unfinished game is destroyed on return. Its manager and results are still
    // null then, and the destructor tests for both.
    if (!game->Assemble(error)) return nullptr;
    return game;
}

GameScene::~GameScene() {
    // The report comes before the manager is destroyed, because the results component refers to
    // the manager. The members follow after this body in reverse order of declaration: the scene,
    // the templates, then the content.
    Closing();
    if (manager) scene->DestroyImmediate(manager->GetSceneObject());
}

// Does nothing when the scene was never assembled. It keeps no note of having run: a frontend that
// calls it and then destroys the game reaches GameClosing twice, so that call has to bear
// repeating.
void GameScene::Closing() const {
    if (results) results->GameClosing();
}

bool GameScene::Assemble(std::string& error) {
    // Both sets of templates must be in the library before names are resolved, since the resolver
    // looks names up there.
    AddLevelTemplates(templates, content.scene);
    AddUiTemplates(templates, content.scene, content.chapters);
    NameResolver names(content, templates);
    const std::optional<Game::LevelAssets> levelAssets = ResolveLevelAssets(names, content);
    if (!levelAssets) {
        error = *names.Error();
        return false;
    }
    // From here on nothing returns false. Keep new checks that can fail above this line, so that a
    // failure leaves no scene behind.
    scene = std::make_unique<Engine::Scene>();
    // The order below is a dependency order. For example, PlaceSwipeHint reads `comforts`, which
    // PlaceComforts sets, and PlaceComforts reads `manager`, `input` and `ui`. Moving a step ahead
    // of one it depends on would hand its component a null pointer.
    PlaceCamera();
    input = &scene->CreateObject("Input Manager").AddComponent<Game::InputManager>();
    PlaceInterface();
    PlaceGameManager(*levelAssets);
    PlaceComforts();
    PlaceSwipeHint();
    PlacePits();
    PlaceBoardTransition();
    PlaceChapterLook(*levelAssets);
    PlaceBoardFraming();
    return true;
}

// Puts the camera, its controller and the shape watcher on one object. The raw pointers stored
// here, as in the other Place methods, point to components that live in the scene and are valid
// only as long as it is.
void GameScene::PlaceCamera() {
    Engine::SceneObject& object = scene->CreateObject("Game Camera");
    camera = &object.AddComponent<Engine::Camera>();
    camera->SetFieldOfView(content.scene.cameraFieldOfView);
    camera->SetBackgroundColor(content.scene.backgroundBottomColor);
    cameraController = &object.AddComponent<Game::CameraController>();
    auto& watcher = object.AddComponent<ViewShapeWatcher>();
    watcher.camera = camera;
    watcher.cameraSettings = content.settings->CameraSettings();
}

void GameScene::PlaceInterface() {
    ui = &PlaceUi(*scene, templates, content.levelBarSettings);
    // The confetti rides with the camera, so it bursts in view whatever board is framed.
    if (Utilities::ParticlesContainer* confetti = ui->levelCompleteParticles.Get()) {
        // Parented before it is placed, so the offset is counted from the camera and not from the
        // world's origin.
        confetti->SetParent(&camera->GetTransform(), false);
        confetti->GetTransform().SetLocalPosition(kConfettiInFrontOfCamera);
    }
}

void GameScene::PlaceGameManager(const Game::LevelAssets& levelAssets) {
    // Wired while inactive, so that it wakes with its references set, as a loaded scene's would.
    Engine::SceneObject& object = scene->CreateObject("Game Manager");
    object.SetActive(false);
    manager = &object.AddComponent<Game::GameManager>();
    manager->gameCamera = cameraController;
    manager->inputManager = input;
    manager->uiManager = ui;
    manager->gameSettingsAggregator = content.settings;
    manager->levelAssets = levelAssets;
    manager->analyticsApplicationKey = content.analyticsApplicationKey;
    manager->analyticsEndpoint = content.analyticsEndpoint;
    // Waking comes last. A reference the manager needs as it wakes must be set above this line.
    object.SetActive(true);
}

// Joins the camera's own object rather than making a new one. It needs the interface and the
// manager as well as the camera, so it can run only after all three are placed.
void GameScene::PlaceBoardFraming() {
    auto& framing = camera->GetSceneObject().AddComponent<BoardFraming>();
    framing.camera = camera;
    framing.controller = cameraController;
    framing.gameManager = manager;
    framing.topBand = ui->GetSceneObject().GetComponent<UI::TopBandLayout>();
    framing.cameraSettings = content.settings->CameraSettings();
    framing.chapters = content.chapters;
    framing.margin = content.scene.boardMargin;
}

void GameScene::PlaceComforts() {
    // The buttons of the interface hear the pointer through the scene's event system.
    scene->CreateObject("Event System").AddComponent<Engine::EventSystem>();
    // One object carries the comforts, the map flow and the result report, so the three stay
    // inactive together until all their references are set.
    Engine::SceneObject& object = scene->CreateObject("Play Comforts");
    object.SetActive(false);
    comforts = &object.AddComponent<Game::PlayComforts>();
    comforts->gameManager = manager;
    comforts->inputManager = input;
    comforts->uiManager = ui;
    comforts->playControls = ui->GetSceneObject().GetComponent<UI::PlayControls>();
    comforts->settingsPanel = ui->GetSceneObject().GetComponentInChildren<UI::SettingsPanel>(true);
    comforts->levelMap = ui->GetSceneObject().GetComponentInChildren<UI::LevelMap>(true);
    comforts->pars = content.pars;
    // The star timings from the content are applied only when both the play controls and their
    // star row exist; otherwise this step is skipped and the build goes on.
    if (UI::PlayControls* controls = comforts->playControls.Get()) {
        if (UI::StarRow* stars = controls->starRow.Get()) {
            stars->firstDelay = content.scene.starFirstDelay;
            stars->interval = content.scene.starInterval;
            stars->popTime = content.scene.starPopTime;
        }
    }
    mapFlow = &object.AddComponent<Game::LevelMapFlow>();
    mapFlow->gameManager = manager;
    mapFlow->inputManager = input;
    // The map and the panel are taken from the comforts, so both components work on the same two
    // objects. These lines must stay below the ones that look them up.
    mapFlow->levelMap = comforts->levelMap;
    mapFlow->settingsPanel = comforts->settingsPanel;
    // The badge is the touch area on the object of the bar's previous level image. Without a bar
    // or that image, levelBadge is left as it was.
    if (UI::LevelBar* bar = ui->levelBar.Get(); bar && bar->prevLevelImage) {
        mapFlow->levelBadge = bar->prevLevelImage->GetSceneObject().GetComponent<UI::TouchArea>();
    }
    mapFlow->pars = content.pars;
    // Once this is set, Closing has something to report to.
    results = &object.AddComponent<Game::LevelResultReport>();
    results->gameManager = manager;
    results->comforts = comforts;
    object.SetActive(true);
}

void GameScene::PlaceChapterLook(const Game::LevelAssets& levelAssets) {
    Engine::SceneObject& object = scene->CreateObject("Chapter Look");
    object.SetActive(false);
    auto& look = object.AddComponent<ChapterLook>();
    look.gameManager = manager;
    look.camera = camera;
    // This is the material that the manager received with its level assets, not a second one, so
    // the look and the cubes refer to the same colours.
    look.cubeMaterial = levelAssets.cubeMaterial;
    look.chapters = content.chapters;
    look.slabColor = content.scene.slabColor;
    object.SetActive(true);
}

void GameScene::PlaceBoardTransition() {
    Engine::SceneObject& object = scene->CreateObject("Board Transition");
    object.SetActive(false);
    auto& transition = object.AddComponent<BoardTransition>();
    transition.gameManager = manager;
    transition.uiManager = ui;
    // The content uses other names for these times: boardTileTime becomes the seconds for a cell,
    // and boardDiagonalDelay the seconds for a diagonal.
    transition.cellSeconds = content.scene.boardTileTime;
    transition.diagonalSeconds = content.scene.boardDiagonalDelay;
    transition.handoverScale = content.scene.boardHandoverScale;
    object.SetActive(true);
}

void GameScene::PlacePits() {
    // Wired while inactive, so that it wakes with its references set.
    Engine::SceneObject& object = scene->CreateObject("Board Pits");
    object.SetActive(false);
    auto& pits = object.AddComponent<BoardPits>();
    // The manager is the only scene reference the pits take, so this step can stand anywhere after
    // PlaceGameManager.
    pits.gameManager = manager;
    pits.rimColor = content.scene.pitRimColor;
    pits.floorColor = content.scene.pitFloorColor;
    object.SetActive(true);
}

// Builds the arrow as two objects, a parent with the SwipeArrow and a child with the sprite, and
// then a third object for the hint that uses them.
void GameScene::PlaceSwipeHint() {
    Engine::SceneObject& arrowObject = scene->CreateObject("Swipe Arrow");
    Engine::SceneObject& drawing = scene->CreateObject("Arrow Drawing");
    drawing.GetTransform().SetParent(&arrowObject.GetTransform(), false);
    auto& renderer = drawing.AddComponent<Engine::SpriteRenderer>();
    // The first swipe often pushes a cube standing next to the block: the arrow lies under it,
    // and would hide behind it.
    renderer.SetDrawnOverMeshes(true);
    auto& arrow = arrowObject.AddComponent<UI::SwipeArrow>();
    arrow.arrowRenderer = &renderer;
    arrow.PaintAhead(content.scene.hintArrowColor, content.scene.hintArrowRimColor);

    // The hint has an object of its own, so switching it off during the wiring leaves the arrow's
    // objects alone.
    Engine::SceneObject& object = scene->CreateObject("Swipe Hint");
    object.SetActive(false);
    hint = &object.AddComponent<Game::SwipeHint>();
    hint->gameManager = manager;
    hint->inputManager = input;
    hint->comforts = comforts;
    hint->arrow = &arrow;
    hint->idleSeconds = content.scene.hintIdleSeconds;
    hint->lastHintLevel = content.scene.hintLastLevel;
    object.SetActive(true);
}

}  // namespace App
