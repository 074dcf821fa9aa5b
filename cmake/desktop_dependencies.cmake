# The desktop build: every library from the system (Debian 12's packages, scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(OpenAL REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
# Physics: Bullet (its CMake config is broken; pkg-config works).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Rendering: OpenGL ES 3.0, SDL2_ttf for text, stb for screenshots.
find_package(SDL2_ttf CONFIG REQUIRED)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Data: pugixml for XML documents (nlohmann-json and stb above serve JSON and pictures).
find_package(pugixml REQUIRED)
# zlib: a PNG's pixel data is inflated once, counting, before stb decodes it.
find_package(ZLIB REQUIRED)
# Downloads: libcurl's multi interface, moved on once a frame from the main loop.
find_package(CURL REQUIRED)
