#pragma once
#include <string>

namespace engine {

// Builds GL programs from vertex and fragment source (version line
// included); a stage that fails to compile or a program that fails to link
// is logged under "[Render] " with the driver's message.
class GlShader {
public:
    // The program's GL name (nonzero even when it failed, so it can be deleted).
    static unsigned Link(const std::string& vertexSource, const std::string& fragmentSource);
};

}  // namespace engine
