#pragma once
// The app shell: SDL start-up, the window (none when headless), the event pump feeding Input,
// focus changes, and frame pacing to a target frame rate. The game's frame runs inside
// RunFrame/Run; rendering belongs to the caller (engine/render draws on GetWindow()).
//
// Headless: no window and no video device are opened; frames are paced by nobody (the caller
// steps them with a fixed frame time), and an offscreen GLES context can still be made on
// demand by engine/render for screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

struct AppDesc {
  bool headless = false;
  WindowDesc window;
  int targetFrameRate = 60;
};

class App {
 public:
  App() = default;
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL (events always; video and a window unless headless). False with *error.
  bool Init(const AppDesc& desc, std::string* error);
  void Shutdown();

  bool IsHeadless() const { return m_headless; }
  Window* GetWindow() { return m_window.IsOpen() ? &m_window : nullptr; }
  Input& GetInput() { return m_input; }

  // Frames per second the windowed loop aims for; <= 0 means unpaced.
  void SetTargetFrameRate(int fps) { m_targetFps = fps; }
  int GetTargetFrameRate() const { return m_targetFps; }

  // Called with false when the window loses focus (or is minimised) and true when it returns.
  std::function<void(bool focused)> onFocusChanged;
  // Called when the drawable size changes (pixels).
  std::function<void(int width, int height)> onResize;

  // Reads pending SDL events into Input (and window state); false once quit was asked for.
  bool PumpEvents();
  void RequestQuit() { m_quit = true; }
  bool IsQuitRequested() const { return m_quit; }

  // Windowed loop: pump events, Input::NewFrame, frame(dt in real seconds, clamped), sleep to
  // the target rate; until quit. `frame` returns false to stop.
  void Run(const std::function<bool(float dt)>& frame);

  // Real seconds since Init (monotonic).
  double GetRealTime() const;

 private:
  bool m_headless = false;
  bool m_sdlStarted = false;
  bool m_quit = false;
  bool m_focused = true;
  int m_targetFps = 60;
  uint64_t m_startCounter = 0;
  Window m_window;
  Input m_input;
};

}  // namespace engine
