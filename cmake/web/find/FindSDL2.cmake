# Browser build: the target comes from cmake/web/libraries.cmake.
set(SDL2_FOUND TRUE)
