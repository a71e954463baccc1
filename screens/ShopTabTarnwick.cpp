/*
 * Switches a tab between its two looks and, when it becomes selected, hands its item list to
 * OnSelect listeners; touching a tab that is already selected does nothing.
 */
#include "screens/ShopTabTarnwick.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

void ShopTabTarnwick::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (button) button->onClick.Add([this] { OnClick(); });
}

void ShopTabTarnwick::OnClick() {
    if (!isSelected) Select(true);
}

void ShopTabTarnwick::Select(bool isSelect) {
    isSelected = isSelect;
    // A list too short for this index leaves that part of the look unchanged.
    const std::size_t look = isSelect ? 0 : 1;
    if (tabBGImage && look < tabSprites.size()) tabBGImage->SetSprite(tabSprites[look]);
    if (tabBGImage && look < tabColours.size()) tabBGImage->SetColor(tabColours[look]);
    if (myText && look < textColors.size()) myText->SetColor(textColors[look]);
    if (textOutline) textOutline->SetEnabled(isSelect);
    if (isSelect) OnSelect.Invoke(this, shopData);
}
