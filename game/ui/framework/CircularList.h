#pragma once
// A recycling grid: cell_xcount x cell_ycount cells show a window of data_xcount x data_ycount
// data; as the container moves, each cell is told which data index it now shows and where.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class RectTransform;
}

enum class RankType { Horizontal = 0, Vertical = 1 };

class CircularList : public engine::Component {
 public:
  using RenderAction = std::function<void(int32_t cellIndex, int32_t dataIndex, glm::vec3 position)>;

  glm::vec2 _cellSize{100.0f, 100.0f};
  RankType _rankType = RankType::Horizontal;
  engine::WeakRef<engine::ui::RectTransform> _container;  // its own rect when unset
  std::vector<engine::WeakRef<engine::ui::RectTransform>> _items;
  RenderAction _onRender;
  int32_t data_xcount = 0, data_ycount = 0;
  int32_t cell_xcount = 0, cell_ycount = 0;
  std::vector<int32_t> recordArr;  // data index per cell, -1 for none
  glm::vec2 oldPos{-3.402823466e+38f, -3.402823466e+38f};

  // Pins the container's top-left corner in place and sets up the cells.
  void InitData(int32_t cellcountX, int32_t cellcountY, RenderAction onRender);
  // Sizes the container for x by y data and renders every cell.
  void RefreshData(int32_t x, int32_t y);
  // Without force, renders only after the container moved a quarter cell.
  void UpdateRender(bool force);
  void GoTo(int32_t x, int32_t y);

 protected:
  void Update() override { UpdateRender(false); }
};
