# The command line's error paths: each case runs vantrel once and checks its exit status and
# that one line of its output says what went wrong. None may abort (status 134) or pass
# silently. Run with -DVANTREL=<executable> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/tmp ${WORK}/folder)
file(WRITE ${WORK}/ok.scn "pref int Coins 5\nexpect pref int Coins 5\n")
file(WRITE ${WORK}/a-file "")
file(CREATE_LINK loop-b ${WORK}/loop-a SYMBOLIC)
file(CREATE_LINK loop-a ${WORK}/loop-b SYMBOLIC)
file(MAKE_DIRECTORY ${WORK}/content/missions)
file(CREATE_LINK x ${WORK}/content/missions/y SYMBOLIC)
file(CREATE_LINK y ${WORK}/content/missions/x SYMBOLIC)
string(REPEAT x 300 long)

set(failures 0)
# case(NAME STATUS REGEX [ENV k=v ...] -- ARGS...)
function(case name status regex)
  cmake_parse_arguments(C "" "" "ENV;ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/home TMPDIR=${WORK}/tmp ${C_ENV}
                          ${VANTREL} ${C_ARGS}
    WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(text "${out}${err}")
  if(NOT rc STREQUAL "${status}" OR NOT text MATCHES "${regex}" OR text MATCHES "terminate called")
    message(SEND_ERROR "${name}: expected status ${status} and /${regex}/, got ${rc}:\n${text}")
  endif()
endfunction()

case("option without its value" 2 "vantrel: option --bundle needs a value" ARGS run --bundle)
case("bundle outside the content folder" 2 "a bundle is named by a plain name, got '../x'" ARGS run --bundle ../x ok.scn)
case("absolute bundle" 2 "a bundle is named by a plain name, got '/tmp'" ARGS play --headless --bundle /tmp)
case("bundle name too long" 2 "a bundle name is at most 255 bytes, got 300" ARGS run --bundle ${long} ok.scn)
case("folder as scenario" 1 "folder: error: is a folder, not a scenario file\n0 passed, 0 failed" ARGS run --quiet folder)
case("missing temporary folder" 1 "ok.scn: error: cannot make a temporary data folder: the temporary folder '${WORK}/nowhere' \\(TMPDIR\\) is not usable"
     ENV TMPDIR=${WORK}/nowhere ARGS run --quiet ok.scn ok.scn)
# /proc is a folder no one can make folders in, not even root: the case of a read-only TMPDIR.
case("temporary folder is read-only" 1 "ok.scn: error: cannot make a temporary data folder in '/proc': "
     ENV TMPDIR=/proc ARGS run --quiet ok.scn)
case("temporary folder is a file" 1 "vantrel check: cannot make a temporary data folder: the temporary folder '${WORK}/a-file' \\(TMPDIR\\) is not usable: Not a directory"
     ENV TMPDIR=${WORK}/a-file ARGS check)
case("content folder is a loop of links" 1 "no bundle 'missions' in loop-a \\(Too many levels of symbolic links\\)" ARGS play --headless --content loop-a)
case("loop of links inside a bundle" 0 "checked bundle missions: 0 problems" ARGS check --content content)

# No case above may have run a scenario in the player's own data folder.
file(GLOB_RECURSE touched ${WORK}/home/*)
if(touched)
  message(SEND_ERROR "the player's data folder was written: ${touched}")
endif()
