// Private: the GL entry points and the id of the context the renderer is
// using, so GPU objects are only deleted in the context that owns them. The
// desktop takes the core profile prototypes (exported by the system's GL
// dispatch library); the browser has only WebGL2, whose calls are the
// OpenGL ES 3.0 ones, so it takes that header. The renderer keeps to what
// both offer.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <cstdint>

namespace engine::gl {

// 0 when no renderer is alive.
uint64_t& ActiveContext();

}  // namespace engine::gl
