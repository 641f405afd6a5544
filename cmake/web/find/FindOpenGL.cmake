# Browser build: the target comes from cmake/web/libraries.cmake.
set(OpenGL_FOUND TRUE)
