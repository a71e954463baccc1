#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
std::vector<RenderTexture*>& all() {
    static std::vector<RenderTexture*> list;
    static const int resetId = Statics::Register([] { list.clear(); });
    (void)resetId;
    return list;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      texture_(std::make_shared<Texture2D>(width_, height_, "RenderTexture")) {
    all().push_back(this);
}

RenderTexture::~RenderTexture() { all().erase(std::find(all().begin(), all().end(), this)); }

RenderTexture* RenderTexture::FromTexture(const Texture2D* texture) {
    for (RenderTexture* rt : all())
        if (rt->texture_.get() == texture) return rt;
    return nullptr;
}

}  // namespace engine
