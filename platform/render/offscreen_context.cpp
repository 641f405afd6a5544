/*
 * Sets up a windowless GL context through EGL and gives it a framebuffer made of a colour and a
 * depth renderbuffer. Open creates the context, then Resize allocates the storage and tells Screen
 * the size; MakeCurrent switches back to it after another context was used. A non-null context_
 * marks the object as open, and the other methods do nothing without it. GL calls need the context
 * current, so Resize and Close call MakeCurrent before touching any GL object.
 */
#include "platform/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/render/detail/gl.h"

namespace engine {

OffscreenContext::~OffscreenContext() { Close(); }

bool OffscreenContext::Open(const OffscreenSettings& s) {
    // Reopening drops the previous context first. Failures below return before any field is set,
    // so the object then stays closed.
    Close();
    // An extension entry point has to be fetched by name. If it is absent, dpy stays
    // EGL_NO_DISPLAY and the same check covers both failures.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = EGL_NO_DISPLAY;
    if (getPlatformDisplay) dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) {
        Debug::Log("offscreen: no surfaceless EGL display");
        return false;
    }
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised is allowed in EGL, which lets Open work
    // again after Close has left it that way.
    if (!eglInitialize(dpy, &major, &minor)) {
        Debug::Log("offscreen: EGL does not initialise");
        return false;
    }
    const EGLint renderable = s.gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
    // Pairs of name and value ended by EGL_NONE; the sizes are minimums. The surface type is
    // spelled out because EGL otherwise asks for window support, which a surfaceless display does
    // not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    renderable,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        Debug::Log("offscreen: no EGL config");
        eglTerminate(dpy);
        return false;
    }
    // eglCreateContext makes a context for whichever API is bound, so this must come before it.
    if (!eglBindAPI(s.gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        Debug::Log("offscreen: EGL cannot bind the GL API");
        eglTerminate(dpy);
        return false;
    }
    const EGLint glAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, s.gles ? esAttribs : glAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        Debug::Log("offscreen: no EGL context");
        eglTerminate(dpy);
        return false;
    }
    // Stored before the calls below, since Resize returns at once while context_ is null.
    display_ = dpy;
    context_ = ctx;
    gles_ = s.gles;
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    Resize(s.width, s.height);
    return true;
}

void OffscreenContext::Resize(int width, int height) {
    if (!context_) return;
    // Zero or negative sizes become 1, so Resize(0, −5) gives a 1 × 1 target.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    // Also binds fbo_, which the attachment calls below act on.
    MakeCurrent();
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // New storage replaces the old, so whatever was drawn before a resize is lost.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Only logged: Open still returns true in this case.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::Log("offscreen: framebuffer incomplete at " + std::to_string(width_) + "x" + std::to_string(height_));
    // The viewport does not follow the framebuffer's size by itself.
    glViewport(0, 0, width_, height_);
    Screen::SetSize(width_, height_);
}

void OffscreenContext::MakeCurrent() {
    if (!context_) return;
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
    // With no surface there is no default framebuffer to draw into, so fbo_ must be bound each
    // time.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void OffscreenContext::Close() {
    if (!context_) return;
    auto dpy = static_cast<EGLDisplay>(display_);
    // Another context may be current; the deletes must reach this one's objects.
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    // The display stays initialised: terminating it unloads the driver, and
    // the next context (the next test, a resize) would load it all again.
    gl::ActiveContext() = 0;  // whatever lived in it went with it
    // Nulling context_ makes a second Close, such as the destructor's after an explicit one, do
    // nothing.
    context_ = display_ = nullptr;
    fbo_ = color_ = depth_ = 0;
}

}  // namespace engine
