#pragma once
// What the four reward chance windows share: the board that pops in and out, the amount label,
// the multiplier reel with its six rates, the ad / no-thanks / get buttons and the interstitial
// prepared for a refusal. Each window says how much it pays, how and with which events.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdPlacements.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class DiceCtrlCenter;
class ScaleButton;
class UIRollList;

class UIChancePanelBase : public UIBase {
 public:
  static constexpr const char* kOpenSound = "Assets/Resources/Music/UI/CoinOrDiaPanel.mp3";
  static constexpr const char* kIncreaseSound = "Assets/Resources/Music/UI/CoinIncrease_audio.mp3";
  static constexpr const char* kInsertADInfo = AdPlacements::kRewardWindowInterstitial;
  static constexpr float kShowTime = 0.3f;
  static constexpr float kCountUpTime = 1.0f;

  // The analytics names of one window (old/new pairs for the shown and tapped events).
  struct ADEvents {
    std::string showOld, showNew, clickOld, clickNew, success, complete;
  };

  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> ADBtn;  // rewarded ad; its onClick runs once the ad was watched
  engine::WeakRef<ScaleButton> CloseBtn;
  engine::WeakRef<engine::ui::Text> Number;
  engine::WeakRef<UIRollList> rollMachine;
  engine::WeakRef<engine::ui::Image> cubeImg;
  std::vector<float> rateList{1.1f, 1.5f, 2.0f, 5.0f, 8.0f, 10.0f};
  int GetNumber = 0;
  std::string atlas = "Cubes";  // cube pictures "Cube{n}"
  std::vector<engine::WeakRef<engine::SceneObject>> Effects;
  engine::WeakRef<ScaleButton> GetBtn;
  engine::WeakRef<engine::SceneObject> RollMachineObj;
  bool hasInsertAD = false;

  // Where rateList holds `rate` (exact), else 0.
  int RateIndex(float rate) const;
  // The slot the reel stops on to show `rate`: its own, or for a rate the reel does not carry
  // the nearest slot, which then shows and holds that rate.
  int ShowRateOnReel(float rate);
  // True once a payout started (get, free, ad reward or refusal); later taps pay nothing.
  bool PayoutStarted() const { return m_payout; }

  // Closes the window; each window says what runs before and after its hide animation.
  virtual void Hide() = 0;

  // "+N" with the integer part, and "+x" with the shortest decimal text of a float.
  static std::string PlusInt(float value);
  static std::string PlusFloat(float value);
  // The play controller's rewarded ads left; 0 without a controller.
  static int ADNumber();
  static bool IsChina();
  static DiceCtrlCenter* Center();
  static void Send(const std::string& name);
  static std::string Pick(const std::string& oldName, const std::string& newName);
  static void SetActive(const engine::WeakRef<engine::SceneObject>& obj, bool on);
  template <class T>
  static void SetActive(const engine::WeakRef<T>& c, bool on) {
    if (T* t = c.Get()) t->GetObject().SetActive(on);
  }
  // Pauses play for a window that just opened (its hold, see UIBase::HoldPause) and plays its
  // opening sound; RecoverPlay ends that window's hold.
  static void PausePlay(UIBase& window);
  static void RecoverPlay(UIBase& window);
  static void MainCheckGuide();
  static void OpenADBreak(const std::string& adType);
  // The world position of a window element, where its reward icons start; the origin for none.
  static glm::vec3 PosOf(const engine::SceneObject* obj);

 protected:
  void Awake() override;
  void Start() override;
  void OnClose() override;

  // For OpenPanel: a window of `key` that is open and already paying or closing cannot take a
  // new offer; `reopen` then waits until that window has closed, and the busy window is
  // returned. nullptr when the offer can open as usual.
  static UIChancePanelBase* WaitIfBusy(const std::string& key, std::function<void()> reopen);
  // For InitPanel: a window that takes an offer starts with no payout and no hide under way.
  void BeginOffer();

  virtual ADEvents Events() const = 0;
  // The ad was watched (ADNumber is already lowered).
  virtual void OnADWatched() = 0;
  // The placement code of the window's ad button (from AdPlacements).
  virtual const char* ADPlacement() const = 0;

  // Board from 0 to 1, then the decorations.
  void ShowAnim();
  // Board to 0, then `done`.
  void HideAnim(std::function<void()> done);
  // False when the window is already hiding (Hide runs its steps once).
  bool BeginHide();
  // Claims the one payout of this window; false when one already started.
  bool BeginPayout();
  // Decides base x rate in the ledger at once (inside the scope of the watched ad or the tap that
  // multiplies), spins the reel to `rate`, counts the label up from base to base x rate over 1 s,
  // then flies the decided payment and hides. `text` writes the label for a value.
  void SpinAndPay(float base, float rate, std::function<std::string(float)> text);
  // The window's payment of `amount`, decided in the ledger (joining an open scope); 0 when there
  // is nothing to pay. Each window says its balance and how the amount is cut.
  virtual int32_t DecidePayment(float amount) = 0;
  // The icons of a decided payment, from the amount label; they settle it on landing.
  void FlyDecided(int32_t ledgerId);
  // Decides `amount` and flies it (the base paid by a refusal or a get button).
  void PayNow(float amount) { FlyDecided(DecidePayment(amount)); }
  // The interstitial that a refusal shows: prepared when one is due or in restricted mode.
  void LoadInsertAD();
  // The refusal: the break before a due interstitial, then the base amount, then Hide.
  void Refuse(std::function<void()> payBase);
  void SendShow();

  void BindButton(const engine::WeakRef<ScaleButton>& btn, std::function<void()> action);

 private:
  bool m_payout = false;
  bool m_hiding = false;
  // Offers waiting for a busy window, by window key, in arrival order.
  static inline std::map<std::string, std::deque<std::function<void()>>> s_waiting;
};
