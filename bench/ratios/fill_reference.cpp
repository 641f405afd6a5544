// The unit of the fill-layer ratio: the CPU time llvmpipe takes to cover the
// whole frame once with the simplest shader (one constant colour, no depth,
// no blending). bench_ref_fill W H LAYERS FRAMES draws FRAMES frames of
// LAYERS full-screen layers and as many empty frames, and prints one JSON
// line: the process CPU microseconds per layer (the empty frames' cost
// taken off). Run it with LP_NUM_THREADS=0 so the rasteriser works on this
// thread, as it does for the game beside it.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/render/offscreen_context.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

double CpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

constexpr const char* kVertex = R"(
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
})";
constexpr const char* kFragment = R"(
out vec4 color;
uniform vec4 uColor;
void main() { color = uColor; })";

GLuint Stage(GLenum kind, const char* text) {
    const char* parts[] = {"#version 330 core\n", text};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

GLuint Program() {
    GLuint v = Stage(GL_VERTEX_SHADER, kVertex), f = Stage(GL_FRAGMENT_SHADER, kFragment);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok ? p : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_ref_fill WIDTH HEIGHT LAYERS FRAMES\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int layers = std::atoi(argv[3]), frames = std::atoi(argv[4]);
    if (width < 1 || height < 1 || layers < 1 || frames < 1) {
        std::fprintf(stderr, "bench_ref_fill: sizes and counts must be positive\n");
        return 2;
    }
    engine::OffscreenContext context;
    if (!context.Open({width, height})) {
        std::fprintf(stderr, "bench_ref_fill: no offscreen GL context\n");
        return 1;
    }
    GLuint program = Program();
    if (!program) {
        std::fprintf(stderr, "bench_ref_fill: the shader does not build\n");
        return 1;
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    glUseProgram(program);
    GLint color = glGetUniformLocation(program, "uColor");
    auto frame = [&](int n) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < n; ++i) {
            // A new colour each layer, so no layer can be skipped as unchanged.
            glUniform4f(color, static_cast<float>(i % 7) / 7.0f, 0.5f, 0.25f, 1.0f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glFinish();
    };
    for (int i = 0; i < 5; ++i) frame(layers);  // the shader's first use compiles it
    double start = CpuMicros();
    for (int i = 0; i < frames; ++i) frame(0);
    double empty = CpuMicros() - start;
    start = CpuMicros();
    for (int i = 0; i < frames; ++i) frame(layers);
    double full = CpuMicros() - start;
    double perLayer = (full - empty) / (static_cast<double>(frames) * layers);
    std::printf("{\"width\":%d,\"height\":%d,\"cpuUsPerLayer\":%.3f,\"cpuUsEmptyFrame\":%.3f}\n", width, height,
                perLayer, empty / frames);
    return 0;
}
