# The browser build's unit tests: the engine's storage, routine and interface tests as wasm, run
# by node with the host's files (NODERAWFS). Tests that fork or kill processes stay on the desktop.
# The interface tests hand rects and colours by value through std::function to the painters,
# which is where this toolchain's tail calls once corrupted them.
glow_web_lib(GTest::gtest "${GLOW_WEB_PREFIX}/include" "${GLOW_WEB_PREFIX}/lib/libgtest.a")
glow_web_lib(GTest::gtest_main "" "${GLOW_WEB_PREFIX}/lib/libgtest_main.a")
set(WEB_TEST_AREAS engine/storage engine/async engine/ui)
set(WEB_TEST_SKIP engine/storage/CrashTest.cpp engine/storage/FaultTest.cpp)
foreach(area ${WEB_TEST_AREAS})
  string(REPLACE "/" "_" name "test_${area}")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  foreach(skip ${WEB_TEST_SKIP})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${skip})
  endforeach()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE GLOW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GLOW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE eng::eng GTest::gtest GTest::gtest_main SQLite::SQLite3)
  target_link_options(${name} PRIVATE -Wno-pthreads-mem-growth -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sPTHREAD_POOL_SIZE=4
    -sENVIRONMENT=node)
  glow_warnings(${name})
  add_test(NAME ${name} COMMAND node --no-experimental-fetch ${CMAKE_CURRENT_BINARY_DIR}/${name}.js)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "GLOW_DATA_DIR=${CMAKE_BINARY_DIR}/test-data;GLOW_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config")
endforeach()
