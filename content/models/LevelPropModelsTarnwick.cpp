/*
 * Draws a level's furniture and scenery as groups of coloured boxes, cylinders, spheres and cones,
 * chosen by the prop's name. Build wraps the object in a Frame, which turns positions given as
 * length, width and height above the floor into the object's own centred axes, and then one branch
 * adds the parts. Shelf and Table hold the shapes that several names share. Most measures are
 * fractions of the prop's size, so one recipe fits many sizes, while details such as handles and
 * wheels keep fixed sizes in metres.
 */
#include "content/models/LevelPropModelsTarnwick.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "content/models/ModelKitTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using K = ModelKitTarnwick;
using Shape = K::Shape;

namespace {

// Places parts in the prop's own frame: u along its longer horizontal side,
// v across it, y up from the box's floor (0) to its top (h).
class Frame {
public:
    // A square footprint counts as running along X. A size of (1, 2, 3) gives len 3, wid 1 and h
    // 2, with u along Z.
    Frame(GameObject* g, const glm::vec3& size) : g_(g), alongX_(size.x >= size.z) {
        len = alongX_ ? size.x : size.z;
        wid = alongX_ ? size.z : size.x;
        h = size.y;
    }
    // A box of extents (du, dy, dv) whose bottom centre is at (u, y, v).
    engine::MeshRenderer* Box(const char* name, float u, float y, float v, float du, float dy, float dv,
                              const glm::vec4& colour) const {
        // Callers give the bottom, Part wants the centre, hence the added half height.
        return Part(name, Shape::Box, u, y + dy / 2, v, du, dy, dv, colour);
    }
    // An upright cylinder of diameter d and height dy standing at (u, y, v).
    engine::MeshRenderer* Post(const char* name, float u, float y, float v, float d, float dy, const glm::vec4& colour) const {
        // The kit's cylinder is two units tall at scale 1, so half the height is passed as its
        // scale.
        return Part(name, Shape::Cylinder, u, y + dy / 2, v, d, dy / 2, d, colour);
    }
    // The extents are full diameters and y is the lowest point: a 0.4 m wheel at y 0 has its
    // centre at 0.2.
    engine::MeshRenderer* Ball(const char* name, float u, float y, float v, float du, float dy, float dv,
                               const glm::vec4& colour) const {
        return Part(name, Shape::Sphere, u, y + dy / 2, v, du, dy, dv, colour);
    }
    // Set once by the constructor; len is never less than wid.
    float len, wid, h;

private:
    engine::MeshRenderer* Part(const char* name, Shape shape, float u, float cy, float v, float du, float dy, float dv,
                               const glm::vec4& colour) const {
        // The object's origin is the middle of the box, so half the height comes off: with h 2, a
        // part centred 0.5 above the floor lands at -0.5. When the length runs along Z, position
        // and size must swap their axes together, or parts would lie across the prop.
        const glm::vec3 at = alongX_ ? glm::vec3(u, cy - h / 2, v) : glm::vec3(v, cy - h / 2, u);
        const glm::vec3 size = alongX_ ? glm::vec3(du, dy, dv) : glm::vec3(dv, dy, du);
        return K::Part(g_, name, shape, at, size, colour);
    }
    GameObject* g_;
    bool alongX_;
};

const glm::vec4 kWood{0.62f, 0.44f, 0.26f, 1}, kDarkWood{0.40f, 0.27f, 0.16f, 1}, kMetal{0.62f, 0.64f, 0.68f, 1},
    kDarkMetal{0.28f, 0.30f, 0.34f, 1}, kWhite{0.94f, 0.94f, 0.92f, 1}, kGreen{0.22f, 0.55f, 0.24f, 1};
// Goods on shelves: a few cheerful packet colours, chosen by position.
const glm::vec4 kGoods[] = {{0.86f, 0.26f, 0.22f, 1}, {0.96f, 0.78f, 0.22f, 1}, {0.24f, 0.52f, 0.86f, 1},
                            {0.30f, 0.70f, 0.36f, 1}, {0.92f, 0.52f, 0.18f, 1}, {0.66f, 0.34f, 0.70f, 1}};

void Shelf(const Frame& f, const glm::vec4& frame, bool goods) {
    const float post = 0.08f;
    for (float u : {-f.len / 2 + post / 2, f.len / 2 - post / 2})
        for (float v : {-f.wid / 2 + post / 2, f.wid / 2 - post / 2}) f.Box("Post", u, 0, v, post, f.h, post, frame);
    // At least two boards, which also keeps the division by boards - 1 away from zero.
    const int boards = std::max(2, static_cast<int>(f.h / 0.6f));
    for (int i = 0; i < boards; ++i) {
        // Spreads the boards evenly, with the last one's upper face level with the top. For h 2
        // there are three, at 0.1, 1.025 and 1.95, each 0.05 thick.
        const float y = 0.1f + (f.h - 0.15f) * static_cast<float>(i) / static_cast<float>(boards - 1);
        // Two centimetres short of the full size, so the board edges do not share a plane with the
        // outer faces of the posts.
        f.Box("Board", 0, y, 0, f.len - 0.02f, 0.05f, f.wid - 0.02f, frame);
        // The top board stays bare, because goods on it would stick out above the prop's box.
        if (!goods || i == boards - 1) continue;
        // The gap between boards less 0.1 m, which covers the board's thickness and some air; it
        // stays positive for shelves taller than 0.25 m.
        const float room = std::min(0.45f, (f.h - 0.15f) / static_cast<float>(boards - 1) - 0.1f);
        // About one packet per 0.7 m. A 2 m shelf gets two, centred at -0.5 and 0.5, each 0.8 m
        // wide.
        const int n = std::max(1, static_cast<int>(f.len / 0.7f));
        for (int k = 0; k < n; ++k) {
            const float u = -f.len / 2 + (static_cast<float>(k) + 0.5f) * f.len / static_cast<float>(n);
            // Height and colour come from the position instead of a random number, so a shelf
            // looks the same at each build. Neighbours on a board differ in colour.
            f.Box("Goods", u, y + 0.05f, 0, f.len / static_cast<float>(n) * 0.8f, room * (0.7f + 0.1f * static_cast<float>((k + i) % 3)),
                  f.wid * 0.8f, kGoods[(k * 7 + i * 3) % std::size(kGoods)]);
        }
    }
}

void Table(const Frame& f, const glm::vec4& top, const glm::vec4& legs) {
    // The top takes at most a fifth of the height, so a low table still has visible legs: at 0.2 m
    // high it is 0.04 thick.
    const float t = std::min(0.06f, f.h * 0.2f), leg = 0.06f;
    f.Box("Top", 0, f.h - t, 0, f.len, t, f.wid, top);
    // Leg centres sit a full leg thickness in from the edge, which leaves the top overhanging by 3
    // cm.
    for (float u : {-f.len / 2 + leg, f.len / 2 - leg})
        for (float v : {-f.wid / 2 + leg, f.wid / 2 - leg}) f.Box("Leg", u, 0, v, leg, f.h - t, leg, legs);
}

}  // namespace

