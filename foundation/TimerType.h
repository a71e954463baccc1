#pragma once

namespace FerroExtension {

// How a Timer writes the seconds left; stored as an integer.
enum class TimerType {
    hour = 0,    // hh:mm:ss, two digits each at least
    minute = 1,  // mm:ss, two digits each at least
    second = 2,  // whole seconds, no leading zero
};

}  // namespace FerroExtension
