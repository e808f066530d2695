# Makes the guide's HTML page for reading in a browser: cmake -DCMARK=cmark-gfm
# -DINPUT=anleitung.md -DOUTPUT=anleitung.html -P GuideHtml.cmake
# cmark-gfm renders the Markdown with its tables; the headings get the anchors
# the guide's table of contents links to (as the Markdown's web page makes
# them: lower case, spaces as hyphens, punctuation gone).
execute_process(COMMAND ${CMARK} --validate-utf8 -e table -e autolink -e strikethrough ${INPUT}
                OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${CMARK} could not read ${INPUT}")
endif()

string(REGEX MATCHALL "<h[1-6]>[^\n]*</h[1-6]>" headings "${body}")
set(title "")
foreach(heading IN LISTS headings)
    string(SUBSTRING "${heading}" 2 1 level)
    string(REGEX REPLACE "^<h.>(.*)</h.>$" "\\1" text "${heading}")
    if(title STREQUAL "")
        string(REGEX REPLACE "<[^>]*>" "" title "${text}")
    endif()
    string(REGEX REPLACE "<[^>]*>" "" anchor "${text}")
    string(TOLOWER "${anchor}" anchor)
    string(REPLACE "Ä" "ä" anchor "${anchor}")
    string(REPLACE "Ö" "ö" anchor "${anchor}")
    string(REPLACE "Ü" "ü" anchor "${anchor}")
    # Entities (&amp;, &quot;) are punctuation too.
    string(REGEX REPLACE "&[a-z#0-9]+;" "" anchor "${anchor}")
    string(REGEX REPLACE "[^a-z0-9äöüß _-]" "" anchor "${anchor}")
    string(REPLACE " " "-" anchor "${anchor}")
    string(REPLACE "${heading}" "<h${level} id=\"${anchor}\">${text}</h${level}>" body "${body}")
endforeach()

file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"de\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { max-width: 48em; margin: 0 auto; padding: 1em; font-family: sans-serif; line-height: 1.5; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
pre, code { background: #f4f4f4; }
pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")
