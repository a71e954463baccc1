/*
 * Fills ad requests from the `inventory` cards and plays them through `presenter`, reporting what
 * happens to the listeners of each ad kind. Delayed work goes through After into `pending_` and
 * runs from Update, so loads and initialisation answer in a later call and depend on Update being
 * run. LoadUnit puts a drawn card into the `units_` entry named by the ad unit; Show takes it out
 * again, while a banner leaves its card there. App-open ads bypass `units_`: a load hands out an
 * object that holds its own card and its own event callbacks.
 */
#include "services/HouseAdNetworkTarnwick.h"

#include <algorithm>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using Kind = AdKindTarnwick;

namespace {
constexpr double kBannerRetrySeconds = 30.0;  // a banner that found no ad asks again, as a network's refresh does

// Maps an ad kind to the card flag that Draw filters by. Rewarded interstitials share the rewarded
// flag; null makes Draw find nothing, so such a load ends as NO_FILL.
bool HouseAdCardTarnwick::*Serves(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return &HouseAdCardTarnwick::interstitial;
        case Kind::Rewarded:
        case Kind::RewardedInterstitial: return &HouseAdCardTarnwick::rewarded;
        case Kind::Banner: return &HouseAdCardTarnwick::banner;
        case Kind::MRec: return nullptr;  // the house network has no medium rectangles
    }
    return nullptr;
}
}  // namespace

class HouseAdNetworkTarnwick::AppOpenAd : public AppOpenAdTarnwick {
public:
    AppOpenAd(engine::Handle<HouseAdNetworkTarnwick> network, HouseAdCardTarnwick card, std::string unit)
        : network_(network), card_(std::move(card)), unit_(std::move(unit)) {}

    // An outcome reaches the caller through `events`, and the failure reports are made before Show
    // returns. The owner must therefore set its handlers first and keep the ad alive during the
    // call.
    void Show() override {
        HouseAdNetworkTarnwick* n = network_.Get();
        if (!n) {
            if (events.failedToPresent) events.failedToPresent("the ad network is gone");
            return;
        }
        if (n->Chance(n->fail)) {
            ++n->injectedFailures;
            if (events.failedToPresent) events.failedToPresent("injected failure");
            return;
        }
        FullScreen show;
        show.kind = FullScreenKind::AppOpen;
        show.card = card_;
        // The reports reach this ad only while it is alive; the gateway keeps it until it is dismissed.
        std::weak_ptr<bool> alive = alive_;
        // The closure captures `this` plainly, so it tests the weak pointer before touching a
        // member: `alive_` dies with the ad and the pointer then reads as expired.
        show.displayed = [this, alive] {
            if (alive.expired()) return;
            if (events.presented) events.presented();
            if (events.impression) events.impression();
            if (events.paid) events.paid("USD", 0.0);
        };
        show.closed = [this, alive] {
            if (alive.expired() || closed_) return;
            // Set before the report goes out, because the handler may release this ad; a second
            // close then reports nothing.
            closed_ = true;
            if (events.dismissed) events.dismissed();
        };
        // A presenter that is not wired counts the same as one that refuses, and `shows` rises
        // only once the ad was accepted.
        if (!n->presenter.showFullScreen || !n->presenter.showFullScreen(std::move(show))) {
            if (events.failedToPresent) events.failedToPresent("no overlay could be shown");
            return;
        }
        ++n->shows;
    }

private:
    engine::Handle<HouseAdNetworkTarnwick> network_;
    HouseAdCardTarnwick card_;
    std::string unit_;
    // Only the lifetime of this token matters; the bool inside is not read.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool closed_ = false;
};

// Even a delay of zero waits for Update, so a caller has finished its own work before the answer
// arrives. Negative delays count as zero.
void HouseAdNetworkTarnwick::After(double seconds, std::function<void()> run) {
    pending_.push_back({engine::Time::realtimeSinceStartup() + std::max(0.0, seconds), std::move(run)});
}

void HouseAdNetworkTarnwick::Update() {
    if (pending_.empty()) return;
    const double now = engine::Time::realtimeSinceStartup();
    // Due calls in the order they were made; a call may add more (they wait for a later frame).
    std::vector<Pending> due;
    // Calls not yet due move to the front and due ones to the back, both in their old order. With
    // due times 5, 12, 8 and now = 10 the list becomes 12, 5, 8 and `split` points at 5, so 5 and
    // 8 run.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.dueAt > now; });
    std::move(split, pending_.end(), std::back_inserter(due));
    // Erased before anything runs: a due call may push into `pending_`, which would invalidate
    // `split`.
    pending_.erase(split, pending_.end());
    for (auto& p : due) p.run();
}

