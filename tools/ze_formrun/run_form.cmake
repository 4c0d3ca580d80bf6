# Runs RUNNER on FORM headless until idle, with message boxes logged and
# answered, and fails unless its output equals EXPECTED. The input a form's
# test replays lies beside it with the extension ".input". With APP, the
# runner reads that application definition first, in the definition's
# folder (where a relative adapter Root points) and with a device root of
# its own.
set(ENV{ZE_ACP} 1252)
set(ENV{ZE_DISPLAY} headless)
set(ENV{ZE_EXIT} idle)
string(RANDOM LENGTH 8 suffix)
set(ENV{ZE_MSGBOX} $ENV{TMPDIR}/ze_formrun_msgbox_${suffix}.log)
if(NOT DEFINED ENV{TMPDIR})
  set(ENV{ZE_MSGBOX} /tmp/ze_formrun_msgbox_${suffix}.log)
endif()
string(REGEX REPLACE "\\.xml$" ".input" input ${FORM})
if(EXISTS ${input})
  set(ENV{ZE_INPUT} ${input})
endif()
set(app_arguments)
set(work_dir ${CMAKE_CURRENT_BINARY_DIR})
set(device_root)
if(DEFINED APP)
  set(app_arguments --app ${APP})
  get_filename_component(work_dir ${APP} DIRECTORY)
  string(REGEX REPLACE "\\.log$" ".device" device_root $ENV{ZE_MSGBOX})
  set(ENV{ZE_DEVICE_ROOT} ${device_root})
endif()
execute_process(COMMAND ${RUNNER} ${FORM} --library-dir ${LIBRARY_DIR} ${app_arguments} OUTPUT_VARIABLE actual
                RESULT_VARIABLE status TIMEOUT 60 WORKING_DIRECTORY ${work_dir})
file(REMOVE $ENV{ZE_MSGBOX})
if(device_root)
  file(REMOVE_RECURSE ${device_root})
endif()
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "output of ${FORM} (status ${status}):\n${actual}\nexpected:\n${expected}")
endif()
