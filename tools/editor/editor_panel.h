#pragma once
// The editor's status panel, as interface text over the screen: the file and the level shown,
// its size, whether the game can play it, its fewest swipes and one shortest solution, the last
// action's status, notes (the loader's warnings, the problems of the last save) and the
// shortcuts. In portrait it runs along the bottom of the screen, in landscape down the left; the
// rest of the screen is the board's.

#include <string>
#include <vector>

#include "engine/math_types.h"
#include "engine/rect.h"
#include "tools/editor/editor_session.h"

namespace Engine {
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace Engine

namespace Tools {

class EditorPanel {
public:
    explicit EditorPanel(Engine::Scene& scene);

    // Writes the session's state into the panel and lays it out for the current screen.
    void Show(const EditorSession& session);
    // Where the board goes on the current screen: the part the panel leaves free, in pixels from
    // the bottom-left.
    Engine::Rect BoardRegion() const { return boardRegion; }

    // The texts as shown, one entry per label, for tests.
    std::vector<std::string> Texts() const;

private:
    struct Label {
        Engine::RectTransform* node = nullptr;
        Engine::Text* text = nullptr;
    };

    Label AddLabel(const char* name, Engine::Rgba color);
    Engine::RectTransform& AddNode(const char* name);

    Engine::Scene& scene;
    Engine::RectTransform* canvasNode = nullptr;
    Engine::RectTransform* backgroundNode = nullptr;
    std::vector<Label> labels;
    Engine::Rect boardRegion;
};

}  // namespace Tools
