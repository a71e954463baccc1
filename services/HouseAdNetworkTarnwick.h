#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/HouseAdInventoryTarnwick.h"
#include "engine/core/Behaviour.h"
#include "services/AdNetworkTarnwick.h"
#include "services/AppOpenAdServiceTarnwick.h"

// The one ad network of this build: the game's own ("house") ads, cards of
// the content folder that promote its items and screens. It serves
// interstitials, rewarded ads, app-open splashes and the banner through the
// two service interfaces; a load takes `loadSeconds` of real time and is
// filled with chance `fill`, a show fails with chance `fail`; every draw goes
// through engine::Random, so a seeded run repeats. It pays nothing and says
// so: every impression reports revenue 0 from the network "House".
//
// What goes on screen is the presenter's (the overlay screens, wired by the
// main scene). A full-screen show is handed over with its three reports; the
// presenter must call `displayed` when the ad is up and, as it goes,
// `rewarded` (rewarded ads whose count-down ran out) and then `closed`; the
// network so reports reward before hidden.
class HouseAdNetworkTarnwick : public engine::Behaviour, public AdNetworkTarnwick, public AppOpenAdServiceTarnwick {
public:
    static constexpr const char* kNetworkName = "House";

    enum class FullScreenKind { Interstitial, Rewarded, AppOpen };
    struct FullScreen {
        FullScreenKind kind = FullScreenKind::Interstitial;
        HouseAdCardTarnwick card;
        std::string placement;
        std::function<void()> displayed, rewarded, closed;
        std::function<void()> clicked;  // the card was pressed
    };
    struct Presenter {
        // False: nothing went on screen (another overlay is up, no screen manager).
        std::function<bool(FullScreen)> showFullScreen;
        // Shows the banner strip with this card, or hides it (null).
        std::function<void(const HouseAdCardTarnwick*)> showBanner;
    };

    // Settings (--ad-fill, --ad-fail); chances in 0..1, seconds >= 0.
    float loadSeconds = 1.5f;
    float fill = 1.0f;
    float fail = 0.0f;
    std::string countryCode = "ZZ";  // unknown: the house network does not locate its players
    std::vector<HouseAdCardTarnwick> inventory;
    Presenter presenter;

    // Shows made, and shows failed by the injected chance, for the run's log.
    int shows = 0;
    int injectedFailures = 0;

    // AdNetworkTarnwick
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void Initialize(std::function<void(const Configuration&)> onInitialized) override;
    void SetListener(AdKindTarnwick kind, Listener listener) override { listeners_[kind] = std::move(listener); }
    void Load(AdKindTarnwick kind, const std::string& adUnit) override;
    bool IsReady(AdKindTarnwick kind, const std::string& adUnit) const override;
    void Show(AdKindTarnwick kind, const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(AdKindTarnwick kind, const std::string& adUnit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string&, Colour) override {}
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    // AppOpenAdServiceTarnwick
    void InitializeAppOpen(std::function<void()> onComplete) override;
    void LoadAppOpen(const std::string& adUnit, LoadResult done) override;

    const std::string& userId() const { return userId_; }
    bool bannerVisible() const { return bannerVisible_; }

    void Update() override;

private:
    struct Pending {
        double dueAt = 0;  // real time
        std::function<void()> run;
    };
    struct Unit {
        AdKindTarnwick kind = AdKindTarnwick::Interstitial;
        std::optional<HouseAdCardTarnwick> ready;
        bool loading = false;
    };
    class AppOpenAd;

    void After(double seconds, std::function<void()> run);
    // A card for the kind, drawn; none when the inventory has none or the draw misses the fill.
    std::optional<HouseAdCardTarnwick> Draw(bool HouseAdCardTarnwick::*serves);
    bool Chance(float p);
    AdInfoTarnwick Info(const std::string& adUnit, const std::string& placement) const;
    const Listener* ListenerOf(AdKindTarnwick kind) const;
    void ShowBannerCard(const std::string& adUnit);
    // Loads a unit after the load delay (at most one load at a time, none once ready), reports it to the
    // kind's listener, then calls `then` (may be empty) with whether an ad was found.
    void LoadUnit(AdKindTarnwick kind, const std::string& adUnit, std::function<void(bool filled)> then);

    std::map<AdKindTarnwick, Listener> listeners_;
    std::map<std::string, Unit> units_;
    std::vector<Pending> pending_;
    std::string userId_;
    bool keySet_ = false;
    bool bannerWanted_ = false, bannerVisible_ = false;
    std::string bannerUnit_;
};
