#pragma once
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace FerroExtension::UI {
class ScrollSnapRect;
}

namespace FerroExtension::GUI {

// A developer sample screen: slides in from the top, shows Latin and Chinese
// text, a filled bar, a button and a paged scroller. Parameter 0, when given,
// is the bar's fill (float 0..1).
class DemoGUI : public BaseGUI {
public:
    static constexpr const char* kName = "DemoGUI";
    // Registers the template "GUI/DemoGUI" on the current engine.
    static void RegisterTemplate();

    engine::Image* bar = nullptr;
    engine::Text* latinText = nullptr;
    engine::Text* chineseText = nullptr;
    engine::Button* button = nullptr;
    UI::ScrollSnapRect* pager = nullptr;
    int clicks = 0;

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
};

}  // namespace FerroExtension::GUI
