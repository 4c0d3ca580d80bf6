# A local Transaction job of 10k rows through the database worker by each
# adaptor, beside the SQLite C API and a raw ODBC loop inserting the same
# rows in one transaction.
if(TARGET QrexWorker400U AND TARGET ZeOdbcAdapt400U AND TARGET ZeAdoAdapt400U AND ZE_SQLITE_ODBC_DRIVER)
  find_library(ZE_BENCH_SQLITE3 sqlite3)
  find_path(ZE_BENCH_SQLITE3_INCLUDE sqlite3.h)
  if(ZE_BENCH_SQLITE3 AND ZE_BENCH_SQLITE3_INCLUDE)
    ze_add_benchmark(bench_localtx SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_localtx.cpp
                     LIBS QrexWorker400U ${ZE_ODBC_LIBRARY} ${ZE_BENCH_SQLITE3})
    target_include_directories(bench_localtx PRIVATE ${ZE_ODBC_INCLUDE_DIR} ${ZE_BENCH_SQLITE3_INCLUDE})
    target_compile_definitions(bench_localtx PRIVATE ZE_PLUGIN_DIR="${ZE_OUTPUT_DIR}"
                               ZE_SQLITE_ODBC_DRIVER="${ZE_SQLITE_ODBC_DRIVER}")
    add_dependencies(bench_localtx ZeOdbcAdapt400U ZeAdoAdapt400U)
  endif()
endif()
