# Shared build rules: one static library per module folder, warnings on,
# precompiled Qt headers, and one test executable per test folder.

set(TARVO_WARNINGS -Wall -Wextra)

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
    target_precompile_headers(tarvo_${name} PRIVATE
      <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QHash>
      <QtCore/QList> <QtCore/QDateTime> <memory> <vector> <functional>)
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
  target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <QtCore/QString> <QtCore/QStringList>)
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC"
    DISCOVERY_TIMEOUT 60)
endfunction()
