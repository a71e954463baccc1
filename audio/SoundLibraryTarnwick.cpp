#include "audio/SoundLibraryTarnwick.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

namespace {

// The rendered clips and the worker that renders queued names ahead of use.
// A name is in `clips` once rendered, in `busy` while someone renders it,
// and possibly in `queue`; everything is guarded by `mutex`. The clips are
// immutable once made, so handing them to any thread is safe.
class Library {
public:
    Library() { (void)engine::AudioSynth::PresetNames(); }  // the presets outlive this (made first, destroyed last)
    ~Library() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    std::shared_ptr<engine::AudioClip> Get(const std::string& name) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (auto it = clips_.find(name); it != clips_.end()) return it->second;
            if (!busy_.count(name)) break;
            done_.wait(lock);  // the worker is on it: wait rather than render it twice
        }
        std::erase(queue_, name);
        busy_.insert(name);
        lock.unlock();
        auto clip = engine::AudioSynth::Render(name);
        lock.lock();
        Finish(name, clip);
        return clip;
    }

    std::shared_ptr<engine::AudioClip> Ready(const std::string& name) {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : it->second;
    }

    void Queue(const std::vector<std::string>& names) {
        {
            std::lock_guard lock(mutex_);
            for (const std::string& n : names)
                if (!clips_.count(n) && !busy_.count(n) && std::find(queue_.begin(), queue_.end(), n) == queue_.end())
                    queue_.push_back(n);
            if (queue_.empty() || stop_) return;
            if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        }
        wake_.notify_all();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const std::string name = queue_.front();
            queue_.pop_front();
            busy_.insert(name);
            lock.unlock();
            auto clip = engine::AudioSynth::Render(name);
            lock.lock();
            Finish(name, clip);
        }
    }
    // Holds mutex_.
    void Finish(const std::string& name, const std::shared_ptr<engine::AudioClip>& clip) {
        busy_.erase(name);
        if (clip) clips_.emplace(name, clip);
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
    std::set<std::string> busy_;
    std::deque<std::string> queue_;
    bool stop_ = false;
    std::thread worker_;
};

Library& Clips() {
    static Library library;
    return library;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundLibraryTarnwick::Get(const std::string& name) { return Clips().Get(name); }

std::shared_ptr<engine::AudioClip> SoundLibraryTarnwick::Ready(const std::string& name) { return Clips().Ready(name); }

bool SoundLibraryTarnwick::Has(const std::string& name) {
    const auto& names = engine::AudioSynth::PresetNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> SoundLibraryTarnwick::EffectNames() {
    const auto& music = MusicNames();
    std::vector<std::string> out;
    for (const std::string& name : engine::AudioSynth::PresetNames())
        if (std::find(music.begin(), music.end(), name) == music.end()) out.push_back(name);
    return out;
}

void SoundLibraryTarnwick::RenderEffects() {
    for (const std::string& name : EffectNames()) Get(name);
}

void SoundLibraryTarnwick::RenderInBackground(bool music) {
    // The effects first: the audio scene, built right after this, makes on
    // its own thread whatever effects the worker has not started, so the two
    // share that work and the build waits for no music. Then the game tracks
    // (taken once made, while the loading screen shows), then the home
    // screen's track (wanted when the loading screen is done).
    std::vector<std::string> names = EffectNames();
    if (music) {
        const auto& tracks = MusicNames();
        names.insert(names.end(), tracks.begin() + 1, tracks.end());
        names.push_back(tracks.front());
    }
    Clips().Queue(names);
}

const std::vector<std::string>& SoundLibraryTarnwick::SfxNames() {
    static const std::vector<std::string> names = {"pickup", "weapon_pickup", "reload_complete", "lose", "win"};
    return names;
}

const std::vector<std::string>& SoundLibraryTarnwick::MusicNames() {
    static const std::vector<std::string> names = {"music_home", "music_game_1", "music_game_2"};
    return names;
}
