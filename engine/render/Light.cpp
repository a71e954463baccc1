/*
 * Enabling a light adds it to RenderScene's list, disabling or destroying it removes it, and
 * main() returns the list's front.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"

namespace engine {

Light::~Light() { RenderScene::Remove(this); }
void Light::OnEnable() { RenderScene::Add(this); }
void Light::OnDisable() { RenderScene::Remove(this); }
Light* Light::main() { return RenderScene::lights().empty() ? nullptr : RenderScene::lights().front(); }

}  // namespace engine
