#pragma once
// One row of the cash-out window: an option that can be requested (its balance progress and the
// request button), or a filed request on its way through its stages: first mission (with its
// progress), withdraw offered, in the queue (people ahead, falling over time), finished. A row
// changes only when it is set up (window opened, method switched, after a request or withdraw).
#include <array>
#include <string>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class GameCashOutData;
class ScaleButton;
class UICashOutPanel;
struct CashOutData;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UICashOutItem : public engine::Component {
 public:
  // The first-mission pictures: 0 the "4K" cube, 1 the "1M" cube, 2 tickets, 3 coins, 4 the "256K" cube.
  static constexpr int kTaskSprites = 5;
  static constexpr int kTicketTarget = 20;

  // The queue curve: the share of the starting queue still waiting after `t` of the queue's time
  // (0..1); it falls from 1 to 0. `curvePower` (layout) shapes it.
  float curvePower = 2.0f;
  float Curve(float t) const;

  engine::WeakRef<engine::ui::Image> CashOutMethodImg;
  engine::WeakRef<UICashOutPanel> uiParent;
  engine::WeakRef<engine::SceneObject> CashStateObj, FirstStateObj, SecondStateObj, ThirdStateObj;
  engine::WeakRef<ScaleButton> cashOutBtn;
  engine::WeakRef<engine::ui::Text> FirstTaskText;
  engine::WeakRef<engine::ui::Image> needImg;
  engine::WeakRef<engine::ui::Text> processT;
  engine::WeakRef<engine::ui::Image> slider;
  engine::WeakRef<engine::ui::Text> CashOutCount;
  engine::WeakRef<engine::ui::Image> cubeImg;
  engine::WeakRef<engine::ui::Text> PeopleCount;
  bool canCash = false;
  const CashOutData* data = nullptr;
  engine::WeakRef<ScaleButton> withDrawBtn;
  engine::WeakRef<engine::ui::Image> TaskProcessSlider;
  engine::WeakRef<engine::ui::Text> TaskProcessT;
  GameCashOutData* cashOutData = nullptr;
  // The stage chips of a request (mission, review, queue, done); lit up to the request's stage.
  engine::WeakRef<engine::SceneObject> stages;
  static constexpr int kStages = 4;

  // The option, not requested yet, for method `cashMethod`.
  void SetData(int cashMethod, const CashOutData& option, UICashOutPanel* window);
  // A filed request.
  void SetData(GameCashOutData& request, UICashOutPanel* window);
  // Puts the request into review (through the window's connecting overlay), then the queue.
  void ClickWithDraw();
  // True while a withdraw is being sent: a second tap does nothing.
  bool WithdrawInFlight() const { return m_withdrawing; }

  // Sprite names of the pictures (atlas/sprite).
  static std::string MethodSprite(int method);
  static std::pair<std::string, std::string> NeedSprite(int needType);
  static std::pair<std::string, std::string> TaskSprite(int index);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowState(int state);  // -1 none, 0 new option, 1 first mission, 2 queue, 3 finished
  // Lights the first `reached` chips; 0 hides the row of chips (an option not requested yet).
  void ShowStages(int reached);
  void OnCashOutBtn();

  bool m_withdrawing = false;
  bool m_wired = false;
};
