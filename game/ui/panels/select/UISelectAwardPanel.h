#pragma once
// The award choice at first start: the player picks a main game, presses Get, then picks two
// more and presses Get again. The three games become the player's skin sets (main game first),
// which the exchange windows, the card pick's skins and the sign-in's skin day draw from; then the
// free-gems window follows. Stops play while open.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "game/data/AwardType.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/panels/select/AwardChoice.h"

class ScaleButton;
namespace engine::ui {
class Toggle;
}

class UISelectAwardPanel : public UIBase {
 public:
  static constexpr const char* kStep = "Guide_SelectAward";
  static constexpr float kShowTime = 0.3f;
  static constexpr float kMoveTime = 0.5f;

  engine::WeakRef<engine::SceneObject> Board, topBg, firstText, secondText, TopPos;
  std::array<engine::WeakRef<engine::ui::Toggle>, AwardTypes::kCount> toggles;  // index = AwardType
  engine::WeakRef<ScaleButton> GetBtn;
  std::array<glm::vec2, AwardTypes::kCount> PointsPos{};  // each toggle's starting place

  static UISelectAwardPanel* OpenPanel();
  void InitPanel();
  const AwardChoice& Choice() const { return m_choice; }
  void PressGet();

  // The main screen's step that opens this window at first start (and asks for it at once).
  static void RegisterGuideSteps();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnToggle(int game, bool on);
  void Sync();
  void PromoteMainGame();
  void Confirm();
  AwardChoice m_choice;
  bool m_wired = false;
  bool m_closing = false;
};
