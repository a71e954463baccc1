/*
 * Builds the mouse-look settings row and keeps it in step with the progress store. Build lays out
 * the parts, connects the slider and the switch, and finishes with SetUp, which loads the stored
 * values. From then on each change goes to the store first and is read back for display, so the
 * row shows what the store holds.
 */
#include "screens/MouseSettingsTarnwick.h"

#include <cstdio>

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::RectTransform;
using P = ScreenPartsTarnwick;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec2 kToggleSize{120, 60};
}  // namespace

void MouseSettingsTarnwick::SetUp() {
    const DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    const float s = store ? store->MouseSensitivity() : DataManagerTarnwick::kDefaultMouseSensitivity;
    // Set without notifying, otherwise showing the stored value would run OnSensitivityChanged and
    // write it straight back.
    if (sensitivity) sensitivity->SetValueWithoutNotify(s);
    ShowValue(s);
    ShowInvert(store && store->MouseInvertY());
}

// The text takes the value read back from the store, which need not equal the slider's; without a
// store it takes the slider's value.
void MouseSettingsTarnwick::OnSensitivityChanged(float value) {
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    if (store) store->SetMouseSensitivity(value);
    ShowValue(store ? store->MouseSensitivity() : value);
}

// Without a store there is no state to flip, so the switch keeps its picture.
void MouseSettingsTarnwick::OnInvertClick() {
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    if (!store) return;
    store->SetMouseInvertY(!store->MouseInvertY());
    ShowInvert(store->MouseInvertY());
}

void MouseSettingsTarnwick::ShowValue(float value) {
    if (!sensitivityValue) return;
    char text[16];
    // One decimal: 1.26 shows as "1.3". snprintf cuts the text to the buffer, so it holds at most
    // 15 characters and the terminator.
    std::snprintf(text, sizeof text, "%.1f", value);
    sensitivityValue->SetText(text);
}

void MouseSettingsTarnwick::ShowInvert(bool on) {
    // Both pictures must be present; with fewer than two the image is left untouched.
    if (invertImage && sprites.size() >= 2) invertImage->SetSprite(sprites[on ? 0 : 1]);
}

MouseSettingsTarnwick* MouseSettingsTarnwick::Build(engine::Transform& parent, glm::vec2 pos,
                                                    const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    // The children share one anchor and run from -485 to 490 about it, 975 of the row's 1000
    // units. The tightest gap is 5 units, between the value (ending at 165) and the switch
    // (starting at 170), so widening a part means moving its neighbours.
    RectTransform* row = P::Node("MouseRow", parent, {.pos = pos, .size = kRowSize});
    P::Panel(row, {0.20f, 0.24f, 0.36f, 1}, 24, false);
    auto* self = row->gameObject()->AddComponent<MouseSettingsTarnwick>();
    // Must be stored before SetUp runs, because ShowInvert picks the switch's picture from here.
    self->sprites = sprites;
    engine::Transform& r = row->transform();
    // Left to right: label, slider, value | the switch.
    P::Label(P::Node("SensitivityLabel", r, {.pos = {-375, 0}, .size = {220, 60}}), kSensitivityLabel, 40, kWhite);
    RectTransform* bar = P::Node("SensitivitySlider", r, {.pos = {-85, 0}, .size = {320, 30}});
    P::Panel(bar, {0.12f, 0.14f, 0.2f, 1}, 14, true);
    RectTransform* fill = P::Node("Fill", bar->transform(), {.anchor = {0, 0.5f}});
    P::Panel(fill, {0.25f, 0.55f, 0.85f, 1}, 14, false);
    self->sensitivity = bar->gameObject()->AddComponent<engine::Slider>();
    self->sensitivity->fillRect = fill;
    self->sensitivity->minValue = DataManagerTarnwick::kMinMouseSensitivity;
    self->sensitivity->maxValue = DataManagerTarnwick::kMaxMouseSensitivity;
    self->sensitivityValue = P::Label(P::Node("SensitivityValue", r, {.pos = {125, 0}, .size = {80, 60}}), "1.0", 40, kGold);
    RectTransform* invert = P::Node("InvertYButton", r, {.pos = {330, 0}, .size = {320, 76}});
    P::Panel(invert, {0.28f, 0.32f, 0.46f, 1}, 20, true);
    self->invertButton = invert->gameObject()->AddComponent<ButtonScale>();
    P::Label(P::Node("Label", invert->transform(), {.pos = {-70, 0}, .size = {150, 56}}), kInvertLabel, 36, kWhite);
    RectTransform* toggle = P::Node("Toggle", invert->transform(), {.pos = {85, 0}, .size = kToggleSize});
    self->invertImage = toggle->gameObject()->AddComponent<engine::Image>();
    // Lets a press on the switch reach the button around it.
    self->invertImage->raycastTarget = false;
    // Connected after the slider's bounds are set, so setting them cannot reach the store through
    // this handler.
    self->sensitivity->onValueChanged.Add([self](float v) { self->OnSensitivityChanged(v); });
    self->invertButton->onClick.Add([self] { self->OnInvertClick(); });
    // Replaces the "1.0" put in above and gives the switch its first picture.
    self->SetUp();
    return self;
}
