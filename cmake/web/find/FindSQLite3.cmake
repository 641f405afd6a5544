# Browser build: the target comes from cmake/web/libraries.cmake.
set(SQLite3_FOUND TRUE)
