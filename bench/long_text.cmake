# A push button and an edit field holding texts of 1 MB to 50 MB, painted,
# and DrawText of them: time and memory by what shows.
if(TARGET ZeOslControls)
  ze_add_benchmark(bench_long_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_long_text.cpp LIBS ZeOslControls)
endif()
