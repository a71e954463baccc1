/*
 * Brings one named screen up over a running game and describes its widgets as JSON. Update waits
 * for the map to settle, starts play if needed, hides all screens and opens the optional lower one
 * and then the named one. From then on it closes intruders and lets PressNext click at most one
 * button a frame. WriteLayout is called separately and reads whatever the screen shows at that
 * moment. All of them look the screen up by name in the controller's listGuis, so screenName must
 * match its key exactly.
 */
#include "app/ShowScreenTarnwick.h"

#include "screens/AdOverlayGUITarnwick.h"

#include <algorithm>
#include <fstream>
#include <glm/mat4x4.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/LevelDataVelmora.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"

using FerroExtension::GUI::GUIController;

// Runs in two phases, and the step to Shown is taken once. Each early return before it leaves the
// phase alone, so the next frame tries again.
void ShowScreenTarnwick::Update() {
    auto* gui = GUIController::Ins();
    if (!gui) return;
    if (phase_ == Phase::Shown) {
        // Screens that open on their own (a timed flow, a result) would cover the one asked for.
        for (auto& [name, handle] : gui->listGuis)
            if (auto* other = handle.Get(); other && name != screenName && name != underName && other->isOpenning)
                other->Close(nullptr);
        PressNext();
        return;
    }
    // Without a game controller there is no level to wait for, and the screen opens at once.
    if (auto* game = GamePlayControllerTarnwick::Ins()) {
        const MapTarnwick* map = game->CurrentMap.Get();
        if (!map || game->IsLoadingLevel()) {
            // Starting over here makes a map that is replaced or reloaded settle for its full
            // number of frames again.
            mapFrames_ = 0;
            return;
        }
        // The new map turns the camera to its overview at the end of its first frame: the game starts after.
        if (++mapFrames_ <= kMapSettleFrames) return;
        // A game already under way keeps the role it has.
        if (!game->IsPlaying) {
            const auto& level = game->CurrentLevelData;
            // The order of the tests keeps a null level from being read. No level data or an
            // ordinary level gives a hider; a tutorial whose PlayerTeam is not Hider gives a
            // seeker.
            const bool hider = !(level && level->IsTutorial) || level->PlayerTeam == Team::Hider;
            if (hider) game->StartPlayWithHiderRole();
            else game->StartPlayWithSeekerRole();
            // The reveal's close starts play, as when its time is up.
            gui->HideGUI(GUINamesTarnwick::ShowRole);
        }
        // The win screen is seen over the player's own cheering character, as after a won game.
        if (screenName == GUINamesTarnwick::Win)
            if (PlayerTarnwick* player = game->CurrentPlayer()) player->Win();
    }
    // Everything is hidden before either screen opens, as hiding later would take the lower one
    // away too.
    gui->HideAllGUI();
    if (!underName.empty()) {
        const auto under = ScreenTemplatesTarnwick::Sample(underName);
        if (under.empty()) gui->ShowGUI(underName);
        else gui->ShowGUI(underName, under);
    }
    auto sample = ScreenTemplatesTarnwick::Sample(screenName);
    if (screenName == AdOverlayGUITarnwick::kName && !variant.empty()) {
        // The sample is read into Args, given another kind and written back, so the kind is the
        // one field set here. A variant that is neither "interstitial" nor "app_open" ends as
        // Rewarded.
        auto args = AdOverlayGUITarnwick::Args::Read(&sample);
        using Kind = AdOverlayGUITarnwick::Args::Kind;
        args.kind = variant == "interstitial" ? Kind::Interstitial : variant == "app_open" ? Kind::AppOpen : Kind::Rewarded;
        sample = args.Write();
    }
    if (sample.empty()) gui->ShowGUI(screenName);
    else gui->ShowGUI(screenName, sample);
    phase_ = Phase::Shown;
}

void ShowScreenTarnwick::PressNext() {
    // The first problem ends the sequence, since later presses may depend on the one that failed.
    if (pressed_ >= press.size() || !pressProblem_.empty()) return;
    auto* gui = GUIController::Ins();
    auto it = gui ? gui->listGuis.find(screenName) : decltype(gui->listGuis)::iterator{};
    FerroExtension::GUI::BaseGUI* screen = gui && it != gui->listGuis.end() ? it->second.Get() : nullptr;
    if (!screen || screen->isAnimating) return;  // a press during the slide would be ignored
    // The index moves on before the search, so each name gets one attempt, and a failed press no
    // longer counts in pressesLeft.
    const std::string& name = press[pressed_++];
    // A breadth-first walk: the list grows while it is read, which is why it goes by index and not
    // by iterator. Of several buttons with the same name, the one nearest the screen's root is
    // pressed.
    std::vector<engine::Transform*> open{&screen->gameObject()->transform()};
    for (std::size_t i = 0; i < open.size(); ++i) {
        engine::GameObject* g = open[i]->gameObject();
        // Skipping an inactive object skips its children as well, because they are not queued.
        if (!g->activeInHierarchy()) continue;
        // An object with the right name but no enabled button does not end the search; its
        // children are still looked at.
        if (g->name() == name)
            if (auto* button = g->GetComponent<engine::Button>(); button && button->enabled()) {
                if (!button->interactable()) {
                    pressProblem_ = "the button " + name + " of " + screenName + " cannot be pressed now";
                    return;
                }
                button->onClick.Invoke();
                // Leaves at once, because the click's handler may have changed or removed objects
                // that the list still points to.
                return;
            }
        for (engine::Transform* c : open[i]->children()) open.push_back(c);
    }
    pressProblem_ = "no button " + name + " is shown on " + screenName;
}

