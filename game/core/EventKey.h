/*
 * Holds the names under which EventManager keeps its handler chains. Chains are found by comparing
 * text, and a post under a name without a chain reaches nobody and reports nothing, so sharing
 * these constants turns a misspelt name into a compile error.
 */
#pragma once
// Every event of the game; each name's text is the name itself.
class EventKey {
 public:
  static constexpr const char* UpdateDia = "UpdateDia";
  static constexpr const char* UpdateDollar = "UpdateDollar";
  static constexpr const char* UpdateTicket = "UpdateTicket";
  static constexpr const char* UpdateAmazon = "UpdateAmazon";
  static constexpr const char* UpdateCoin = "UpdateCoin";
  // GameMain posts this with its State under "GameState"; Pause may arrive several times in a row,
  // since every HoldPause call posts it.
  static constexpr const char* ChangeState = "ChangeState";
  static constexpr const char* NewCubeNumber = "NewCubeNumber";
  static constexpr const char* ClearNearCube = "ClearNearCube";
  static constexpr const char* ClearAllCube = "ClearAllCube";
  static constexpr const char* CloseTeach = "CloseTeach";
  static constexpr const char* CheckADNum = "CheckADNum";
  static constexpr const char* RefreshAwardPanel = "RefreshAwardPanel";
  static constexpr const char* GameStart = "GameStart";
  static constexpr const char* StartLoad = "StartLoad";
};
