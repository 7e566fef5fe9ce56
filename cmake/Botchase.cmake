# Helpers shared by every folder's CMakeLists.

# botchase_library(NAME SOURCES... [DEPS libs...])
# One library per folder; headers are included as "engine/scene/GameObject.h" etc. Static, or
# shared with BOTCHASE_SHARED, so that the many test programs of CI link the game once instead
# of each carrying a copy.
function(botchase_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  botchase_check_layer(${name} ${ARG_DEPS})
  if(BOTCHASE_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY BOTCHASE_LIBRARIES ${name})
endfunction()

# Fails the configuration when a library links one that is not below it in BOTCHASE_LAYERS.
function(botchase_check_layer name)
  set(names)
  foreach(layer ${BOTCHASE_LAYERS})
    string(REGEX REPLACE "=.*$" "" n "${layer}")
    list(APPEND names ${n})
  endforeach()
  list(FIND names ${name} own)
  if(own EQUAL -1)
    message(FATAL_ERROR "library ${name} is not in BOTCHASE_LAYERS")
  endif()
  foreach(dep ${ARGN})
    list(FIND names ${dep} at)
    if(at GREATER_EQUAL own)
      message(FATAL_ERROR "library ${name} links ${dep}, which is not below it in BOTCHASE_LAYERS")
    endif()
  endforeach()
endfunction()

# botchase_types(NAME HEADER FUNCTION [HEADER FUNCTION...])
# The function (declared in HEADER) that registers the library's component and data-asset types
# and those of the libraries it uses. A program calls its top library's function before it loads
# content; a test program's main calls those of the libraries it names (tests/CMakeLists.txt).
function(botchase_types name)
  set_property(TARGET ${name} APPEND PROPERTY BOTCHASE_TYPES ${ARGN})
endfunction()
