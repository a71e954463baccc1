/*
 * Finds layout faults on a UI screen: texts that leave their boxes, touchable widgets off the
 * screen, and buttons or texts that overlap. Collect measures live objects and FromJson reads the
 * same records from text; both fill a list of Widget that the first Check judges without touching
 * the engine. The second Check joins Collect and the first for a live screen. Rectangles are x, y,
 * width, height throughout, and `unit` is the slack below which a fault is ignored.
 */
#include "tests/support/ScreenLayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <glm/mat4x4.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace testing_support {
namespace {

// Climbs from g to the screen, or to the root if g is not below it, putting each name in front:
// "Screen/Panel/Ok". The screen itself gives just its name.
std::string PathOf(const engine::GameObject& g, const engine::GameObject& screen) {
    std::string path = g.name();
    for (const engine::GameObject* at = &g; at != &screen && at->transform().parent();) {
        at = at->transform().parent()->gameObject();
        path = at->name() + "/" + path;
    }
    return path;
}

std::string Rect(const glm::vec4& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f %.1fx%.1f", r.x, r.y, r.z, r.w);
    return buf;
}

// How far `inner` sticks out of `outer` on its worst side (0 or less: inside).
float Overhang(const glm::vec4& inner, const glm::vec4& outer) {
    // One term for each side, the largest wins. Inner 90,10 20x10 in outer 0,0 100x50 gives -90,
    // -10, 10 and -30, so it sticks out by 10 on the right.
    return std::max({outer.x - inner.x, outer.y - inner.y, (inner.x + inner.z) - (outer.x + outer.z),
                     (inner.y + inner.w) - (outer.y + outer.w)});
}

// The overlap's smaller side (0 or less: apart or just touching).
float Overlap(const glm::vec4& a, const glm::vec4& b) {
    // For 0,0 10x10 and 8,5 10x10 the shared part is 2 wide and 5 high, so the result is 2. A long
    // but thin overlap thus counts by its thinness.
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return std::min(w, h);
}

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // Rectangles that lie apart would give negative sizes; clamped to 0 they read as Empty.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const glm::vec4& r) { return r.z <= 0.0f || r.w <= 0.0f; }

// at() throws when there are fewer than four numbers, which FromJson turns into its error text.
glm::vec4 Vec4(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

}  // namespace

glm::vec4 ScreenLayoutCheck::Widget::Shown(const glm::vec4& r) const { return clipped ? Intersect(r, clip) : r; }

std::vector<ScreenLayoutCheck::Widget> ScreenLayoutCheck::Collect(engine::GameObject& screen) {
    // Must come first: the bounds, draw items and meshes read below depend on the layout.
    engine::Canvas::UpdateAllLayouts();
    // Holds pointers to the draw items, not copies, so the draw lists must not be rebuilt while
    // the walk below reads them.
    std::map<const engine::Graphic*, const engine::Canvas::DrawItem*> drawn;
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases())
        for (const auto& item : canvas->drawOrder()) drawn[item.graphic] = &item;
    std::vector<Widget> out;
    std::vector<engine::Transform*> open{&screen.transform()};
    // Goes by index because the body appends children to `open`, which may reallocate it and would
    // break iterators. Parents therefore come before their children.
    for (std::size_t i = 0; i < open.size(); ++i) {
        engine::GameObject* g = open[i]->gameObject();
        // Its children are not queued either, so a hidden panel drops out with all that is below
        // it.
        if (!g->activeInHierarchy()) continue;
        for (engine::Transform* c : open[i]->children()) open.push_back(c);
        auto* rt = g->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        auto* button = g->GetComponent<engine::Button>();
        auto* graphic = g->GetComponent<engine::Graphic>();
        auto* text = dynamic_cast<engine::Text*>(graphic);
        const bool buttonOn = button && button->enabled();
        const bool graphicOn = graphic && graphic->enabled();
        // Keeps enabled buttons, enabled texts and enabled graphics that take touches. A purely
        // decorative image is left out, though its children are still visited.
        if (!buttonOn && !(graphicOn && (text || graphic->raycastTarget))) continue;
        Widget w;
        w.path = PathOf(*g, screen);
        w.kind = buttonOn ? Kind::Button : text ? Kind::Text : Kind::Graphic;
        w.touchable = buttonOn || (graphicOn && graphic->raycastTarget);
        w.rect = rt->ScreenBounds();
        // Stays 0 when no enabled graphic of this object is in a draw list.
        w.alpha = 0.0f;
        if (graphicOn)
            if (auto d = drawn.find(graphic); d != drawn.end()) {
                w.alpha = d->second->alpha * graphic->color().a;
                w.clipped = d->second->clipped;
                w.clip = d->second->clip;
            }
        if (text && graphicOn) {
            w.text = text->text();
            w.colour = text->color() * text->tint();
            // A glyph atlas that starts over mid-layout leaves the mesh to the next ask.
            if (text->mesh().vertices.empty()) text->mesh();
            const engine::UiMesh& mesh = text->mesh();
            // The bounds start inside out, so the first vertex sets both. The low start is -max()
            // because min() is the smallest positive float. With no vertices they stay inside out,
            // hence the hasGlyphs test below.
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            const glm::mat4& toScreen = g->transform().localToWorldMatrix();
            for (const auto& v : mesh.vertices) {
                const glm::vec2 p = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            w.hasGlyphs = !mesh.vertices.empty();
            if (w.hasGlyphs) w.glyphs = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            // A text on a button is both, listed after the button: its glyphs are checked as a Text's.
            if (buttonOn) {
                // Copied before the button's entry loses its glyphs and text, so that these are
                // listed once, on the Text entry.
                Widget asText = w;
                asText.kind = Kind::Text;
                asText.touchable = graphic->raycastTarget;
                w.hasGlyphs = false;
                w.text.clear();
                out.push_back(w);
                out.push_back(asText);
                continue;
            }
        }
        out.push_back(w);
    }
    return out;
}

// Returns false with the reason in `why` when the text does not parse, a required key is missing
// or of the wrong type, or a kind is unknown. The outputs may then be partly filled: `out` keeps
// the widgets read before the bad one.
bool ScreenLayoutCheck::FromJson(const std::string& text, std::vector<Widget>& out, glm::vec2& screenSize, float& unit,
                                 std::string& why) {
    try {
        const auto j = nlohmann::json::parse(text);
        screenSize = {j.at("width").get<float>(), j.at("height").get<float>()};
        unit = j.at("unit").get<float>();
        out.clear();
        for (const auto& e : j.at("widgets")) {
            Widget w;
            w.path = e.at("path").get<std::string>();
            const std::string kind = e.at("kind").get<std::string>();
            if (kind == "Text") w.kind = Kind::Text;
            else if (kind == "Button") w.kind = Kind::Button;
            else if (kind == "Graphic") w.kind = Kind::Graphic;
            else throw std::runtime_error("unknown kind \"" + kind + "\" of " + w.path);
            w.touchable = e.at("touchable").get<bool>();
            w.rect = Vec4(e.at("rect"));
            // From here on the keys are optional; an absent one leaves the Widget's default. The
            // presence of "glyphs" or "clip" also sets its flag.
            if (e.contains("glyphs")) {
                w.hasGlyphs = true;
                w.glyphs = Vec4(e.at("glyphs"));
            }
            if (e.contains("text")) w.text = e.at("text").get<std::string>();
            if (e.contains("colour")) w.colour = Vec4(e.at("colour"));
            if (e.contains("alpha")) w.alpha = e.at("alpha").get<float>();
            if (e.contains("clip")) {
                w.clipped = true;
                w.clip = Vec4(e.at("clip"));
            }
            out.push_back(std::move(w));
        }
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// Alpha and colour play no part here, so a fully transparent widget is judged like any other.
std::vector<ScreenLayoutCheck::Problem> ScreenLayoutCheck::Check(const std::vector<Widget>& widgets, glm::vec2 screenSize,
                                                                 float unit) {
    std::vector<Problem> problems;
    const glm::vec4 screen{0, 0, screenSize.x, screenSize.y};
    for (const Widget& w : widgets) {
        // Compares the unclipped glyphs with the unclipped box. The test is strict: with a unit of
        // 2, glyphs 2 past the edge pass and 3 past it are reported.
        if (w.kind == Kind::Text && w.hasGlyphs && Overhang(w.glyphs, w.rect) > unit)
            problems.push_back({w.path, kTextOutside, "glyphs " + Rect(w.glyphs) + " in " + Rect(w.rect)});
        const glm::vec4 shown = w.Shown(w.rect);
        // A widget clipped away entirely, such as a list row scrolled out of view, cannot be
        // touched and is skipped.
        if (w.touchable && !Empty(shown) && Overhang(shown, screen) > unit)
            problems.push_back({w.path, kOffScreen, Rect(shown) + " on a screen of " + Rect(screen)});
    }
    // Starting j after i takes each pair once, and the problem is filed under the widget listed
    // first.
    for (std::size_t i = 0; i < widgets.size(); ++i)
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& a = widgets[i];
            const Widget& b = widgets[j];
            // Only like kinds are compared, since a label is expected to lie on its button.
            if (a.kind != b.kind) continue;
            if (a.kind == Kind::Button) {
                const glm::vec4 ra = a.Shown(a.rect), rb = b.Shown(b.rect);
                if (!Empty(ra) && !Empty(rb) && Overlap(ra, rb) > unit)
                    problems.push_back({a.path, kButtonsOverlap, "with " + b.path + ": " + Rect(ra) + " and " + Rect(rb)});
            }
            if (a.kind == Kind::Text && a.hasGlyphs && b.hasGlyphs) {
                // Only the visible parts count, so glyphs hidden by a clip cannot collide with a
                // text beside it.
                const glm::vec4 ga = a.Shown(a.glyphs), gb = b.Shown(b.glyphs);
                if (!Empty(ga) && !Empty(gb) && Overlap(ga, gb) > unit)
                    problems.push_back({a.path, kTextsOverlap, "with " + b.path + ": glyphs " + Rect(ga) + " and " + Rect(gb)});
            }
        }
    return problems;
}

std::vector<ScreenLayoutCheck::Problem> ScreenLayoutCheck::Check(engine::GameObject& screen) {
    const std::vector<Widget> widgets = Collect(screen);
    const auto* canvas = screen.GetComponentInParent<engine::Canvas>();
    // The slack is one canvas unit in screen pixels: 1.5 pixels at a scale factor of 1.5, and 1
    // when the screen has no canvas above it.
    const float unit = canvas ? canvas->scaleFactor() : 1.0f;
    return Check(widgets, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
                 unit);
}

// One line for each problem, and an empty string when there are none.
std::string ScreenLayoutCheck::Describe(const std::vector<Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.ToString() + "\n";
    return s;
}

}  // namespace testing_support
