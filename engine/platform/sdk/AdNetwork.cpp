/*
 * Simulates an ad network in memory: ad units load after a set delay, full-screen ads stay up for
 * a set time, and a behaviour setting decides whether they fill, show or pay. Tick is the clock:
 * it completes initialisation, counts down loads and the ad on screen, and then runs the queued
 * callbacks. Calls such as Load and Show change state at once but report through Post, so callers
 * hear back from a Tick and not inside their own call. At most one full-screen ad is up at a time.
 */
#include "engine/platform/sdk/AdNetwork.h"

#include <algorithm>

#include "engine/scene/Log.h"

namespace engine::sdk {
namespace {
constexpr const char* kTag = "ADSDK";
// Test impressions pay a fixed, visible amount so revenue logs are recognisable.
constexpr double kTestRevenue = 0.001;
}  // namespace

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

const char* ToString(RewardedMode mode) {
  switch (mode) {
    case RewardedMode::Reward: return "reward";
    case RewardedMode::Skip: return "skip";
    case RewardedMode::Fail: return "fail";
    case RewardedMode::NotReady: return "notready";
  }
  return "";
}

const char* ToString(InterstitialMode mode) {
  switch (mode) {
    case InterstitialMode::Show: return "show";
    case InterstitialMode::Fail: return "fail";
    case InterstitialMode::NotReady: return "notready";
  }
  return "";
}

// Compares with the ToString spellings, so the names are kept in one place. The match is exact:
// "reward" parses, "Reward" does not.
std::optional<RewardedMode> ParseRewardedMode(std::string_view text) {
  for (RewardedMode m : {RewardedMode::Reward, RewardedMode::Skip, RewardedMode::Fail, RewardedMode::NotReady})
    if (text == ToString(m)) return m;
  return std::nullopt;
}

std::optional<InterstitialMode> ParseInterstitialMode(std::string_view text) {
  for (InterstitialMode m : {InterstitialMode::Show, InterstitialMode::Fail, InterstitialMode::NotReady})
    if (text == ToString(m)) return m;
  return std::nullopt;
}

AdNetwork& AdNetwork::Default() {
  static AdNetwork network;
  return network;
}

// Takes effect on existing units as well. The length of an ad already on screen was fixed by Show
// and does not change.
void AdNetwork::SetBehaviour(const AdBehaviour& behaviour) {
  m_behaviour = behaviour;
  m_behaviour.seconds = std::max(0.0f, m_behaviour.seconds);
  m_behaviour.loadSeconds = std::max(0.0f, m_behaviour.loadSeconds);
  for (auto& [id, unit] : m_units) {
    const bool noFill = (unit.format == AdFormat::Rewarded && m_behaviour.rewarded == RewardedMode::NotReady) ||
                        (unit.format == AdFormat::Interstitial &&
                         m_behaviour.interstitial == InterstitialMode::NotReady);
    // A ready unit loses its ad when its format turns to NotReady, without a callback. A unit
    // still loading keeps its state here; FinishLoad applies the behaviour in force when the load
    // ends.
    if (noFill && unit.state == UnitState::Ready) unit.state = UnitState::Idle;
  }
  CM_LOG_INFO(kTag, "behaviour: rewarded=%s interstitial=%s seconds=%.2f", ToString(m_behaviour.rewarded),
              ToString(m_behaviour.interstitial), static_cast<double>(m_behaviour.seconds));
}

void AdNetwork::Initialize(std::function<void()> onInitialized) {
  if (m_initialized) {
    // Already initialised: the callback is still posted, so it does not run inside this call.
    if (onInitialized) Post(std::move(onInitialized));
    return;
  }
  m_onInitialized = std::move(onInitialized);
  // Only marks the request; the next Tick completes it.
  m_initializing = true;
}

// Creates the unit on first use. `format` counts only then: an id known under another format comes
// back with its old one, so Load and CreateBanner compare it afterwards.
AdNetwork::Unit& AdNetwork::GetUnit(AdFormat format, const std::string& adUnitId) {
  auto [it, added] = m_units.try_emplace(adUnitId);
  if (added) it->second.format = format;
  return it->second;
}

const AdNetwork::Unit* AdNetwork::FindUnit(const std::string& adUnitId) const {
  auto it = m_units.find(adUnitId);
  return it == m_units.end() ? nullptr : &it->second;
}

AdInfo AdNetwork::MakeInfo(const std::string& adUnitId, const std::string& placement, AdFormat format) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.networkName = kNetworkName;
  info.placement = placement;
  info.revenue = format == AdFormat::Banner ? 0.0 : kTestRevenue;
  return info;
}

void AdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  Unit& unit = GetUnit(format, adUnitId);
  if (unit.format != format) {
    CM_LOG_ERROR(kTag, "ad unit %s is a %s unit, not %s", adUnitId.c_str(), ToString(unit.format), ToString(format));
    return;
  }
  switch (unit.state) {
    case UnitState::Loading:
    case UnitState::WaitingForInit:
      return;  // the load under way reports for both requests
    case UnitState::Ready: {
      // Asking again for a ready ad reports it loaded again, as the mediation SDKs do.
      AdInfo info = MakeInfo(adUnitId, "", format);
      // Captures copies, because this call has returned by the time the callback runs.
      Post([this, format, adUnitId, info] {
        if (auto& cb = CallbacksFor(format).onLoaded) cb(adUnitId, info);
      });
      return;
    }
    case UnitState::Idle:
      StartLoad(adUnitId, unit);
      return;
  }
}

void AdNetwork::StartLoad(const std::string& adUnitId, Unit& unit) {
  (void)adUnitId;
  // Numbered even while waiting for initialisation, so that loads falling due in the same Tick
  // report in the order they were asked for.
  unit.loadOrder = m_nextLoadOrder++;
  if (!m_initialized) {
    unit.state = UnitState::WaitingForInit;
    return;
  }
  // The delay is copied when the load starts; a later SetBehaviour does not alter a countdown
  // under way.
  unit.state = UnitState::Loading;
  unit.loadLeft = m_behaviour.loadSeconds;
}

// Called from Tick when the countdown is over. Banners always fill; the other two formats fail
// with "No Fill" in NotReady mode and go back to Idle, so they can be loaded again.
void AdNetwork::FinishLoad(const std::string& adUnitId, Unit& unit) {
  const AdFormat format = unit.format;
  bool fills = true;
  if (format == AdFormat::Rewarded) fills = m_behaviour.rewarded != RewardedMode::NotReady;
  if (format == AdFormat::Interstitial) fills = m_behaviour.interstitial != InterstitialMode::NotReady;
  if (format == AdFormat::Banner) {
    unit.state = UnitState::Ready;
    // IsBannerVisible looks at this flag together with `hidden`.
    unit.loaded = true;
    AdInfo info = MakeInfo(adUnitId, unit.placement, format);
    Post([this, adUnitId, info] {
      if (m_bannerCallbacks.onLoaded) m_bannerCallbacks.onLoaded(adUnitId, info);
    });
    return;
  }
  if (!fills) {
    unit.state = UnitState::Idle;
    AdError error{kAdErrorNoFill, "No Fill", "test network: no ad to serve"};
    Post([this, format, adUnitId, error] {
      if (auto& cb = CallbacksFor(format).onLoadFailed) cb(adUnitId, error);
    });
    return;
  }
  unit.state = UnitState::Ready;
  AdInfo info = MakeInfo(adUnitId, "", format);
  Post([this, format, adUnitId, info] {
    if (auto& cb = CallbacksFor(format).onLoaded) cb(adUnitId, info);
  });
}

bool AdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = FindUnit(adUnitId);
  return unit && unit->format == format && unit->state == UnitState::Ready;
}

