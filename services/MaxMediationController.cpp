/*
 * Runs the game's ads: it starts the mediation and app-open services, keeps ads loaded, shows them
 * on request and sees to the callbacks of whoever asked. StartUp leads to OnInitialized, which
 * sets up the kinds switched on in `TypeAdsUse`; from then on listener events drive reloads,
 * retries, revenue reports and completions. The showing flags allow one interstitial or rewarded
 * ad at a time, and `IsAdsLeaveApp` tells a return from an ad from a real return to the game.
 * Callbacks from the services hold a handle, since they may arrive after this object is gone.
 */
#include "services/MaxMediationController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/ImpressionData.h"
#include "services/RemoteConfigManager.h"

using Kind = AdKindTarnwick;

// Doubles the wait per failed load, up to a ceiling: attempt 1 gives 2 seconds, 3 gives 8, and 6
// or more gives 64. The callers count up before asking, so the first retry waits 2 seconds.
float MaxMediationController::RetryDelaySeconds(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

void MaxMediationController::Awake() { instance_ = this; }

void MaxMediationController::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void MaxMediationController::Start() { StartCoroutine(StartUp()); }

// Attribution comes first because its device identifier becomes the mediation user id, which is
// set before Initialize. Without attribution nothing is waited for, and the app-open service
// starts whether or not there is a mediation.
engine::Coroutine MaxMediationController::StartUp() {
    AttributionTarnwick* started = attribution.get();
    if (started && !started->IsStarted()) co_await engine::WaitUntil{[started] { return started->IsStarted(); }};
    if (mediation) {
        // Backdating the last show makes the first interstitial due early, by the allowance: under
        // a 30-second cap it may come after 30 seconds less that amount.
        lastTimeShowFull = engine::Time::time() - kStartCappingAllowance;
        if (attribution) mediation->SetUserId(attribution->DeviceId());
        mediation->SetSdkKey(accounts.MaxSdkKey);
        mediation->Initialize([self = engine::Handle<MaxMediationController>(this)](const auto& configuration) {
            if (auto* c = self.Get()) c->OnInitialized(configuration);
        });
    }
    if (appOpenService)
        appOpenService->InitializeAppOpen([self = engine::Handle<MaxMediationController>(this)] {
            if (auto* c = self.Get()) c->RequestAppOpen();
        });
}

void MaxMediationController::OnInitialized(const AdNetworkTarnwick::Configuration& configuration) {
    // Kept first, because ReportRevenue takes the country code from it for every paid impression.
    configuration_ = configuration;
    engine::Debug::Log("MAX SDK initialized");
    if (TypeAdsUse & Inter) StartInterstitial();
    if (TypeAdsUse & Reward) StartRewarded();
    if ((TypeAdsUse & Inter_Reward) && !mediation->IsReady(Kind::RewardedInterstitial, accounts.RewardedInterstitialAdUnitId))
        mediation->Load(Kind::RewardedInterstitial, accounts.RewardedInterstitialAdUnitId);
    if (TypeAdsUse & Banner) StartBanner();
    if (TypeAdsUse & MRec) mediation->CreateBanner(Kind::MRec, accounts.MRecAdUnitId, AdNetworkTarnwick::BannerPosition::BottomCenter);
}

void MaxMediationController::StartInterstitial() {
    // The listeners hold a handle: an event after this controller is gone finds nothing.
    const auto self = engine::Handle<MaxMediationController>(this);
    AdNetworkTarnwick::Listener l;
    l.loaded = [self](const AdInfoTarnwick&) {
        if (auto* c = self.Get()) c->interstitialRetryAttempt = 0;
    };
    l.loadFailed = [self](const std::string&) {
        // The counter grows with each failure in a row and goes back to zero on a load, so the
        // waits run 2, 4, 8 seconds and start over after a success.
        if (auto* c = self.Get()) c->LoadAfter(Kind::Interstitial, RetryDelaySeconds(++c->interstitialRetryAttempt));
    };
    l.displayFailed = [self](const std::string&, const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        // Nothing went on screen: the request is over, and its callback runs as if no ad were due.
        c->interstitialShowing_ = false;
        // No ad took the player away, so the flag must not linger: the next resume would be taken
        // for a return from an ad and its app-open ad skipped.
        c->IsAdsLeaveApp = false;
        c->Load(Kind::Interstitial);
        c->StartFullComplete();
    };
    l.hidden = [self](const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        c->interstitialShowing_ = false;
        // Reloading as soon as the ad closes gives the next request a chance to find one ready.
        c->Load(Kind::Interstitial);
        c->StartFullComplete();
    };
    l.clicked = [self](const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        c->interstitialRetryAttempt = 0;
        c->Attribute("event_interstitial_ad_clicked", "interstitial_ad_clicked", "interstitial_ad_clicked");
    };
    l.displayed = [self](const AdInfoTarnwick& info) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("InterstitialDisplayedEvent");
        c->Attribute("event_interstitial_ad_impression", "event_interstitial_ad_impression",
                     "event_interstitial_ad_impression");
        c->OnAdDisplayed.Invoke(Kind::Interstitial, info.placement);
    };
    l.revenuePaid = [self](const AdInfoTarnwick& info) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Interstitial revenue paid");
        c->ReportRevenue(info, "interstitial", AdFormat::interstitial);
    };
    // The listener goes in before the load, so the result of this first load has somewhere to go.
    mediation->SetListener(Kind::Interstitial, std::move(l));
    Load(Kind::Interstitial);
}

