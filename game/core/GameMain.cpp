#include "game/core/GameMain.h"

#include <algorithm>
#include <clocale>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/analytics/ICMgr.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/LogHelper.h"
#include "game/core/MusicPath.h"
#include "game/data/MyUserData.h"
#include "game/services/AudioMgr.h"
#include "game/services/TimeManager.h"
#include "game/services/Vibration.h"
#include "game/services/XDebug.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/UIFramework.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/framework/UIMgr.h"

GameMain* GameMain::Ins = nullptr;
GameServices GameMain::Services;
std::string GameMain::SystemLanguage = "English";

namespace {
std::unique_ptr<ConfigMgr> g_configMgr;
std::unique_ptr<UIMgr> g_uiMgr;

// The window layer and play reach each other through hooks, so neither depends on the other.
void ConnectWindowsAndPlay() {
  DiceCtrlCenter::PanelCountSource = [] { return UIMgr::Ins() ? UIMgr::Ins()->PanelCount() : 0; };
  UIHooks::CheckOpenAwardPanel = [] {
    if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->CheckOpenAwardPanel();
  };
  UIHooks::HapticPulse = [] { Vibration::MediumImpact(); };
  UIHooks::CurFont = [] {
    DiceCtrlCenter* center = DiceCtrlCenter::Existing();
    return center ? center->CurFont : std::string("Default");
  };
}
}  // namespace

void GameMain::Awake() {
  // Every number and date the game formats or parses uses "." and invariant names.
  std::setlocale(LC_NUMERIC, "C");
  Ins = this;
  LogHelper::Init(false);
  XDebug::Log("**********GameMain**********", static_cast<int>(0x80000000u));
  targetFrameRate = 80;
  multiTouch = true;

  Assets = Services.assets;
  layouts = Services.layouts;
  SystemLanguage = Services.systemLanguage;
  if (!Assets) {
    startupErrors.push_back("start-up: no asset loader");
    return;
  }
  RegisterUIFramework();
  g_uiMgr = std::make_unique<UIMgr>(Assets, &GetScene(), layouts);
  uiMgr = g_uiMgr.get();
  ConnectWindowsAndPlay();
  g_configMgr = std::make_unique<ConfigMgr>(*Assets);
  configMgr = g_configMgr.get();
  for (const auto& e : GameConfigMgr::LoadConfig(*configMgr, SystemLanguage, GetScene().GetRandom()))
    startupErrors.push_back(e.ToString());
  if (!startupErrors.empty()) return;

  TimeManager::Instance(GetScene())->Init();
  if (Services.audio) audioMgr = AudioMgr::Create(Assets, *Services.audio);
  ICMgr::Creat(GetScene());
  ADMgr::Creat(GetScene());
  PlayBgMusic();
  InitSet();
  if (eveiroment) eveiroment->SetActive(true);
}

void GameMain::OnDestroy() {
  if (Ins != this) return;
  Ins = nullptr;
  uiMgr = nullptr;
  g_uiMgr.reset();
  configMgr = nullptr;
  g_configMgr.reset();
}

namespace {
// The key of the pause made outside a window (a tap that opens a window a moment later).
constexpr char kLoosePause = 0;
}  // namespace

void GameMain::PostState() {
  EventMessageArgs args;
  args.AddOrReplaceMessage("GameState", State);
  EventManager::PostEvent(EventKey::ChangeState, args, true);
}

void GameMain::HoldPause(const void* holder) {
  if (!holder) return;
  if (!HoldsPause(holder)) m_pauseHolders.push_back(holder);
  State = GameState::Pause;
  PostState();
}

void GameMain::ReleasePause(const void* holder) {
  auto it = std::find(m_pauseHolders.begin(), m_pauseHolders.end(), holder);
  if (it == m_pauseHolders.end()) return;
  m_pauseHolders.erase(it);
  if (!m_pauseHolders.empty()) return;
  if (auto* tweens = engine::TweenSystem::Of(GetScene())) tweens->PlayAll();
  State = lastState;
  PostState();
}

bool GameMain::HoldsPause(const void* holder) const {
  return std::find(m_pauseHolders.begin(), m_pauseHolders.end(), holder) != m_pauseHolders.end();
}

bool GameMain::TakeOverLoosePause(const void* holder) {
  if (!holder || holder == &kLoosePause) return false;
  auto it = std::find(m_pauseHolders.begin(), m_pauseHolders.end(), static_cast<const void*>(&kLoosePause));
  if (it == m_pauseHolders.end()) return false;
  if (HoldsPause(holder))
    m_pauseHolders.erase(it);  // already a holder: the count drops by the loose one
  else
    *it = holder;
  return true;
}

void GameMain::ChangeState(GameState state) {
  if (state == GameState::Pause)
    HoldPause(&kLoosePause);
  else
    ReleasePause(&kLoosePause);
}

void GameMain::RecoverState() { ReleasePause(&kLoosePause); }

void GameMain::PlayBgMusic() {
  if (!audioMgr) return;
  if (MyUserData::Instance().playerData->SettingData.Voice.Value() != 0)
    audioMgr->Play(MusicPath::HallBgAudio, true, PlayType::OnlyOne, AudioType::Back);
  else
    audioMgr->Stop(MusicPath::HallBgAudio, 0.0f);
}

void GameMain::PlaySoundEffect() {
  if (!audioMgr) return;
  audioMgr->SetVoice(AudioType::Effect,
                     static_cast<float>(MyUserData::Instance().playerData->SettingData.SountEffect.Value()));
}

void GameMain::InitSet() {
  const auto& settings = MyUserData::Instance().playerData->SettingData;
  if (audioMgr) {
    audioMgr->SetVoice(AudioType::Back, 1.0f);
    audioMgr->SetVoice(AudioType::Effect, static_cast<float>(settings.SountEffect.Value()));
  }
  Vibration::Device().SetEnabled(settings.Shake.Value() == 1);
}
