# Writes and installs a desktop entry; runs inside `cmake --install`.
# In: entry_id (the entry's file name without .desktop), program, template,
# LUMIVORA_APP_ID, bindir, datadir (relative to the prefix or absolute),
# work_dir, and the install's CMAKE_INSTALL_PREFIX and DESTDIR.

foreach(dir bindir datadir)
    cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
endforeach()

# A value of type string in a desktop entry escapes backslash and the
# control characters. Exec= is split into arguments first: a path that holds a
# reserved character is quoted, with ", `, $ and \ escaped inside the quotes;
# % starts a field code and is doubled.
function(desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(desktop_exec_argument out value)
    string(REPLACE "%" "%%" value "${value}")
    if(value MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
        foreach(c "\\" "\"" "`" "$")
            string(REPLACE "${c}" "\\${c}" value "${value}")
        endforeach()
        set(value "\"${value}\"")
    endif()
    desktop_string(value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

desktop_exec_argument(LUMIVORA_EXEC "${bindir}/${program}")
desktop_string(LUMIVORA_WORKDIR "${datadir}/lumivora")

# One copy for each prefix and DESTDIR: installs may run side by side.
string(SHA1 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(entry "${work_dir}/${install_key}/${entry_id}.desktop")
configure_file("${template}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${entry}")