void MaxMediationController::StartRewarded() {
    // The listeners hold a handle: an event after this controller is gone finds nothing.
    const auto self = engine::Handle<MaxMediationController>(this);
    AdNetworkTarnwick::Listener l;
    l.loaded = [self](const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Rewarded ad loaded");
        c->rewardedRetryAttempt = 0;
    };
    l.loadFailed = [self](const std::string&) {
        if (auto* c = self.Get()) c->LoadAfter(Kind::Rewarded, RetryDelaySeconds(++c->rewardedRetryAttempt));
    };
    l.displayFailed = [self](const std::string&, const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        // No ad was seen, so no reward: the request is answered false.
        c->rewardedShowing_ = false;
        c->IsAdsLeaveApp = false;
        c->Load(Kind::Rewarded);
        c->StartRewardComplete();
    };
    l.displayed = [self](const AdInfoTarnwick& info) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Rewarded ad displayed");
        c->OnAdDisplayed.Invoke(Kind::Rewarded, info.placement);
    };
    l.clicked = [self](const AdInfoTarnwick&) {
        if (auto* c = self.Get()) c->Attribute("event_video_reward_clicked", "clicked_video", "clicked_video");
    };
    l.rewardReceived = [self](const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        // The reward answers the request here, so `hidden`, which normally follows, must not start
        // an answer of its own.
        c->triggerCompleteMethod = false;
        // Written through the shared flag because an answer may already be queued. If `hidden`
        // came first, it queued one with false; this turns it to true, and StartRewardComplete
        // then returns at once as the callback is already taken.
        if (c->rewardEarned_) *c->rewardEarned_ = true;
        c->StartRewardComplete();
    };
    l.hidden = [self](const AdInfoTarnwick&) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Rewarded ad dismissed");
        c->rewardedShowing_ = false;
        c->Load(Kind::Rewarded);
        // Without a reward so far the answer is false, unless the reward event
        // still comes before the answer goes out next frame.
        if (c->triggerCompleteMethod) c->StartRewardComplete();
    };
    l.revenuePaid = [self](const AdInfoTarnwick& info) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Rewarded ad revenue paid");
        c->ReportRevenue(info, "video_reward", AdFormat::video_rewarded);
    };
    mediation->SetListener(Kind::Rewarded, std::move(l));
    Load(Kind::Rewarded);
}

void MaxMediationController::StartBanner() {
    // With ads turned off no banner is created at all, so none is loaded or shown from here.
    if (TurnOffAds) return;
    const auto self = engine::Handle<MaxMediationController>(this);
    AdNetworkTarnwick::Listener l;
    l.loaded = [](const AdInfoTarnwick&) { engine::Debug::Log("Banner ad loaded"); };
    l.loadFailed = [](const std::string& code) {
        engine::Debug::Log("Banner ad failed to load with error code: " + code);
    };
    l.clicked = [](const AdInfoTarnwick&) { engine::Debug::Log("Banner ad clicked"); };
    l.displayed = [self](const AdInfoTarnwick& info) {
        if (auto* c = self.Get()) c->OnAdDisplayed.Invoke(Kind::Banner, info.placement);
    };
    l.revenuePaid = [self](const AdInfoTarnwick& info) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Banner ad revenue paid");
        c->ReportRevenue(info, "banner", AdFormat::banner);
    };
    mediation->SetListener(Kind::Banner, std::move(l));
    mediation->CreateBanner(Kind::Banner, accounts.BannerAdUnitId, AdNetworkTarnwick::BannerPosition::BottomCenter);
    mediation->SetBannerBackgroundColor(accounts.BannerAdUnitId, {0, 0, 0, 0});
    // Asked for right after creation, usually before a card has loaded; the network has to
    // remember the wish and show the banner when it arrives.
    mediation->ShowBanner(accounts.BannerAdUnitId);
}

