/*
 * Compiles a vertex and a fragment shader, links them into a program and remembers its uniform
 * locations by name. Build must succeed before Uniform is asked for locations; on failure it logs
 * the driver's message, frees what it made and returns false.
 */
#include "platform/render/detail/gl_program.h"

#include <vector>

#include "platform/core/debug.h"

namespace engine {

namespace {

GLuint Compile(GLenum type, const std::string& version, const char* body, const std::string& name) {
    // GLSL wants the version directive ahead of other code, so it leads the source.
    std::string source = version + "\n" + body;
    const char* text = source.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zeroed byte keeps the text terminated even when the driver reports a length of
        // 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Debug::Log("shader " + name + " does not compile: " + std::string(log.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ && gl::ActiveContext()) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& version, const char* vertex, const char* fragment, const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, version, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment, name);
    // Both stages are compiled before this check, so one attempt logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps attached shaders until the program is deleted, so this only gives up our hold on
    // them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        Debug::Log("shader " + name + " does not link: " + std::string(log.data()));
        glDeleteProgram(id_);
        // Zeroed so the destructor does not delete the program again.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A missing uniform's -1 is cached too; glUniform calls ignore that location.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
