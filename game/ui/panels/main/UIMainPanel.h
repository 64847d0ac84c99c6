#pragma once
// The screen under every window for the whole game (SceneUI layer): the four balance counters with
// their "+N" texts (targets of the flying icons), the feature buttons, the next-cube strip's place,
// the idle hint and the lucky chance box. A feature button shows only when its window exists
// (its class is registered); the restricted mode hides every cash feature.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/UIBase.h"

class EventMessageArgs;
struct GuideStruct;
class ScaleButton;
class UIDiceProcess;
namespace engine::ui {
class Text;
}

class UIMainPanel : public UIBase {
 public:
  static constexpr float kTeachDelay = 30.0f;      // seconds without a launch before the hint
  static constexpr float kLuckyPathTime = 20.0f;   // seconds per pass of the lucky box
  static constexpr float kCountUpTime = 0.5f;      // seconds a counter takes to reach a new balance
  static constexpr const char* kTeachKey = "合成方块获得更多钻石";
  static constexpr const char* kFlyTextLayout = "UI/UIWindow/UImainFlyText";
  static constexpr const char* kStripLayout = "UI/UIWindow/UIDiceProcess";

  // A feature button and the window class it opens.
  struct FeatureButton {
    const char* field;
    const char* windowClass;
    const char* event;
    bool cash;  // hidden in restricted mode
  };
  static const std::array<FeatureButton, 9>& FeatureButtons();

  engine::WeakRef<ScaleButton> SetBtn, GamePlayBtn;
  engine::WeakRef<engine::ui::Text> CoinNum, DiaNum, DollarNum, AmazonNum;
  engine::WeakRef<engine::SceneObject> CoinImg, DiaImg, DollarImg, AmazonImg;
  engine::WeakRef<engine::SceneObject> LeftAdBtn, RightAdBtn, EntityBtn, EntityBadge;
  engine::WeakRef<engine::SceneObject> process;  // where the next-cube strip (UIDiceProcess) goes
  engine::WeakRef<engine::ui::Text> teachText;
  engine::WeakRef<engine::SceneObject> SignInBtn;
  engine::WeakRef<engine::SceneObject> coin, dia, dollar, amazon;  // "+N" spots
  engine::WeakRef<engine::SceneObject> CashOutBtn, ScratchCardBtn, PaypalBtn, RaffleBtn;
  // Kept as spelt (docs/names.md): "dollorObj" and "AnamonObj" are field names of the UIMainPanel layout.
  engine::WeakRef<engine::SceneObject> dollorObj, AnamonObj;
  engine::WeakRef<engine::SceneObject> AddCoin, AddDia, AddDollar;
  std::vector<engine::WeakRef<engine::SceneObject>> LuckyChanceBoxPathPos;
  std::vector<glm::vec3> LuckyChanceBoxPath;
  engine::WeakRef<engine::SceneObject> LuckyChanceBoxBtn;
  glm::vec3 originalBalloonPos{0.0f};
  float teachTimer = 0.0f;
  bool isTeach = false;
  engine::Tween tweener;
  engine::Tween luckyChanceBoxBtnTweener;
  bool luckyChanceBoxShow = false;
  float luckyChanceBoxShowTimer = 0.0f;
  float luckyChanceBoxSpanTimer = 0.0f;

  ::UIType UIType() const override { return ::UIType::SceneUI; }

  static UIMainPanel* OpenPanel();
  // The open main screen (the play controller's UIMain, else the window manager's), or nullptr.
  static UIMainPanel* Current();
  static bool IsChina();

  void InitPanel();

  void CreateCoinFlyText(int number);
  void CreateDiaFlyText(int number);
  void CreateDollarFlyText(float number);
  void CreateAmazonFlyText(float number);

  // Tutorial (steps in MainGuideSteps, run through GuideSteps): the first due step of this screen,
  // when no other window is open; windows call it when they close.
  void CheckGuide();
  // Steps other windows ask for; they run once those windows have closed.
  void Guide_Play();
  // Kept as spelt (docs/names.md): named after the stored tutorial step GuideData.Guide_ReddemGameCoin.
  void Guide_ReddemGameCoin();
  // The blinking hint and the blinking play area of the first-play step.
  void StartFirstPlayHint();

  // Rebuilds the skins showcase from the player's skin sets (UISkinShowcase on the layout).
  void SetSpriteData();

  // Sends the lucky box along its path now (nothing when it is out already).
  void LuckyChanceBoxStartMove();
  // The box is gone: its interval starts again.
  void RefreshLuckyChanceBox();
  // The prize-centre button's badge: shown while some prize's bar is full.
  void RefreshEntityBadge();

  void UpdateCoin(EventMessageArgs& args);
  void UpdateDia(EventMessageArgs& args);
  void UpdateDollar(EventMessageArgs& args);
  void UpdateAmazon(EventMessageArgs& args);
  void CloseTeach(EventMessageArgs& args);
  // Steps the next-cube strip.
  void NewCubeNumber(EventMessageArgs& args);
  UIDiceProcess* Strip() const { return m_strip.Get(); }

  // Balance texts as the counters show them.
  static std::string CoinText(double value);
  static std::string DollarText(double value);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Counter {
    engine::WeakRef<engine::ui::Text> label;
    engine::WeakRef<engine::SceneObject> icon;
    bool isInt = true;
    double shown = 0.0;
    engine::Tween countUp;
    engine::Tween bounce;
    glm::vec3 rest{1.0f};
  };
  void BindFields();
  void ShowBalances();
  void SetCounter(Counter& counter, double value, bool animate);
  void CreateFlyText(const engine::WeakRef<engine::SceneObject>& spot, double number, bool isInt);
  void WireButtons();
  void AttachStrip();
  void UpdateTeach(float dt);
  void UpdateLuckyChanceBox(float dt);
  void OnLuckyChanceBoxClick();
  bool LuckyBoxAvailable() const;

  Counter m_coin, m_dia, m_dollar, m_amazon;
  bool m_wired = false;
  engine::WeakRef<UIDiceProcess> m_strip;
};
