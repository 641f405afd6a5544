# Browser build: the target comes from cmake/web/libraries.cmake.
set(nlohmann_json_FOUND TRUE)