// Checks, in order, initialisation, a free screen and a ready unit. A refusal at this stage leaves
// a loaded ad ready for another try, while a failure set by the behaviour comes after the ad was
// used up.
void AdNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  AdInfo info = MakeInfo(adUnitId, placement, format);
  auto fail = [&](int code, const char* message) {
    AdError error{code, message, ""};
    CM_LOG_WARN(kTag, "%s %s failed to display: %s", ToString(format), adUnitId.c_str(), message);
    Post([this, format, adUnitId, error, info] {
      if (auto& cb = CallbacksFor(format).onDisplayFailed) cb(adUnitId, error, info);
    });
  };
  if (!m_initialized) return fail(kAdErrorNotInitialized, "SDK not initialised");
  if (m_onScreen) return fail(kAdErrorFullscreenAlreadyShowing, "another ad is on screen");
  // Looks up first, because operator[] alone would create a unit for an unknown id.
  Unit* unit = m_units.count(adUnitId) ? &m_units[adUnitId] : nullptr;
  if (!unit || unit->format != format || unit->state != UnitState::Ready) return fail(kAdErrorNotReady, "ad not ready");

  // Showing consumes the loaded ad, whatever happens next.
  unit->state = UnitState::Idle;
  const bool fails = format == AdFormat::Rewarded ? m_behaviour.rewarded == RewardedMode::Fail
                                                  : m_behaviour.interstitial == InterstitialMode::Fail;
  if (fails) return fail(kAdErrorDisplayFailed, "test network: display failed");

  OnScreen shown;
  shown.format = format;
  shown.info = info;
  shown.length = m_behaviour.seconds;
  // Fixed at show time: in Skip mode the ad plays normally but never pays, even when watched to
  // the end.
  shown.paysReward = format == AdFormat::Rewarded && m_behaviour.rewarded == RewardedMode::Reward;
  m_onScreen = shown;
  ++m_showCount[static_cast<int>(format)];
  CM_LOG_INFO(kTag, "%s on screen: unit=%s placement=%s for %.2f s", ToString(format), adUnitId.c_str(),
              placement.c_str(), static_cast<double>(shown.length));
  Post([this, format, adUnitId, info] {
    const FullscreenAdCallbacks& cbs = CallbacksFor(format);
    if (cbs.onDisplayed) cbs.onDisplayed(adUnitId, info);
    if (cbs.onRevenuePaid) cbs.onRevenuePaid(adUnitId, info);
  });
}

// Ends the ad for both ways out: its time ran out in Tick, or CloseShownAd was called. The reward
// needs both the paying mode and a full view.
void AdNetwork::FinishShown(bool watchedToEnd) {
  if (!m_onScreen || m_onScreen->finished) return;
  m_onScreen->finished = true;
  const OnScreen shown = *m_onScreen;
  // The screen is freed before the callbacks run, so an onHidden handler may show the next ad
  // straight away.
  m_onScreen.reset();
  const bool pays = shown.paysReward && watchedToEnd;
  CM_LOG_INFO(kTag, "%s closed: placement=%s %s", ToString(shown.format), shown.info.placement.c_str(),
              shown.format == AdFormat::Rewarded ? (pays ? "reward earned" : "no reward") : "");
  Post([this, shown, pays] {
    const FullscreenAdCallbacks& cbs = CallbacksFor(shown.format);
    // The reward is reported before the close, so a handler for onHidden already knows whether it
    // was earned.
    if (pays && cbs.onRewardReceived) cbs.onRewardReceived(shown.info.adUnitId, shown.info);
    if (cbs.onHidden) cbs.onHidden(shown.info.adUnitId, shown.info);
  });
}

void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Unit& unit = GetUnit(AdFormat::Banner, adUnitId);
  if (unit.format != AdFormat::Banner) {
    CM_LOG_ERROR(kTag, "ad unit %s is not a banner unit", adUnitId.c_str());
    return;
  }
  unit.position = position;
  // A banner that is loading or loaded just gets the new position; calling this again does not
  // load it twice.
  if (unit.state == UnitState::Idle) StartLoad(adUnitId, unit);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, uint32_t rgba) {
  // GetUnit creates the unit if needed, so colour, placement and visibility may be set before
  // CreateBanner.
  GetUnit(AdFormat::Banner, adUnitId).background = rgba;
}

