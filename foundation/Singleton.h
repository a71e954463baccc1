#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"

namespace FerroExtension::Common {

// Scene singleton: the instance registers itself in the static slot when the
// engine creates it (Awake), unconditionally, so a newer instance replaces an
// older one. T is the derived class (CRTP).
template <class T>
class Singleton : public engine::Behaviour {
public:
    // May be null: no lazy creation.
    static T* Ins() { return instance; }

    // Scene data: survive the loading of other scenes.
    bool needDontDestroy = false;

    void Awake() override {
        static const int resetId = engine::Statics::Register([] {
                instance = nullptr;
                registered = nullptr;
            });
        (void)resetId;
        instance = static_cast<T*>(this);
        registered = this;
        if (needDontDestroy) engine::DontDestroyOnLoad(gameObject());
        SetUp();
    }
    virtual void SetUp() {}

    void OnDestroy() override { Unregister(); }
    ~Singleton() override { Unregister(); }

protected:
    static inline T* instance = nullptr;

private:
    // The registered instance seen as this base, so the destructor can compare
    // without casting a half-destroyed object.
    static inline const Singleton* registered = nullptr;
    void Unregister() {
        if (registered == this) {
            registered = nullptr;
            instance = nullptr;
        }
    }
};

}  // namespace FerroExtension::Common
