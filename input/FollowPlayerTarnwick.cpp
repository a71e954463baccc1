/*
 * Sets the position outright each late update, so other moves are overwritten.
 */
#include "input/FollowPlayerTarnwick.h"

void FollowPlayerTarnwick::LateUpdate() {
    if (engine::GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + offset);
}