// Expects Interstitial or Rewarded: whatever is not an interstitial is given the rewarded unit.
void MaxMediationController::Load(Kind kind) {
    if (!mediation) return;
    mediation->Load(kind, kind == Kind::Interstitial ? accounts.InterstitialAdUnitId : accounts.RewardedAdUnitId);
}

void MaxMediationController::LoadAfter(Kind kind, float seconds) { StartCoroutine(LoadLater(kind, seconds)); }

engine::Coroutine MaxMediationController::LoadLater(Kind kind, float seconds) {
    // Real time: a stopped game (time scale 0 under the lose screen) still gets its ads loaded.
    co_await engine::WaitForSecondsRealtime{seconds};
    Load(kind);
}

// Puts a callback off to the next frame, so game code does not run inside an event of the ad
// network. `action` is taken by value on purpose: the coroutine keeps its own copy across the
// wait, where a reference could dangle.
engine::Coroutine MaxMediationController::RunNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    action();
}

void MaxMediationController::StartFullComplete() {
    engine::Debug::Log("StartCompleteMethod");
    // The callback is taken now: a request made meanwhile keeps its own.
    std::function<void()> callback = std::move(OnFullClosed);
    // A moved-from std::function may still hold something, so it is emptied by hand.
    OnFullClosed = nullptr;
    StartCoroutine(RunNextFrame([callback = std::move(callback)] {
        if (callback) callback();
    }));
}

// Answers the pending rewarded request once: the callback is taken out here, so a second call for
// the same request finds none. The result is not settled yet; `earned` is read when the queued
// step runs, which lets a reward arriving in between still count.
void MaxMediationController::StartRewardComplete() {
    if (!OnCompleteMethod) return;  // answered already, or on its way
    std::function<void(bool)> callback = std::move(OnCompleteMethod);
    OnCompleteMethod = nullptr;
    // The queued step holds this request's own flag. ShowRewardedAd makes a new one per shown ad,
    // so a later request cannot change this answer.
    std::shared_ptr<bool> earned = rewardEarned_ ? rewardEarned_ : std::make_shared<bool>(false);
    StartCoroutine(RunNextFrame([this, callback = std::move(callback), earned, placement = rewardedPlacement_] {
        triggerCompleteMethod = false;
        OnRewardedAnswered.Invoke(placement, *earned);
        callback(*earned);
    }));
}

void MaxMediationController::StartAOAComplete() {
    engine::Debug::Log("StartCompleteMethod");
    std::function<void()> callback = std::move(OnAOAClosed);
    OnAOAClosed = nullptr;
    StartCoroutine(RunNextFrame([callback = std::move(callback)] {
        if (callback) callback();
    }));
}

bool MaxMediationController::CanShowInterstitial() const {
    const RemoteConfigManager* config = RemoteConfigManager::Ins();
    const float capping = config ? config->fullCappingTime : 30.0f;
    // The cap is inclusive: with 30 seconds and a last show at 100, time 129 is too early and 130
    // is allowed. Without a remote configuration 30 seconds apply.
    return capping <= engine::Time::time() - lastTimeShowFull && !TurnOffAds;
}

bool MaxMediationController::IsLoadInterstitial() const {
    return mediation && mediation->IsReady(Kind::Interstitial, accounts.InterstitialAdUnitId);
}

// The callback runs whether or not an ad appears: after the ad closes or fails, or next frame when
// none is due or ready. Callers can thus hang the game's next step on it without asking whether an
// ad was shown.
void MaxMediationController::ShowInterstitial(const std::string& placement, std::function<void()> callback,
                                              bool isCountTime) {
    if (interstitialShowing_ || rewardedShowing_) {
        // One full-screen ad at a time: this request is over next frame, and
        // the callback of the ad on screen stays its own.
        StartCoroutine(RunNextFrame([callback = std::move(callback)] {
            if (callback) callback();
        }));
        return;
    }
    // Stored before Show, because the network may report displayFailed from inside that call, and
    // the handler takes the callback from here.
    OnFullClosed = std::move(callback);
    if (CanShowInterstitial() && IsLoadInterstitial()) {
        // With `isCountTime` false the ad leaves the cap as it was and does not delay the next
        // one.
        if (isCountTime) lastTimeShowFull = engine::Time::time();
        IsAdsLeaveApp = true;
        // Set before Show for the same reason: a failure inside the call clears it, and setting it
        // afterwards would leave it true and block later full-screen ads.
        interstitialShowing_ = true;
        mediation->Show(Kind::Interstitial, accounts.InterstitialAdUnitId, placement);
        return;
    }
    StartFullComplete();
}

