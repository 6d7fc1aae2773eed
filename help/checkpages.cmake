# Every help page is in the help project's file list and contents, every link between
# pages leads to a page that exists, and the pages say what the screens show where they
# were found to say otherwise. Run with -DHELP_DIR=<this folder>.
cmake_policy(VERSION 3.20)
file(READ ${HELP_DIR}/Lodrane.qhp project)
file(GLOB pages RELATIVE ${HELP_DIR} ${HELP_DIR}/*.htm)
set(faults "")
foreach(page IN LISTS pages)
  string(FIND "${project}" "<file>${page}</file>" listed)
  if(listed EQUAL -1)
    string(APPEND faults "${page} is not in the file list of Lodrane.qhp\n")
  endif()
  string(FIND "${project}" "ref=\"${page}\"" inToc)
  if(inToc EQUAL -1)
    string(APPEND faults "${page} is not in the contents of Lodrane.qhp\n")
  endif()
  file(READ ${HELP_DIR}/${page} text)
  string(REGEX MATCHALL "href=\"[^\"#]+" links "${text}")
  foreach(link IN LISTS links)
    string(REPLACE "href=\"" "" target "${link}")
    if(NOT EXISTS ${HELP_DIR}/${target})
      string(APPEND faults "${page} links to ${target}, which does not exist\n")
    endif()
  endforeach()
endforeach()
string(REGEX MATCHALL "<file>[^<]+</file>" files "${project}")
foreach(entry IN LISTS files)
  string(REGEX REPLACE "</?file>" "" name "${entry}")
  if(NOT EXISTS ${HELP_DIR}/${name})
    string(APPEND faults "Lodrane.qhp lists ${name}, which does not exist\n")
  endif()
endforeach()
# Sentences read against the screens: each of `stands` is on its page and none of
# `gone` (the sentences they replaced), a run of blanks and line breaks counting as one blank.
set(stands
  "results.htm|A result reopened from the saved results shows the result as it was saved with it, <b>Pass</b> or <b>Fail</b>."
  "question_kinds.htm|<b>Save and Close</b> keeps what you typed as your answer when the task has no saved session yet."
  "question_kinds.htm|what you type there is not kept"
  "question_kinds.htm|Only <b>Reset</b> replaces the saved session"
  "question_kinds.htm|the window's close box does what <b>Cancel</b> does: nothing typed since the window opened is kept."
  "router_console.htm|When a router's OSPF process is cleared, both ends report it: the router its neighbours going down and coming back, each neighbour its side"
  "getting_started.htm|a name that only looks like a registered one is refused")
set(gone
  "question_kinds.htm|<b>Save and Close</b> keeps what you typed as your answer,"
  "router_console.htm|appears on that device's screen when it happens."
  "router_console.htm|R2's screen shows nothing of it"
  "getting_started.htm|logs in as that user")
foreach(kind IN ITEMS stands gone)
  foreach(entry IN LISTS ${kind})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} page)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 sentence)
    file(READ ${HELP_DIR}/${page} text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(FIND "${text}" "${sentence}" at)
    if(kind STREQUAL "stands" AND at EQUAL -1)
      string(APPEND faults "${page} does not say: ${sentence}\n")
    elseif(kind STREQUAL "gone" AND NOT at EQUAL -1)
      string(APPEND faults "${page} still says: ${sentence}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
