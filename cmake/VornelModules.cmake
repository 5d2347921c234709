# Shared compile settings and the module helpers.
add_library(vornel_options INTERFACE)
target_compile_options(vornel_options INTERFACE -Wall -Wextra -Wpedantic)
# A seeded battle must give the same numbers on every compiler and processor: no fused
# multiply-add contraction and no fast-math reordering of float expressions.
target_compile_options(vornel_options INTERFACE -ffp-contract=off -fno-fast-math)
if(VORNEL_WERROR)
  target_compile_options(vornel_options INTERFACE -Werror)
endif()
if(VORNEL_SANITIZE)
  target_compile_options(vornel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vornel_options INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled headers: half of a translation unit's time goes into parsing the standard
# library, json and fmt, so every library and test target precompiles them once.
option(VORNEL_PCH "Precompile the common system headers" ON)
set(VORNEL_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <random>
  <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <spdlog/spdlog.h>)
function(vornel_precompile target)
  if(VORNEL_PCH)
    target_precompile_headers(${target} PRIVATE ${VORNEL_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Unity builds for the libraries: fewer, larger translation units parse the heavy headers
# once per batch instead of once per file. Tests build file by file (their helpers share names).
option(VORNEL_UNITY "Build the libraries as unity batches" ON)

# Our layers are linked whole: components and screens register themselves from static
# initialisers that nothing else references, and the linker would drop them otherwise.
function(vornel_wrap_layers out)
  set(result)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^vornel_(engine|core|math|data|game)$")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND result ${lib})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vornel_module(NAME DIR dir [DEPS ...]): a static library of every .cpp under src/<dir>.
# New files are picked up on the next build without touching any CMakeLists.
function(vornel_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links as an empty library.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "// empty layer\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  vornel_wrap_layers(deps ${M_DEPS})
  target_link_libraries(${name} PUBLIC vornel_options ${deps})
  vornel_precompile(${name})
  if(VORNEL_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # A .cpp included into a batch looks like a header to GCC, which then flags coroutine
    # frames holding file-local types; that is no linkage problem inside one batch.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# vornel_test(NAME DIR dir DEPS ...): one GoogleTest executable for every *_test.cpp under tests/<dir>.
function(vornel_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  vornel_wrap_layers(deps ${T_DEPS})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  vornel_precompile(${name} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE VORNEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "VORNEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vornel_bench(NAME SOURCES ... DEPS ...)
function(vornel_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  vornel_wrap_layers(deps ${B_DEPS})
  target_link_libraries(${name} PRIVATE ${deps} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE VORNEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
