#pragma once
// When a closing window shows an interstitial: a timer that makes one due, then a probability
// that depends on old/new player and on the seconds played today. The configuration comes from
// the admin server, with the game tables as fallback. The play controller owns one and steps it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}
class BaseConfig;

class InsertADPacing {
 public:
  static constexpr size_t kConfigSize = 12;
  // 0,1 timer seconds new/old; 2,3 new-player play-time bounds; 4,5 old-player bounds;
  // 6..8 new-player probabilities; 9..11 old-player probabilities.
  using Config = std::array<float, kConfigSize>;

  // Every frame. Runs only once the configuration is known and until an interstitial is due.
  void UpdateRefreshInsertAD(float deltaTime, bool isOldPlayer);
  // Whether the window that opens now should prepare an interstitial for its close.
  // playSecondsToday: PlayGameData.lenght. Draws from `random` only when the answer depends on it.
  bool CheckPlayInsertAD(bool isChina, bool isOldPlayer, int playSecondsToday, engine::Random& random) const;
  // The same with the draw r in [0, 1] given.
  bool CheckPlayInsertAD(bool isChina, bool isOldPlayer, int playSecondsToday, float r) const;
  void ResetInsertAD();

  // Twelve or more decimal numbers ("." separator) joined by "|"; the first twelve are used.
  // Fewer, or any piece that is not a plain decimal number: nullopt.
  static std::optional<Config> ParseInsertADCfg(std::string_view data);
  // The table values, in the order above.
  static Config FallbackFrom(const BaseConfig& baseConfig);
  // Fills insertADCfg once per run: the server's text when it parses whole, else the fallback
  // whole (also when there was no answer). Sets BIInsertADReturn. Returns true when the server's
  // values were taken.
  bool SetInsertADCfg(const std::optional<std::string>& serverData, const Config& fallback);

  float TadTimer = 0.0f;          // seconds towards the next interstitial
  bool HasInsertAD = false;       // an interstitial is due
  bool BIInsertADReturn = false;  // insertADCfg is filled
  std::vector<float> insertADCfg;
};
