#pragma once
// The rating prompt: one to five stars. Five stars open the game's store page (the store_url
// setting) in the browser; fewer stars are submitted with a thank-you toast; "later" asks again
// after five minutes of play. Submit stays disabled until a star is tapped. The stored
// AppraiseData.ClickState follows what the player did: 0 shown, 1 submitted, 2 later.
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIAppraisePanel : public UIBase {
 public:
  static constexpr float kShowTime = 0.3f;
  static constexpr int kStars = 5;

  engine::WeakRef<engine::SceneObject> Board;
  std::vector<engine::WeakRef<ScaleButton>> btns;        // the five star buttons
  std::vector<engine::WeakRef<engine::SceneObject>> stars;  // the lit star of each button
  engine::WeakRef<ScaleButton> SubmitBtn;
  engine::WeakRef<ScaleButton> LaterBtn;
  int starIndex = -1;  // the star tapped, from 0; -1 until one is

  static UIAppraisePanel* OpenPanel();
  void OpenAnim();
  void HideAnim();
  void SelectStar(int i);
  void Submit();
  void Later();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool m_hiding = false;
};
