# The process's arguments, read from arbitrary bytes split at NUL.
if(TARGET ze_program)
  ze_add_fuzzer(fuzz_program_arguments SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_program_arguments.cpp LIBS ze_program)
endif()
