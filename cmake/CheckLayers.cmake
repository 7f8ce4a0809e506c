# Checks the include graph of src/: each folder includes only itself and folders on a lower
# layer, so the folders form no cycle, app/ stays on top and the procedures never reach
# sideways into each other.  Run as: cmake -DSRC=<src folder> -P CheckLayers.cmake
# Layers from the ground up; folders on one layer do not include each other.
set(layer_of_common 0)
set(layer_of_settings 1)
set(layer_of_ui 2)
set(layer_of_characters 3)
set(layer_of_words 4)
set(layer_of_progress 5)
set(layer_of_sheets 5)
set(layer_of_users 6)
set(layer_of_spelltest 6)
set(layer_of_update 6)
set(layer_of_games 6)
set(layer_of_app 7)

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(file IN LISTS sources)
    string(REGEX MATCH "^[^/]+" from "${file}")
    if(NOT DEFINED layer_of_${from})
        continue() # files beside the folders (none today) are not part of the layering
    endif()
    file(STRINGS "${SRC}/${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" to "${line}")
        if(to STREQUAL from OR NOT DEFINED layer_of_${to})
            continue()
        endif()
        if(NOT layer_of_${to} LESS layer_of_${from})
            list(APPEND faults "${file}: ${line}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layers (common, settings, ui, characters, words, "
                        "progress/sheets, then users/spelltest/update/games, app on top):\n  ${text}")
endif()
message(STATUS "The folders of src/ include only downwards")
