# Dependencies only point down. This check reads every quoted #include of the layers it guards
# and fails, naming the file, the line and the rule, when one points up:
#   - a file of engine/ includes something outside engine/ (the game or the services);
#   - a behaviour class in game/<subsystem> includes something of game/content.
# An include is looked for beside the file, then in the layer's own include folders, then in
# the folders above it (where it would be found if a target exported them).
#
# Run at configure time (include() it with GLOW_ROOT set) and as the test "layers"
# (cmake -DGLOW_ROOT=<repository> -P cmake/CheckLayers.cmake).
if(NOT GLOW_ROOT)
  set(GLOW_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
get_filename_component(GLOW_ROOT "${GLOW_ROOT}" ABSOLUTE)

# Where a quoted include of `file` lands (an absolute path), or "" when it is not ours (a
# library header, or a generated one).
function(glow_resolve_include file included search out)
  get_filename_component(dir "${file}" DIRECTORY)
  foreach(base "${dir}" ${search})
    if(EXISTS "${base}/${included}" AND NOT IS_DIRECTORY "${base}/${included}")
      get_filename_component(found "${base}/${included}" ABSOLUTE)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Whether `path` lies under the folder `prefix` (no regular expressions: paths may hold any
# character).
function(glow_under path prefix out)
  string(FIND "${path}" "${prefix}/" at)
  if(at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Appends to `problems` each include of the files under `folder` (minus `skip`) that lands
# under one of `forbidden`, or outside `allowed` when `allowed` is given.
function(glow_check_layer folder skip search allowed forbidden rule problems)
  file(GLOB_RECURSE files "${GLOW_ROOT}/${folder}/*.h" "${GLOW_ROOT}/${folder}/*.cpp")
  set(found ${${problems}})
  foreach(file ${files})
    if(skip)
      glow_under("${file}" "${GLOW_ROOT}/${skip}" skipped)
      if(skipped)
        continue()
      endif()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      glow_resolve_include("${file}" "${included}" "${search}" target)
      if(NOT target)
        continue()
      endif()
      set(bad FALSE)
      if(allowed)
        glow_under("${target}" "${GLOW_ROOT}/${allowed}" inside)
        if(NOT inside)
          set(bad TRUE)
        endif()
      endif()
      foreach(f ${forbidden})
        glow_under("${target}" "${GLOW_ROOT}/${f}" inside)
        if(inside)
          set(bad TRUE)
        endif()
      endforeach()
      if(bad)
        file(RELATIVE_PATH rel "${GLOW_ROOT}" "${file}")
        file(RELATIVE_PATH where "${GLOW_ROOT}" "${target}")
        list(APPEND found "${rel}: #include \"${included}\" (${where}): ${rule}")
      endif()
    endforeach()
  endforeach()
  set(${problems} ${found} PARENT_SCOPE)
endfunction()

set(layer_problems "")
glow_check_layer(engine "" "${GLOW_ROOT}/engine/include;${GLOW_ROOT}/engine/src;${GLOW_ROOT}/game;${GLOW_ROOT}" engine ""
                 "the engine uses only libraries, never the game or the services" layer_problems)
glow_check_layer(game game/content
                 "${GLOW_ROOT}/game;${GLOW_ROOT}/engine/include;${GLOW_ROOT}" "" game/content
                 "a behaviour class gets its content through its fields, never from game/content" layer_problems)

if(layer_problems)
  list(LENGTH layer_problems count)
  string(REPLACE ";" "\n  " listed "${layer_problems}")
  message(FATAL_ERROR "Layers: ${count} include(s) point up a layer:\n  ${listed}")
endif()
