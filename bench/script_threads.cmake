# Scripts that read dataset rows and call methods through held objects, on
# one and on four threads at once, each thread with its own context (as the
# local database worker runs service scripts beside the forms).
if(TARGET ZeScriptLib400U)
  ze_add_benchmark(bench_script_threads SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_script_threads.cpp LIBS ZeScriptLib400U)
endif()
