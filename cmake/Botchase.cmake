# Helpers shared by every folder's CMakeLists.

# botchase_library(NAME SOURCES... [DEPS libs...])
# One static library per folder; headers are included as "engine/scene/GameObject.h" etc.
function(botchase_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  botchase_check_layer(${name} ${ARG_DEPS})
  add_library(${name} STATIC ${ARG_SOURCES})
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

# Component and data-asset types register themselves from their own source files, so a
# program that loads content must keep every object file of every library: content names
# types that no code refers to.
# (The libraries are also linked normally through their dependencies; the linker then needs
# nothing more from those copies.) Call it after every library is defined: it reads the list
# when the build files are generated.
function(botchase_link_all target)
  set_property(GLOBAL APPEND PROPERTY BOTCHASE_WHOLE_TARGETS ${target})
endfunction()

function(botchase_finish_whole_links)
  get_property(libs GLOBAL PROPERTY BOTCHASE_LIBRARIES)
  get_property(targets GLOBAL PROPERTY BOTCHASE_WHOLE_TARGETS)
  set(files)
  foreach(lib ${libs})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  foreach(target ${targets})
    target_link_libraries(${target} PRIVATE ${libs})
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
    add_dependencies(${target} ${libs})
  endforeach()
endfunction()
