/*
 * Suspends coroutines and records in their promise what they wait for. The waits go through
 * Suspend, which stores the kind and the frame number, and then add their own detail where they
 * have one: a time, a predicate, a routine id or an end-of-frame pass. The coroutine frame itself
 * is owned by one Coroutine object until it is moved on or released.
 */
#include "engine/core/Coroutine.h"

#include <atomic>
#include <exception>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Frames alive in the whole process, for the leak check; a counter, never reset.
std::atomic<std::size_t> g_liveFrames{0};

// Waits measure the host's engine's clocks, whichever engine is current.
Engine& EngineOf(Coroutine::Handle h) {
    const Behaviour* host = h.promise().host;
    return host && host->engine() ? *host->engine() : Engine::Get();
}

void Suspend(Coroutine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.suspendFrame = EngineOf(h).time().frameCount;
}
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    ++g_liveFrames;
    return ::operator new(size);
}
void Coroutine::promise_type::operator delete(void* p, std::size_t size) {
    --g_liveFrames;
    ::operator delete(p, size);
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrown to tell exceptions with a message from other types. Both are swallowed after
        // logging, so whoever resumed the coroutine does not see them.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("A coroutine ended by an exception: {}", e.what());
    } catch (...) {
        Debug::LogError("A coroutine ended by an exception");
    }
}

std::size_t Coroutine::LiveFrames() { return g_liveFrames.load(); }

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first. Clearing the source afterwards leaves a single
        // owner, so no frame is destroyed twice.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (h_) h_.destroy();
}

bool Coroutine::await_suspend(Handle caller) {
    auto& sched = EngineOf(caller).coroutines();
    // The child runs up to its first wait inside Start, and this object gives up its frame. If it
    // never waits, or the start is refused, returning false lets the caller continue without a
    // suspension.
    CoroutineHandle child = sched.Start(caller.promise().host, std::move(*this));
    if (!child || !sched.IsRunning(child.id())) return false;  // done already: go on at once
    Suspend(caller, WaitKind::Routine);
    caller.promise().waitRoutine = child.id();
    return true;
}

bool CoroutineHandle::IsRunning() const {
    // Looks the id up in the current engine's scheduler; with no current engine the answer is
    // false, and a co_await on the handle does not wait.
    Engine* e = Engine::Current();
    return id_ != 0 && e && e->coroutines().IsRunning(id_);
}

void CoroutineHandle::await_suspend(Coroutine::Handle caller) const {
    Suspend(caller, WaitKind::Routine);
    caller.promise().waitRoutine = id_;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    Suspend(h, WaitKind::GameTime);
    // Stored as an absolute time: 2.5 seconds awaited at game time 10 gives 12.5.
    h.promise().until = EngineOf(h).time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    Suspend(h, WaitKind::RealTime);
    h.promise().until = EngineOf(h).time().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Coroutine::Handle h) {
    Suspend(h, WaitKind::Until);
    // The predicate is moved out, so one WaitUntil object serves a single co_await.
    h.promise().predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Coroutine::Handle h) {
    Suspend(h, WaitKind::While);
    h.promise().predicate = std::move(predicate);
}

void NextFrame::await_suspend(Coroutine::Handle h) const { Suspend(h, WaitKind::NextFrame); }

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
    Suspend(h, WaitKind::EndOfFrame);
    // The pass number tells a wait begun during an end-of-frame pass from an earlier one.
    h.promise().suspendEndOfFramePass = EngineOf(h).coroutines().endOfFramePass();
}

}  // namespace engine
