# Runs RUNNER on SCRIPT and fails unless its output equals EXPECTED. The
# process code page is pinned, so that message texts are those of one table.
set(ENV{ZE_ACP} 1252)
execute_process(COMMAND ${RUNNER} ${SCRIPT} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${SCRIPT} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
