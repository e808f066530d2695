# Writes, compresses and installs the manual pages; runs inside
# `cmake --install`, so that their FILES name the prefix actually installed
# to (a .deb installs below /usr whatever the build was configured with).
# In: pages (a list of templates named <name>[.<lang>].<section>.in), datadir
# and mandir (relative to the prefix or absolute), version, work_dir, and the
# install's CMAKE_INSTALL_PREFIX and DESTDIR.

foreach(dir datadir mandir)
    cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
endforeach()

# A path as a quoted roff argument: a backslash is the escape character, a
# double quote would end the argument, and a plain "-" may print as a hyphen
# that a copied command does not accept.
function(roff_text out value)
    string(REPLACE "\\" "\\e" value "${value}")
    string(REPLACE "\"" "\\(dq" value "${value}")
    string(REPLACE "-" "\\-" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

roff_text(LUMIVORA_DATADIR "${datadir}")
roff_text(LUMIVORA_DOCDIR "${datadir}/doc/lumivora")
set(LUMIVORA_VERSION "${version}")

# One copy for each prefix and DESTDIR: installs may run side by side.
string(SHA1 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
foreach(template IN LISTS pages)
    get_filename_component(file_name "${template}" NAME)
    if(NOT file_name MATCHES "^([^.]+)(\\.([a-z][a-z]))?\\.([1-9])\\.in$")
        message(FATAL_ERROR "${template}: not named <name>[.<lang>].<section>.in")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(lang "${CMAKE_MATCH_3}")
    set(section "${CMAKE_MATCH_4}")
    set(dir "${work_dir}/${install_key}/${lang}")
    set(page "${dir}/${name}.${section}")
    configure_file("${template}" "${page}" @ONLY)
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${page} failed")
    endif()
    if(lang)
        set(destination "${mandir}/${lang}/man${section}")
    else()
        set(destination "${mandir}/man${section}")
    endif()
    file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${page}.gz")
endforeach()
