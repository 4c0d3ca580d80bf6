# Dataset forms (binary and XML, saving and loading) and sorting on a
# 100,000-row by 10-column table.
if(TARGET ZeClassLib400U)
  ze_add_benchmark(bench_dataset SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_dataset.cpp LIBS ZeClassLib400U)
endif()
