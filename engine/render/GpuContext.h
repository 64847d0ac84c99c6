#pragma once
// An OpenGL ES 3.0 context over SDL: on the game's window, or offscreen on a hidden window of
// its own (headless screenshots; SDL_VIDEODRIVER=offscreen renders through Mesa EGL with no
// display). Creation failure is a value with a reason, never a crash.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GpuContext {
 public:
  ~GpuContext();
  GpuContext(const GpuContext&) = delete;
  GpuContext& operator=(const GpuContext&) = delete;

  // A context on an existing window created with SDL_WINDOW_OPENGL. Null and *error on failure.
  static std::unique_ptr<GpuContext> CreateForWindow(SDL_Window* window, std::string* error);
  // A hidden window of width x height pixels and its context. Initialises SDL video if needed
  // (preferring the offscreen driver unless SDL_VIDEODRIVER names one) and leaves it running.
  static std::unique_ptr<GpuContext> CreateOffscreen(int width, int height, std::string* error);

  void MakeCurrent();
  void SwapBuffers();
  // Drawable size in pixels (differs from the window size on high-DPI screens).
  void GetDrawableSize(int& width, int& height) const;
  // Resizes the hidden window of an offscreen context.
  void ResizeOffscreen(int width, int height);
  bool IsOffscreen() const { return m_ownsWindow; }
  SDL_Window* GetWindow() const { return m_window; }
  const std::string& GetRendererName() const { return m_rendererName; }

  // The SDL GL attributes the game asks for (ES 3.0, depth 24); call before creating a window.
  static void SetWindowAttributes();

 private:
  GpuContext() = default;
  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  bool m_ownsWindow = false;
  bool m_ownsVideo = false;
  std::string m_rendererName;
};

}  // namespace engine
