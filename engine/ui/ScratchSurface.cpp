/*
 * Pointer strokes and the automatic erase both end in StampLine, which lowers mask bytes, keeps
 * the cell sums and the cleared count in step, and widens a single dirty rectangle. Mask, cover
 * picture and grid are sized together from the element's rect by EnsureMask, so code that touches
 * them calls it first; a changed rect rebuilds them and restores the cover. The kernel depends on
 * the mask's scale, so it is built after the mask and before any stamp. Compose uses up the dirty
 * rectangle at draw time. StampLine only reports whether something changed, and its callers raise
 * the progress event, so a step over several segments tells listeners once.
 */
#include "engine/ui/ScratchSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TexturePages.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
// Clamping first keeps the cast within a byte's range.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void ScratchSurface::DirtyRect::Add(int ax0, int ay0, int ax1, int ay1) {
  if (ax0 >= ax1 || ay0 >= ay1) return;
  // An empty rectangle is replaced, not merged. Its default corner is (0, 0), so merging columns
  // [10, 20) into it would give [0, 20).
  if (Empty()) {
    x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
    return;
  }
  x0 = std::min(x0, ax0);
  y0 = std::min(y0, ay0);
  x1 = std::max(x1, ax1);
  y1 = std::max(y1, ay1);
}

ScratchSurface::ScratchSurface() {
  m_painter = [](engine::Image& out) { PaintFoil(out, Color::Hex(0xE6E9EE), Color::Hex(0xA9B0BB)); };
}

ScratchSurface::~ScratchSurface() { ReleasePage(); }

void ScratchSurface::OnDestroy() { ReleasePage(); }

void ScratchSurface::ReleasePage() {
  // A page handle means something only with the store that made it, so the two are dropped
  // together. Once both are zero a second call does nothing, which lets OnDestroy and the
  // destructor both call this.
  if (m_pages && m_page) m_pages->Release(m_page);
  m_pages = nullptr;
  m_page = 0;
}

void ScratchSurface::SetBrushSize(float size) {
  // The kernel needs no reset here, because BuildKernel compares the resulting radius before each
  // line.
  if (std::isfinite(size) && size > 0.0f) m_brushSize = size;
}

void ScratchSurface::SetBrushScale(glm::vec2 scale) {
  if (std::isfinite(scale.x) && std::isfinite(scale.y) && scale.x > 0.0f && scale.y > 0.0f) m_brushScale = scale;
}

void ScratchSurface::SetSoftness(float softness) {
  // A NaN would pass through the clamp and spoil every kernel byte, so it is turned away here.
  if (!std::isfinite(softness)) return;
  m_softness = std::clamp(softness, 0.0f, 1.0f);
  // BuildKernel rebuilds only when the radius differs. Softness changes the stamp without changing
  // its radius, so the cached radius has to be invalidated.
  m_kernelRadius = -1;
}

void ScratchSurface::SetPaused(bool paused) {
  m_paused = paused;
  // Ends the stroke in progress, so a finger still held down when the pause is lifted erases
  // nothing until it presses again.
  if (paused) m_stroking = false;
}

void ScratchSurface::SetCover(CoverPainter painter) {
  m_painter = std::move(painter);
  // Before the mask exists only the painter is kept, and EnsureMask runs it later. Afterwards the
  // picture is repainted but the mask is left alone, so rubbed-off areas stay rubbed off.
  if (m_w > 0) {
    m_cover = engine::Image(m_w, m_h);
    if (m_painter) m_painter(m_cover);
    m_dirty.Add(0, 0, m_w, m_h);
  }
}

void ScratchSurface::PaintFoil(engine::Image& out, Color top, Color bottom) {
  const int w = out.width, h = out.height;
  for (int y = 0; y < h; ++y) {
    // Runs from 0 on the top row to 1 on the bottom one; a picture one row high would otherwise
    // divide by zero.
    const float t = h > 1 ? float(y) / float(h - 1) : 0.0f;
    for (int x = 0; x < w; ++x) {
      // Diagonal bands of brushed metal, and a sparse grid of brighter specks along them.
      const float band = 0.5f + 0.5f * std::sin(float(x + y) * 0.045f);
      // Specks scattered by a cheap hash, brighter on the light bands.
      const uint32_t hash = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
      // Picks roughly one pixel in 61. The hash depends on the position alone, so repainting at
      // the same size gives the same specks.
      const bool speck = hash % 61u == 0u;
      // Adds at most 0.06 + 0.12 + 0.14 = 0.32 to each channel; ToByte clamps what goes past
      // white.
      const float shine = 0.06f * band + (speck ? 0.12f + 0.14f * band : 0.0f);
      uint8_t* p = out.At(x, y);
      p[0] = ToByte(top.r + (bottom.r - top.r) * t + shine);
      p[1] = ToByte(top.g + (bottom.g - top.g) * t + shine);
      p[2] = ToByte(top.b + (bottom.b - top.b) * t + shine);
      p[3] = 255;
    }
  }
}

