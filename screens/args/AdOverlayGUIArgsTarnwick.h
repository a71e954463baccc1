#pragma once
#include <any>
#include <functional>
#include <string>

#include "data/HouseAdInventoryTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

// The full-screen ad's parameter list: [0] the kind (AdOverlayGUIArgsTarnwick::Kind),
// [1] the card (HouseAdCardTarnwick), [2] the placement (string), [3] the
// reports (Reports): displayed when it is up; as it goes, rewarded when a
// rewarded ad's count-down had run out, then closed; each once, each may be empty.
struct AdOverlayGUIArgsTarnwick {
    enum class Kind { Interstitial = 0, Rewarded = 1, AppOpen = 2 };
    struct Reports {
        std::function<void()> displayed, rewarded, closed;
        std::function<void()> clicked;  // the card was pressed (any number of times)
    };
    Kind kind = Kind::Interstitial;
    HouseAdCardTarnwick card;
    std::string placement;
    Reports reports;

    GUIParamsTarnwick::Params Write() const { return {std::any(kind), std::any(card), std::any(placement), std::any(reports)}; }
    static AdOverlayGUIArgsTarnwick Read(const GUIParamsTarnwick::Params* params) {
        AdOverlayGUIArgsTarnwick a;
        const GUIParamsTarnwick p("AdOverlayGUI", params);
        a.kind = p.GetOr(0, "the ad kind", Kind::Interstitial);
        if (const auto* c = p.Get<HouseAdCardTarnwick>(1, "the ad card")) a.card = *c;
        a.placement = p.GetOr(2, "the placement", std::string());
        if (const auto* r = p.GetOptional<Reports>(3, "the reports")) a.reports = *r;
        return a;
    }
};

// The banner's parameter list: [0] the card (HouseAdCardTarnwick).
struct AdBannerGUIArgsTarnwick {
    HouseAdCardTarnwick card;
    GUIParamsTarnwick::Params Write() const { return {std::any(card)}; }
    static AdBannerGUIArgsTarnwick Read(const GUIParamsTarnwick::Params* params) {
        AdBannerGUIArgsTarnwick a;
        const GUIParamsTarnwick p("AdBannerGUI", params);
        if (const auto* c = p.Get<HouseAdCardTarnwick>(0, "the ad card")) a.card = *c;
        return a;
    }
};
