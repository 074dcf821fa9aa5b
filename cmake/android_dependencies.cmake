# The Android build: every library compiled from source for the device's ABI by the NDK's
# toolchain, each pinned to one release by its address and SHA-256, so that every maintainer's
# build compiles the same code. The targets carry the names the desktop's packages give them
# (cmake/desktop_dependencies.cmake), so src/ links the same names on both.
#
# Where each hash comes from, and which were not checked against a download: docs/android.md.
include(FetchContent)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)  # everything ends up inside a shared library
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(BAYLINE_ANDROID_INCLUDE ${CMAKE_BINARY_DIR}/android_include)  # headers laid out as Debian lays them out

# Fetches a pinned archive; `SOURCE_SUBDIR none` leaves out a project's own CMake files (the
# header-only and amalgamated libraries are described here instead).
function(bay_fetch name url sha256)
  FetchContent_Declare(${name} URL ${url} URL_HASH SHA256=${sha256} DOWNLOAD_EXTRACT_TIMESTAMP TRUE ${ARGN})
endfunction()

# Sets the library's options `prefix`NAME, for each NAME given, to `value`.
function(bay_options prefix value)
  foreach(name ${ARGN})
    set(${prefix}${name} ${value} CACHE BOOL "" FORCE)
  endforeach()
endfunction()

# Gives `target` the desktop's name for it, where the library itself gives none.
function(bay_alias alias target)
  if(NOT TARGET ${alias})
    add_library(${alias} ALIAS ${target})
  endif()
endfunction()

# SDL2, shared: SDL's Java side loads libSDL2.so by name before libmain.so. Its Java classes are
# taken from the same archive by android/app/build.gradle, which passes the unpacked folder in
# as FETCHCONTENT_SOURCE_DIR_SDL2, so both halves are one release.
bay_fetch(sdl2 https://github.com/libsdl-org/SDL/releases/download/release-2.30.9/SDL2-2.30.9.tar.gz
          24b574f71c87a763f50704bbb630cbe38298d544a1f890f099a4696b1d6beba4)
bay_options(SDL_ ON SHARED)
bay_options(SDL_ OFF STATIC TEST)
bay_options(SDL2_ ON DISABLE_INSTALL)
FetchContent_MakeAvailable(sdl2)

# FreeType (static, no optional codecs) for SDL2_ttf, found by SDL2_ttf's find_package.
bay_fetch(freetype https://download.savannah.gnu.org/releases/freetype/freetype-2.13.2.tar.xz
          12991c4e55c506dd7f9b765933e62fd2be2e06d421505d7950a132e4f1bb484d OVERRIDE_FIND_PACKAGE)
set(BUILD_SHARED_LIBS OFF)
bay_options(FT_DISABLE_ ON ZLIB BZIP2 PNG HARFBUZZ BROTLI)
FetchContent_MakeAvailable(freetype)
bay_alias(Freetype::Freetype freetype)

# SDL2_ttf, shared: its static form would link SDL2-static, which this build does not make.
bay_fetch(sdl2_ttf https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.22.0/SDL2_ttf-2.22.0.tar.gz
          d48cbd1ce475b9e178206bf3b72d56b66d84d44f64ac05803328396234d67723)
set(BUILD_SHARED_LIBS ON)
bay_options(SDL2TTF_ OFF VENDORED HARFBUZZ SAMPLES INSTALL)
FetchContent_MakeAvailable(sdl2_ttf)

# OpenAL Soft, shared (its LGPL asks that it can be replaced); it plays through OpenSL ES.
bay_fetch(openal https://openal-soft.org/openal-releases/openal-soft-1.23.1.tar.bz2
          796f4b89134c4e57270b7f0d755f0fa3435b90da437b745160a49bd41c845b21)
set(LIBTYPE SHARED CACHE STRING "" FORCE)
bay_options(ALSOFT_ OFF UTILS EXAMPLES INSTALL)
FetchContent_MakeAvailable(openal)
bay_alias(OpenAL::OpenAL OpenAL)

set(BUILD_SHARED_LIBS OFF)  # everything below is linked into libmain.so

# Bullet: the collision and dynamics libraries only.
bay_fetch(bullet https://github.com/bulletphysics/bullet3/archive/refs/tags/3.25.tar.gz
          c45afb6399e3f68036ddb641c6bf6f552bf332d5ab6be62f7e6c54eda05ceb77)
bay_options(BUILD_ OFF BULLET2_DEMOS CPU_DEMOS OPENGL3_DEMOS EXTRAS UNIT_TESTS PYBULLET BULLET3 CLSOCKET ENET)
bay_options(INSTALL_ OFF LIBS)
bay_options(USE_ OFF DOUBLE_PRECISION GRAPHICAL_BENCHMARK)  # single precision, as Debian builds it
FetchContent_MakeAvailable(bullet)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET INTERFACE ${bullet_SOURCE_DIR}/src)
target_link_libraries(PkgConfig::BULLET INTERFACE BulletDynamics BulletCollision LinearMath)

# zlib: the NDK's own (its sysroot has libz), for the PNG check before stb decodes.
find_package(ZLIB REQUIRED)