bool ScratchSurface::EnsureMask() {
  RectTransform* rect = GetRectTransform();
  if (!rect) return false;
  const glm::vec2 size = rect->GetRect().Size();
  if (size.x < 1.0f || size.y < 1.0f) return false;
  // An unchanged size must return here, since everything below discards the scratches made so far.
  if (m_w > 0 && size == m_rectSize) return true;
  m_rectSize = size;
  // One factor for both sides keeps the proportions and never enlarges: 2048 x 512 becomes 1024 x
  // 256. A very thin side could round to 0, hence the minimum of one pixel.
  const float fit = std::min(1.0f, float(kMaxMaskSide) / std::max(size.x, size.y));
  m_w = std::max(1, int(std::lround(size.x * fit)));
  m_h = std::max(1, int(std::lround(size.y * fit)));
  m_mask.assign(size_t(m_w) * size_t(m_h), 255);
  m_cover = engine::Image(m_w, m_h);
  if (m_painter) m_painter(m_cover);
  // Rounds up so that leftover pixels get a cell: a mask 100 wide has (100 + 7) / 8 = 13 columns,
  // the last only 4 pixels wide.
  m_gridW = (m_w + kGridCell - 1) / kGridCell;
  m_gridH = (m_h + kGridCell - 1) / kGridCell;
  m_cellFull.assign(size_t(m_gridW) * size_t(m_gridH), 0);
  for (int gy = 0; gy < m_gridH; ++gy)
    for (int gx = 0; gx < m_gridW; ++gx) {
      // Edge cells count only the pixels they really have, so a 4 x 8 cell is full at 8160, not
      // 16320, and the half-uncovered test holds for it too.
      const int cw = std::min(kGridCell, m_w - gx * kGridCell), ch = std::min(kGridCell, m_h - gy * kGridCell);
      m_cellFull[size_t(gy) * m_gridW + gx] = uint32_t(cw * ch * 255);
    }
  m_kernelRadius = -1;
  ReleasePage();  // the page is made again at the new size on the next draw
  // Must follow the filling of m_cellFull, which it copies into the running sums.
  ResetMask(255);
  return true;
}

void ScratchSurface::ResetMask(uint8_t value) {
  std::fill(m_mask.begin(), m_mask.end(), value);
  // The bookkeeping fits only the two values used, 255 and 0. Any other value would take the
  // second branch and leave cell sums of 0 over a mask that still has coverage.
  if (value == 255) {
    m_cellSum = m_cellFull;
    m_cellCleared.assign(m_cellFull.size(), 0);
    m_cleared = 0;
  } else {
    m_cellSum.assign(m_cellFull.size(), 0);
    m_cellCleared.assign(m_cellFull.size(), 1);
    m_cleared = int(m_cellFull.size());
  }
  m_dirty.Add(0, 0, m_w, m_h);
}

int ScratchSurface::GetMaskWidth() { return EnsureMask() ? m_w : 0; }
int ScratchSurface::GetMaskHeight() { return EnsureMask() ? m_h : 0; }

uint8_t ScratchSurface::GetCoverAt(int x, int y) {
  // A pixel outside the mask reads as 0, the same as one that is fully erased.
  if (!EnsureMask() || x < 0 || y < 0 || x >= m_w || y >= m_h) return 0;
  return m_mask[size_t(y) * m_w + x];
}

float ScratchSurface::GetProgress() const {
  // This is const and doesn't make the mask, so progress reads 0 until something else has made it.
  if (m_cellFull.empty()) return 0.0f;
  return float(m_cleared) / float(m_cellFull.size());
}

void ScratchSurface::Clear() {
  StopAutoScratch();
  if (EnsureMask()) ResetMask(255);
}

