/*
 * Owns one SDL window set up for an OpenGL ES 3 context and reports its size in points and in
 * pixels. Create must succeed before the other calls have an effect; without a window the setters
 * do nothing and the getters return neutral values. Destroying the object closes the window.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

namespace engine {

Window::~Window() { Destroy(); }

bool Window::Create(const WindowDesc& desc, std::string* error) {
  Destroy();
  // SDL reads these attributes while it creates the window, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
  // A zero or negative size falls back to 540 x 960.
  const int w = desc.width > 0 ? desc.width : 540, h = desc.height > 0 ? desc.height : 960;
  m_window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m_window) {
    // Some drivers refuse multisampling; try again without it.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    m_window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  }
  if (!m_window) {
    // By now the retry has failed too, so SDL_GetError describes the second attempt.
    if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(m_window, 180, 320);
  return true;
}

void Window::Destroy() {
  if (m_window) SDL_DestroyWindow(m_window);
  // Clearing the pointer makes a second Destroy, such as the one in the destructor, do nothing.
  m_window = nullptr;
}

void Window::GetSize(int& width, int& height) const {
  width = height = 0;
  if (m_window) SDL_GetWindowSize(m_window, &width, &height);
}

void Window::GetDrawableSize(int& width, int& height) const {
  width = height = 0;
  if (m_window) SDL_GL_GetDrawableSize(m_window, &width, &height);
}

float Window::GetPixelScaleX() const {
  int w, h, dw, dh;
  GetSize(w, h);
  GetDrawableSize(dw, dh);
  // A window 540 points wide with a 1080 pixel drawable gives 2. Width 0, as with no window, gives
  // 1 instead of a division by zero.
  return w > 0 ? float(dw) / float(w) : 1.0f;
}

float Window::GetPixelScaleY() const {
  int w, h, dw, dh;
  GetSize(w, h);
  GetDrawableSize(dw, dh);
  return h > 0 ? float(dh) / float(h) : 1.0f;
}

void Window::SetTitle(const std::string& title) {
  if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
}

uint32_t Window::GetId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

}  // namespace engine
