# Runs RUNNER on FORM headless until idle, with message boxes logged and
# answered, and fails unless its output equals EXPECTED. The input a form's
# test replays lies beside it with the extension ".input".
set(ENV{ZE_ACP} 1252)
set(ENV{ZE_DISPLAY} headless)
set(ENV{ZE_EXIT} idle)
string(RANDOM LENGTH 8 suffix)
set(ENV{ZE_MSGBOX} $ENV{TMPDIR}/ze_formrun_msgbox_${suffix}.log)
if(NOT DEFINED ENV{TMPDIR})
  set(ENV{ZE_MSGBOX} /tmp/ze_formrun_msgbox_${suffix}.log)
endif()
string(REGEX REPLACE "\\.xml$" ".input" input ${FORM})
if(EXISTS ${input})
  set(ENV{ZE_INPUT} ${input})
endif()
execute_process(COMMAND ${RUNNER} ${FORM} --library-dir ${LIBRARY_DIR} OUTPUT_VARIABLE actual
                RESULT_VARIABLE status TIMEOUT 60)
file(REMOVE $ENV{ZE_MSGBOX})
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${FORM} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
