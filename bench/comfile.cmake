# The file object: writing and reading 10 MB through a form's file object
# beside plain fwrite and fread of the same bytes.
if(TARGET ze_comctl_core)
  ze_add_benchmark(bench_comfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_comfile.cpp LIBS ze_comctl_core)
endif()
