#pragma once
// The game's desktop window: portrait, resizable, high-DPI aware, made for an OpenGL ES 3
// context (engine/render's GpuContext creates the context on it).
#include <string>

struct SDL_Window;

namespace engine {

struct WindowDesc {
  std::string title = "Cube Merge";
  int width = 540;   // window points
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool hidden = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Needs SDL video initialised. False with *error when no window can be made.
  bool Create(const WindowDesc& desc, std::string* error);
  void Destroy();
  bool IsOpen() const { return m_window != nullptr; }

  SDL_Window* GetSdlWindow() const { return m_window; }
  void GetSize(int& width, int& height) const;          // points
  void GetDrawableSize(int& width, int& height) const;  // pixels
  // Drawable pixels per window point (2 on a typical high-DPI screen).
  float GetPixelScaleX() const;
  float GetPixelScaleY() const;
  void SetTitle(const std::string& title);
  uint32_t GetId() const;

 private:
  SDL_Window* m_window = nullptr;
};

}  // namespace engine
