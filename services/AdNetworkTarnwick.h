#pragma once
#include <functional>
#include <string>

// The ad kinds a mediation network serves.
enum class AdKindTarnwick { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

// The network's record of one ad, handed with every event of it.
struct AdInfoTarnwick {
    std::string adUnitIdentifier;
    std::string networkName;  // the network that served it
    std::string placement;    // as passed to Show; empty before a show
    double revenue = 0.0;     // US dollars of this impression
};

// The mediation service the ad gateway (MaxMediationController) stands on.
// All events are delivered on the game's main thread, possibly from inside the
// call that caused them. A unit is named by its identifier; one ad per unit.
class AdNetworkTarnwick {
public:
    struct Configuration {
        std::string countryCode;  // the user's country as the network sees it (ISO 3166 alpha-2, or "ZZ")
    };
    // The events of one ad kind; each may be empty.
    struct Listener {
        std::function<void(const AdInfoTarnwick&)> loaded;
        std::function<void(const std::string& errorCode)> loadFailed;  // the error code's name ("NO_FILL" ...)
        std::function<void(const std::string& error, const AdInfoTarnwick&)> displayFailed;
        std::function<void(const AdInfoTarnwick&)> displayed;
        std::function<void(const AdInfoTarnwick&)> clicked;
        std::function<void(const AdInfoTarnwick&)> hidden;
        std::function<void(const AdInfoTarnwick&)> rewardReceived;  // rewarded only
        std::function<void(const AdInfoTarnwick&)> revenuePaid;
    };
    enum class BannerPosition { BottomCenter };
    struct Colour {
        float r = 0, g = 0, b = 0, a = 0;
    };

    virtual ~AdNetworkTarnwick() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    // The account key: a secret of the build, never logged.
    virtual void SetSdkKey(const std::string& key) = 0;
    // Completes once, later, with the configuration.
    virtual void Initialize(std::function<void(const Configuration&)> onInitialized) = 0;
    // Replaces the listener of one kind.
    virtual void SetListener(AdKindTarnwick kind, Listener listener) = 0;

    virtual void Load(AdKindTarnwick kind, const std::string& adUnit) = 0;
    virtual bool IsReady(AdKindTarnwick kind, const std::string& adUnit) const = 0;
    // Shows the ready ad; without one, displayFailed.
    virtual void Show(AdKindTarnwick kind, const std::string& adUnit, const std::string& placement) = 0;

    // The banner (and the medium rectangle): created once, loading by itself, then shown and hidden.
    virtual void CreateBanner(AdKindTarnwick kind, const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Colour colour) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
};
