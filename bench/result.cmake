# Results passed through layers by value: the success path, and a failure
# that collects one message per layer.
if(TARGET ZeClassLib400U)
  ze_add_benchmark(bench_result SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_result.cpp LIBS ZeClassLib400U)
endif()
