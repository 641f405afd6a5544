# Browser build: the target comes from cmake/web/libraries.cmake.
set(OpenAL_FOUND TRUE)
