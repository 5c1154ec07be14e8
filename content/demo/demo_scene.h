// A small self-contained scene (title, a counting button, a half-filled ring) used when no main
// scene is registered, and by the automation tests and the frame benchmark.
#pragma once

namespace tb {

class Scene;

// Adds a canvas "DemoCanvas" holding Text "Title" ("Tinkerbox"), Button "DemoButton" (a tap sets
// Text "DemoLabel" to "Clicked 1", "Clicked 2", ...) and Image "DemoRing" (radial fill 0.5).
void BuildDemoScene(Scene& scene);

}  // namespace tb
