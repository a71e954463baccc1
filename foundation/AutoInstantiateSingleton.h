#pragma once
#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "foundation/FerroExtensions.h"

namespace FerroExtension::Common {

// A singleton that makes its own persistent scene object on first access,
// named "(Singleton) " followed by the class's simple name.
template <class T>
class AutoInstantiateSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance) {
            static const int resetId = engine::Statics::Register([] {
                instance = nullptr;
                registered = nullptr;
            });
            (void)resetId;
            auto* go = engine::GameObject::Create(
                fmt::format("(Singleton) {0}", FerroExtensions::SimpleTypeName(typeid(T))));
            instance = go->AddComponent<T>();
            registered = instance;
            engine::DontDestroyOnLoad(go);
        }
        return instance;
    }
    // Nothing calls it.
    virtual void SetUp() {}

    void OnDestroy() override { Unregister(); }
    ~AutoInstantiateSingleton() override { Unregister(); }

protected:
    static inline T* instance = nullptr;

private:
    // The registered instance seen as this base, so the destructor can compare
    // without casting a half-destroyed object.
    static inline const AutoInstantiateSingleton* registered = nullptr;
    void Unregister() {
        if (registered == this) {
            registered = nullptr;
            instance = nullptr;
        }
    }
};

}  // namespace FerroExtension::Common