namespace {
// Joins the names from the screen down to the object, as in "Shop/Tabs/Coins". The screen itself
// gives just its own name, and an object with no parent ends the climb.
std::string PathOf(const engine::GameObject& g, const engine::GameObject& screen) {
    std::string path = g.name();
    for (const engine::GameObject* at = &g; at != &screen && at->transform().parent();) {
        at = at->transform().parent()->gameObject();
        path = at->name() + "/" + path;
    }
    return path;
}

nlohmann::json Rect(const glm::vec4& r) { return nlohmann::json::array({r.x, r.y, r.z, r.w}); }
}  // namespace

bool ShowScreenTarnwick::WriteLayout(const std::string& path, std::string& why) const {
    auto* gui = GUIController::Ins();
    auto it = gui ? gui->listGuis.find(screenName) : decltype(gui->listGuis)::iterator{};
    FerroExtension::GUI::BaseGUI* screen = gui && it != gui->listGuis.end() ? it->second.Get() : nullptr;
    if (!screen || !screen->gameObject()->activeInHierarchy()) {
        why = "the screen " + screenName + " is not open";
        return false;
    }
    // Layouts are brought up to date first, since the rectangles and draw lists read below depend
    // on them.
    engine::Canvas::UpdateAllLayouts();
    engine::GameObject& root = *screen->gameObject();
    // How each graphic was drawn: its alpha (groups fade whole subtrees) and the mask's clip above it.
    std::map<const engine::Graphic*, const engine::Canvas::DrawItem*> drawn;
    // The map keeps pointers to the draw items, so the draw lists must stay unchanged until the
    // walk below is over.
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases())
        for (const auto& item : canvas->drawOrder()) drawn[item.graphic] = &item;
    const auto* canvas = root.GetComponent<engine::Canvas>();

    nlohmann::json widgets = nlohmann::json::array();
    std::vector<engine::Transform*> open{&root.transform()};
    for (std::size_t i = 0; i < open.size(); ++i) {
        engine::GameObject* g = open[i]->gameObject();
        if (!g->activeInHierarchy()) continue;
        // Children are queued before the tests below, so a plain container that is not listed
        // itself still has its contents visited.
        for (engine::Transform* c : open[i]->children()) open.push_back(c);
        auto* rt = g->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        auto* button = g->GetComponent<engine::Button>();
        auto* graphic = g->GetComponent<engine::Graphic>();
        auto* text = dynamic_cast<engine::Text*>(graphic);
        const bool buttonOn = button && button->enabled();
        const bool graphicOn = graphic && graphic->enabled();
        // Kept are enabled buttons, enabled texts and enabled graphics that take touches; pure
        // decoration is left out.
        if (!buttonOn && !(graphicOn && (text || graphic->raycastTarget))) continue;
        nlohmann::json w;
        w["path"] = PathOf(*g, root);
        w["rect"] = Rect(rt->ScreenBounds());
        // Stays 0 for a graphic that is disabled or in no draw list. Otherwise a group alpha of
        // 0.5 and a colour alpha of 0.8 give 0.4.
        float alpha = 0.0f;
        if (graphicOn)
            if (auto d = drawn.find(graphic); d != drawn.end()) {
                alpha = d->second->alpha * graphic->color().a;
                if (d->second->clipped) w["clip"] = Rect(d->second->clip);
            }
        w["alpha"] = alpha;
        if (buttonOn) {
            w["kind"] = "Button";
            w["touchable"] = true;
            // Stores a copy, because w is used further: an object with both a button and a text
            // yields two entries, Button and then Text, with the same path and rectangle.
            widgets.push_back(w);
        }
        if (!(graphicOn && (text || graphic->raycastTarget))) continue;
        w["kind"] = text ? "Text" : "Graphic";
        w["touchable"] = graphic->raycastTarget;
        if (text) {
            w["text"] = text->text();
            const glm::vec4 c = text->color() * text->tint();
            w["colour"] = nlohmann::json::array({c.r, c.g, c.b, c.a});
            // A glyph atlas that starts over mid-layout leaves the mesh to the next ask.
            if (text->mesh().vertices.empty()) text->mesh();
            const engine::UiMesh& mesh = text->mesh();
            if (!mesh.vertices.empty()) {
                // The box starts inside out so that the first vertex sets both corners. That is
                // also why a mesh without vertices must not get here: it would write the inverted
                // box.
                glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
                const glm::mat4& toScreen = g->transform().localToWorldMatrix();
                for (const auto& v : mesh.vertices) {
                    // Vertices are local to the text, so each is transformed before it is
                    // measured. Corners at (10, 20) and (50, 35) become [10, 20, 40, 15].
                    const glm::vec2 p = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                w["glyphs"] = Rect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
            }
        }
        // A button's own graphic is listed once, as the button.
        if (!buttonOn || text) widgets.push_back(w);
    }
    nlohmann::json doc;
    doc["screen"] = screenName;
    doc["width"] = engine::Screen::width();
    doc["height"] = engine::Screen::height();
    // Without a canvas on the screen's own object, one canvas unit counts as one pixel.
    doc["unit"] = canvas ? canvas->scaleFactor() : 1.0f;
    doc["widgets"] = std::move(widgets);
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        why = "cannot write " + path;
        return false;
    }
    out << doc.dump(1) << "\n";
    // Closing flushes what is still buffered, so a full disk shows up in the second test; the
    // first one covers opening only.
    out.close();
    if (!out) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}
