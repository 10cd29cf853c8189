# Shared build rules: one static library per module folder, warnings on,
# precompiled Qt headers, and one test executable per test folder.

set(TARVO_WARNINGS -Wall -Wextra)

# Unity builds: a library's sources compile in batches, which costs less than
# precompiled headers and leaves every compile cacheable by ccache. File-local
# names live in a namespace named after their file so that batches never clash.
set(TARVO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch (0: no unity build)")
function(tarvo_unity target)
  if(TARVO_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TARVO_UNITY_BATCH})
    # A batch includes its sources, so GCC takes a type of a file's anonymous
    # namespace used by another of its types for one from a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# tarvo_module(<name> [DEPS <targets>...] [SOURCES <extra files>...])
# Builds every .cpp/.h of the current folder (main.cpp excepted) into the
# static library tarvo_<name>. Sources are globbed so that new files need
# no edit here.
function(tarvo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  list(APPEND srcs ${ARG_SOURCES})
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.(cpp|qrc)$")
  if(cpp)
    add_library(tarvo_${name} STATIC ${srcs})
    target_include_directories(tarvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(tarvo_${name} PRIVATE ${TARVO_WARNINGS})
    target_link_libraries(tarvo_${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPS})
    tarvo_unity(tarvo_${name})
  else()
    add_library(tarvo_${name} INTERFACE)
    target_include_directories(tarvo_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tarvo_${name} INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPS})
  endif()
endfunction()

# tarvo_tests(<folder> LIBS <targets>...)
# One GoogleTest executable from the .cpp files of the current folder; each
# test becomes a CTest test run offscreen.
function(tarvo_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${srcs})
  target_compile_options(${exe} PRIVATE ${TARVO_WARNINGS})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} tarvo_testsupport GTest::gtest GTest::gmock)
  tarvo_unity(${exe})
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC"
    DISCOVERY_TIMEOUT 60)
endfunction()
