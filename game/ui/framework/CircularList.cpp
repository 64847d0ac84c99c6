/*
 * Maps the container's position to a window of data columns and rows and assigns that window to a
 * fixed set of cells. InitData supplies the cells and the callback, RefreshData supplies the data
 * size and forces a full render, and later updates report just the cells whose data index changed.
 * The record of the last index per cell is what makes those later updates cheap.
 */
#include "game/ui/framework/CircularList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void CircularList::InitData(int32_t cellcountX, int32_t cellcountY, RenderAction onRender) {
  _onRender = std::move(onRender);
  if (!_container) _container = &engine::ui::RectTransform::Ensure(GetObject());
  engine::ui::RectTransform* c = _container.Get();
  const glm::vec2 size = c->GetSize();
  const glm::vec2 pivot = c->GetPivot();
  const glm::vec2 pos = c->GetAnchoredPosition();
  c->SetPivot({0.0f, 1.0f});
  // Moves the position by the pivot change times the size, so the corner stays put: a 200 by 100
  // rect with a centred pivot shifts by (-100, +50). Size, pivot and position are therefore read
  // before the pivot is set.
  c->SetAnchoredPosition({pos.x + (0.0f - pivot.x) * size.x, pos.y + (1.0f - pivot.y) * size.y});
  c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  cell_xcount = cellcountX;
  cell_ycount = cellcountY;
  recordArr.assign(static_cast<size_t>(std::max(0, cellcountX * cellcountY)), -1);
}

void CircularList::RefreshData(int32_t x, int32_t y) {
  if (engine::ui::RectTransform* c = _container.Get())
    c->SetSizeDelta({_cellSize.x * static_cast<float>(x), _cellSize.y * static_cast<float>(y)});
  data_xcount = x;
  data_ycount = y;
  // Forced, because the same index may now stand for different data even if the container has not
  // moved.
  UpdateRender(true);
}

void CircularList::UpdateRender(bool force) {
  engine::ui::RectTransform* c = _container.Get();
  if (!c || cell_xcount <= 0 || cell_ycount <= 0 || _cellSize.x <= 0.0f || _cellSize.y <= 0.0f) return;
  recordArr.resize(static_cast<size_t>(cell_xcount * cell_ycount), -1);
  const glm::vec2 pos = c->GetAnchoredPosition();
  // The starting oldPos is the lowest float, so the first unforced call gets past this test.
  if (!force && std::fabs(pos.x - oldPos.x) < _cellSize.x / 4.0f && std::fabs(pos.y - oldPos.y) < _cellSize.y / 4.0f)
    return;
  oldPos = pos;
  // First visible column: at x = -250 with 100-wide cells it is 2. The clamp stops the window at
  // the last full set of columns, so 10 columns over 4 cells start at 6 at most.
  const int32_t a = std::clamp(static_cast<int32_t>(std::floor(-pos.x / _cellSize.x)), 0,
                               std::max(0, data_xcount - cell_xcount));
  const int32_t b = std::clamp(static_cast<int32_t>(std::floor(pos.y / _cellSize.y)), 0,
                               std::max(0, data_ycount - cell_ycount));
  for (int32_t i = a; i < a + cell_xcount; ++i) {
    for (int32_t j = b; j < b + cell_ycount; ++j) {
      // Horizontal numbers the data row by row, Vertical column by column: in 5 by 3 data, column
      // 3 of row 1 is index 8 or 10.
      const int32_t data = _rankType == RankType::Horizontal ? i + j * data_xcount : j + i * data_ycount;
      // The remainder keeps a column or row in the same cell while it stays in view. With 4 cell
      // columns, moving from column 0 to 1 hands cell column 0 to data column 4 and leaves the
      // other three alone.
      const int32_t cell = (i % cell_xcount) + cell_xcount * (j % cell_ycount);
      int32_t& recorded = recordArr[static_cast<size_t>(cell)];
      if (recorded != data || force) {
        recorded = data;
        if (_onRender)
          _onRender(cell, data, glm::vec3(_cellSize.x * static_cast<float>(i), -_cellSize.y * static_cast<float>(j), 0.0f));
      }
    }
  }
}

void CircularList::GoTo(int32_t x, int32_t y) {
  if (engine::ui::RectTransform* c = _container.Get())
    c->SetAnchoredPosition({_cellSize.x * static_cast<float>(x), _cellSize.y * static_cast<float>(y)});
}
