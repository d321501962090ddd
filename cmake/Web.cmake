# The browser build: the same targets as the desktop's, served from the libraries that
# tools/web/setup.sh built from Debian's sources into build/web-deps/prefix.
set(GLOW_WEB_PREFIX "$ENV{GLOW_WEB_PREFIX}" CACHE PATH "Where tools/web/setup.sh installed the web libraries")
if(NOT EXISTS "${GLOW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from '${GLOW_WEB_PREFIX}': run ./glow setup --web")
endif()
set(WEB_INC "${GLOW_WEB_PREFIX}/include")
set(WEB_LIB "${GLOW_WEB_PREFIX}/lib")

# Threads (the store's checkpointer, remote configuration) need shared memory everywhere;
# coroutines need tail calls; the code catches the JSON reader's exceptions.
set(WEB_FLAGS -pthread -mtail-call -fwasm-exceptions)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})
# Only the coroutines' resumptions may be tail calls: this toolchain's optional ones copy a struct
# argument into the caller's frame, free that frame, then jump, so the callee reads a rect or a
# colour its own locals have overwritten (the lobby's star icon looped over millions of pixels).
add_compile_options(-fno-optimize-sibling-calls)
# This toolchain's clang still reads <coroutine> through the experimental traits and says so for
# every coroutine; the code is standard C++20 and the warning names nothing to change in it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The toolchain's libc++ lacks a few C++20 headers and functions the code uses: the gaps are
# closed by headers found before the standard ones.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")

# An imported stand-in for a desktop package's target: include folders, then libraries.
function(glow_web_lib name includes libs)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(includes)
    set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${includes})
  endif()
  if(libs)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${libs})
  endif()
endfunction()

find_package(Threads REQUIRED)
glow_web_lib(SQLite::SQLite3 "${WEB_INC}" "${WEB_LIB}/libsqlite3.a")
glow_web_lib(nlohmann_json::nlohmann_json "${WEB_INC}" "")
glow_web_lib(glm::glm "${WEB_INC}" "")
glow_web_lib(SDL2::SDL2 "${WEB_INC}/SDL2" "${WEB_LIB}/libSDL2.a")
# WebGL 2 stands in for epoxy's desktop GL: the engine's GL header picks GLES 3 on the web.
glow_web_lib(PkgConfig::EPOXY "" "")
set_property(TARGET PkgConfig::EPOXY PROPERTY INTERFACE_LINK_OPTIONS
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
glow_web_lib(PkgConfig::PCRE2 "${WEB_INC}" "${WEB_LIB}/libpcre2-8.a")
# Debian's libstb.so holds stb's implementations on the desktop; here one file of ours does.
add_library(glow_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/web-compat/StbImplementation.c")
target_include_directories(glow_stb SYSTEM PUBLIC "${WEB_INC}/stb")
glow_web_lib(PkgConfig::STB "${WEB_INC};${WEB_INC}/stb" glow_stb)
glow_web_lib(PkgConfig::BULLET "${WEB_INC}/bullet"
  "${WEB_LIB}/libBulletDynamics.a;${WEB_LIB}/libBulletCollision.a;${WEB_LIB}/libLinearMath.a")
glow_web_lib(PkgConfig::FREETYPE "${WEB_INC}/freetype2" "${WEB_LIB}/libfreetype.a")
# Remote configuration reads file:// documents itself in the browser: no libcurl there.
glow_web_lib(CURL::libcurl "" "")