bool HouseAdNetworkTarnwick::Chance(float p) {
    // Draws only when the outcome is in doubt, so a network that always fills
    // and never fails leaves the game's random stream as it was.
    if (p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    return engine::Random::value() < p;
}

std::optional<HouseAdCardTarnwick> HouseAdNetworkTarnwick::Draw(bool HouseAdCardTarnwick::*serves) {
    if (!serves) return std::nullopt;
    std::vector<const HouseAdCardTarnwick*> fit;
    for (const auto& c : inventory)
        if (c.*serves) fit.push_back(&c);
    // The empty test comes first, so a request that no card fits takes nothing from the random
    // stream.
    if (fit.empty() || !Chance(fill)) return std::nullopt;
    // A lone card needs no draw. Otherwise the index counts on Range leaving out its upper bound:
    // three fitting cards must give 0, 1 or 2.
    const int pick = fit.size() == 1 ? 0 : engine::Random::Range(0, static_cast<int>(fit.size()));
    return *fit[static_cast<std::size_t>(pick)];
}

AdInfoTarnwick HouseAdNetworkTarnwick::Info(const std::string& adUnit, const std::string& placement) const {
    AdInfoTarnwick info;
    info.adUnitIdentifier = adUnit;
    info.networkName = kNetworkName;
    info.placement = placement;
    info.revenue = 0.0;  // house ads earn nothing
    return info;
}

// The pointer leads into a map node, so it stays valid when listeners for other kinds are added;
// null means that nobody listens.
const AdNetworkTarnwick::Listener* HouseAdNetworkTarnwick::ListenerOf(Kind kind) const {
    auto it = listeners_.find(kind);
    return it == listeners_.end() ? nullptr : &it->second;
}

void HouseAdNetworkTarnwick::Initialize(std::function<void(const Configuration&)> onInitialized) {
    // `countryCode` is read when the queued call runs, so a value set after Initialize but before
    // that Update still counts.
    After(0, [this, onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized(Configuration{countryCode});
    });
}

void HouseAdNetworkTarnwick::LoadUnit(Kind kind, const std::string& adUnit, std::function<void(bool filled)> then) {
    Unit& unit = units_[adUnit];
    unit.kind = kind;
    // A repeated request is dropped whole: no second report to the listener, and its `then` is not
    // called.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    After(loadSeconds, [this, kind, adUnit, then = std::move(then)] {
        Unit& u = units_[adUnit];
        // Cleared before the reports, so a listener that asks for another load from inside
        // loadFailed is not turned away as still loading.
        u.loading = false;
        // The card is drawn when the delay is over, so the inventory and fill of that moment
        // decide.
        u.ready = Draw(Serves(kind));
        const Listener* l = ListenerOf(kind);
        if (u.ready) {
            if (l && l->loaded) l->loaded(Info(adUnit, ""));
        } else if (l && l->loadFailed) {
            l->loadFailed("NO_FILL");
        }
        if (then) then(u.ready.has_value());
    });
}

void HouseAdNetworkTarnwick::Load(Kind kind, const std::string& adUnit) { LoadUnit(kind, adUnit, {}); }

// Units are told apart by name alone; the kind plays no part.
bool HouseAdNetworkTarnwick::IsReady(Kind, const std::string& adUnit) const {
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.ready.has_value();
}

