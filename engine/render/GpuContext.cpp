/*
 * Creates OpenGL ES 3 contexts on SDL windows and ties their lifetime to an object. The offscreen
 * path starts video if needed, makes a hidden window and then goes through the same creation as a
 * game window. m_ownsWindow, set only on that path, decides whether the window is destroyed,
 * resized or left unswapped.
 */
#include "engine/render/GpuContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/scene/Log.h"

namespace engine {

// SDL applies these when a window is created, so they have no effect on one that already exists.
void GpuContext::SetWindowAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// The window stays the caller's, on failure as on success, and must outlive the returned object.
std::unique_ptr<GpuContext> GpuContext::CreateForWindow(SDL_Window* window, std::string* error) {
  if (!window) {
    if (error) *error = "no window";
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(window);
  if (!ctx) {
    if (error) *error = std::string("cannot create a GLES 3 context: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<GpuContext> c(new GpuContext());
  c->m_window = window;
  c->m_context = ctx;
  // glGetString needs a current context, so this comes before the name is read.
  SDL_GL_MakeCurrent(window, ctx);
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  c->m_rendererName = std::string(name ? name : "?") + " / " + (version ? version : "?");
  CM_LOG_INFO("RENDER", "GLES context: %s", c->m_rendererName.c_str());
  return c;
}

// Each failure undoes only what this call started: video is shut down again only if it was not
// running before.
std::unique_ptr<GpuContext> GpuContext::CreateOffscreen(int width, int height, std::string* error) {
  bool ownsVideo = false;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Headless: the offscreen driver renders through EGL with no display. An explicit
    // SDL_VIDEODRIVER still wins.
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // One retry follows if the offscreen driver fails; a driver chosen through the environment is
    // not replaced.
    if (rc != 0 && !chosen) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
      rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (rc != 0) {
      if (error) *error = std::string("no video driver for an offscreen context: ") + SDL_GetError();
      return nullptr;
    }
    ownsVideo = true;
  }
  SetWindowAttributes();
  SDL_Window* window = SDL_CreateWindow("cubemerge-offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width > 0 ? width : 540, height > 0 ? height : 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    if (error) *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto c = CreateForWindow(window, error);
  if (!c) {
    // CreateForWindow has not taken the window over, so it is destroyed here.
    SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Ownership is recorded only once the context exists; from here the destructor releases the
  // window.
  c->m_ownsWindow = true;
  c->m_ownsVideo = ownsVideo;
  return c;
}

GpuContext::~GpuContext() {
  // The context goes before the window it was made on.
  if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  if (m_ownsWindow && m_window) SDL_DestroyWindow(m_window);
  // Video stays up once started: the next screenshot needs it again, and unloading the GL
  // driver mid-run makes its allocations unreadable to leak checkers.
}

void GpuContext::MakeCurrent() { SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)); }

// An offscreen window is hidden and its frames are read back, so there is nothing to present.
void GpuContext::SwapBuffers() {
  if (!m_ownsWindow) SDL_GL_SwapWindow(m_window);
}

void GpuContext::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

void GpuContext::ResizeOffscreen(int width, int height) {
  if (m_ownsWindow && width > 0 && height > 0) SDL_SetWindowSize(m_window, width, height);
}

}  // namespace engine