void ScratchSurface::FillInstantly() {
  StopAutoScratch();
  if (EnsureMask()) ResetMask(0);
}

void ScratchSurface::ClearInstantly() { Clear(); }

glm::vec2 ScratchSurface::LocalToMask(glm::vec2 local) {
  RectTransform* rect = GetRectTransform();
  // EnsureMask refuses rects under one unit a side, so the divisions below are never by zero. With
  // x from -100 to 100 and a mask 200 wide, local x -50 lands on column 50.
  if (!rect || !EnsureMask()) return glm::vec2(0.0f);
  const Rect r = rect->GetRect();
  // The mask's rows run top to bottom; local +y is up.
  return {(local.x - r.x) / r.width * float(m_w), (r.y + r.height - local.y) / r.height * float(m_h)};
}

float ScratchSurface::RadiusPx() {
  // The width ratio serves both axes because EnsureMask scales them by one factor. A 2048-unit
  // width on 1024 pixels gives 0.5, so a brush of 60 at scale 2 has a radius of 30 pixels.
  const float unitsToPx = m_rectSize.x > 0.0f ? float(m_w) / m_rectSize.x : 1.0f;
  return 0.5f * m_brushSize * std::max(m_brushScale.x, m_brushScale.y) * unitsToPx;
}

void ScratchSurface::BuildKernel() {
  const int radius = std::max(1, int(std::lround(RadiusPx())));
  if (radius == m_kernelRadius) return;
  m_kernelRadius = radius;
  m_kernelSide = 2 * radius + 1;
  // The kernel holds the highest coverage allowed to remain, not an amount to subtract. At 255,
  // its value from the radius outwards, a stamp changes nothing.
  m_kernelLimit.assign(size_t(m_kernelSide) * m_kernelSide, 255);
  const float r = float(radius);
  const float inner = r * (1.0f - m_softness);
  for (int y = 0; y < m_kernelSide; ++y)
    for (int x = 0; x < m_kernelSide; ++x) {
      const float d = std::hypot(float(x - radius), float(y - radius));
      float erase = 0.0f;  // how much of the cover the stamp takes, 0..1
      if (d <= inner) {
        erase = 1.0f;
      } else if (d < r) {
        // A smoothstep falloff between the solid core and the rim. With radius 10 and softness 0.5
        // the core ends at 5; at distance 7.5, t is 0.5, erase is 0.5 and the limit is 255 - 128 =
        // 127.
        const float t = (r - d) / std::max(r - inner, 1e-3f);
        erase = t * t * (3.0f - 2.0f * t);
      }
      m_kernelLimit[size_t(y) * m_kernelSide + x] = uint8_t(255 - ToByte(erase));
    }
}

bool ScratchSurface::Stamp(int cx, int cy) {
  const int r = m_kernelRadius;
  const int x0 = std::max(0, cx - r), y0 = std::max(0, cy - r);
  const int x1 = std::min(m_w, cx + r + 1), y1 = std::min(m_h, cy + r + 1);
  if (x0 >= x1 || y0 >= y1) return false;
  bool changed = false;
  // Starts inside out, so the first changed pixel sets all four bounds.
  int cx0 = x1, cx1 = x0, cy0 = y1, cy1 = y0;  // changed pixels' bounds
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = &m_mask[size_t(y) * m_w];
    // Skips the kernel columns clipped off at the left edge: with cx = 2 and r = 5, x0 is 0 and
    // reading starts at kernel column 3.
    const uint8_t* limits = &m_kernelLimit[size_t(y - cy + r) * m_kernelSide + size_t(x0 - cx + r)];
    uint32_t* cells = &m_cellSum[size_t(y / kGridCell) * m_gridW];
    bool rowChanged = false;
    for (int x = x0; x < x1; ++x) {
      const uint8_t limit = limits[x - x0];
      const uint8_t m = row[x];
      if (m <= limit) continue;
      // Takes off exactly what the pixel loses, before it is overwritten. The sum thus stays equal
      // to the cell's mask bytes and cannot wrap below zero.
      cells[x / kGridCell] -= uint32_t(m - limit);
      row[x] = limit;
      rowChanged = true;
      cx0 = std::min(cx0, x);
      cx1 = std::max(cx1, x + 1);
    }
    if (rowChanged) {
      changed = true;
      cy0 = std::min(cy0, y);
      cy1 = std::max(cy1, y + 1);
    }
  }
  if (!changed) return false;
  m_dirty.Add(cx0, cy0, cx1, cy1);
  // Only cells under changed pixels can flip. The upper bounds are exclusive, hence the - 1:
  // changed columns [6, 17) cover cells 0 to 2.
  const int gx0 = cx0 / kGridCell, gx1 = (cx1 - 1) / kGridCell;
  const int gy0 = cy0 / kGridCell, gy1 = (cy1 - 1) / kGridCell;
  for (int gy = gy0; gy <= gy1; ++gy)
    for (int gx = gx0; gx <= gx1; ++gx) {
      const size_t i = size_t(gy) * m_gridW + gx;
      // A cell exactly half uncovered does not count: a full 8 x 8 cell holds 16320 and is cleared
      // once its sum falls below 8160.
      const uint8_t cleared = m_cellSum[i] * 2 < m_cellFull[i] ? 1 : 0;
      if (cleared != m_cellCleared[i]) {
        m_cleared += cleared ? 1 : -1;
        m_cellCleared[i] = cleared;
      }
    }
  return true;
}