bool MaxMediationController::IsLoadRewardedAd() const {
    return mediation && mediation->IsReady(Kind::Rewarded, accounts.RewardedAdUnitId);
}

// Answers true for an earned reward or when ads are turned off, and false otherwise. Refusals and
// the ads-off case are answered before this returns; a shown ad is answered through
// StartRewardComplete, a frame after its reward or close.
void MaxMediationController::ShowRewardedAd(const std::string& placeId, std::function<void(bool)> callback) {
    // StartRewardComplete takes an empty callback as already answered, so a missing one is
    // replaced by a function that does nothing; OnRewardedAnswered is then still raised.
    if (!callback) callback = [](bool) {};
    if (rewardedShowing_ || interstitialShowing_) {
        // An ad is on screen: this request cannot show one, and the pending one stays.
        OnRewardedAnswered.Invoke(placeId, false);
        callback(false);
        return;
    }
    if (OnCompleteMethod) {
        // A request still waiting is replaced: it gets its answer, false, now.
        std::function<void(bool)> replaced = std::move(OnCompleteMethod);
        // Emptied before the call, so code run by the old callback no longer finds that request
        // pending.
        OnCompleteMethod = nullptr;
        replaced(false);
    }
    // True means the answer is still owed: `hidden` reads it to decide whether closing without a
    // reward must answer false.
    triggerCompleteMethod = true;
    rewardedPlacement_ = placeId;
    if (TurnOffAds) {
        // Answered now and not stored, so no later completion can pay again.
        triggerCompleteMethod = false;
        OnRewardedAnswered.Invoke(placeId, true);
        callback(true);
        return;
    }
    if (IsLoadRewardedAd()) {
        OnCompleteMethod = std::move(callback);
        // A fresh flag per ad; an answer still queued for an earlier request keeps the old one.
        rewardEarned_ = std::make_shared<bool>(false);
        IsAdsLeaveApp = true;
        rewardedShowing_ = true;
        mediation->Show(Kind::Rewarded, accounts.RewardedAdUnitId, placeId);
        return;
    }
    triggerCompleteMethod = false;
    OnRewardedAnswered.Invoke(placeId, false);
    callback(false);
}

bool MaxMediationController::ShowBanner() {
    if (mediation) mediation->ShowBanner(accounts.BannerAdUnitId);
    return true;
}

void MaxMediationController::HideBanner() {
    if (mediation) mediation->HideBanner(accounts.BannerAdUnitId);
}

void MaxMediationController::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner();
    isBannerShowing = !isBannerShowing;
}

void MaxMediationController::ToggleMRecVisibility() {
    if (mediation) {
        if (isMRecShowing) mediation->HideBanner(accounts.MRecAdUnitId);
        else mediation->ShowBanner(accounts.MRecAdUnitId);
    }
    isMRecShowing = !isMRecShowing;
}

void MaxMediationController::ShowRewardedInterstitialAd(const std::string& placeId) {
    if (mediation && mediation->IsReady(Kind::RewardedInterstitial, accounts.RewardedInterstitialAdUnitId))
        mediation->Show(Kind::RewardedInterstitial, accounts.RewardedInterstitialAdUnitId, placeId);
}

