#pragma once
#include "foundation/AutoInstantiateSingleton.h"

namespace FerroExtension::Common {

// Host for timed sequences that must go on while their starter's object is
// inactive (the countdown timer, jump-and-shake effects).
class FerroExtensionsManager : public AutoInstantiateSingleton<FerroExtensionsManager> {};

}  // namespace FerroExtension::Common
