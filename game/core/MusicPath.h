/*
 * Gathers fixed strings in two classes that hold no state: sound keys written as asset paths, and
 * one separate data key. Callers pass the constants around as plain text, so what identifies a
 * sound is the string and not the constant's name.
 */
#pragma once
// The sound keys the game plays (AudioMgr::Play). The sounds behind them are synthesised.
class MusicPath {
 public:
  static constexpr const char* HallBgAudio = "Assets/Resources/Music/BGM/BGM.mp3";
  // The name and the file part of the path need not agree, here or in HallBgAudio, ToastShowAudio
  // and FlyDia, so search for the constant as well as the path when tracing a sound.
  static constexpr const char* ButtonClickAudio = "Assets/Resources/Music/UI/CommonBtnClick.mp3";
  static constexpr const char* ToastShowAudio = "Assets/Resources/Music/UI/toast.mp3";
  static constexpr const char* TwoToOne = "Assets/Resources/Music/UI/TwoToOne.mp3";
  static constexpr const char* SkinFragment = "Assets/Resources/Music/UI/SkinFragment.mp3";
  static constexpr const char* CoinOrDiaPanel = "Assets/Resources/Music/UI/CoinOrDiaPanel.mp3";
  static constexpr const char* FlyCoin = "Assets/Resources/Music/UI/FlyCoin.mp3";
  static constexpr const char* FlyDia = "Assets/Resources/Music/UI/DiamondFly_01.mp3";
  static constexpr const char* FlyStar_01 = "Assets/Resources/Music/UI/FlyStar_01.mp3";
  static constexpr const char* Card = "Assets/Resources/Music/UI/Card.mp3";
  static constexpr const char* CoinIncrease_audio = "Assets/Resources/Music/UI/CoinIncrease_audio.mp3";
  static constexpr const char* FlipCardReward_01 = "Assets/Resources/Music/UI/FlipCardReward_01.mp3";
  static constexpr const char* PrizeWheelSpin_01 = "Assets/Resources/Music/UI/PrizeWheelSpin_01.mp3";
  static constexpr const char* PrizeWheelSpin_02 = "Assets/Resources/Music/UI/PrizeWheelSpin_02.mp3";
  static constexpr const char* CubeCrash_01 = "Assets/Resources/Music/UI/CubeCrash_01.mp3";
  static constexpr const char* NoReward = "Assets/Resources/Music/UI/NoReward.mp3";
};

// Kept as spelt (docs/names.md): the name the game's code uses for these fixed values.
class DefineVales {
 public:
  // Renaming the constant leaves the value as it is, while editing the text changes the key for
  // all code that uses it.
  static constexpr const char* PlayerDataKey = "PlayerData";
};
