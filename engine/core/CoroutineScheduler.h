#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Engine;

// Runs the coroutines of one engine. Each belongs to a host behaviour and is
// resumed once per frame when its wait is over.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(Engine& owner) : engine_(owner) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineHandle Start(Behaviour* host, Coroutine routine);
    void Stop(Behaviour* host, CoroutineHandle handle);
    void StopAll(Behaviour* host);
    bool IsRunning(std::uint64_t id) const { return alive_.count(id) != 0; }

    // The frame's pass after Update, and the pass after rendering.
    void ResumeFramePass();
    void ResumeEndOfFramePass();
    std::uint64_t endOfFramePass() const { return endOfFramePass_; }

    std::size_t runningCount() const { return alive_.size(); }
    void StopEverything();

    // The coroutine being resumed right now, or null.
    Coroutine::Handle current() const { return current_; }

private:
    struct Entry {
        std::uint64_t id;
        Coroutine::Handle handle;
        Behaviour* host;
        ObjectId hostId;  // checked before each resume: a routine never outlives its host
        bool running = false;
        bool finished = false;
    };
    void Resume(Entry& e);
    void Finish(Entry& e);
    void StopEntry(Entry& e);
    void ResumeWaitersOf(std::uint64_t id);
    bool Ready(const Entry& e) const;
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_set<std::uint64_t> alive_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    Coroutine::Handle current_;
    bool dirty_ = false;
    int passDepth_ = 0;
};

}  // namespace engine
