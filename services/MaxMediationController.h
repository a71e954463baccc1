#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/StaticSlot.h"
#include "services/AdFormat.h"
#include "services/AdNetworkTarnwick.h"
#include "services/AppOpenAdServiceTarnwick.h"
#include "services/AttributionTarnwick.h"
#include "services/TypeAdsMax.h"

// The game's one gateway to advertising. It starts the mediation network and
// the app-open service, keeps one interstitial and one rewarded ad loaded
// (retrying failed loads with growing waits), caps interstitials on the game
// clock (engine time, which stands still at time scale 0), shows an app-open
// ad when the app comes back to the front, and reports revenue to analytics
// and a few clicks and impressions to the attribution service.
//
// Every request is answered exactly once: an interstitial's callback runs one
// frame after its ad is hidden, fails to display, or is not shown at all; a
// rewarded request answers true only when the reward was earned, false when
// the ad was hidden without it, failed to display, was not ready, or was
// replaced by a newer request.
class MaxMediationController : public engine::Behaviour {
public:
    // Null when there is none (callers skip their ads).
    static MaxMediationController* Ins() { return instance_; }

    // The advertising accounts: secrets and identifiers of the build, never logged.
    struct Accounts {
        std::string MaxSdkKey;
        std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId;
        std::string RewardedInterstitialAdUnitId = "unused-rewarded-interstitial";
        std::string MRecAdUnitId;
        std::string ID_TIER_1, ID_TIER_2, ID_TIER_3;
    };
    Accounts accounts;

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    float lastTimeShowFull = 0.0f;          // game clock of the last counted interstitial
    std::function<void()> OnFullClosed;     // the pending interstitial request's callback
    bool IsAdsLeaveApp = false;             // a full-screen ad was opened: the next return is not a real one
    bool TurnOffAds = false;
    bool triggerCompleteMethod = false;     // the rewarded ad on screen has not granted its reward yet
    std::function<void(bool)> OnCompleteMethod;  // the pending rewarded request's callback
    TypeAdsMax TypeAdsUse = static_cast<TypeAdsMax>(Inter | Reward | Banner);  // scene data
    int tierIndex = 1;                      // app-open tier to load next, 1..3
    std::shared_ptr<AppOpenAdTarnwick> appOpen;
    std::chrono::system_clock::time_point loadTime{};  // UTC, recorded only
    bool showFirstOpen = false;
    bool isShowingAd = false;
    std::function<void()> OnAOAClosed;

    // Scene data (not owned; they live in the main scene as long as this). Null: that service is absent.
    AdNetworkTarnwick* mediation = nullptr;
    AppOpenAdServiceTarnwick* appOpenService = nullptr;
    std::unique_ptr<AttributionTarnwick> attribution;  // owned; null: the start does not wait for one

    // Observers, for the run's report: an ad went on screen (its kind and
    // placement), and a rewarded request was answered.
    engine::Event<AdKindTarnwick, const std::string&> OnAdDisplayed;
    engine::Event<const std::string&, bool> OnRewardedAnswered;

    // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, 32, then 64.
    static float RetryDelaySeconds(int attempt);
    static constexpr float kStartCappingAllowance = 60.0f;  // lastTimeShowFull starts this far in the past

    void ShowInterstitial(const std::string& placement, std::function<void()> callback, bool isCountTime);
    bool CanShowInterstitial() const;
    bool IsLoadInterstitial() const;
    void ShowRewardedAd(const std::string& placeId, std::function<void(bool)> callback);
    bool IsLoadRewardedAd() const;
    bool ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    void ShowRewardedInterstitialAd(const std::string& placeId);
    void ShowAppOpen(const std::string& pos, std::function<void()> callback);

    // An interstitial is on screen now.
    bool IsInterstitialShowing() const { return interstitialShowing_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A resume (the window restored, or an ad overlay closed) is a return to the front.
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::StaticSlot<MaxMediationController*> instance_;
    AdNetworkTarnwick::Configuration configuration_;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    std::string rewardedPlacement_;
    // Whether the reward of the rewarded request in flight was earned; one per request, so an
    // answer still on its way reads its own request's reward.
    std::shared_ptr<bool> rewardEarned_;

    engine::Coroutine StartUp();
    void OnInitialized(const AdNetworkTarnwick::Configuration& configuration);
    void StartInterstitial();
    void StartRewarded();
    void StartBanner();
    void LoadAfter(AdKindTarnwick kind, float seconds);
    engine::Coroutine LoadLater(AdKindTarnwick kind, float seconds);
    void Load(AdKindTarnwick kind);
    void StartFullComplete();
    void StartRewardComplete();
    void StartAOAComplete();
    engine::Coroutine RunNextFrame(std::function<void()> action);
    void RequestAppOpen();
    void OnAppOpenLoaded(std::shared_ptr<AppOpenAdTarnwick> ad);
    void OnAppOpenDone();
    void ReportRevenue(const AdInfoTarnwick& info, const char* formatText, AdFormat format);
    void Attribute(const std::string& name, const std::string& key, const std::string& value);
};
