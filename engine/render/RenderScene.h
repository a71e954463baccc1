#pragma once
#include <vector>

namespace engine {

class Renderer;
class Camera;
class Light;

// Everything the backends draw from: the enabled renderers, cameras and
// lights of the running world, plus the size of the screen in pixels.
// Components add and remove themselves; nothing here owns them.
class RenderScene {
public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);

    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    static const std::vector<Light*>& lights();

    // Size of the window's drawable area; 1280x720 until a platform says otherwise.
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
