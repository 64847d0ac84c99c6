/*
 * Starts SDL, turns its event queue into Input state and two callbacks, and paces a frame loop.
 * Init has to succeed first, since it also stores the counter that GetRealTime measures from. Run
 * then repeats pump, input frame, game frame and sleep until m_quit is set or the frame function
 * returns false.
 */
#include "engine/platform/App.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/scene/Log.h"

namespace engine {

App::~App() { Shutdown(); }

bool App::Init(const AppDesc& desc, std::string* error) {
  m_headless = desc.headless;
  m_targetFps = desc.targetFrameRate;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  const Uint32 systems = m_headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_Init(systems) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  // Set before the window is made, so that Shutdown still quits SDL when window creation fails.
  m_sdlStarted = true;
  m_startCounter = SDL_GetPerformanceCounter();
  if (!m_headless) {
    if (!m_window.Create(desc.window, error)) return false;
    int w, h;
    m_window.GetSize(w, h);
    m_input.SetWindowSize(w, h);
    m_input.SetPixelScale(m_window.GetPixelScaleX(), m_window.GetPixelScaleY());
    // SDL starts with text input on (and a phone would show its keyboard); it is on only while a
    // field is being edited.
    m_input.StopTextInput();
  } else {
    m_input.SetWindowSize(desc.window.width, desc.window.height);
  }
  return true;
}

void App::Shutdown() {
  m_window.Destroy();
  if (m_sdlStarted) SDL_Quit();
  m_sdlStarted = false;
}

double App::GetRealTime() const {
  return double(SDL_GetPerformanceCounter() - m_startCounter) / double(SDL_GetPerformanceFrequency());
}

bool App::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) {
      // Quit does not cut the pump short: the rest of the queue is still handled before false is
      // returned.
      m_quit = true;
      continue;
    }
    if (ev.type == SDL_WINDOWEVENT && m_window.IsOpen() && ev.window.windowID == m_window.GetId()) {
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
          int w, h, dw, dh;
          m_window.GetSize(w, h);
          m_window.GetDrawableSize(dw, dh);
          m_input.SetWindowSize(w, h);
          m_input.SetPixelScale(m_window.GetPixelScaleX(), m_window.GetPixelScaleY());
          if (onResize) onResize(dw, dh);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (m_focused) {
            m_focused = false;
            m_input.SetFocus(false);
            if (onFocusChanged) onFocusChanged(false);
          }
          // Goes on to the next SDL event, so Input learns of focus only through SetFocus.
          // m_focused makes a minimise followed by a focus loss report once.
          continue;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (!m_focused) {
            m_focused = true;
            m_input.SetFocus(true);
            if (onFocusChanged) onFocusChanged(true);
          }
          continue;
        default:
          break;
      }
    }
    m_input.HandleEvent(ev);
  }
  return !m_quit;
}

void App::Run(const std::function<bool(float dt)>& frame) {
  double last = GetRealTime();
  while (!m_quit) {
    const double frameStart = GetRealTime();
    if (!PumpEvents()) break;
    m_input.NewFrame();
    // A 3 s stall yields a dt of 0.25; the rest is dropped, because last still advances by the
    // full time.
    const float dt = float(std::clamp(frameStart - last, 0.0, 0.25));
    last = frameStart;
    if (!frame(dt)) break;
    if (m_targetFps > 0) {
      const double budget = 1.0 / double(m_targetFps);
      const double spent = GetRealTime() - frameStart;
      // Cut to whole milliseconds: at 60 fps the budget is 16.67 ms, so a frame that took 5 ms
      // asks for 11.
      if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
  }
}

}  // namespace engine
