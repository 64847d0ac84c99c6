/*
 * Starts the game scene in one pass through Awake and takes it down in OnDestroy. The window and
 * configuration managers come first, because the start-up checks need them; only when those find
 * no error do the timer, audio, analytics and ad services follow, then payments, music and stored
 * settings. The managers are owned by file-level pointers, and the public members merely point at
 * them.
 */
#include "game/boot/GameBoot.h"

#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICMgr.h"
#include "game/boot/GameHooks.h"
#include "game/boot/StartupChecks.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MusicPath.h"
#include "game/data/MyUserData.h"
#include "game/data/PaymentLedger.h"
#include "game/services/AudioMgr.h"
#include "game/services/LogHelper.h"
#include "game/services/TimeManager.h"
#include "game/services/Vibration.h"
#include "game/services/XDebug.h"
#include "game/ui/framework/UIFramework.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/fly/StartPayments.h"

GameBoot* GameBoot::Ins = nullptr;

namespace {
std::unique_ptr<ConfigMgr> g_configMgr;
std::unique_ptr<UIMgr> g_uiMgr;
}  // namespace

void GameBoot::Awake() {
  GameMain* main = GameMain::Ins;
  if (!main) return;  // GameMain is added first; without it there is no game to start
  // Set before the early returns below, so a failed start-up still leaves Ins non-null, with some
  // or all of the services missing.
  Ins = this;
  LogHelper::Init(false);
  XDebug::Log("**********GameMain**********", static_cast<int>(0x80000000u));
  if (!main->Assets) {
    main->startupErrors.push_back("start-up: no asset loader");
    return;
  }
  RegisterUIFramework();
  g_uiMgr = std::make_unique<UIMgr>(main->Assets, &GetScene(), main->layouts);
  uiMgr = g_uiMgr.get();
  g_configMgr = std::make_unique<ConfigMgr>(*main->Assets);
  configMgr = g_configMgr.get();
  // An unusable table or layout stops start-up here rather than leaving a game without its screens.
  for (std::string& e : StartupChecks::LoadAndCheck(*configMgr, GameMain::SystemLanguage, GetScene().GetRandom(),
                                                    *main->Assets, main->layouts, GetScene()))
    main->startupErrors.push_back(std::move(e));
  // Stopping here leaves uiMgr and configMgr usable, but there is no audio, analytics or ad hub
  // and no payment is settled.
  if (!main->startupErrors.empty()) return;

  TimeManager::Instance(GetScene())->Init();
  // Without an audio service audioMgr stays null, which is why each method below tests it first.
  if (GameMain::Services.audio) audioMgr = AudioMgr::Create(main->Assets, *GameMain::Services.audio);
  ICMgr::Creat(GetScene());
  ADMgr::Creat(GetScene());
  // Payments decided in an earlier run whose icons never landed are paid now, once each.
  // The main screen shows them as "+N" on its counters when it opens.
  const std::vector<Payment> settled = MyUserData::Instance().Ledger().SettleAll();
  for (const Payment& p : settled)
    CM_LOG_INFO("LEDGER", "paid at start: %g %s (%s)", p.amount, PaymentKindName(p.kind), p.reason.c_str());
  StartPayments::Keep(settled);
  PlayBgMusic();
  InitSet();
  if (main->eveiroment) main->eveiroment->SetActive(true);
  // Runs last and only reports: an empty hook is logged but does not stop the game.
  GameHooks::LogEmpty();
}

void GameBoot::OnDestroy() {
  // An instance that is not the current one, for example one whose Awake found no GameMain, must
  // not clear the hooks and managers of the running one.
  if (Ins != this) return;
  Ins = nullptr;
  GameHooks::ResetAll();
  // The public pointer is cleared before its owner is reset, so code that runs during destruction
  // finds null and not a half-destroyed manager. The window manager goes before the configuration.
  uiMgr = nullptr;
  g_uiMgr.reset();
  configMgr = nullptr;
  g_configMgr.reset();
}

void GameBoot::PlayBgMusic() {
  if (!audioMgr) return;
  // Any non-zero value counts as on, unlike the haptics switch in InitSet, which needs exactly 1.
  if (MyUserData::Instance().playerData->SettingData.Voice.Value() != 0)
    audioMgr->Play(MusicPath::HallBgAudio, true, PlayType::OnlyOne, AudioType::Back);
  else
    audioMgr->Stop(MusicPath::HallBgAudio, 0.0f);
}

void GameBoot::PlaySoundEffect() {
  if (!audioMgr) return;
  // The stored number is itself the volume: 0 gives 0.0 and 1 gives 1.0.
  audioMgr->SetVoice(AudioType::Effect,
                     static_cast<float>(MyUserData::Instance().playerData->SettingData.SountEffect.Value()));
}

void GameBoot::InitSet() {
  const auto& settings = MyUserData::Instance().playerData->SettingData;
  if (audioMgr) {
    audioMgr->SetVoice(AudioType::Back, 1.0f);
    audioMgr->SetVoice(AudioType::Effect, static_cast<float>(settings.SountEffect.Value()));
  }
  Vibration::Device().SetEnabled(settings.Shake.Value() == 1);
}
