/*
 * Runs rewarded ads, interstitials and a banner through an AdNetwork. Init starts the SDK, and the
 * callbacks are subscribed only once it reports back. Load and play requests first store their
 * record with Keep and then call the network, whose events later run the matching callback of the
 * record stored last. A failed interstitial load sets retryIn, which Tick counts down to a new
 * load; rewarded ads are instead loaded again after a close, a failed display, or a play request
 * with none ready.
 */
#include "game/ads/AdPlacements.h"
#include "game/ads/AppLovinADMgr.h"

#include <cmath>

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"
#include "game/ads/ADToast.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"

namespace {
constexpr const char* kTag = "AD";
constexpr uint32_t kBlack = 0x000000FFu;

// Without an ICMgr the event is dropped, so ads work without analytics.
void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

// The member pointer picks which callback of the record to run. Both checks are needed: the slot
// is null until a first request, and calling an empty std::function throws.
void Run(const ADStructPtr& record, std::function<void()> ADStruct::*member) {
  if (record && (*record).*member) ((*record).*member)();
}
}  // namespace

AppLovinADMgr::AppLovinADMgr() : AppLovinADMgr(engine::sdk::AdNetwork::Default()) {}
AppLovinADMgr::AppLovinADMgr(engine::sdk::AdNetwork& network) : m_network(network) {}

AppLovinADMgr::~AppLovinADMgr() {
  *m_alive = false;
  // The subscribed lambdas hold a bare this, so they must be taken out of the network before the
  // object goes. A provider that never got as far as subscribing leaves the network's callbacks
  // alone.
  if (m_initialised) {
    m_network.SetInterstitialCallbacks({});
    m_network.SetRewardedCallbacks({});
    m_network.SetBannerCallbacks({});
  }
}

void AppLovinADMgr::Init(std::shared_ptr<const ADConfigBase> config) {
  CM_LOG_INFO(kTag, "AppLovinADMgr 初始化");
  aDConfigBase = std::move(config);
  // The SDK may answer after this provider is destroyed. The lambda therefore holds a weak
  // reference to the flag and touches this only while the flag exists and is still true.
  std::weak_ptr<bool> alive = m_alive;
  m_network.SetSdkKey(aDConfigBase ? aDConfigBase->appID : std::string());
  m_network.SetUserId(engine::sdk::AttributionSdk::Default().GetInstallId());
  m_network.Initialize([this, alive] {
    if (auto a = alive.lock(); a && *a) OnSdkInitialised();
  });
}

void AppLovinADMgr::OnSdkInitialised() {
  CM_LOG_INFO(kTag, "AppLovinADMgr 初始化成功");
  // From here on the destructor has callbacks to remove.
  m_initialised = true;
  SubscribeInterstitial();
  SubscribeRewarded();
  SubscribeBanner();
}

void AppLovinADMgr::SubscribeInterstitial() {
  engine::sdk::FullscreenAdCallbacks cb;
  cb.onLoaded = [this](const std::string&, const engine::sdk::AdInfo& info) {
    networkName = info.networkName;
    // A success ends the row of failures, so the next failure waits 2 s again; the negative
    // retryIn switches the countdown in Tick off.
    retryAttempt = 0;
    retryIn = -1.0f;
    // The one report of a loaded interstitial; the windows' load callbacks do not send it again.
    Send(ICEventNames::InteradSuccess());
    Run(loadInsertStruct, &ADStruct::successCallback);
  };
  cb.onLoadFailed = [this](const std::string& unit, const engine::sdk::AdError& error) {
    // Raised before the power is taken: the first failure gives 2^1 = 2 s, the third 8 s, and from
    // the sixth on it stays at 64 s.
    ++retryAttempt;
    // Loaded again after 2, 4, ... up to 64 s, as mediation SDKs advise (Tick).
    const double backoff = std::pow(2.0, std::min(6, retryAttempt));
    retryIn = static_cast<float>(backoff);
    CM_LOG_ERROR(kTag, "interstitial %s failed to load: %s code %d %s (attempt %d, back-off %.0f s)", unit.c_str(),
                 error.loadFailureInfo.c_str(), error.code, error.message.c_str(), retryAttempt, backoff);
    // Runs after retryIn is set, so a callback that requests a load itself cancels the countdown
    // through LoadInsertAD instead of causing a second load.
    Run(loadInsertStruct, &ADStruct::failback);
  };
  cb.onDisplayed = [this](const std::string&, const engine::sdk::AdInfo&) {
    // While this is set, Tick gives up a pending retry.
    insertShowing = true;
    Run(playInsertStruct, &ADStruct::successCallback);
  };
  cb.onDisplayFailed = [this](const std::string&, const engine::sdk::AdError& error, const engine::sdk::AdInfo&) {
    insertShowing = false;
    Run(playInsertStruct, &ADStruct::failback);
    CM_LOG_WARN(kTag, "插屏展示失败code:%d  msg:%s AdLoadFailureInfo:%s", error.code, error.message.c_str(),
                error.loadFailureInfo.c_str());
  };
  cb.onClicked = [](const std::string& unit, const engine::sdk::AdInfo&) {
    CM_LOG_INFO(kTag, "interstitial %s clicked", unit.c_str());
  };
  // Closing an interstitial runs no callback of the request record; the player of the ad was
  // already answered when it was displayed.
  cb.onHidden = [this](const std::string& unit, const engine::sdk::AdInfo&) {
    insertShowing = false;
    Send(ICEventNames::InteradComplete());
    CM_LOG_INFO(kTag, "interstitial %s closed", unit.c_str());
  };
  m_network.SetInterstitialCallbacks(std::move(cb));
}