void MaxMediationController::ShowAppOpen(const std::string&, std::function<void()> callback) {
    OnAOAClosed = std::move(callback);
    if (TurnOffAds) {
        // Taken out of the member before it is called, so a callback that asks for another
        // app-open ad does not have its new one wiped.
        std::function<void()> now = std::move(OnAOAClosed);
        OnAOAClosed = nullptr;
        if (now) now();
        return;
    }
    if (!appOpen || isShowingAd) return;
    engine::Debug::Log("ShowOpenAds");
    IsAdsLeaveApp = true;
    auto self = engine::Handle<MaxMediationController>(this);
    // The handlers are attached before Show, which may report a failure before it returns.
    AppOpenAdTarnwick::Events& e = appOpen->events;
    e.dismissed = [self] {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Closed app open ad");
        c->isShowingAd = false;
        c->OnAppOpenDone();
    };
    e.failedToPresent = [self](const std::string& error) {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Failed to present the ad (reason: " + error + ")");
        c->isShowingAd = false;
        c->IsAdsLeaveApp = false;
        c->OnAppOpenDone();
    };
    e.presented = [self] {
        auto* c = self.Get();
        if (!c) return;
        engine::Debug::Log("Displayed app open ad");
        c->isShowingAd = true;
        // App-open ads have no kind of their own in this event: they are announced as
        // interstitials, and the placement "app_open" tells them apart.
        c->OnAdDisplayed.Invoke(AdKindTarnwick::Interstitial, "app_open");
    };
    e.impression = [] { engine::Debug::Log("Recorded ad impression"); };
    e.paid = [](const std::string& currency, double value) {
        engine::Debug::Log("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    };
    // A failure reported inside Show runs OnAppOpenDone, which resets `appOpen`; without this
    // second owner the ad would be destroyed in the middle of its own call.
    std::shared_ptr<AppOpenAdTarnwick> ad = appOpen;  // kept alive while it shows
    ad->Show();
}

// An app-open ad is used once, shown or failed: it is dropped, the next one is requested, and the
// waiting callback runs a frame later.
void MaxMediationController::OnAppOpenDone() {
    appOpen.reset();
    RequestAppOpen();
    StartAOAComplete();
}

// Tries the ad units tier by tier, starting from `tierIndex`; any value other than 2 or 3 selects
// the first. The answer either stores the ad or moves on to the next tier.
void MaxMediationController::RequestAppOpen() {
    if (!appOpenService) return;
    const std::string& id = tierIndex == 2 ? accounts.ID_TIER_2 : tierIndex == 3 ? accounts.ID_TIER_3 : accounts.ID_TIER_1;
    // The unit identifier is a build secret: the line names the tier only.
    engine::Debug::Log("Start request Open App Ads Tier " + std::to_string(tierIndex) + " - ID:(tier " +
                       std::to_string(tierIndex) + " unit)");
    appOpenService->LoadAppOpen(id, [self = engine::Handle<MaxMediationController>(this)](
                                        std::shared_ptr<AppOpenAdTarnwick> ad, const std::string& error) {
        auto* c = self.Get();
        if (!c) return;
        if (ad) {
            c->OnAppOpenLoaded(std::move(ad));
            return;
        }
        engine::Debug::Log("Failed to load the ad. (reason: " + error + "), tier " + std::to_string(c->tierIndex));
        // Failures at tiers 1 and 2 lead on to 2 and 3; a failure at 3 makes the index 4, which
        // resets it to 1 and ends the round, so an empty network is not asked in an endless loop.
        if (++c->tierIndex > 3) {
            c->tierIndex = 1;  // no further request until the next trigger
            return;
        }
        c->RequestAppOpen();
    });
}

void MaxMediationController::OnAppOpenLoaded(std::shared_ptr<AppOpenAdTarnwick> ad) {
    engine::Debug::Log("OpenAdsLoaded");
    appOpen = std::move(ad);
    // The next round starts at the first tier again, whichever tier filled this one.
    tierIndex = 1;
    loadTime = engine::WallClock::Now();
    // The first ad to load is shown straight away as the opening splash; later ones wait in
    // `appOpen` for a resume or a request.
    if (!showFirstOpen) {
        ShowAppOpen("", nullptr);
        showFirstOpen = true;
    }
}

// Acts on resume only. A resume after an ad uses up the flag and shows nothing, so closing one ad
// does not bring up another; the resume after that shows an app-open ad if one is loaded.
void MaxMediationController::OnApplicationPause(bool paused) {
    if (paused) return;
    if (IsAdsLeaveApp) {
        IsAdsLeaveApp = false;  // back from an ad, not from elsewhere
        return;
    }
    ShowAppOpen("", nullptr);
}

// Turns one paid impression into two reports, one sent in real time and one for the threshold
// count. `formatText` and `format` name the same format, as text in the data and as the enum
// argument, so callers must keep the two in step.
void MaxMediationController::ReportRevenue(const AdInfoTarnwick& info, const char* formatText, AdFormat format) {
    ImpressionData data;
    data.AdFormat = formatText;
    data.AdUnitIdentifier = info.adUnitIdentifier;
    data.NetworkName = info.networkName;
    data.Placement = info.placement;
    data.Revenue = info.revenue;
    data.CountryCode = configuration_.countryCode;
    AnalyticsRevenueAds::SendEventRealtime(data, format);
    AnalyticsRevenueAds::SendEventThreshold(data, format);
}

// Sends an attribution event with a single key and value; without an attribution service it is
// dropped.
void MaxMediationController::Attribute(const std::string& name, const std::string& key, const std::string& value) {
    if (attribution) attribution->SendEvent(name, {{key, value}});
}
