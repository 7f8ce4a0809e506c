# Lays out the application folder beside the built program: the installed content from
# assets/. Sayings lists are parents' own files once installed, so an existing list is never
# overwritten; pictures, character files and help pages are always brought up to date.
# Usage: cmake -DSRC=<assets> -DDEST=<app folder> -P LayOutAppFolder.cmake
file(MAKE_DIRECTORY ${DEST})
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
    set(target ${DEST}/${f})
    if(f MATCHES "^data/" AND EXISTS ${target})
        continue()
    endif()
    get_filename_component(dir ${target} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${f} ${target} ONLY_IF_DIFFERENT)
endforeach()
