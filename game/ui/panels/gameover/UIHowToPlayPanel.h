#pragma once
// What the three "how to" tutorial windows share: the board pops in, and on the close button it
// shrinks away and the window closes. Each window says whether it holds play while it is up,
// how it eases out and what else moves with the board. Layout fields: Board, closeBtn.
#include "engine/scene/WeakRef.h"
#include "engine/tween/Ease.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIHowToPlayPanel : public UIBase {
 public:
  static constexpr float kAnimTime = 0.3f;  // seconds

  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> closeBtn;

  // Starts the pop-in (again, when the window was open already).
  void InitPanel();
  void OnCloseBtn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Play pauses once the board is up and resumes when the window closes.
  virtual bool HoldsPlay() const = 0;
  virtual engine::Ease CloseEase() const = 0;
  // Whatever moves along with the board (a fade of the whole window).
  virtual void OnPopIn() {}
  virtual void OnPopOut() {}

 private:
  bool m_closing = false;
};