void HouseAdNetworkTarnwick::Show(Kind kind, const std::string& adUnit, const std::string& placement) {
    const Listener* l = ListenerOf(kind);
    const AdInfoTarnwick info = Info(adUnit, placement);
    auto failed = [l, info](const std::string& why) {
        if (l && l->displayFailed) l->displayFailed(why, info);
    };
    auto it = units_.find(adUnit);
    if (it == units_.end() || !it->second.ready) return failed("AD_NOT_READY");
    HouseAdCardTarnwick card = std::move(*it->second.ready);
    // Moving the card out leaves the optional engaged, so it is reset by hand. This comes before
    // the failure checks: a failed show spends the ad too, and a load made from displayFailed
    // finds the unit empty and starts.
    it->second.ready.reset();
    if (Chance(fail)) {
        ++injectedFailures;
        return failed("DISPLAY_FAILED (injected)");
    }
    FullScreen show;
    show.kind = kind == Kind::Interstitial ? FullScreenKind::Interstitial : FullScreenKind::Rewarded;
    show.card = std::move(card);
    show.placement = placement;
    // Each report once, and only while this network lives.
    auto self = engine::Handle<HouseAdNetworkTarnwick>(this);
    // Shared by the four closures, which are copied along with `show`. `displayed` moves 0 to 1,
    // `rewarded` 1 to 2, and `closed` takes any state but 3 to 3, so a reward before display or
    // after closing is ignored.
    auto state = std::make_shared<int>(0);  // 1 displayed, 2 rewarded, 3 closed
    show.displayed = [self, kind, info, state] {
        HouseAdNetworkTarnwick* n = self.Get();
        if (!n || *state != 0) return;
        *state = 1;
        if (const Listener* lis = n->ListenerOf(kind)) {
            if (lis->displayed) lis->displayed(info);
            if (lis->revenuePaid) lis->revenuePaid(info);
        }
    };
    show.rewarded = [self, kind, info, state] {
        HouseAdNetworkTarnwick* n = self.Get();
        if (!n || *state != 1) return;
        *state = 2;
        if (const Listener* lis = n->ListenerOf(kind); lis && lis->rewardReceived) lis->rewardReceived(info);
    };
    show.closed = [self, kind, info, state] {
        HouseAdNetworkTarnwick* n = self.Get();
        if (!n || *state == 3) return;
        *state = 3;
        if (const Listener* lis = n->ListenerOf(kind); lis && lis->hidden) lis->hidden(info);
    };
    show.clicked = [self, kind, info, state] {
        HouseAdNetworkTarnwick* n = self.Get();
        // Clicks count only between display and close; they leave the state alone, so several can
        // be reported.
        if (!n || *state == 0 || *state == 3) return;
        if (const Listener* lis = n->ListenerOf(kind); lis && lis->clicked) lis->clicked(info);
    };
    if (!presenter.showFullScreen || !presenter.showFullScreen(std::move(show))) return failed("NO_OVERLAY");
    ++shows;
}

void HouseAdNetworkTarnwick::CreateBanner(Kind kind, const std::string& adUnit, BannerPosition) {
    LoadUnit(kind, adUnit, [this, kind, adUnit](bool filled) {
        if (!filled) {
            // The retry goes through CreateBanner again until a card is found. With the default
            // load time of 1.5 seconds the next result comes about 31.5 seconds after the miss.
            After(kBannerRetrySeconds, [this, kind, adUnit] { CreateBanner(kind, adUnit, BannerPosition::BottomCenter); });
            return;
        }
        // ShowBanner may have come while the card was still loading; the wish it left in
        // `bannerWanted_` is met here.
        if (bannerWanted_ && adUnit == bannerUnit_) ShowBannerCard(adUnit);
    });
}

void HouseAdNetworkTarnwick::ShowBanner(const std::string& adUnit) {
    bannerWanted_ = true;
    bannerUnit_ = adUnit;
    ShowBannerCard(adUnit);
}

void HouseAdNetworkTarnwick::ShowBannerCard(const std::string& adUnit) {
    auto it = units_.find(adUnit);
    // The visible test keeps a repeated ShowBanner from reporting a second impression for a banner
    // already up.
    if (it == units_.end() || !it->second.ready || bannerVisible_) return;
    // The presenter gets a pointer to the card inside `units_`. The card stays there, so showing
    // after a hide needs no new load but does report a new impression.
    if (presenter.showBanner) presenter.showBanner(&*it->second.ready);
    bannerVisible_ = true;
    if (const Listener* l = ListenerOf(it->second.kind)) {
        const AdInfoTarnwick info = Info(adUnit, "");
        if (l->displayed) l->displayed(info);
        if (l->revenuePaid) l->revenuePaid(info);
    }
}

void HouseAdNetworkTarnwick::HideBanner(const std::string& adUnit) {
    if (adUnit != bannerUnit_) return;
    // Withdrawn even when no banner is up yet, so a load still under way does not bring one up
    // later.
    bannerWanted_ = false;
    if (!bannerVisible_) return;
    bannerVisible_ = false;
    if (presenter.showBanner) presenter.showBanner(nullptr);
}

void HouseAdNetworkTarnwick::InitializeAppOpen(std::function<void()> onComplete) {
    After(0, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Each request draws its own card and answers through `done` alone; overlapping requests are not
// merged as LoadUnit merges them.
void HouseAdNetworkTarnwick::LoadAppOpen(const std::string& adUnit, LoadResult done) {
    After(loadSeconds, [this, adUnit, done = std::move(done)] {
        std::optional<HouseAdCardTarnwick> card = Draw(&HouseAdCardTarnwick::appOpen);
        if (!done) return;
        if (!card) return done(nullptr, "No fill");
        done(std::make_shared<AppOpenAd>(engine::Handle<HouseAdNetworkTarnwick>(this), std::move(*card), adUnit),
             "");
    });
}
