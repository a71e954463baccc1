/*
 * Compiles two shader stages, links them into a program and hands its name to the caller, who must
 * delete it. Errors are logged without stopping the sequence.
 */
#include "engine/render_gl/GlShader.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {
GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // The shader's name is returned even after a failure, so the link still runs and reports its
    // own error.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError("[Render] shader did not compile: {}", log);
    }
    return s;
}
}  // namespace

unsigned GlShader::Link(const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint p = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vertexSource), f = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError("[Render] shader did not link: {}", log);
    }
    // Still attached, the shaders are only marked for deletion here; GL frees them once the
    // program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

}  // namespace engine
