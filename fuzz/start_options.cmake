# The program's command line, read from arbitrary UTF-16 text.
if(TARGET ze_program)
  ze_add_fuzzer(fuzz_start_options SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_start_options.cpp LIBS ze_program)
endif()
