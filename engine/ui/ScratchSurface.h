#pragma once
// An erasable cover over a content area: a picture (silver foil unless given another) that the
// finger rubs off with a soft round brush, as on a scratch card. Draw it above the content; it
// costs one quad.
//
// - The cover's coverage lives on the CPU in a mask of one byte per pixel (255 = cover whole),
//   at the element's size in canvas units (at most kMaxMaskSide a side). Headless runs keep the
//   mask and the progress without a GPU; only drawing needs one.
// - The brush stamps its round kernel along the path between two pointer samples, a fraction of
//   its radius apart, so a fast finger leaves no gaps. A stamp only lowers coverage, so going
//   over a spot again changes nothing.
// - Progress is the fraction of the cells of a coarse grid (kGridCell mask pixels a side) that
//   are more than half uncovered. Cell sums follow every stamp, so reading it costs nothing.
// - Drawing composes the changed rows of cover x mask into a writable texture page of its own,
//   which the renderer uploads row band by row band. The page store it draws through must
//   outlive the surface (the process-wide one does), since the surface gives its page back.
// - OnProgress is told after each stroke (a pointer sample, a step of the automatic erase) that
//   erased something; Clear, FillInstantly and ClearInstantly are silent.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class TexturePages;
}

namespace engine::ui {

class ScratchSurface : public Graphic,
                       public PointerDownHandler,
                       public InitializePotentialDragHandler,
                       public DragHandler,
                       public PointerUpHandler {
 public:
  static constexpr int kGridCell = 8;
  static constexpr int kMaxMaskSide = 1024;
  // Brush centres along a path, in brush radii.
  static constexpr float kStampSpacing = 0.3f;

  // Paints the cover picture at the mask's size (called when the mask is made or resized).
  using CoverPainter = std::function<void(engine::Image& out)>;

  ScratchSurface();
  ~ScratchSurface() override;

  // Brush diameter in canvas units at scale 1; the scale multiplies it per axis (the larger
  // axis decides the round stamp).
  float GetBrushSize() const { return m_brushSize; }
  void SetBrushSize(float size);
  glm::vec2 GetBrushScale() const { return m_brushScale; }
  void SetBrushScale(glm::vec2 scale);
  // Part of the brush radius over which its edge fades out: 0 hard, 1 soft from the centre.
  float GetSoftness() const { return m_softness; }
  void SetSoftness(float softness);
  // A paused surface ignores the finger; the automatic erase and the instant operations still work.
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool paused);

  void SetCover(CoverPainter painter);
  // Silver foil: a vertical gradient from top to bottom with a faint diagonal sparkle.
  static void PaintFoil(engine::Image& out, Color top, Color bottom);

  // Fraction of the cover removed, 0 to 1, on the coarse grid.
  float GetProgress() const;
  UiEvent<float>& OnProgress() { return m_onProgress; }

  // Cover restored, progress 0; stops an automatic erase.
  void Clear();
  // Cover removed at once, progress 1; stops an automatic erase.
  void FillInstantly();
  // Cover restored at once (as Clear).
  void ClearInstantly();

  // Erases as the finger does, at a point or along a segment in local canvas units (relative to
  // the pivot, +y up), then tells OnProgress when anything changed. Ignores the pause.
  void EraseAt(glm::vec2 local);
  void EraseLine(glm::vec2 from, glm::vec2 to);

  // Sets the brush scale to (2, 2) and moves the brush from the first point through each
  // following one at `speed` canvas units per second of game time, erasing along the way; then
  // runs done. Points are local canvas units. Replaces a running erase (whose action never runs).
  void AutoScratchCard(std::vector<glm::vec2> points, float speed, std::function<void()> done);
  void StopAutoScratch();
  bool IsAutoScratching() const { return m_autoRunning; }

  // The mask (made at the current size on first use): 255 cover whole, 0 removed.
  int GetMaskWidth();
  int GetMaskHeight();
  uint8_t GetCoverAt(int x, int y);
  // Mask pixel of a local point (may lie outside the mask).
  glm::vec2 LocalToMask(glm::vec2 local);
  // The texture page the cover is drawn from; 0 until the first draw.
  uint32_t GetPage() const { return m_page; }

  void Draw(UiBatch& batch, const UiDrawState& state) override;

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct DirtyRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1); empty when x0 >= x1
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    void Add(int ax0, int ay0, int ax1, int ay1);
  };

  bool EnsureMask();
  void ResetMask(uint8_t value);
  void BuildKernel();
  // Lowers coverage under one stamp centred at mask pixel (cx, cy); true when anything changed.
  bool Stamp(int cx, int cy);
  bool StampLine(glm::vec2 from, glm::vec2 to);
  // Mask-pixel brush radius.
  float RadiusPx();
  void Notify();
  void StepAuto(float dt);
  void Compose(TexturePages& pages);
  void ReleasePage();

  float m_brushSize = 60.0f;
  glm::vec2 m_brushScale{1.0f, 1.0f};
  float m_softness = 0.5f;
  bool m_paused = false;
  CoverPainter m_painter;

  int m_w = 0, m_h = 0;
  glm::vec2 m_rectSize{0.0f};
  std::vector<uint8_t> m_mask;
  engine::Image m_cover;
  int m_gridW = 0, m_gridH = 0;
  std::vector<uint32_t> m_cellSum;      // coverage left per cell
  std::vector<uint32_t> m_cellFull;     // coverage of a whole cell (255 x its pixels)
  std::vector<uint8_t> m_cellCleared;   // more than half uncovered
  int m_cleared = 0;

  int m_kernelRadius = -1;
  int m_kernelSide = 0;
  std::vector<uint8_t> m_kernelLimit;  // coverage a stamp leaves at each kernel pixel

  DirtyRect m_dirty;
  TexturePages* m_pages = nullptr;
  uint32_t m_page = 0;

  bool m_stroking = false;
  glm::vec2 m_lastLocal{0.0f};

  std::vector<glm::vec2> m_autoPoints;
  std::function<void()> m_autoDone;
  size_t m_autoSegment = 0;
  float m_autoAlong = 0.0f;  // canvas units along the current segment
  float m_autoSpeed = 0.0f;  // canvas units per second
  bool m_autoRunning = false;

  UiEvent<float> m_onProgress;
};

}  // namespace engine::ui
