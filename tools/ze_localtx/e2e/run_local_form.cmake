# Runs RUNNER on FORM with the local application of APP_DIR against a
# fresh SQLite file, and fails unless the output equals EXPECTED and the
# table "item" then holds the rows of ROWS ("id|name" lines). The
# application folder is copied to a scratch folder, where the database is
# made from APP_DIR/schema.sql with the sqlite3 program and the definition
# names DRIVER and that file; the runner works there, headless (on an X
# server with X11_WRAPPER), until idle, with the scratch folder as its
# device root.
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(STATUS "sqlite3 is missing: skipped")
  return()
endif()
string(RANDOM LENGTH 8 suffix)
set(scratch $ENV{TMPDIR})
if(NOT scratch)
  set(scratch /tmp)
endif()
set(work ${scratch}/ze_localform_${suffix})
file(REMOVE_RECURSE ${work})
file(COPY ${APP_DIR}/ DESTINATION ${work})
# The ADO adaptor reads the file as a device path, below the device root.
set(database_file ${work}/local.db)
set(DATABASE ${database_file})
if(DRIVER MATCHES "Ado")
  set(DATABASE /local.db)
endif()
execute_process(COMMAND ${SQLITE3} ${database_file} INPUT_FILE ${APP_DIR}/schema.sql RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make ${DATABASE}")
endif()
configure_file(${APP_DIR}/definition.xml.in ${work}/definition.xml @ONLY)

set(ENV{ZE_ACP} 1252)
set(ENV{ZE_DISPLAY} headless)
# With X11_WRAPPER (xvfb-run) the runner shows its windows on an X server
# that the wrapper starts.
set(wrapper)
if(DEFINED X11_WRAPPER)
  set(ENV{ZE_DISPLAY} x11)
  set(wrapper ${X11_WRAPPER} -a)
endif()
set(ENV{ZE_EXIT} idle)
set(ENV{ZE_MSGBOX} ${work}/msgbox.log)
set(ENV{ZE_DEVICE_ROOT} ${work})
execute_process(COMMAND ${wrapper} ${RUNNER} ${FORM} --library-dir ${LIBRARY_DIR} --app ${work}/definition.xml
                OUTPUT_VARIABLE actual RESULT_VARIABLE status TIMEOUT 60 WORKING_DIRECTORY ${work})
execute_process(COMMAND ${SQLITE3} ${database_file} "select id, name from item order by id" OUTPUT_VARIABLE rows)
file(REMOVE_RECURSE ${work})

file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${FORM} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
file(READ ${ROWS} expectedRows)
if(NOT rows STREQUAL expectedRows)
  message(FATAL_ERROR "rows after ${FORM}:\n${rows}\nexpected:\n${expectedRows}")
endif()
