#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace testing_support {

// Checks a shown screen's layout at the current screen size, on its widgets
// in screen pixels (origin bottom left):
//   - every Text's glyphs lie inside its own rectangle;
//   - every control that takes touches (a Button, a raycast-target Graphic)
//     lies inside the screen;
//   - no two Buttons overlap;
//   - no two Texts' glyphs overlap.
// Under a mask (a pager's other pages) only the part inside the mask counts
// for the last three: the rest neither shows nor takes touches.
// Each problem names the object by its path from the screen's root. Widgets
// come from the live tree (Collect) or from the layout file --show-screen
// writes beside its screenshot (FromJson), so both are held to the same rules.
class ScreenLayoutCheck {
public:
    enum class Kind { Text, Button, Graphic };
    struct Widget {
        std::string path;  // "HomeGUI/Bottom/PlayButton"
        Kind kind = Kind::Graphic;
        bool touchable = false;          // a Button, or a Graphic that is a raycast target
        glm::vec4 rect{0.0f};            // x, y, w, h
        bool hasGlyphs = false;          // a Text with at least one glyph quad
        glm::vec4 glyphs{0.0f};          // x, y, w, h of the glyph quads
        std::string text;
        glm::vec4 colour{1.0f};          // a Text's colour times its tint (straight RGBA 0..1)
        float alpha = 1.0f;              // the opacity it was drawn with (0: not drawn)
        bool clipped = false;            // drawn and touched only inside `clip` (a mask above it)
        glm::vec4 clip{0.0f};            // x, y, w, h
        // What of a rectangle shows: all of it, or its part inside the clip (w or h 0 when none).
        glm::vec4 Shown(const glm::vec4& r) const;
    };
    struct Problem {
        std::string path;
        std::string rule;    // one of the k* rule names below
        std::string detail;  // the rectangles involved
        std::string ToString() const { return path + ": " + rule + " (" + detail + ")"; }
    };
    static constexpr const char* kTextOutside = "text outside its rectangle";
    static constexpr const char* kOffScreen = "control outside the screen";
    static constexpr const char* kButtonsOverlap = "buttons overlap";
    static constexpr const char* kTextsOverlap = "texts overlap";

    // Every active Text, Button and raycast-target Graphic below `screen`
    // (itself included), after laying out every canvas.
    static std::vector<Widget> Collect(engine::GameObject& screen);
    // The widgets of a layout file's text; false (with the reason) when it is not one.
    static bool FromJson(const std::string& text, std::vector<Widget>& out, glm::vec2& screenSize, float& unit,
                         std::string& why);
    // `unit`: pixels of one canvas unit, the tolerance of every rule.
    static std::vector<Problem> Check(const std::vector<Widget>& widgets, glm::vec2 screenSize, float unit);
    // Collect and Check at the current screen size, with the screen's canvas scale as the unit.
    static std::vector<Problem> Check(engine::GameObject& screen);
    // One line per problem; empty for none.
    static std::string Describe(const std::vector<Problem>& problems);
};

}  // namespace testing_support
