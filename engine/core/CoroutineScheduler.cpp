/*
 * Runs coroutines for host behaviours, from their first stretch to the destruction of their
 * frames. Start makes an entry and resumes it at once; later the two passes resume entries whose
 * wait is over, and a routine that completes resumes those waiting for it. Ending has two steps:
 * Finish updates alive_ and the host's count, then the frame is destroyed, which has to wait while
 * the routine is running. Finished entries stay in entries_ until Compact finds no pass or resume
 * under way.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Contract.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Tolerance for comparing accumulated clock values against a wait's end.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() { StopEverything(); }

CoroutineHandle CoroutineScheduler::Start(Behaviour* host, Coroutine routine) {
    if (!routine.valid()) return {};
    if (!host || !host->gameObject() || host->destroyed_ || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '{}' is inactive!",
                        host && host->gameObject() ? host->gameObject()->name() : std::string("?"));
        return {};  // the routine's frame goes with `routine`
    }
    Coroutine::Handle h = routine.Release();
    h.promise().host = host;
    // Entries are held by pointer so that `e` stays valid when the routine itself calls Start and
    // entries_ grows.
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, h, host, host->objectId()}));
    Entry& e = *entries_.back();
    alive_.insert(e.id);
    ++host->coroutineCount_;
    std::uint64_t id = e.id;
    // The routine runs up to its first wait before Start returns, so the handle may already name a
    // finished one.
    Resume(e);
    return CoroutineHandle(id);
}

void CoroutineScheduler::Resume(Entry& e) {
    // Hosts are objects of this scheduler's engine: its own table answers.
    const bool hostAlive = e.host && engine_.objectTable().Resolve(e.hostId) == e.host;
    ENGINE_ASSERT(hostAlive, "coroutine {} was about to resume after its host was gone", e.id);
    if (!hostAlive) {
        Contract::Fail(__FILE__, __LINE__, __func__, "Object::Resolve(hostId) == host",
                       fmt::format("coroutine {} outlived its host; it is stopped", e.id));
        // A host given a new identity is still there to count; a freed one is not ours to touch.
        if (!engine_.objectTable().Holds(e.hostId.slot, e.host)) e.host = nullptr;
        StopEntry(e);
        return;
    }
    // Resumes nest when a running routine starts another, so the outer handle is kept and put
    // back.
    Coroutine::Handle outer = current_;
    current_ = e.handle;
    e.running = true;
    {
        Engine::CallbackScope running(engine_, e.host);
        e.handle.resume();
    }
    e.running = false;
    current_ = outer;
    if (e.handle.done() || e.finished) {
        // False when the routine was stopped during this resume. Its waiters are then not woken
        // here; Ready lets them go on in a frame pass, since the id is no longer alive.
        const bool completed = e.handle.done() && !e.finished;
        const std::uint64_t id = e.id;
        Finish(e);
        e.handle.destroy();
        e.handle = nullptr;
        dirty_ = true;
        if (completed) ResumeWaitersOf(id);
    }
}

// Waiters that end in turn come back here through Resume: if A waits for B and B for C, the end of
// C can finish all three in one call.
void CoroutineScheduler::ResumeWaitersOf(std::uint64_t id) {
    // A caller waiting on a routine goes on in the same frame that routine ends.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.finished || w.running || !w.handle) continue;
        const auto& p = w.handle.promise();
        if (p.wait == WaitKind::Routine && p.waitRoutine == id) Resume(w);
    }
}

void CoroutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    alive_.erase(e.id);
    if (e.host) --e.host->coroutineCount_;
}

void CoroutineScheduler::StopEntry(Entry& e) {
    Finish(e);
    // A routine stopped while it runs is destroyed when it next suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = nullptr;
        dirty_ = true;
    }
}

void CoroutineScheduler::Stop(Behaviour* host, CoroutineHandle handle) {
    for (auto& p : entries_) {
        Entry& e = *p;
        if (e.id != handle.id()) continue;
        // A host can stop only its own routines; for another host's handle nothing happens.
        if (e.host == host && !e.finished) StopEntry(e);
        return;
    }
}

void CoroutineScheduler::StopAll(Behaviour* host) {
    for (auto& p : entries_)
        if (p->host == host && !p->finished) StopEntry(*p);
}

void CoroutineScheduler::StopEverything() {
    for (auto& p : entries_) {
        Entry& e = *p;
        if (!e.finished) Finish(e);
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
    // Inside a resume the entries are kept, because Resume still uses its entry and destroys the
    // running frame once it suspends.
    if (!current_) entries_.clear();
    alive_.clear();
}

bool CoroutineScheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    const TimeState& t = engine_.time();
    // A wait begun in frame 7 is first ready in frame 8, even if its time is already up.
    const bool laterFrame = t.frameCount > p.suspendFrame;
    switch (p.wait) {
        case WaitKind::NextFrame: return laterFrame;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
        // still meets an `until` of 1.0 instead of costing one more frame.
        case WaitKind::GameTime: return laterFrame && t.time + kTimeEpsilon >= p.until;
        case WaitKind::RealTime: return laterFrame && t.unscaledTime + kTimeEpsilon >= p.until;
        case WaitKind::Until: return laterFrame && p.predicate && p.predicate();
        case WaitKind::While: return laterFrame && (!p.predicate || !p.predicate());
        case WaitKind::Routine: return !IsRunning(p.waitRoutine);
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void CoroutineScheduler::ResumeFramePass() {
    ++passDepth_;
    // Routines started during the pass lie beyond n; Start has already run their first stretch.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running || !e.handle) continue;
        if (Ready(e)) Resume(e);
    }
    --passDepth_;
    Compact();
}

void CoroutineScheduler::ResumeEndOfFramePass() {
    ++endOfFramePass_;
    ++passDepth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running || !e.handle) continue;
        const auto& p = e.handle.promise();
        // In pass 5 a wait recorded with pass 4 is resumed, while one recorded with 5 is left for
        // pass 6.
        if (p.wait == WaitKind::EndOfFrame && p.suspendEndOfFramePass < endOfFramePass_) Resume(e);
    }
    --passDepth_;
    Compact();
}

void CoroutineScheduler::Compact() {
    // Erasing would shift the indices of a pass in progress and free the entry a resume is using.
    if (!dirty_ || passDepth_ > 0 || current_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->finished && !e->handle; }),
                   entries_.end());
    dirty_ = false;
}

}  // namespace engine
