#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Behaviour;

// What a suspended coroutine waits for.
enum class WaitKind : std::uint8_t {
    None,        // just created, runs when started
    NextFrame,   // the next frame's coroutine pass
    GameTime,    // until Time::time reaches `until`
    RealTime,    // until Time::unscaledTime reaches `until`
    Until,       // until the predicate holds (tested once per frame)
    While,       // while the predicate holds
    EndOfFrame,  // this frame's end, after rendering
    Routine,     // until another coroutine has finished
};

// The coroutine type of timed sequences: a function returning Coroutine may
// co_await the waits below. A Coroutine does nothing until StartCoroutine
// hands it to a host. A coroutine lambda must not capture: the frame keeps
// its parameters (by value) but not the lambda object.
class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        long suspendFrame = 0;
        std::uint64_t suspendEndOfFramePass = 0;
        double until = 0;
        std::uint64_t waitRoutine = 0;
        std::function<bool()> predicate;
        Behaviour* host = nullptr;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // co_await on a Coroutine runs it on the same host and resumes the caller
    // when it has finished.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

    // Coroutine frames alive in the process (the test world's leak check).
    static std::size_t LiveFrames();

private:
    explicit Coroutine(Handle h) : h_(h) {}
    Handle h_;
};

// A started coroutine; empty when the start was refused. co_await on it waits
// until that coroutine has finished or been stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Coroutine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

// Seconds of game time (slowed and stopped by the time scale).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time (not affected by the time scale).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after this one) in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after this one) in which the predicate fails.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame has rendered (or the next one's, when awaited at
// the end of a frame).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
