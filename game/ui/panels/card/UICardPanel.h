#pragma once
// The card pick: the cards are dealt face up, shown 2 s, turned face down and shuffled; then the
// player turns up to four of them, one rewarded ad each. After the fourth a 3 s countdown closes
// the window. Play is paused while it is up.
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Text;
}

class ScaleButton;
class UICardItem;

class UICardPanel : public UIBase {
 public:
  static constexpr int kPicks = 4;
  static constexpr float kFaceDownAt = 2.0f;
  static constexpr float kShuffleAt = 2.6f;
  static constexpr int kSwaps = 12;
  static constexpr float kSwapTime = 0.12f;
  static constexpr float kCloseBtnDelay = 0.5f;
  static constexpr float kCountDownTime = 3.0f;
  static constexpr const char* kCardSound = "Assets/Resources/Music/UI/Card.mp3";
  static constexpr const char* kCountDownKey = "{0}秒后自动关闭。";

  engine::WeakRef<engine::SceneObject> Board;
  std::vector<engine::WeakRef<UICardItem>> items;  // reordered by the shuffle
  engine::WeakRef<ScaleButton> CloseBtn;
  engine::WeakRef<engine::SceneObject> AutoClose;
  engine::WeakRef<engine::ui::Text> counDown;
  int awardCount = kPicks;
  bool hasInsertAD = false;

  static UICardPanel* OpenPanel();
  void InitPanel();
  // A card was paid for: one pick less; the last one starts the countdown.
  void ReduceAward();
  void LoadInsertAD();
  // The shuffle; cards become turnable when it ends.
  void RandomAnim();
  // True once the shuffle ended and until the picks ran out or the window hides.
  bool CanPick() const { return m_canPick; }
  void Hide();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SwapStep(int left);
  void CountDown();
  bool m_canPick = false;
  bool m_hiding = false;
};
