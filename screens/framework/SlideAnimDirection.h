/*
 * Names the screen side a panel slides in from or out to.
 */
#pragma once

namespace FerroExtension::GUI::Animation {

enum class SlideAnimDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace FerroExtension::GUI::Animation
