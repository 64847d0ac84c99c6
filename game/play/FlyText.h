#pragma once
// Floating numbers over the play field: the coins a merge pays rise, fade in and out, and then
// send a coin icon to the coin counter, which pays on arrival.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "game/core/MonoSingletion.h"
#include "game/services/PoolManager.h"

namespace engine::ui {
class Text;
class CanvasGroup;
}  // namespace engine::ui

enum class FallType { CoinNumber = 6 };
const char* FallTypeName(FallType type);

struct FlyTextItem {
  std::string testID;
  engine::WeakRef<engine::SceneObject> model;
  bool isRemove = false;
  float timer = 0.0f;
  engine::WeakRef<engine::ui::Text> showTxt;
  engine::WeakRef<engine::SceneObject> followTran;
  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
};

class FlyText : public MonoSingletion<FlyText> {
 public:
  FlyText();
  static FlyText* Instance() { return MonoSingletion<FlyText>::Instance(); }

  // Shows `text` over the world position `pos` for `time` seconds; with hadSysbol a sign is shown.
  FlyTextItem* CreateFallByID(float time, FallType type, int text, const glm::vec3& pos, bool hadSysbol);
  // The same for coins already decided in the ledger as `ledgerId`: the text's icon settles them
  // on landing. nullptr when no text could be shown (the caller then settles at once).
  FlyTextItem* CreateFallByID(float time, FallType type, int text, const glm::vec3& pos, bool hadSysbol,
                              int32_t ledgerId);
  const std::vector<std::shared_ptr<FlyTextItem>>& InUse() const { return curTextList; }

  PoolManager<std::string, std::shared_ptr<FlyTextItem>> flyTextPool;
  std::vector<std::shared_ptr<FlyTextItem>> curTextList;

 protected:
  void Update() override;
};
