#pragma once
// The tutorial window over everything (TopUI): it darkens the screen around one highlighted
// element with a spotlight hole that shrinks onto it, types the step's explanation into a white
// speech bubble, bounces a white hand at the element and, once the player taps, closes and runs
// the step's action. Taps are ignored for the step's maskTime, so a player tapping away at the
// window underneath does not skip a step unseen. There is one guide window: a second step
// re-initialises it.
//
// Mask shapes: GuideStruct::maskType is GuideMaskType (0 circle, 1 rectangle); the same codes
// drive the spotlight of both controllers.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "game/data/GuideStruct.h"
#include "game/ui/framework/UIBase.h"

class CircleGuidanceController;
class RectGuidanceController;
class ScaleButton;
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIGuidePanel : public UIBase {
 public:
  static constexpr float kHandBounce = 25.0f;      // canvas units the hand travels
  static constexpr float kHandBounceTime = 0.5f;   // seconds each way
  static constexpr glm::vec2 kHandRest{60.0f, -70.0f};  // hand's offset below right of its spot
  static constexpr float kCircleOffset = 12.0f;  // canvas units the ring hole leaves round its element
  static constexpr float kRectOffset = 24.0f;    // and the rectangular one (width and height)

  engine::WeakRef<engine::SceneObject> blackMaskTarget;  // highlighted when a step darkens all
  std::function<void()> maskBtnAction;
  engine::WeakRef<engine::ui::Text> showWards;
  std::vector<engine::WeakRef<engine::SceneObject>> showTextPos;
  engine::WeakRef<engine::SceneObject> target;
  engine::WeakRef<engine::SceneObject> circleGo;
  engine::WeakRef<CircleGuidanceController> circleMask;
  engine::WeakRef<engine::ui::Image> circleImage;
  engine::WeakRef<engine::SceneObject> rectGo;
  engine::WeakRef<RectGuidanceController> rectMask;
  engine::WeakRef<engine::ui::Image> rectImage;
  engine::WeakRef<engine::SceneObject> textMainGo;
  engine::WeakRef<engine::SceneObject> maskBtn;
  engine::WeakRef<engine::SceneObject> addSpeedBtn;
  engine::WeakRef<engine::SceneObject> HandImg;
  bool btnMask = true;
  float wordTime = 0.04f;
  engine::Tween wordAni;
  GuideStruct curData;
  engine::WeakRef<engine::SceneObject> curtarget;

  ::UIType UIType() const override { return ::UIType::TopUI; }

  static UIGuidePanel* OpenPanel(const GuideStruct& guideStruct);
  // The open guide window, or nullptr.
  static UIGuidePanel* Current();

  void InitView(const GuideStruct& guideStruct);
  // What a tap on the full-screen button does (ignored while btnMask).
  void OnMaskBtn();
  void OnAddSpeedBtn();
  // The highlighted element's UI path ("UIMainPanel/PaypalBtn"), "" when none.
  std::string HighlightPath() const;
  // What the driver's state reports as "guide": {"step","path","maskType","spotlight":{...}} for
  // the step showing now, or null.
  static nlohmann::json DriverState();
  // The step's name as the host gave it (for the driver's state), and the highlighted element.
  const std::string& StepName() const { return m_stepName; }
  void SetStepName(std::string name) { m_stepName = std::move(name); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceAt(engine::SceneObject* what, engine::SceneObject* at, glm::vec2 offset = {0.0f, 0.0f});
  void SizeLike(engine::SceneObject* what, glm::vec2 size);

  std::string m_stepName;
  std::string m_fullText;
  // After a language switch: the step's text in the new language, shown whole (typing it again
  // from the start would make the player wait a second time).
  void Relocalise();
  engine::ui::ListenerId m_languageListener = 0;
  engine::Tween m_handTween;
  int m_generation = 0;  // a step's delayed unlock belongs to that step only
  bool m_wired = false;
};
