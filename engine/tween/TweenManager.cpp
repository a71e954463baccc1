/*
 * Owns the list of tweens for the current engine and advances them from a hook in its tween phase.
 * Get creates the single instance on demand and replaces it when the current engine changes. Kills
 * only mark a tween, and Update removes marked and nested ones after its loop, so callbacks can
 * add or kill tweens while the list is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<TweenManager>& Slot() {
    static std::unique_ptr<TweenManager> slot;
    return slot;
}

}  // namespace

TweenManager::TweenManager(Engine* owner) : owner_(owner) {
    hookId_ = owner_->AddHook(FramePhase::Tweens, [] {
        // Looks the manager up through the slot instead of capturing this, so the hook does
        // nothing when the slot is empty.
        if (auto& m = Slot()) m->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    // The engine may already be gone (a test world resets statics after it).
    if (Engine::Current() == owner_) owner_->RemoveHook(hookId_);
}

TweenManager& TweenManager::Get() {
    // The static local registers the reset once, however often Get is called.
    static const int resetId = Statics::Register([] { Slot().reset(); });
    (void)resetId;
    auto& slot = Slot();
    Engine* current = &Engine::Get();
    if (!slot || slot->owner_ != current) slot.reset(new TweenManager(current));
    return *slot;
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float gameDelta, float realDelta) {
    // The count is fixed before the loop, so tweens added by callbacks wait for the next frame.
    // Indexing is needed because an addition may reallocate the vector.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];  // keeps it alive while its callbacks run
        if (!t->IsActive() || t->IsNested()) continue;
        if (!t->LinkAlive()) {
            t->Kill(false);
            continue;
        }
        t->Advance(t->unscaled() ? realDelta : gameDelta);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

namespace {
template <class Pred>
int KillWhere(std::vector<TweenPtr>& tweens, Pred pred, bool complete) {
    int n = 0;
    // OnKill and completion callbacks may add tweens to the list, so a copy is walked. A tween
    // already killed by an earlier callback is neither killed again nor counted.
    std::vector<TweenPtr> snapshot = tweens;
    for (auto& t : snapshot)
        if (t->IsActive() && !t->IsNested() && pred(*t)) {
            t->Kill(complete);
            ++n;
        }
    return n;
}
}  // namespace

int TweenManager::KillById(std::int64_t id, bool complete) {
    return KillWhere(tweens_, [id](const Tween& t) { return t.hasId() && t.id() == id; }, complete);
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would match all of those.
    if (!target) return 0;
    return KillWhere(tweens_, [target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(tweens_, [](const Tween&) { return true; }, complete);
}

int TweenManager::CompleteById(std::int64_t id) {
    int n = 0;
    std::vector<TweenPtr> snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->IsActive() && !t->IsNested() && t->hasId() && t->id() == id && t->loops() >= 0) {
            t->Complete();
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& t) {
        // A paused or delayed tween counts; one kept after its end with auto-kill off does not.
        return t->IsActive() && !t->IsNested() && t->target() == target && !t->IsComplete();
    });
}

bool TweenManager::IsTweeningId(std::int64_t id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const TweenPtr& t) {
        return t->IsActive() && !t->IsNested() && t->hasId() && t->id() == id && !t->IsComplete();
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        // Unlike IsTweening, this includes finished tweens that auto-kill has not removed.
        return t->IsActive() && !t->IsNested();
    }));
}

}  // namespace engine
