#pragma once
// The play controller: the run around the cubes. Holds the waiting cube, the skin fragments on
// the board, the restricted-mode switch and the daily rewarded-ad allowance, queues the reward
// offers that merges raise and opens their windows one by one when the main screen is free.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/WeakRef.h"
#include "game/core/MonoSingletion.h"
#include "game/play/ChanceData.h"
#include "game/play/FlyEffectType.h"
#include "game/play/PlayHooks.h"
#include "game/play/PlayRules.h"

class AdminServerCalls;
class DiceItem;
class SkinNeedData;
namespace engine {
class Random;
}
class InsertADPacing;
class SkinFragment;

class DiceCtrlCenter : public MonoSingletion<DiceCtrlCenter> {
 public:
  DiceCtrlCenter();
  ~DiceCtrlCenter() override;

  engine::WeakRef<engine::Component> UIMain;   // the main screen window
  engine::WeakRef<engine::SceneObject> BornPos;
  engine::WeakRef<DiceItem> CurLauncherDice;
  std::vector<engine::WeakRef<SkinFragment>> SkinFragItems;
  bool IsChina = true;
  std::string CurFont = "Default";  // the font of the player's language
  std::deque<ChanceData> ChanceDatas;

  // Open windows as the window manager counts them (the main screen and the flying-icon layer
  // make 2: "no other window is open"); 0 before the window manager exists. The hook is
  // PlayHooks::PanelCountSource; the name here is kept for the callers that set it here.
  static inline std::function<int()>& PanelCountSource = PlayHooks::PanelCountSource;
  int PanelCount() const { return PanelCountSource ? PanelCountSource() : 0; }

  // The run start: the first attribution answer (or its failure) asks the admin server for the
  // country and the ad switch; the switch answer decides IsChina and posts "StartLoad" and
  // "GameStart". Opening the loading window at creation is the window layer's hook
  // (PlayHooks::OpenLoadPanel, also reachable by this name).
  static inline std::function<void()>& OpenLoadPanelHook = PlayHooks::OpenLoadPanel;
  static inline std::function<bool()>& HoldStartPauseHook = PlayHooks::HoldStartPause;
  void SetStart();
  void FailSetStart();
  bool IsRunStarted() const;
  // Offers the rating prompt again after 300 s of running play.
  // Kept as spelt (docs/names.md): "Apprise" here and below means the rating prompt (AppraiseData in the store).
  void StartShowApprise();
  // Kept as spelt (docs/names.md): the name the game's code uses for the play-time tick.
  float playgameTimeLenghtTimer = 0.0f;
  float AppriseShowTimer = PlayRules::kRatingReminderDelay;
  bool ShowApprise = true;
  InsertADPacing& Pacing() { return *m_pacing; }

  // Rewarded ads left today (the daily allowance, refreshed on a new day of the wall clock).
  int GetADNumber() const;
  void SetADNumber(int value);

  // Reward icons that fly from `pos` (a UI position when isUI, else a point of the play field) to
  // their counter; the balance changes when the icon lands. The flying-icon layer's hook is
  // PlayHooks::FlyReward (also reachable by this name); without it (a bare play field) the reward
  // is paid at once.
  static inline std::function<void(FlyEffectType type, float amount, const glm::vec3& pos, bool isUI)>& FlyRewardHook =
      PlayHooks::FlyReward;
  void CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI);
  // The icons of a payment decided in the ledger (PlayHooks::FlyPayment); the last one's landing
  // settles it. Without the hook it is settled at once.
  void FlyPayment(int32_t ledgerId, const glm::vec3& pos, bool isUI);

  // Queues an offer (kept in the store until its window opens) and opens it when the screen is
  // free. Offers still queued when the game closed are queued again, in order, when the
  // controller is created, and the first opens once the run has started on a free screen.
  void CheckChance(const ChanceData& data);
  void CheckOpenAwardPanel();

  // Kept as spelt (docs/names.md): the names the game's code uses for these two.
  void AddFragMentItem(SkinFragment* item);
  void RemoveFragMentItem(SkinFragment* item);
  void SaveFragments();

  static glm::vec3 Ve3Parse(const std::string& ve3Str);
  static glm::quat QuaternionParse(const std::string& ve3Str);
  // Whether the date in timeInfo is today or a later day (time of day ignored).
  bool CheckIsCurDay(const std::string& timeInfo) const;
  // The skin draw of the card pick, the sign-in and the exchange: one of the player's first three
  // skin sets, then one of its skins, uniformly. Sets without skins are passed over; nullptr
  // while there is no skin at all (before the award choice), so nothing draws from an empty set.
  const SkinNeedData* GetSkinAwardData();
  static const SkinNeedData* GetSkinAwardData(engine::Random& random);
  static std::string FragToNumber(float cur, float all);
  static std::string FragToNumber(float cur);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The stored copy of ChanceDatas is written again from it.
  void StoreOffers();
  void RestoreOffers();

  std::unique_ptr<InsertADPacing> m_pacing;
  std::unique_ptr<AdminServerCalls> m_admin;
  bool m_restoredOffers = false;  // offers of an earlier run wait for the first free screen
};
