#pragma once
// The way to the level map and back: a tap on the level bar's badge of the level being played,
// or the settings panel's level map row, opens it with every level reached so far (1 up to the
// saved level), its best result and its stars; a tap on a finished level there replays it
// (GameManager::ReplayLevel), and the end of the replay brings the saved level back. While the
// map is open the pointer does not swipe.

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_manager.h"
#include "game/input_manager.h"
#include "game/par_table.h"
#include "ui/level_map.h"
#include "ui/settings_panel.h"
#include "ui/touch_area.h"

namespace Game {

class LevelMapFlow final : public Engine::Component {
public:
    EDGEFALL_COMPONENT_KIND(LevelMapFlow, Engine::Component);

    // Scene references, set by the scene assembly before the component wakes.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<InputManager> inputManager;
    Engine::Ref<UI::LevelMap> levelMap;
    Engine::Ref<UI::TouchArea> levelBadge;
    Engine::Ref<UI::SettingsPanel> settingsPanel;
    // Null: no level has a par.
    std::shared_ptr<const ParTable> pars;

    void Awake() override;

    // While a level is being played and no panel is open.
    bool CanOpen() const;
    bool Open();
    bool IsOpen() const;
    // Closes the map and replays a finished level of the list.
    bool Replay(int32_t level);

    // What the map shows for one of the levels 1 to the saved level, as the store holds it now.
    UI::LevelMap::Level LevelOf(int32_t level) const;

private:
    void OnClosed();
};

}  // namespace Game
