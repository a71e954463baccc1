/*
 * Runs a screen's one-time setup, then opens and closes it with or without an animation.
 * isOpenning changes as soon as Open or Close is called, while isAnimating lasts until the
 * animation reports its end. An animation must therefore call back, or a closing screen stays
 * active.
 */
#include "screens/framework/BaseGUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/framework/GUIAnim.h"

namespace FerroExtension::GUI {

engine::Canvas* BaseGUI::MainCanvas() {
    if (!mainCanvas) mainCanvas = GetComponent<engine::Canvas>();
    return mainCanvas;
}

void BaseGUI::Awake() { EnsureSetUp(); }

void BaseGUI::EnsureSetUp() {
    // The flag is set before SetUp runs, so a nested call made from inside SetUp returns at once.
    if (setUpDone_) return;
    setUpDone_ = true;
    // Before SetUp, and again after it for an animation that SetUp wires.
    if (anim) anim->OnCreated();
    SetUp();
    if (anim) anim->OnCreated();
}

void BaseGUI::Open(const Params*, Callback finish) {
    if (isOpenning) return;
    isOpenning = true;
    if (anim) {
        gameObject()->SetActive(true);
        isAnimating = true;
        anim->Open([this, finish = std::move(finish)] {
            isAnimating = false;
            if (finish) finish();
        });
    } else {
        if (finish) finish();
        gameObject()->SetActive(true);
    }
}

void BaseGUI::Close(Callback finish) {
    // There is no guard as in Open, so screens that were never opened can be closed too, as
    // HideAllGUI does.
    isOpenning = false;
    if (anim) {
        isAnimating = true;
        anim->Close([this, finish = std::move(finish)] {
            isAnimating = false;
            gameObject()->SetActive(false);
            if (finish) finish();
        });
    } else {
        if (finish) finish();
        gameObject()->SetActive(false);
    }
}

}  // namespace FerroExtension::GUI
