#pragma once
// A still scene in the game's look: the lane with its rails, numbered cubes with shadows, a
// merge burst, a pop-up panel with a title, a button and icons. Used for screenshots of the
// renderer (tests, the automation `screenshot` of a bare engine) and as a visual check.
#include <string>

namespace engine {

class Renderer;
class UiBatch;

// Draws one frame of the demo into the renderer (BeginFrame..EndFrame included).
void DrawDemoScene(Renderer& renderer, UiBatch& ui, int width, int height);

// Creates an offscreen context, draws the demo and writes it to a PNG. False with *error when no
// GLES context can be had or the file cannot be written.
bool RenderDemoToPng(const std::string& path, int width, int height, std::string* error);

}  // namespace engine
