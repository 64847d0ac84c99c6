#pragma once
// The first window, on the LoadingUI layer: play waits paused behind it, its bar shimmers while
// the run start waits for the admin server, and on "StartLoad" the bar fills along `curve` over
// `loadTime`; when full it opens the main screen (DiceCtrlCenter::UIMain) and closes.
#include "engine/scene/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/framework/UIBase.h"

class EventMessageArgs;
namespace engine::ui {
class Slider;
class Text;
class RectTransform;
}  // namespace engine::ui

class UILoadPanel : public UIBase {
 public:
  static constexpr const char* kProgressKey = "加载中...({0})";

  engine::WeakRef<engine::ui::Slider> process;  // 0 to 100
  engine::WeakRef<engine::ui::Text> processT;
  engine::WeakRef<engine::ui::RectTransform> shine;  // the shimmer running along the bar
  engine::Ease curve = engine::Ease::InOutSine;
  float loadTime = 2.0f;  // seconds
  bool isAction = false;
  float timer = 0.0f;

  ::UIType UIType() const override { return ::UIType::LoadingUI; }

  static UILoadPanel* OpenPanel();
  // Pauses play behind the window and writes its label, so the first frame drawn reads in the
  // player's language.
  void InitPanel();
  // "StartLoad": (re)starts the fill from 0.
  void StartLoad(EventMessageArgs& args);

  // The label for a slider value: the language text with "{0}" = the whole percent.
  static std::string ProgressText(float value);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetProgress(float value);
  void Finish();

  engine::ui::ListenerId m_languageListener = 0;
};