bool ScratchSurface::StampLine(glm::vec2 from, glm::vec2 to) {
  if (!EnsureMask()) return false;
  // Needs the mask's width for its radius, so it comes after EnsureMask.
  BuildKernel();
  const glm::vec2 a = LocalToMask(from), b = LocalToMask(to);
  const float length = glm::length(b - a);
  const float step = std::max(1.0f, float(m_kernelRadius) * kStampSpacing);
  // Rounding up keeps the centres no further apart than step. Radius 30 gives a step of 9, so a
  // path of 100 pixels is cut into 12 parts with 13 centres. A single point still gets one part,
  // whose second centre is skipped as a repeat.
  const int stamps = std::max(1, int(std::ceil(length / step)));
  bool changed = false;
  int lastX = INT32_MIN, lastY = INT32_MIN;
  for (int i = 0; i <= stamps; ++i) {
    const glm::vec2 p = a + (b - a) * (float(i) / float(stamps));
    // Floor, not a plain cast, so that -0.5 becomes pixel -1, off the mask, and not pixel 0.
    const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    if (x == lastX && y == lastY) continue;
    lastX = x, lastY = y;
    changed |= Stamp(x, y);
  }
  return changed;
}

void ScratchSurface::Notify() { m_onProgress.Invoke(GetProgress()); }

void ScratchSurface::EraseAt(glm::vec2 local) { EraseLine(local, local); }

void ScratchSurface::EraseLine(glm::vec2 from, glm::vec2 to) {
  if (StampLine(from, to)) Notify();
}

void ScratchSurface::AutoScratchCard(std::vector<glm::vec2> points, float speed, std::function<void()> done) {
  StopAutoScratch();
  // This scale stays in force after the run ends, for finger strokes too, until SetBrushScale
  // changes it.
  SetBrushScale({2.0f, 2.0f});
  m_autoPoints = std::move(points);
  m_autoDone = std::move(done);
  m_autoSegment = 0;
  m_autoAlong = 0.0f;
  m_autoSpeed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
  m_autoRunning = true;
  // One point makes no segment, so it is erased here. The next StepAuto then finds nothing left to
  // travel and runs the action; an empty list ends the same way.
  if (m_autoPoints.size() == 1) EraseAt(m_autoPoints[0]);
}

void ScratchSurface::StopAutoScratch() {
  m_autoRunning = false;
  m_autoPoints.clear();
  m_autoDone = nullptr;
}

