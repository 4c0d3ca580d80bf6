# A worker's busy report round trip through the container to the program's
# request pump, beside a condition-variable ping-pong between two threads.
if(TARGET ze_win32_container_testing)
  ze_add_benchmark(bench_busy_handoff SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_busy_handoff.cpp LIBS
                   ze_win32_container_testing)
endif()
