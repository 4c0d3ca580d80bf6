# Runs RUNNER on SCRIPT and fails unless its output equals EXPECTED.
execute_process(COMMAND ${RUNNER} ${SCRIPT} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${SCRIPT} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