void ScratchSurface::StepAuto(float dt) {
  if (!m_autoRunning) return;
  float budget = m_autoSpeed * dt;
  bool changed = false;
  // Spends the frame's distance across as many segments as it reaches. With points at 0, 10 and 30
  // and a budget of 25, the first segment takes 10 and the brush stops 15 along the second, where
  // the next frame resumes.
  while (m_autoRunning && m_autoSegment + 1 < m_autoPoints.size()) {
    const glm::vec2 a = m_autoPoints[m_autoSegment], b = m_autoPoints[m_autoSegment + 1];
    const float length = glm::length(b - a);
    const float left = length - m_autoAlong;
    // Repeated points give a zero length; a zero direction avoids dividing by it, and the segment
    // is passed at no cost.
    const glm::vec2 dir = length > 0.0f ? (b - a) / length : glm::vec2(0.0f);
    const glm::vec2 from = a + dir * m_autoAlong;
    if (budget < left) {
      m_autoAlong += budget;
      changed |= StampLine(from, a + dir * m_autoAlong);
      budget = 0.0f;
      break;
    }
    changed |= StampLine(from, b);
    budget -= left;
    ++m_autoSegment;
    m_autoAlong = 0.0f;
  }
  // Told before the end, so a listener that settles on progress sees the last strip erased.
  if (changed) Notify();
  // Checked again because a progress listener may have stopped or replaced the run.
  if (m_autoRunning && m_autoSegment + 1 >= m_autoPoints.size()) {
    // Moved out first because StopAutoScratch drops the stored action. The state is then idle when
    // the action runs, so it may start another erase.
    std::function<void()> done = std::move(m_autoDone);
    StopAutoScratch();
    if (done) done();
  }
}

void ScratchSurface::Update() { StepAuto(GetScene().GetTime().deltaTime); }

void ScratchSurface::OnPointerDown(PointerEventData& e) {
  m_stroking = false;
  RectTransform* rect = GetRectTransform();
  glm::vec2 local;
  if (m_paused || !rect || !rect->ScreenToLocal(e.position, local)) return;
  m_stroking = true;
  m_lastLocal = local;
  EraseAt(local);
}

void ScratchSurface::OnInitializePotentialDrag(PointerEventData&) {}

void ScratchSurface::OnDrag(PointerEventData& e) {
  RectTransform* rect = GetRectTransform();
  glm::vec2 local;
  if (m_paused || !m_stroking || !rect || !rect->ScreenToLocal(e.position, local)) return;
  const glm::vec2 from = m_lastLocal;
  // Stored before erasing, since EraseLine can call listeners. If a sample could not be converted,
  // the next good one draws from the last good point.
  m_lastLocal = local;
  EraseLine(from, local);
}

void ScratchSurface::OnPointerUp(PointerEventData&) { m_stroking = false; }

void ScratchSurface::Compose(TexturePages& pages) {
  if (m_pages != &pages) ReleasePage();
  if (!m_page) {
    m_pages = &pages;
    m_page = pages.Create(m_w, m_h, false);
    // A new page needs the whole picture. Assigning, not adding, also drops old bounds that could
    // reach past a mask that has shrunk.
    m_dirty = DirtyRect{0, 0, m_w, m_h};
  }
  if (m_dirty.Empty()) return;
  TexturePage* page = pages.Get(m_page);
  // Leaves the dirty rectangle as it is, so the same area is tried again on the next draw.
  if (!page) return;
  for (int y = m_dirty.y0; y < m_dirty.y1; ++y) {
    const uint8_t* cover = m_cover.At(m_dirty.x0, y);
    const uint8_t* mask = &m_mask[size_t(y) * m_w + m_dirty.x0];
    uint8_t* out = page->image.At(m_dirty.x0, y);
    for (int x = m_dirty.x0; x < m_dirty.x1; ++x, cover += 4, out += 4, ++mask) {
      out[0] = cover[0];
      out[1] = cover[1];
      out[2] = cover[2];
      // Only alpha carries the mask; colour is copied unscaled. Adding 127 rounds to nearest:
      // cover 200 with mask 128 gives (25600 + 127) / 255 = 100.
      out[3] = uint8_t((unsigned(cover[3]) * unsigned(*mask) + 127u) / 255u);
    }
  }
  pages.MarkRowsDirty(m_page, m_dirty.y0, m_dirty.y1);
  m_dirty = DirtyRect{};
}

void ScratchSurface::Draw(UiBatch& batch, const UiDrawState& state) {
  RectTransform* rect = GetRectTransform();
  if (!rect || !EnsureMask()) return;
  const ScreenRect local = rect->GetDrawRect();
  if (local.w <= 0.0f || local.h <= 0.0f) return;
  const Color tint = GetDrawColor(state.alpha);
  // Returning before Compose leaves the changes pending, so an invisible surface does no pixel
  // work and catches up when it shows again.
  if (tint.a <= 0.0f) return;
  Compose(batch.GetAtlases().GetPages());
  batch.DrawPage(m_page, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), local, tint, rect->GetDrawTransform());
}

}  // namespace engine::ui
