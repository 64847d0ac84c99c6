#pragma once
// An offscreen GLES context with a renderer and a UI batch for render tests. Tests that get no
// context skip with the reason instead of failing.
#include <memory>
#include <string>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"

namespace engine {

class RenderTestContext {
 public:
  RenderTestContext(int width, int height) {
    m_context = GpuContext::CreateOffscreen(width, height, &m_error);
    if (!m_context) return;
    m_renderer = std::make_unique<Renderer>();
    if (!m_renderer->Init(true, &m_error)) m_renderer.reset();
  }
  bool Ok() const { return m_renderer != nullptr; }
  const std::string& Error() const { return m_error; }
  Renderer& GetRenderer() { return *m_renderer; }
  UiBatch& GetUi() { return m_ui; }

 private:
  std::string m_error;
  std::unique_ptr<GpuContext> m_context;
  std::unique_ptr<Renderer> m_renderer;
  UiBatch m_ui;
};

}  // namespace engine
