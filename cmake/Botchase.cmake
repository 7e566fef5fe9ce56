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

# Component and data-asset types register themselves from their own source files, so a
# program that loads content must keep every object file of every library: content names
# types that no code refers to.
function(botchase_link_all target)
  get_property(libs GLOBAL PROPERTY BOTCHASE_LIBRARIES)
  foreach(lib ${libs})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
