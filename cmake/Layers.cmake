# The layers of the project, each a library target that may include only its own folders and the
# folders of the layers below it:
#
#   facts  <-  platform  <-  resources  <-  services  <-  engine  <-  plugin (Stats)
#                                 ^
#                               host (ubaspring: facts, platform, resources, include/)
#
# Every file includes by its path from the top folder ("scoring/intake.h"). A layer's sources do
# not see the top folder itself but a folder made for the layer in the build tree
# (build/.../layers/NAME/), which holds links to the layer's own folders and to those of every
# layer below it, and nothing else. A file that includes a header of a layer above its own
# therefore fails to build: the compiler finds no such file.

# stats_layer(NAME FOLDERS folder... [BELOW layer...]): declares a layer and makes its view.
# The folder "include" stands for the public headers of include/, seen by their bare names.
function(stats_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;BELOW")
  set(folders ${arg_FOLDERS})
  foreach(below IN LISTS arg_BELOW)
    get_property(below_folders GLOBAL PROPERTY STATS_LAYER_FOLDERS_${below})
    if(NOT below_folders)
      message(FATAL_ERROR "layer ${name}: the layer ${below} below it is not declared yet")
    endif()
    list(APPEND folders ${below_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY STATS_LAYER_FOLDERS_${name} ${folders})

  set(view ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder IN LISTS folders)
    if(NOT folder STREQUAL "include")
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# stats_sees(TARGET LAYER): the target's sources include through the view of that layer.
function(stats_sees target name)
  get_property(folders GLOBAL PROPERTY STATS_LAYER_FOLDERS_${name})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/layers/${name})
  if("include" IN_LIST folders)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  endif()
endfunction()

# stats_layer_library(TARGET LAYER [STATIC|SHARED|...] sources...): a library of one layer.
function(stats_layer_library target name)
  add_library(${target} ${ARGN})
  stats_warnings(${target})
  stats_sees(${target} ${name})
endfunction()
