/*
 * Matches a state info by exact name; an invalid info matches nothing.
 */
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(const std::string& n) const { return valid && n == name; }

}  // namespace engine