void AdNetwork::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
  GetUnit(AdFormat::Banner, adUnitId).placement = placement;
}

void AdNetwork::ShowBanner(const std::string& adUnitId) { GetUnit(AdFormat::Banner, adUnitId).hidden = false; }
void AdNetwork::HideBanner(const std::string& adUnitId) { GetUnit(AdFormat::Banner, adUnitId).hidden = true; }

bool AdNetwork::IsBannerVisible(const std::string& adUnitId) const {
  const Unit* unit = FindUnit(adUnitId);
  return unit && unit->format == AdFormat::Banner && unit->loaded && !unit->hidden;
}

// The order of steps matters: initialisation first, so waiting loads start counting in this same
// Tick, then loads, then the ad on screen, and callbacks last. With loadSeconds 0.5 and a first
// Tick of 0.1, a waiting load has 0.4 left afterwards.
void AdNetwork::Tick(float seconds) {
  seconds = std::max(0.0f, seconds);
  if (m_initializing) {
    m_initializing = false;
    m_initialized = true;
    CM_LOG_INFO(kTag, "initialised (user id %s)", m_userId.empty() ? "unset" : m_userId.c_str());
    if (m_onInitialized) Post(std::move(m_onInitialized));
    // A moved-from std::function has an unspecified state, so it is cleared explicitly.
    m_onInitialized = nullptr;
    for (auto& [id, unit] : m_units)
      if (unit.state == UnitState::WaitingForInit) {
        unit.state = UnitState::Loading;
        unit.loadLeft = m_behaviour.loadSeconds;
      }
  }
  std::vector<std::pair<uint64_t, std::string>> finished;
  for (auto& [id, unit] : m_units) {
    if (unit.state != UnitState::Loading) continue;
    unit.loadLeft -= seconds;
    if (unit.loadLeft <= 0.0f) finished.emplace_back(unit.loadOrder, id);
  }
  // Sorts by load order, as the map walks the units by its own order and not by that of the
  // requests.
  std::sort(finished.begin(), finished.end());
  for (const auto& [order, id] : finished) FinishLoad(id, m_units[id]);
  if (m_onScreen) {
    m_onScreen->elapsed += seconds;
    if (m_onScreen->elapsed >= m_onScreen->length) FinishShown(true);
  }
  // Callbacks may ask for more (a reload after a close); those wait for the next Tick.
  std::vector<std::function<void()>> due;
  // Swapped out first, because a callback that posts would otherwise change the vector during the
  // loop.
  due.swap(m_events);
  for (auto& event : due) event();
}

std::optional<ShownAd> AdNetwork::GetShownAd() const {
  if (!m_onScreen) return std::nullopt;
  ShownAd ad;
  ad.format = m_onScreen->format;
  ad.adUnitId = m_onScreen->info.adUnitId;
  ad.placement = m_onScreen->info.placement;
  ad.secondsLeft = std::max(0.0f, m_onScreen->length - m_onScreen->elapsed);
  // An ad shorter than the close delay becomes closable at its end. With length 0 that is at once.
  ad.closable = m_onScreen->elapsed >= std::min(kCloseButtonDelay, m_onScreen->length);
  return ad;
}

bool AdNetwork::CloseShownAd() {
  std::optional<ShownAd> ad = GetShownAd();
  if (!ad || !ad->closable) return false;
  // Closing early gives watchedToEnd false and so no reward: at 3 of 5 seconds, 2 are left. With
  // no time left it counts as a full view.
  FinishShown(ad->secondsLeft <= 0.0f);
  return true;
}

// Forgets units, the ad on screen, queued callbacks and show counts without notifying anyone. The
// behaviour stays as set, and Initialize has to be called again.
void AdNetwork::Reset() {
  m_units.clear();
  m_onScreen.reset();
  m_events.clear();
  m_initialized = false;
  m_initializing = false;
  m_onInitialized = nullptr;
  for (int& c : m_showCount) c = 0;
}

}  // namespace engine::sdk
