# Tab contents from arbitrary bytes: pages built through the program's
# container, their inline sub-forms with the test component library.
if(TARGET ze_win32_container_testing AND TARGET ze_tabdiv_core)
  ze_add_fuzzer(tab_contents SOURCE ${CMAKE_CURRENT_LIST_DIR}/tab_contents.cpp
                LIBS ze_win32_container_testing ze_tabdiv_core)
endif()
