#pragma once
// A stand-in scene for the frontends until the game's own scene assembly exists: a small board
// of outlined tiles on coloured slabs, a player block with a trail, a few cubes, a burst of
// confetti and a level bar with texts, so every kind of thing the renderer draws is on screen.

namespace Engine {
class Scene;
}

namespace Demo {

// Fills `scene`; its camera is the scene's first camera.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Demo
