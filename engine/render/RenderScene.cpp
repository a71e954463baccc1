#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/core/Statics.h"
namespace engine {

namespace {
// The screen size until a platform reports the window's: the size of the
// default window, so cameras have a sane aspect before the first event.
constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 720;

struct Registry {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    int width = kDefaultScreenWidth, height = kDefaultScreenHeight;
};
Registry& registry() {
    static Registry r;
    static const int resetId = Statics::Register([] { r = Registry{}; });
    (void)resetId;
    return r;
}
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Order is kept: draw lists are built in registration order.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void RenderScene::Add(Renderer* r) { AddUnique(registry().renderers, r); }
void RenderScene::Remove(Renderer* r) { Erase(registry().renderers, r); }
void RenderScene::Add(Camera* c) { AddUnique(registry().cameras, c); }
void RenderScene::Remove(Camera* c) { Erase(registry().cameras, c); }
void RenderScene::Add(Light* l) { AddUnique(registry().lights, l); }
void RenderScene::Remove(Light* l) { Erase(registry().lights, l); }
const std::vector<Renderer*>& RenderScene::renderers() { return registry().renderers; }
const std::vector<Camera*>& RenderScene::cameras() { return registry().cameras; }
const std::vector<Light*>& RenderScene::lights() { return registry().lights; }
int RenderScene::screenWidth() { return registry().width; }
int RenderScene::screenHeight() { return registry().height; }
void RenderScene::SetScreenSize(int width, int height) {
    registry().width = std::max(1, width);
    registry().height = std::max(1, height);
}

}  // namespace engine
