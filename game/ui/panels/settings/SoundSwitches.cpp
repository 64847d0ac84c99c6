/*
 * Writes each switch to the player's settings as 1 or 0 and then passes it on to the haptics
 * device or the audio manager. The player data must exist before a switch is used.
 */
#include "game/ui/panels/settings/SoundSwitches.h"

#include "game/core/MusicPath.h"
#include "game/data/MyUserData.h"
#include "game/services/AudioMgr.h"
#include "game/services/Vibration.h"

void SoundSwitches::SetShake(bool on) {
  MyUserData::Instance().playerData->SettingData.Shake = on ? 1 : 0;
  Vibration::Device().SetEnabled(on);
}

void SoundSwitches::SetSoundEffect(bool on) {
  MyUserData::Instance().playerData->SettingData.SountEffect = on ? 1 : 0;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVoice(AudioType::Effect, on ? 1.0f : 0.0f);
}

void SoundSwitches::SetMusic(bool on) {
  MyUserData::Instance().playerData->SettingData.Voice = on ? 1 : 0;
  AudioMgr* audio = AudioMgr::Instance();
  // The setting is already written at this point, so the choice is kept even without an audio
  // manager.
  if (!audio) return;
  if (on)
    audio->Play(MusicPath::HallBgAudio, true, PlayType::OnlyOne, AudioType::Back);
  else
    audio->Stop(MusicPath::HallBgAudio, 0.0f);
}
