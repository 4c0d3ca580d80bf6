# Statement scan and value substitution of the database adaptors from
# arbitrary UTF-16 units.
if(TARGET ze_adaptdb_common)
  ze_add_fuzzer(fuzz_sql_scan SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_sql_scan.cpp LIBS ze_adaptdb_common)
endif()
