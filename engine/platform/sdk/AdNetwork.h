#pragma once
// The simulated ad-mediation network: the desktop stand-in for the phone's ad SDK, with the same
// shape of calls (key, user id, initialise, load / ready / show per ad unit, banners) and of
// callbacks. Whether ads fill, fail or pay is a behaviour that settings and the automation driver
// set and change at run time.
//
// Nothing is reported synchronously: every callback runs from Tick(), on the main thread, so a
// caller never sees a callback re-enter the call that caused it. A shown ad stays on screen for
// `AdBehaviour::seconds` of ticked time, or until the close button closes it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class AdFormat { Rewarded = 0, Interstitial = 1, Banner = 2 };

// What a rewarded ad does when shown: pays after its full length, is closed unpaid at the end,
// fails to display, or never fills.
enum class RewardedMode { Reward, Skip, Fail, NotReady };
enum class InterstitialMode { Show, Fail, NotReady };

struct AdBehaviour {
  RewardedMode rewarded = RewardedMode::Reward;
  InterstitialMode interstitial = InterstitialMode::Show;
  float seconds = 3.0f;      // length of a shown test ad, seconds (>= 0)
  float loadSeconds = 0.5f;  // time a load takes before it reports, seconds (>= 0)
};

const char* ToString(AdFormat format);
const char* ToString(RewardedMode mode);
const char* ToString(InterstitialMode mode);
// The driver's names: reward, skip, fail, notready / show, fail, notready.
std::optional<RewardedMode> ParseRewardedMode(std::string_view text);
std::optional<InterstitialMode> ParseInterstitialMode(std::string_view text);

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // US dollars of this impression
};

struct AdError {
  int code = 0;
  std::string message;
  std::string loadFailureInfo;
};

// Error codes, as the mediation SDKs number them.
constexpr int kAdErrorNoFill = 204;
constexpr int kAdErrorNotReady = -24;
constexpr int kAdErrorFullscreenAlreadyShowing = -23;
constexpr int kAdErrorDisplayFailed = -4205;
constexpr int kAdErrorNotInitialized = -5601;

struct FullscreenAdCallbacks {
  std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
  std::function<void(const std::string& adUnitId, const AdError&)> onLoadFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onDisplayed;
  std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onHidden;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardReceived;  // rewarded only
};

struct BannerCallbacks {
  std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
  std::function<void(const std::string& adUnitId, const AdError&)> onLoadFailed;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The full-screen ad on screen now, for the renderer and the close button.
struct ShownAd {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string placement;
  float secondsLeft = 0.0f;
  bool closable = false;  // the close button is offered
};

class AdNetwork {
 public:
  static constexpr const char* kNetworkName = "SimulatedNetwork";
  // The close button appears this long after an ad starts (or at its end, if shorter).
  static constexpr float kCloseButtonDelay = 1.0f;

  AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The process-wide network the game talks to (the SDK is process-wide on a phone too).
  static AdNetwork& Default();

  // Takes effect from now on. Switching a format to NotReady drops the ads it had ready.
  void SetBehaviour(const AdBehaviour& behaviour);
  const AdBehaviour& GetBehaviour() const { return m_behaviour; }

  void SetSdkKey(std::string key) { m_sdkKey = std::move(key); }
  void SetUserId(std::string userId) { m_userId = std::move(userId); }
  const std::string& GetUserId() const { return m_userId; }
  // onInitialized runs on the next Tick. Loads asked for before that start once initialised.
  void Initialize(std::function<void()> onInitialized);
  bool IsInitialized() const { return m_initialized; }

  void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) { m_rewardedCallbacks = std::move(callbacks); }
  void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) { m_interstitialCallbacks = std::move(callbacks); }
  void SetBannerCallbacks(BannerCallbacks callbacks) { m_bannerCallbacks = std::move(callbacks); }

  void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
  }
  void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
  }

  // A created banner loads and then appears unless hidden.
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, uint32_t rgba);
  void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  // Loaded and not hidden.
  bool IsBannerVisible(const std::string& adUnitId) const;

  // Advances loads and the ad on screen by `seconds`, then runs the callbacks that are due.
  void Tick(float seconds);

  std::optional<ShownAd> GetShownAd() const;
  // The close button. A rewarded ad closed before its end pays nothing. False when no ad is on
  // screen or its close button is not offered yet; the hidden callback runs on the next Tick.
  bool CloseShownAd();

  // Impressions shown so far (displayed callbacks), per format.
  int GetShowCount(AdFormat format) const { return m_showCount[static_cast<int>(format)]; }
  // Drops every unit, the ad on screen and queued callbacks; keeps behaviour and callbacks.
  void Reset();

 private:
  enum class UnitState { Idle, WaitingForInit, Loading, Ready };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Idle;
    float loadLeft = 0.0f;
    uint64_t loadOrder = 0;  // loads that end in the same tick report in request order
    // banner only
    std::string placement;
    uint32_t background = 0;
    BannerPosition position = BannerPosition::BottomCenter;
    bool hidden = false;
    bool loaded = false;
  };
  struct OnScreen {
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    float length = 0.0f;
    float elapsed = 0.0f;
    bool paysReward = false;
    bool finished = false;
  };

  Unit& GetUnit(AdFormat format, const std::string& adUnitId);
  const Unit* FindUnit(const std::string& adUnitId) const;
  void Load(AdFormat format, const std::string& adUnitId);
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
  void StartLoad(const std::string& adUnitId, Unit& unit);
  void FinishLoad(const std::string& adUnitId, Unit& unit);
  void FinishShown(bool watchedToEnd);
  AdInfo MakeInfo(const std::string& adUnitId, const std::string& placement, AdFormat format) const;
  const FullscreenAdCallbacks& CallbacksFor(AdFormat format) const {
    return format == AdFormat::Rewarded ? m_rewardedCallbacks : m_interstitialCallbacks;
  }
  void Post(std::function<void()> event) { m_events.push_back(std::move(event)); }

  AdBehaviour m_behaviour;
  std::string m_sdkKey;
  std::string m_userId;
  bool m_initialized = false;
  bool m_initializing = false;
  std::function<void()> m_onInitialized;
  FullscreenAdCallbacks m_rewardedCallbacks;
  FullscreenAdCallbacks m_interstitialCallbacks;
  BannerCallbacks m_bannerCallbacks;
  std::map<std::string, Unit> m_units;
  std::optional<OnScreen> m_onScreen;
  std::vector<std::function<void()>> m_events;
  int m_showCount[3] = {};
  uint64_t m_nextLoadOrder = 1;
};

}  // namespace engine::sdk
