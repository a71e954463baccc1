#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Statics.h"

namespace engine {

using EventToken = std::uint64_t;

// Multicast event. Invoke calls the listeners as they were when it began, so a
// listener may add or remove listeners (itself included) while it runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler h) {
        EventToken t = nextToken_++;
        slots_.push_back(std::make_shared<Slot>(Slot{t, std::move(h)}));
        return t;
    }
    // Returns whether the token was subscribed.
    bool Remove(EventToken t) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->token == t) {
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    // Replaces every listener with this one (an empty handler leaves none).
    EventToken Set(Handler h) {
        slots_.clear();
        if (!h) return 0;
        return Add(std::move(h));
    }
    void Clear() { slots_.clear(); }
    std::size_t Count() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->fn) s->fn(args...);
    }

private:
    struct Slot {
        EventToken token;
        Handler fn;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    EventToken nextToken_ = 1;
};

// An event held in a static: cleared with every other static by Statics::ResetAll.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() : resetId_(Statics::Register([this] { this->Clear(); })) {}
    ~StaticEvent() { Statics::Unregister(resetId_); }

private:
    int resetId_;
};

}  // namespace engine
