# A machine-readable copyright file (Debian's copyright format 1.0) made from
# the program's licence and the picture manifest, so that it names every
# picture and every licence the manifest names, whatever pictures come or go.
#
#   lumivora_write_debian_copyright(
#       OUTPUT file            the copyright file to write
#       PROGRAM_LICENSE file   the program's MIT licence (LICENSE)
#       MANIFEST file          tools/pictures.manifest
#       LICENSE_TEXTS dir      data/LICENSES, one <id>.txt a licence
#       CONTACT text  SOURCE url
#       LICENSES_VAR var)      receives the picture licences' ids
#
# The manifest gives one picture a line, fields separated by "|":
#   file | source | version | path | author | licence [| options]
# where file is a picture in data/ or a path pattern outside it; "#" starts a
# comment line.

# Licences without a text file of their own: what the copyright file says instead.
set(_copyright_note_public-domain
    "Dedicated to the public domain by their authors on openclipart.org.")

# Licences whose text Debian ships in /usr/share/common-licenses; Debian wants
# the copyright file to point there instead of repeating them.
set(LUMIVORA_COMMON_LICENSES Apache-2.0 CC0-1.0 GPL-2 GPL-3 LGPL-2.1 LGPL-3 MPL-2.0)

# ";" and brackets would break CMake's lists: the text is carried with them
# replaced by control characters and given back when written.
string(ASCII 1 _semicolon)
string(ASCII 2 _open_bracket)
string(ASCII 3 _close_bracket)
string(ASCII 4 _field)

function(_copyright_protect out text)
    string(REPLACE ";" "${_semicolon}" text "${text}")
    string(REPLACE "[" "${_open_bracket}" text "${text}")
    string(REPLACE "]" "${_close_bracket}" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_copyright_restore out text)
    string(REPLACE "${_semicolon}" ";" text "${text}")
    string(REPLACE "${_open_bracket}" "[" text "${text}")
    string(REPLACE "${_close_bracket}" "]" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as the body of a field: every line indented by one blank, empty lines
# written as " .".
function(_copyright_body out text)
    string(REPLACE "\r" "" text "${text}")
    string(STRIP "${text}" text)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    string(REPLACE "\n \n" "\n .\n" text "${text}")
    # A run of empty lines overlaps its matches; one more pass takes the rest.
    string(REPLACE "\n \n" "\n .\n" text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
endfunction()

function(lumivora_write_debian_copyright)
    cmake_parse_arguments(ARG ""
        "OUTPUT;PROGRAM_LICENSE;MANIFEST;LICENSE_TEXTS;CONTACT;SOURCE;LICENSES_VAR" "" ${ARGN})

    # The program: "Copyright (c) <holder>" and the permission text below it.
    file(READ "${ARG_PROGRAM_LICENSE}" program)
    if(NOT program MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.*)$")
        message(FATAL_ERROR "${ARG_PROGRAM_LICENSE}: no copyright line")
    endif()
    set(holder "${CMAKE_MATCH_1}")
    _copyright_body(program_text "${CMAKE_MATCH_2}")

    file(STRINGS "${ARG_MANIFEST}" rows ENCODING UTF-8)
    set(entries "")
    foreach(row IN LISTS rows)
        if(row MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        _copyright_protect(row "${row}")
        string(REPLACE "|" ";" fields "${row}")
        list(LENGTH fields count)
        if(count LESS 6)
            message(FATAL_ERROR "${ARG_MANIFEST}: fewer than six fields in \"${row}\"")
        endif()
        # One list element a picture: its fields are held apart by another mark.
        string(REPLACE "|" "${_field}" row "${row}")
        list(APPEND entries "${row}")
    endforeach()
    if(NOT entries)
        message(FATAL_ERROR "${ARG_MANIFEST}: no pictures listed")
    endif()

    set(groups "")
    set(licenses "")
    # Pictures grouped by author and licence, in the order of the manifest.
    foreach(entry IN LISTS entries)
        string(REPLACE "${_field}" ";" entry "${entry}")
        list(GET entry 0 file)
        list(GET entry 4 author)
        list(GET entry 5 license)
        string(STRIP "${file}" file)
        string(STRIP "${author}" author)
        string(STRIP "${license}" license)
        if(NOT file MATCHES "/")
            set(file "data/${file}")
        endif()
        # Patterns are separated by white space; "?" stands for any character.
        string(REGEX REPLACE "[ \t]" "?" file "${file}")
        string(MD5 group "${author}|${license}")
        if(NOT DEFINED author_${group})
            list(APPEND groups ${group})
            set(author_${group} "${author}")
            set(license_${group} "${license}")
        endif()
        if(DEFINED files_${group})
            string(APPEND files_${group} "\n ${file}")
        else()
            set(files_${group} " ${file}")
        endif()
        list(APPEND licenses ${license})
    endforeach()
    list(REMOVE_DUPLICATES licenses)

    _copyright_protect(contact "${ARG_CONTACT}")
    set(out "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumivora
Upstream-Contact: ${contact}
Source: ${ARG_SOURCE}
Comment: The program is under the MIT licence. The fruit pictures in data/ and
 the program icons keep the licences of their sources; the file BILDNACHWEIS.txt
 beside this one names the source, author and licence of each picture.

Files: *
Copyright: ${holder}
License: MIT
")
    foreach(group IN LISTS groups)
        string(APPEND out "
Files:${files_${group}}
Copyright: ${author_${group}}
License: ${license_${group}}
")
    endforeach()

    string(APPEND out "
License: MIT
${program_text}
")
    foreach(license IN LISTS licenses)
        set(text_file "${ARG_LICENSE_TEXTS}/${license}.txt")
        if(license IN_LIST LUMIVORA_COMMON_LICENSES)
            set(body " On Debian systems, the complete text of this licence can be found in
 /usr/share/common-licenses/${license}.")
            if(EXISTS "${text_file}")
                string(APPEND body "\n It is also in LICENSES/${license}.txt beside this file.")
            endif()
        elseif(EXISTS "${text_file}")
            file(READ "${text_file}" text)
            _copyright_protect(text "${text}")
            _copyright_body(body "${text}")
        elseif(DEFINED _copyright_note_${license})
            _copyright_body(body "${_copyright_note_${license}}")
        else()
            message(FATAL_ERROR
                "${ARG_MANIFEST}: licence ${license} has neither a text in "
                "${ARG_LICENSE_TEXTS} nor a note in packaging/DebianCopyright.cmake")
        endif()
        string(APPEND out "\nLicense: ${license}\n${body}\n")
    endforeach()

    _copyright_restore(out "${out}")
    file(WRITE "${ARG_OUTPUT}" "${out}")
    if(ARG_LICENSES_VAR)
        _copyright_restore(licenses "${licenses}")
        set(${ARG_LICENSES_VAR} "${licenses}" PARENT_SCOPE)
    endif()
endfunction()
