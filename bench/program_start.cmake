# The program's start to its first painted form (run to the idle exit) on
# the demo application, beside the form runner on the same first form.
if(TARGET Aldervane AND TARGET ze_formrun)
  ze_add_benchmark(bench_program_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_program_start.cpp)
  target_compile_definitions(
    bench_program_start PRIVATE ALDERVANE_PROGRAM="$<TARGET_FILE:Aldervane>" FORMRUN_PROGRAM="$<TARGET_FILE:ze_formrun>"
                                ALDERVANE_BIN_DIR="${ZE_OUTPUT_DIR}" ALDERVANE_DEMO_DIR="${PROJECT_SOURCE_DIR}/examples/demo")
  add_dependencies(bench_program_start Aldervane ze_formrun ZeComCtlU ZeHttpAdpU)
endif()
