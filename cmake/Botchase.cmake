# Helpers shared by every folder's CMakeLists.

# botchase_library(NAME SOURCES... [DEPS libs...])
# One static library per folder; headers are included as "engine/scene/GameObject.h" etc.
function(botchase_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY BOTCHASE_LIBRARIES ${name})
endfunction()

# botchase_types(NAME HEADER FUNCTION [HEADER FUNCTION...])
# The function (declared in HEADER) that registers the library's component and data-asset types
# and those of the libraries it uses. A program calls its top library's function before it loads
# content; a test program's main calls those of the libraries it names (tests/CMakeLists.txt).
function(botchase_types name)
  set_property(TARGET ${name} APPEND PROPERTY BOTCHASE_TYPES ${ARGN})
endfunction()
