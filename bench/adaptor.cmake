# The adaptors' inserts and queries against a SQLite file, beside a raw ODBC
# loop and the SQLite C API on the same table.
if(TARGET ZeOdbcAdapt400U AND ZE_SQLITE_ODBC_DRIVER)
  find_library(ZE_BENCH_SQLITE3 sqlite3)
  find_path(ZE_BENCH_SQLITE3_INCLUDE sqlite3.h)
  if(ZE_BENCH_SQLITE3 AND ZE_BENCH_SQLITE3_INCLUDE)
    ze_add_benchmark(bench_adaptor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_adaptor.cpp
                     LIBS ze_adaptdb_common ${ZE_ODBC_LIBRARY} ${ZE_BENCH_SQLITE3})
    target_include_directories(bench_adaptor PRIVATE ${ZE_ODBC_INCLUDE_DIR} ${ZE_BENCH_SQLITE3_INCLUDE})
    target_compile_definitions(bench_adaptor PRIVATE ZE_PLUGIN_DIR="${ZE_OUTPUT_DIR}"
                               ZE_SQLITE_ODBC_DRIVER="${ZE_SQLITE_ODBC_DRIVER}")
    add_dependencies(bench_adaptor ZeOdbcAdapt400U)
    if(TARGET ZeAdoAdapt400U)
      add_dependencies(bench_adaptor ZeAdoAdapt400U)
    endif()
  endif()
endif()