// Branches using s place parts around the object's centre; those using f, L, W and H measure up
// from its floor. Do not mix the two: y 0 is the middle in the first and the bottom in the second.
bool LevelPropModelsTarnwick::Build(GameObject* g, const std::string& n, const glm::vec3& size) {
    const Frame f(g, size);
    const float L = f.len, W = f.wid, H = f.h;
    const glm::vec3& s = size;
    if (n == "Tree") {
        // Reaches from the floor to the middle of the box, because a cylinder's height scale is
        // half its height.
        K::Part(g, "Trunk", Shape::Cylinder, {0, -s.y * 0.25f, 0}, {s.x * 0.2f, s.y * 0.25f, s.z * 0.2f}, {0.45f, 0.3f, 0.15f, 1});
        K::Part(g, "Leaves", Shape::Cone, {0, -s.y * 0.1f, 0}, {s.x, s.y * 0.6f, s.z}, {0.2f, 0.55f, 0.2f, 1});
    } else if (n == "Rock") {
        K::Part(g, "Rock", Shape::Sphere, {0, 0, 0}, s, {0.5f, 0.5f, 0.52f, 1});
    } else if (n == "Lamp") {
        K::Part(g, "Pole", Shape::Cylinder, {0, 0, 0}, {0.08f, s.y * 0.5f, 0.08f}, {0.2f, 0.2f, 0.22f, 1});
        // Part returns the renderer, so its plain material can be replaced here by a glowing one
        // of the same colour.
        K::Part(g, "Shade", Shape::Cone, {0, s.y * 0.35f, 0}, {s.x, s.y * 0.2f, s.z}, {1.0f, 0.95f, 0.75f, 1})
            ->SetSharedMaterial(K::GlowMaterial({1.0f, 0.95f, 0.75f, 1}));
    } else if (n == "Plant") {
        K::Part(g, "Pot", Shape::Cylinder, {0, -s.y * 0.3f, 0}, {s.x * 0.6f, s.y * 0.2f, s.z * 0.6f}, {0.7f, 0.35f, 0.2f, 1});
        // The leaves start at -0.2 of the height and the pot ends at -0.1, so they overlap and no
        // gap shows.
        K::Part(g, "Leaves", Shape::Sphere, {0, s.y * 0.15f, 0}, {s.x, s.y * 0.7f, s.z}, {0.25f, 0.6f, 0.25f, 1});
    } else if (n == "Rug" || n == "Carpet") {
        K::Part(g, "Visual", Shape::Box, {0, 0, 0}, s, n == "Rug" ? glm::vec4(0.7f, 0.2f, 0.2f, 1) : glm::vec4(0.25f, 0.35f, 0.6f, 1));
    } else if (n == "Shelf") {
        Shelf(f, kMetal, true);
    } else if (n == "Bookcase") {
        // Closes the -v side, which is -Z for a bookcase running along X and -X for one running
        // along Z.
        f.Box("Back", 0, 0, -W / 2 + 0.03f, L, H, 0.06f, kDarkWood);
        Shelf(f, kDarkWood, true);
    } else if (n == "Desk" || n == "Table") {
        Table(f, n == "Desk" ? glm::vec4(0.80f, 0.66f, 0.46f, 1) : kWood, kDarkMetal);
    } else if (n == "Workbench") {
        Table(f, kWood, kDarkWood);
        // Stands on the table top, so it rises 0.15 m above the prop's given size.
        f.Box("Vice", L * 0.3f, H, 0, 0.2f, 0.15f, 0.2f, kDarkMetal);
        f.Box("Shelf", 0, 0.15f, 0, L * 0.9f, 0.05f, W * 0.9f, kDarkWood);
    } else if (n == "Board") {
        f.Box("Frame", 0, 0, 0, L, H, W * 0.6f, kWood);
        // Deeper than the frame, so the slate shows on both faces, with a 5 cm border of wood
        // around it.
        f.Box("Slate", 0, 0.05f, 0, L - 0.1f, H - 0.1f, W, {0.16f, 0.30f, 0.22f, 1});
    } else if (n == "Cabinet" || n == "Locker" || n == "Wardrobe") {
        const glm::vec4 body = n == "Locker" ? glm::vec4(0.32f, 0.48f, 0.72f, 1)
                               : n == "Wardrobe" ? kWood
                                                 : glm::vec4(0.56f, 0.58f, 0.60f, 1);
        // Slightly shallower than the doors, which span the full depth and so stand out at the
        // front and the back.
        f.Box("Body", 0, 0, 0, L, H, W * 0.96f, body);
        // One door per 0.6 m, at least one. A length of 1.2 gives two, centred at -0.3 and 0.3 and
        // 0.56 wide.
        const int doors = std::max(1, static_cast<int>(L / 0.6f));
        for (int k = 0; k < doors; ++k) {
            const float u = -L / 2 + (static_cast<float>(k) + 0.5f) * L / static_cast<float>(doors);
            // Darkening scales alpha as well, so 0.15 is added back to keep the door opaque.
            f.Box("Door", u, 0.05f, 0, L / static_cast<float>(doors) - 0.04f, H - 0.1f, W, body * 0.85f + glm::vec4(0, 0, 0, 0.15f));
            f.Box("Handle", u + L / static_cast<float>(doors) * 0.3f, H * 0.5f, 0, 0.03f, 0.15f, W * 1.0f, kDarkMetal);
        }
    } else if (n == "Bench") {
        f.Box("Seat", 0, H * 0.75f, 0, L, H * 0.25f, W, kWood);
        for (float u : {-L / 2 + 0.15f, L / 2 - 0.15f}) f.Box("Leg", u, 0, 0, 0.1f, H * 0.75f, W * 0.8f, kDarkMetal);
    } else if (n == "Mat") {
        f.Box("Mat", 0, 0, 0, L, H, W, {0.22f, 0.40f, 0.72f, 1});
    } else if (n == "Vault") {
        f.Box("Base", 0, 0, 0, L, H * 0.8f, W, kWood);
        f.Box("Pad", 0, H * 0.8f, 0, L, H * 0.2f, W, {0.86f, 0.82f, 0.70f, 1});
    } else if (n == "Hoop") {
        f.Post("Pole", 0, 0, 0, 0.12f, H * 0.8f, kDarkMetal);
        f.Box("Backboard", 0, H * 0.7f, 0, L, H * 0.3f, 0.06f, kWhite);
        // The ring is 0.2 deep and centred 0.1 in from the +v side, so its outer edge ends at the
        // box's edge.
        f.Box("Ring", 0, H * 0.72f, W / 2 - 0.1f, 0.4f, 0.03f, 0.2f, {0.95f, 0.45f, 0.12f, 1});
    } else if (n == "Pallet") {
        f.Box("Deck", 0, 0, 0, L, 0.15f, W, kWood);
        // Layers of about 0.35 m. At H 1.2 there are three, each 0.33 high with a 2 cm gap above
        // it.
        const int n2 = std::max(1, static_cast<int>(H / 0.35f));
        for (int k = 0; k < n2; ++k)
            f.Box("Sack", 0, 0.15f + static_cast<float>(k) * (H - 0.15f) / static_cast<float>(n2), 0, L * 0.9f,
                  (H - 0.15f) / static_cast<float>(n2) - 0.02f, W * 0.9f, k % 2 ? glm::vec4(0.84f, 0.76f, 0.58f, 1) : glm::vec4(0.74f, 0.64f, 0.46f, 1));
    } else if (n == "Forklift") {
        // Starts 0.2 m up, level with the centres of the 0.4 m wheels.
        f.Box("Body", L * 0.1f, 0.2f, 0, L * 0.6f, H * 0.5f, W, {0.95f, 0.72f, 0.10f, 1});
        f.Box("Cab", L * 0.15f, 0.2f + H * 0.5f, 0, L * 0.4f, H * 0.45f, W * 0.9f, {0.18f, 0.18f, 0.20f, 0.9f});
        f.Box("Mast", -L * 0.25f, 0, 0, 0.1f, H, W * 0.8f, kDarkMetal);
        // Reach exactly to the -u end of the box, in front of the mast.
        f.Box("Forks", -L * 0.38f, 0.05f, 0, L * 0.24f, 0.05f, W * 0.6f, kDarkMetal);
        for (float u : {-L * 0.1f, L * 0.3f})
            for (float v : {-W / 2 + 0.1f, W / 2 - 0.1f}) f.Ball("Wheel", u, 0, v, 0.4f, 0.4f, 0.2f, kDarkMetal);
    } else if (n == "Truck") {
        f.Box("Trailer", -L * 0.12f, 0.5f, 0, L * 0.76f, H - 0.5f, W * 0.98f, {0.88f, 0.88f, 0.86f, 1});
        // As wide as the whole prop while the trailer is 2% narrower, so the stripe shows on both
        // sides.
        f.Box("Stripe", -L * 0.12f, 1.2f, 0, L * 0.76f, 0.3f, W, {0.80f, 0.20f, 0.18f, 1});
        f.Box("Cab", L * 0.38f, 0.5f, 0, L * 0.22f, H * 0.7f, W * 0.95f, {0.20f, 0.36f, 0.70f, 1});
        // Centred on the cab's front face at 0.49 of the length, so half of its 2 cm stands out.
        f.Box("Screen", L * 0.49f, 0.5f + H * 0.4f, 0, 0.02f, H * 0.22f, W * 0.8f, {0.30f, 0.40f, 0.50f, 1});
        for (float u : {-L * 0.4f, -L * 0.25f, L * 0.35f})
            for (float v : {-W / 2 + 0.2f, W / 2 - 0.2f}) f.Ball("Wheel", u, 0, v, 0.9f, 0.9f, 0.35f, {0.12f, 0.12f, 0.12f, 1});
    } else if (n == "Sofa") {
        const glm::vec4 cloth{0.30f, 0.42f, 0.62f, 1};
        f.Box("Seat", 0, 0, 0, L, H * 0.5f, W, cloth);
        // Flush with the +v side, which makes -v the side one sits from.
        f.Box("Back", 0, H * 0.5f, W / 2 - W * 0.15f, L, H * 0.5f, W * 0.3f, cloth * 0.85f + glm::vec4(0, 0, 0, 0.15f));
        for (float u : {-L / 2 + 0.12f, L / 2 - 0.12f}) f.Box("Arm", u, H * 0.5f, 0, 0.24f, H * 0.2f, W, cloth);
    } else if (n == "Bed") {
        f.Box("Frame", 0, 0, 0, L, H * 0.6f, W, kWood);
        f.Box("Mattress", 0, H * 0.6f, 0, L * 0.96f, H * 0.3f, W * 0.96f, kWhite);
        // Wider than the mattress and reaching 0.96 of the height against its 0.9, so it covers
        // the top and sides. It stops short of the pillow at the +u end.
        f.Box("Blanket", -L * 0.12f, H * 0.6f, 0, L * 0.7f, H * 0.36f, W, {0.78f, 0.36f, 0.40f, 1});
        f.Box("Pillow", L * 0.38f, H * 0.9f, 0, L * 0.14f, H * 0.1f, W * 0.7f, kWhite);
        f.Box("Head", L / 2 - 0.04f, 0, 0, 0.08f, H, W, kDarkWood);
    } else if (n == "Bath") {
        f.Box("Tub", 0, 0, 0, L, H, W, kWhite);
        // The tub is a solid box, so the water must end just above it, at 1.01 of the height, to
        // be seen.
        f.Box("Water", 0, H * 0.7f, 0, L * 0.9f, H * 0.31f, W * 0.8f, {0.50f, 0.75f, 0.92f, 1});
    } else if (n == "Counter" || n == "Checkout") {
        const bool till = n == "Checkout";
        f.Box("Body", 0, 0, 0, L, H * 0.92f, W, till ? glm::vec4(0.30f, 0.32f, 0.36f, 1) : kWhite);
        f.Box("Top", 0, H * 0.92f, 0, L, H * 0.08f, W, till ? glm::vec4(0.10f, 0.10f, 0.12f, 1) : glm::vec4(0.46f, 0.44f, 0.42f, 1));
        // Placed on top of the counter, so it rises 0.25 m above the given size.
        if (till) f.Box("Till", L * 0.35f, H, 0, 0.3f, 0.25f, 0.3f, kDarkMetal);
    } else if (n == "Fridge") {
        f.Box("Body", 0, 0, 0, L, H, W * 0.98f, kWhite);
        // One glass door per full metre: a length of 2.5 gives two, each in a 1.25 m slot.
        const int doors = std::max(1, static_cast<int>(L / 1.0f));
        for (int k = 0; k < doors; ++k) {
            const float u = -L / 2 + (static_cast<float>(k) + 0.5f) * L / static_cast<float>(doors);
            f.Box("Glass", u, H * 0.1f, 0, L / static_cast<float>(doors) - 0.08f, H * 0.8f, W,
                  {0.60f, 0.82f, 0.94f, 1});
        }
    } else if (n == "Stand") {
        f.Box("Crate", 0, 0, 0, L, H * 0.7f, W, kWood);
        const glm::vec4 fruit[] = {{0.90f, 0.20f, 0.16f, 1}, {0.98f, 0.70f, 0.10f, 1}, {0.40f, 0.72f, 0.20f, 1}};
        // Centres lie a third of the length apart and each heap is slightly narrower than that, so
        // they do not touch.
        for (int k = 0; k < 3; ++k)
            f.Ball("Fruit", -L / 3 + static_cast<float>(k) * L / 3, H * 0.7f, 0, L / 3.2f, H * 0.3f, W * 0.9f, fruit[k]);
    } else if (n == "Trolleys") {
        // One basket per half metre, each filling its slot, so the row has no gaps.
        const int n2 = std::max(1, static_cast<int>(L / 0.5f));
        for (int k = 0; k < n2; ++k)
            f.Box("Basket", -L / 2 + (static_cast<float>(k) + 0.5f) * L / static_cast<float>(n2), H * 0.35f, 0,
                  L / static_cast<float>(n2), H * 0.65f, W, kMetal);
        f.Box("Wheels", 0, 0, 0, L, H * 0.35f, W * 0.6f, kDarkMetal);
    } else if (n == "Pond") {
        f.Box("Rim", 0, 0, 0, L, H, W, {0.66f, 0.64f, 0.60f, 1});
        // Ends just above the solid rim, as in the bath, and leaves 0.25 m of rim on each side;
        // length and width must therefore exceed 0.5 m.
        f.Box("Water", 0, H * 0.2f, 0, L - 0.5f, H * 0.81f, W - 0.5f, {0.24f, 0.50f, 0.72f, 1});
        f.Ball("LilyPad", L * 0.25f, H, W * 0.2f, 0.6f, 0.02f, 0.6f, kGreen);
    } else if (n == "Fountain") {
        // Sized from the shorter side, so the round parts stay round and inside an oblong box.
        f.Post("Column", 0, 0, 0, std::min(L, W) * 0.3f, H * 0.8f, {0.80f, 0.78f, 0.74f, 1});
        f.Post("Bowl", 0, H * 0.7f, 0, std::min(L, W), H * 0.15f, {0.80f, 0.78f, 0.74f, 1});
        f.Ball("Spray", 0, H * 0.8f, 0, std::min(L, W) * 0.4f, H * 0.2f, std::min(L, W) * 0.4f, {0.70f, 0.86f, 0.98f, 1});
    } else if (n == "Plank") {
        f.Box("Boards", 0, 0, 0, L, H, W * 0.8f, {0.56f, 0.38f, 0.22f, 1});
        // Wider than the boards, so the battens stand out on both faces.
        for (float y : {H * 0.3f, H * 0.7f}) f.Box("Batten", 0, y, 0, L, 0.1f, W, kDarkWood);
    } else if (n == "Flowers") {
        f.Box("Bed", 0, 0, 0, L, H, W, {0.36f, 0.26f, 0.16f, 1});
        const glm::vec4 petals[] = {{0.95f, 0.30f, 0.40f, 1}, {0.98f, 0.86f, 0.20f, 1}, {0.70f, 0.40f, 0.90f, 1}, kWhite};
        // A grid of three by three: k % 3 picks the column and k / 3, a whole-number division, the
        // row. Flower 5 stands at u L / 3, v 0, in the second colour.
        for (int k = 0; k < 9; ++k)
            f.Ball("Flower", -L / 3 + static_cast<float>(k % 3) * L / 3, H, -W / 3 + static_cast<float>(k / 3) * W / 3,
                   0.35f, 0.25f, 0.35f, petals[k % 4]);
    } else {
        return false;
    }
    return true;
}
