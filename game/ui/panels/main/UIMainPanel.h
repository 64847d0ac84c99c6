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
  engine::WeakRef<engine::SceneObject> LeftAdBtn, RightAdBtn, EntityBtn;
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

  // Sends the lucky box along its path now (nothing when it is out already).
  void LuckyChanceBoxStartMove();
  // The box is gone: its interval starts again.
  void RefreshLuckyChanceBox();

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

  // The main screen's tutorial step runner; the reward windows reach it through RewardHooks.
  // The guide window does not exist yet, so for now none of these runs a step, opens a window or
  // marks a step done (GuideData stays as it is); the tutorial fills them in.
  // The next tutorial step of the main screen, after a window closed.
  void CheckGuide();
  // The exchange step that follows the free gems.
  // Kept as spelt (docs/names.md): named after the stored tutorial step GuideData.Guide_ReddemGameCoin.
  void Guide_ReddemGameCoin();
  // Shows one step (a highlighted spot and the pointing hand) in the guide window.
  void OpenGuidePanel(const GuideStruct& guide);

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
