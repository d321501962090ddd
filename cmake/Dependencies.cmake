# Every outside library, found once. Targets are named as Debian's packages provide them.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Plain pkg-config: Bullet's CMake config mode gives broken relative paths on Debian.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
# Remote configuration fetches over HTTP and file URLs.
find_package(CURL REQUIRED)
# A loopback HTTP server, for the remote configuration tests only.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
