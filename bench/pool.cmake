# The pools alone: taking and giving back blocks and elements, in bursts that
# open and empty chunks, on one and four threads.
if(TARGET ZeBaseLib400U)
  ze_add_benchmark(bench_pool SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pool.cpp LIBS ZeBaseLib400U)
endif()
