# Div contents from arbitrary bytes, built through the program's container
# in the div's child context with the test component library.
if(TARGET ze_win32_container_testing AND TARGET ze_tabdiv_core)
  ze_add_fuzzer(div_contents SOURCE ${CMAKE_CURRENT_LIST_DIR}/div_contents.cpp
                LIBS ze_win32_container_testing ze_tabdiv_core)
endif()
