# Runs ze_localtx (TOOL) on one case of this folder against a fresh SQLite
# file through DRIVER, and fails unless its output equals the case's
# expected text (CASE.DRIVER.expected where the adaptors' texts differ,
# else CASE.expected) and the table "item" then holds the rows of CASE.rows.
# CASE.args holds the tool's further arguments, one a line. The scratch
# folder is the device root; the service definitions are served from its
# folder "svc", a copy of SERVICES.
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(STATUS "sqlite3 is missing: skipped")
  return()
endif()
get_filename_component(cases ${CMAKE_SCRIPT_MODE_FILE} DIRECTORY)
string(RANDOM LENGTH 8 suffix)
set(scratch $ENV{TMPDIR})
if(NOT scratch)
  set(scratch /tmp)
endif()
set(work ${scratch}/ze_localtx_${suffix})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${SERVICES}/ DESTINATION ${work}/svc)
set(database_file ${work}/local.db)
execute_process(COMMAND ${SQLITE3} ${database_file} INPUT_FILE ${SCHEMA} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make ${database_file}")
endif()
# The ADO adaptor reads the file as a device path, below the device root.
set(database ${database_file})
if(DRIVER MATCHES "Ado")
  set(database /local.db)
endif()

file(STRINGS ${cases}/${CASE}.args arguments)
set(ENV{ZE_DISPLAY} headless)
set(ENV{ZE_DEVICE_ROOT} ${work})
set(connection "DRIVER=SQLite3;Database=${database}")
execute_process(COMMAND ${TOOL} --library-dir ${LIBRARY_DIR} --driver ${DRIVER} --connection "${connection}"
                        --services /svc ${arguments}
                OUTPUT_VARIABLE actual RESULT_VARIABLE status TIMEOUT 60)
execute_process(COMMAND ${SQLITE3} ${database_file} "select id, name from item order by id" OUTPUT_VARIABLE rows)
file(REMOVE_RECURSE ${work})

set(expected_file ${cases}/${CASE}.${DRIVER}.expected)
if(NOT EXISTS ${expected_file})
  set(expected_file ${cases}/${CASE}.expected)
endif()
file(READ ${expected_file} expected)
if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${CASE} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
file(READ ${cases}/${CASE}.rows expected_rows)
if(NOT rows STREQUAL expected_rows)
  message(FATAL_ERROR "rows after ${CASE}:\n${rows}\nexpected:\n${expected_rows}")
endif()
