/*
 * Builds the language button and turns the game between Chinese and English when it is pressed.
 * Make assembles the object, Awake hooks up the press, and OnClick switches the language before it
 * rewrites the labels. The callback runs last, so a listener already works in the new language.
 */
#include "screens/LanguageSwitchTarnwick.h"

#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
constexpr glm::vec2 kSize{420, 84};
constexpr const char* kGlyphGlobe = "\uF0AC";
}  // namespace

LanguageSwitchTarnwick* LanguageSwitchTarnwick::Make(engine::Transform& parent, float x, float y) {
    engine::RectTransform* rt = ScreenPartsTarnwick::Node(kButtonName, parent, {.pos = {x, y}, .size = kSize});
    ScreenPartsTarnwick::Panel(rt, {0.20f, 0.24f, 0.36f, 1}, 22, true);
    rt->gameObject()->AddComponent<ButtonScale>();
    auto* sw = rt->gameObject()->AddComponent<LanguageSwitchTarnwick>();
    // The icon covers x -198 to -158 and the 360-wide caption starts at -155, so the two do not
    // touch.
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Icon", rt->transform(),
        {.pos = {-kSize.x / 2 + 32, 0}, .size = {40, 40}}), kGlyphGlobe, 30, {1.0f, 0.85f, 0.3f, 1.0f});
    // Wide enough for the Chinese caption at its size; the English one wraps or shrinks in it.
    sw->caption = ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
        {.pos = {25, 0}, .size = {kSize.x - 60, kSize.y - 12}}), kCaption, 32, {1, 1, 1, 1});
    return sw;
}

void LanguageSwitchTarnwick::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    // A second listener would flip the language twice in one press and end where it began.
    if (button && !wired_) {
        wired_ = true;
        button->onClick.Add([this] { OnClick(); });
    }
}

void LanguageSwitchTarnwick::OnClick() {
    const LanguageTarnwick from = TextsTarnwick::Language();
    const LanguageTarnwick to =
        from == LanguageTarnwick::Chinese ? LanguageTarnwick::English : LanguageTarnwick::Chinese;
    TextsTarnwick::SetLanguage(to);
    TextsTarnwick::StoreLanguage(to);
    engine::Transform* root = labelsRoot ? labelsRoot : transform().root();
    // A text that Retranslate has no answer for, such as a composed amount, keeps its wording.
    for (engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>(true))
        if (auto turned = TextsTarnwick::Retranslate(text->text(), from, to)) text->SetText(*turned);
    // Written from its key, so the caption is right even when labelsRoot points at a tree without
    // it.
    if (caption) caption->SetText(Tr(kCaption));
    if (onChanged) onChanged();
}