void AppLovinADMgr::SubscribeRewarded() {
  engine::sdk::FullscreenAdCallbacks cb;
  cb.onLoaded = [this](const std::string&, const engine::sdk::AdInfo& info) {
    networkName = info.networkName;
    Run(loadAwardStruct, &ADStruct::successCallback);
  };
  cb.onLoadFailed = [this](const std::string& unit, const engine::sdk::AdError& error) {
    CM_LOG_ERROR(kTag, "rewarded %s failed to load: %s %s code %d", unit.c_str(), error.loadFailureInfo.c_str(),
                 error.message.c_str(), error.code);
    Run(loadAwardStruct, &ADStruct::failback);
  };
  cb.onDisplayed = [this](const std::string&, const engine::sdk::AdInfo&) {
    Run(playAwardStruct, &ADStruct::successShow);
  };
  cb.onDisplayFailed = [this](const std::string& unit, const engine::sdk::AdError& error,
                              const engine::sdk::AdInfo&) {
    Run(playAwardStruct, &ADStruct::failback);
    CM_LOG_WARN(kTag, "rewarded %s failed to display: code %d %s", unit.c_str(), error.code, error.message.c_str());
    // The failed ad is used up; get the next one ready as after a close.
    LoadAwardAD(loadAwardStruct);
  };
  cb.onClicked = [](const std::string& unit, const engine::sdk::AdInfo&) {
    CM_LOG_INFO(kTag, "rewarded %s clicked", unit.c_str());
  };
  cb.onRevenuePaid = [](const std::string& unit, const engine::sdk::AdInfo& info) {
    CM_LOG_INFO(kTag, "rewarded %s revenue %.4f", unit.c_str(), info.revenue);
  };
  cb.onHidden = [this](const std::string& unit, const engine::sdk::AdInfo&) {
    CM_LOG_INFO(kTag, "rewarded %s closed", unit.c_str());
    Run(playAwardStruct, &ADStruct::hiddenCallback);
    // The last load record is used again, so its callbacks also run for this automatic load. If no
    // load was ever requested the slot is null, and LoadAwardAD puts an empty record there.
    LoadAwardAD(loadAwardStruct);
  };
  cb.onRewardReceived = [this](const std::string&, const engine::sdk::AdInfo&) {
    // The rewarded play's successCallback runs from this event alone; display and close use other
    // callbacks, so an ad closed early pays nothing.
    Run(playAwardStruct, &ADStruct::successCallback);
  };
  m_network.SetRewardedCallbacks(std::move(cb));
}

// Banner events have no request record to answer, so they are only logged, apart from the network
// name being noted.
void AppLovinADMgr::SubscribeBanner() {
  engine::sdk::BannerCallbacks cb;
  cb.onLoaded = [this](const std::string&, const engine::sdk::AdInfo& info) {
    networkName = info.networkName;
    CM_LOG_INFO(kTag, "OnBannerLoadedSuccess");
  };
  cb.onLoadFailed = [](const std::string&, const engine::sdk::AdError& error) {
    CM_LOG_WARN(kTag, "OnBannerLoadedFail:%d+%s", error.code, error.loadFailureInfo.c_str());
  };
  m_network.SetBannerCallbacks(std::move(cb));
}

void AppLovinADMgr::LoadAwardAD(ADStructPtr aDStruct) {
  if (!aDStruct) aDStruct = std::make_shared<ADStruct>();
  Keep(ADHandle::LOAD_REWARD, aDStruct);
  adName = aDStruct->adInfo;
  if (aDConfigBase) m_network.LoadRewardedAd(aDConfigBase->rewardADID);
}

