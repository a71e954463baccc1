#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "screens/framework/BaseGUI.h"

namespace FerroExtension::GUI {

// A screen that is also a scene singleton: after the base creation step the
// instance registers itself in the static slot (a newer one replaces an older
// one), and survives scene loads when needDontDestroy is set. T is the
// derived class.
template <class T>
class BaseGUISingleton : public BaseGUI {
public:
    static T* Ins() { return instance; }
    bool needDontDestroy = false;

    void Awake() override {
        BaseGUI::Awake();
        static const int resetId = engine::Statics::Register([] { instance = nullptr; });
        (void)resetId;
        instance = static_cast<T*>(this);
        if (needDontDestroy) engine::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    static inline T* instance = nullptr;
};

}  // namespace FerroExtension::GUI
