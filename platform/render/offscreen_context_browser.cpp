// The browser has no EGL: a page draws only into its canvas, through the
// window's context. An offscreen context cannot be had there, and says so.
#include "platform/core/debug.h"
#include "platform/render/offscreen_context.h"

namespace engine {

OffscreenContext::~OffscreenContext() { Close(); }

bool OffscreenContext::Open(const OffscreenSettings&) {
    Debug::Log("offscreen rendering: not available in the browser (it draws into the page's canvas)");
    return false;
}

void OffscreenContext::Close() {}
void OffscreenContext::MakeCurrent() {}
void OffscreenContext::Resize(int, int) {}

}  // namespace engine
