#pragma once
// The rule numbers of play that no table holds, one place each. "m" is the number of the two
// cubes that merge (they become m + 1). The reward rows, coin amounts, launcher box sizes and
// ad pacing come from the tables instead (GameConfigMgr).
namespace PlayRules {

// Merges from numbers below this (into 2 and 3) record nothing and raise no offer.
inline constexpr int kRecordFromNumber = 3;
// Merges from this number up (into 31 and beyond) record nothing and raise no offer.
inline constexpr int kMergeCapNumber = 30;
// Reaching this number for the first time asks for the rating prompt.
inline constexpr int kRatingPromptNumber = 9;
// A new record of at least this number sends the main screen's lucky chance box on its run.
inline constexpr int kLuckyBoxNumber = 7;
// Merges from at least this number may raise an offer for an old (not new-record) number.
inline constexpr int kOldCubeOfferFromNumber = 6;
// A merge into at least this number shows the money-notes effect.
inline constexpr int kMoneyNotesNumber = 7;

// Skin fragments from merges: only for 1 <= m <= kFragmentMaxFromNumber, once the record is at
// least kFragmentRecordNumber, while the board holds at most kFragmentsOnBoardMax fragments.
inline constexpr int kFragmentMinFromNumber = 1;
inline constexpr int kFragmentMaxFromNumber = 29;
inline constexpr int kFragmentRecordNumber = 7;
inline constexpr int kFragmentsOnBoardMax = 4;
// The 5 % chance: a draw from [0, kFragmentDrawRange) below kFragmentDrawBelow.
inline constexpr float kFragmentDrawRange = 10.0f;
inline constexpr float kFragmentDrawBelow = 0.5f;
// The launcher's own fragment clock: seconds of play between fragments on its slots.
inline constexpr float kLauncherFragmentPeriod = 300.0f;

// Open windows while the screen is free: the main screen and the flying-icon layer. Launching,
// the game-over watch and the reward offers wait for exactly this count.
inline constexpr int kFreeScreenPanelCount = 2;
// Seconds from a free screen to the next queued reward window.
inline constexpr double kOfferDelay = 2.0;
// Seconds of running play between two board saves.
inline constexpr float kBoardSavePeriod = 2.0f;
// Seconds after a launch (or a lost waiting cube) before the next cube waits on the launch spot.
inline constexpr float kNextCubeDelay = 0.5f;
// Seconds of play between two additions to the stored play time.
inline constexpr float kPlayTimeTick = 5.0f;
// Seconds of running play before the rating prompt comes back after "later".
inline constexpr float kRatingReminderDelay = 300.0f;

}  // namespace PlayRules
