# A machine-readable copyright file (Debian's copyright format 1.0) made from
# the program's licence and the picture attribution, so that it names every
# picture and every licence the attribution names, whatever pictures come or go.
#
#   lumivora_write_debian_copyright(
#       OUTPUT file            the copyright file to write
#       PROGRAM_LICENSE file   the program's MIT licence (LICENSE)
#       ATTRIBUTION file       data/BILDNACHWEIS.txt
#       LICENSE_TEXTS dir      data/LICENSES, one <id>.txt a licence
#       CONTACT text  SOURCE url
#       LICENSES_VAR var)      receives the picture licences' ids
#
# The attribution lists its licences as
#   "- <id>: <title>[, <url>][; voller Text in LICENSES/<id>.txt]"
# and each picture (or path pattern, for files outside data/) as
#   <file>
#       Quelle:  ...
#       Urheber: <author>
#       Lizenz:  <id>

# Licences whose text Debian ships in /usr/share/common-licenses; Debian wants
# the copyright file to point there instead of repeating them.
set(LUMIVORA_COMMON_LICENSES Apache-2.0 CC0-1.0 GPL-2 GPL-3 LGPL-2.1 LGPL-3 MPL-2.0)

# ";" and brackets would break CMake's lists: the text is carried with them
# replaced by control characters and given back when written.
string(ASCII 1 _semicolon)
string(ASCII 2 _open_bracket)
string(ASCII 3 _close_bracket)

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
        "OUTPUT;PROGRAM_LICENSE;ATTRIBUTION;LICENSE_TEXTS;CONTACT;SOURCE;LICENSES_VAR" "" ${ARGN})

    # The program: "Copyright (c) <holder>" and the permission text below it.
    file(READ "${ARG_PROGRAM_LICENSE}" program)
    if(NOT program MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.*)$")
        message(FATAL_ERROR "${ARG_PROGRAM_LICENSE}: no copyright line")
    endif()
    set(holder "${CMAKE_MATCH_1}")
    _copyright_body(program_text "${CMAKE_MATCH_2}")

    file(READ "${ARG_ATTRIBUTION}" attribution)
    _copyright_protect(attribution "\n${attribution}")

    # Titles of the listed licences.
    string(REGEX MATCHALL "\n- [A-Za-z0-9.+-]+: [^\n]+" listed "${attribution}")
    foreach(line IN LISTS listed)
        string(REGEX MATCH "^\n- ([^:]+): ([^,${_semicolon}\n]+)" _ "${line}")
        set(title_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endforeach()

    # Pictures grouped by author and licence, in the order of the attribution.
    set(entry_pattern "\n([^ \n-][^\n]*)\n    Quelle: +[^\n]*\n    Urheber: +([^\n]+)\n    Lizenz: +([^\n]+)")
    string(REGEX MATCHALL "${entry_pattern}" entries "${attribution}")
    if(NOT entries)
        message(FATAL_ERROR "${ARG_ATTRIBUTION}: no pictures listed")
    endif()
    set(groups "")
    set(licenses "")
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "^${entry_pattern}" _ "${entry}")
        set(file "${CMAKE_MATCH_1}")
        string(STRIP "${CMAKE_MATCH_2}" author)
        string(STRIP "${CMAKE_MATCH_3}" license)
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
        elseif(DEFINED title_${license})
            # A licence without a text of its own, such as a public-domain
            # dedication: the attribution's description says it all.
            _copyright_body(body "${title_${license}}.")
        else()
            message(FATAL_ERROR
                "${ARG_ATTRIBUTION}: licence ${license} has neither a text in "
                "${ARG_LICENSE_TEXTS} nor an entry in the list of licences")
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
