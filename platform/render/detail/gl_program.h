// Private: a linked GLSL program with its uniforms looked up by name once.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/detail/gl.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `version` is the whole first line ("#version 330 core").
    bool Build(const std::string& version, const char* vertex, const char* fragment, const std::string& name);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    GLuint id() const { return id_; }
    uint64_t passStamp = 0;  // the pass whose shared uniforms it holds

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
