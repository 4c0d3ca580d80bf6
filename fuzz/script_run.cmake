# Scripts parsed and run with the script runner's outside context, under a
# run budget so that endless loops end.
if(TARGET ze_script_host)
  ze_add_fuzzer(fuzz_script_run SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_script_run.cpp LIBS ze_script_host)
endif()
