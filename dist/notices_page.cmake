# The third-party notices as a page of the content folder, reachable from the privacy policy in
# the window and in the browser alike: THIRD_PARTY.md, escaped, in a page styled like the policy.
#   cmake -DNOTICES=THIRD_PARTY.md -DPAGE=content/Privacy/third_party.html -P dist/notices_page.cmake
# With -DCHECK=1 it writes nothing and fails when the page is not what the notices make.
file(READ "${NOTICES}" text)
string(REPLACE "&" "&amp;" text "${text}")
string(REPLACE "<" "&lt;" text "${text}")
string(REPLACE ">" "&gt;" text "${text}")
set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>Cookie Cascade: third-party software</title>
<style>
  body { font-family: \"DejaVu Sans\", sans-serif; max-width: 48em; margin: 2em auto; padding: 0 1em;
         color: #5a3218; background: #fff8ec; line-height: 1.4; }
  pre { white-space: pre-wrap; font-size: 0.85em; }
</style>
</head>
<body>
<!-- Made from THIRD_PARTY.md by dist/notices_page.cmake; edit that file, then run it. -->
<p><a href=\"privacy_policy.html\">Back to the privacy policy</a></p>
<pre>
${text}</pre>
</body>
</html>
")
if(CHECK)
  file(READ "${PAGE}" current)
  if(NOT current STREQUAL page)
    message(FATAL_ERROR "${PAGE} is out of date with ${NOTICES}: run cmake -DNOTICES=${NOTICES} -DPAGE=${PAGE} -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  message(STATUS "third-party page: up to date")
else()
  file(WRITE "${PAGE}" "${page}")
endif()