# SQLite, the amalgamation.
bay_fetch(sqlite https://www.sqlite.org/2024/sqlite-amalgamation-3460100.zip
          77823cb110929c2bcb0f5d48e4833b5c59a8a6e40cdea3936b99e199dbbe5784)
FetchContent_MakeAvailable(sqlite)
add_library(bay_sqlite3 STATIC ${sqlite_SOURCE_DIR}/sqlite3.c)
target_include_directories(bay_sqlite3 SYSTEM PUBLIC ${sqlite_SOURCE_DIR})
bay_alias(SQLite::SQLite3 bay_sqlite3)

# libcurl over mbedTLS, HTTP and HTTPS only; the CA bundle is packed as an asset (cacert.pem)
# and handed to curl from memory (engine/net/curl_web.cpp).
bay_fetch(mbedtls https://github.com/Mbed-TLS/mbedtls/releases/download/mbedtls-3.6.2/mbedtls-3.6.2.tar.bz2
          8b54fb9bcf4d5a7078028e0520acddefb7900b3e66fec7f7175bb5b7d85ccdca)
bay_options(ENABLE_ OFF PROGRAMS TESTING)
bay_options(MBEDTLS_ OFF FATAL_WARNINGS)
FetchContent_MakeAvailable(mbedtls)
# curl's FindMbedTLS takes these as given (it looks for each only when unset); the libraries are
# the targets just made.
set(MBEDTLS_INCLUDE_DIR ${mbedtls_SOURCE_DIR}/include CACHE PATH "" FORCE)
set(MBEDTLS_LIBRARY mbedtls CACHE STRING "" FORCE)
set(MBEDX509_LIBRARY mbedx509 CACHE STRING "" FORCE)
set(MBEDCRYPTO_LIBRARY mbedcrypto CACHE STRING "" FORCE)
bay_fetch(curl https://curl.se/download/curl-8.10.1.tar.gz
          d15ebab765d793e2e96db090f0e172d127859d78ca6f6391d7eafecfd894bbc0)
bay_options(BUILD_ OFF CURL_EXE LIBCURL_DOCS)
bay_options(ENABLE_ OFF CURL_MANUAL)
bay_options(BUILD_ ON STATIC_LIBS)
bay_options("" ON HTTP_ONLY CURL_USE_MBEDTLS)
bay_options(CURL_ OFF USE_OPENSSL USE_LIBPSL USE_LIBSSH2 ZLIB BROTLI ZSTD)
bay_options(USE_ OFF NGHTTP2 LIBIDN2)
set(CURL_CA_BUNDLE none CACHE STRING "" FORCE)
set(CURL_CA_PATH none CACHE STRING "" FORCE)
FetchContent_MakeAvailable(curl)

# pugixml.
bay_fetch(pugixml https://github.com/zeux/pugixml/releases/download/v1.14/pugixml-1.14.tar.gz
          2f10e276870c64b1db6809050a75e11a897a8d7456c4be5c6b2e35a11168a015)
FetchContent_MakeAvailable(pugixml)

# The header-only libraries, each an interface target over its headers.
bay_fetch(nlohmann_json https://github.com/nlohmann/json/releases/download/v3.11.3/json.tar.xz
          d6c65aca6b1ed68e7a182f4757257b107ae403032760ed6ef121c9d55e81757d SOURCE_SUBDIR none)
bay_fetch(glm https://github.com/g-truc/glm/archive/0.9.9.8.tar.gz
          7d508ab72cb5d43227a3711420f06ff99b0a0cb63ee2f93631b162bfe1fe9592 SOURCE_SUBDIR none)
bay_fetch(stb https://github.com/nothings/stb/archive/5736b15f7ea0ffb08dd38af21067c314d6a3aae9.tar.gz
          d00921d49b06af62aa6bfb97c1b136bec661dd11dd4eecbcb0da1f6da7cedb4c SOURCE_SUBDIR none)
bay_fetch(tweeny https://github.com/mobius3/tweeny/archive/v3.2.1.tar.gz
          76be17b39b234b4a7c12a5d9497ebb3d52b817eaf4c3748d1d21cf7df76835ed SOURCE_SUBDIR none)
FetchContent_MakeAvailable(nlohmann_json glm stb tweeny)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${nlohmann_json_SOURCE_DIR}/include)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm INTERFACE ${glm_SOURCE_DIR})
# stb and tweeny as Debian installs them: <stb/stb_image.h>, <tweeny/tweeny.h>.
file(GLOB stb_headers ${stb_SOURCE_DIR}/*.h)
file(COPY ${stb_headers} DESTINATION ${BAYLINE_ANDROID_INCLUDE}/stb)
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB INTERFACE ${BAYLINE_ANDROID_INCLUDE})
file(GLOB tweeny_headers ${tweeny_SOURCE_DIR}/include/*)
file(COPY ${tweeny_headers} DESTINATION ${BAYLINE_ANDROID_INCLUDE}/tweeny)
set(TWEENY_INCLUDE_DIR ${BAYLINE_ANDROID_INCLUDE})

# OpenGL ES 3.0 from the NDK's system libraries.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::GLESV2 INTERFACE GLESv3 EGL)
