// Private: the GL entry points (core profile prototypes, exported by the
// system's GL dispatch library) and the id of the context the renderer is
// using, so GPU objects are only deleted in the context that owns them.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdint>

namespace engine::gl {

// 0 when no renderer is alive.
uint64_t& ActiveContext();

}  // namespace engine::gl
