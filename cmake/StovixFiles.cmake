# stovix_copy_beside_program(<target> <files...>)
# Copies the files, named relative to the current source folder, to the same
# relative place beside the executable (build/bin/), again whenever one
# changes; the target, built by default, stands for the copies.
function(stovix_copy_beside_program target)
    set(copied)
    foreach(rel ${ARGN})
        set(src "${CMAKE_CURRENT_SOURCE_DIR}/${rel}")
        set(dst "${STOVIX_BIN_DIR}/${rel}")
        add_custom_command(OUTPUT "${dst}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}" "${dst}"
            DEPENDS "${src}"
            COMMENT "Copying ${rel}" VERBATIM)
        list(APPEND copied "${dst}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copied})
endfunction()