// The record is stored before the ad is shown because the display, reward and close events look it
// up in playAwardStruct. With no ad ready, the player gets a toast and a new load starts; none of
// this record's callbacks run from here.
void AppLovinADMgr::PlayAwardAD(ADStructPtr aDStruct) {
  Keep(ADHandle::PLAY_REWARD, aDStruct);
  adName = aDStruct ? aDStruct->adInfo : std::string();
  const std::string unit = aDConfigBase ? aDConfigBase->rewardADID : std::string();
  const bool ready = m_network.IsRewardedAdReady(unit);
  CM_LOG_INFO(kTag, "PlayAwardAD %s ready=%d", adName.c_str(), ready ? 1 : 0);
  if (ready) {
    m_network.ShowRewardedAd(unit, Placement());
    return;
  }
  ADToast::Show(ADToast::kNoADKey);
  // Without this, one unfilled load would leave rewarded ads off for the rest of the run.
  LoadAwardAD(loadAwardStruct);
}

void AppLovinADMgr::LoadInsertAD(ADStructPtr aDStruct) {
  if (!aDStruct) aDStruct = std::make_shared<ADStruct>();
  Keep(ADHandle::LOAD_INSERT, aDStruct);
  // Interstitials keep their code in iadName, apart from adName, so a request of one kind does not
  // overwrite the code of the other.
  iadName = aDStruct->adInfo;
  retryIn = -1.0f;  // this load is the retry
  CM_LOG_INFO(kTag, "***********LoadInsertAD:%s", IPlacement().c_str());
  if (aDConfigBase) m_network.LoadInterstitial(aDConfigBase->insertADID);
}

void AppLovinADMgr::PlayInsertAD(ADStructPtr aDStruct) {
  Keep(ADHandle::PLAY_INSERT, aDStruct);
  // A null record leaves the code of the previous interstitial request in place, while Keep has
  // already emptied the play slot.
  if (aDStruct) iadName = aDStruct->adInfo;
  CM_LOG_INFO(kTag, "***********PlayInsertAD:%s", IPlacement().c_str());
  const std::string unit = aDConfigBase ? aDConfigBase->insertADID : std::string();
  // With no interstitial ready the request ends here, without a toast or a new load.
  if (m_network.IsInterstitialReady(unit)) m_network.ShowInterstitial(unit, IPlacement());
}

void AppLovinADMgr::CreateBannerAD() {
  if (!aDConfigBase) return;
  // Set before Placement is called below; the banner shares adName with rewarded ads, whose next
  // request sets it again.
  adName = AdPlacements::kBanner;
  const std::string& unit = aDConfigBase->bannerADID;
  m_network.CreateBanner(unit, engine::sdk::BannerPosition::BottomCenter);
  m_network.SetBannerBackgroundColor(unit, kBlack);
  m_network.SetBannerPlacement(unit, Placement());
}

void AppLovinADMgr::ShowBannerAD() {
  if (aDConfigBase) m_network.ShowBanner(aDConfigBase->bannerADID);
}

void AppLovinADMgr::HideBannerAD() {
  if (aDConfigBase) m_network.HideBanner(aDConfigBase->bannerADID);
}

// A negative retryIn means no retry is pending. Otherwise frame time is taken off until it reaches
// zero: 2 s at 0.5 s per call loads on the fourth call.
void AppLovinADMgr::Tick(float seconds) {
  if (retryIn < 0.0f) return;
  if (insertShowing || (aDConfigBase && m_network.IsInterstitialReady(aDConfigBase->insertADID))) {
    retryIn = -1.0f;  // one is loaded or on screen: nothing to retry
    return;
  }
  retryIn -= seconds;
  if (retryIn > 0.0f) return;
  CM_LOG_INFO(kTag, "interstitial loaded again after attempt %d", retryAttempt);
  // LoadInsertAD sets retryIn negative, so one countdown starts one load. retryAttempt is kept, so
  // another failure waits longer, up to the limit.
  LoadInsertAD(loadInsertStruct);
}

bool AppLovinADMgr::ADIsReady(int type) {
  if (!aDConfigBase) return false;
  // Any value other than the two rewarded kinds is answered for interstitials, unknown numbers
  // included.
  const bool rewarded = type == static_cast<int>(ADHandle::LOAD_REWARD) || type == static_cast<int>(ADHandle::PLAY_REWARD);
  return rewarded ? m_network.IsRewardedAdReady(aDConfigBase->rewardADID)
                  : m_network.IsInterstitialReady(aDConfigBase->insertADID);
}
