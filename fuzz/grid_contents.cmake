# Grid contents from arbitrary bytes: a format id line, then the Contents
# text, read through format selection into columns and bands.
if(TARGET ze_grid_core)
  ze_add_fuzzer(grid_contents SOURCE ${CMAKE_CURRENT_LIST_DIR}/grid_contents.cpp LIBS ze_grid_core)
endif()
