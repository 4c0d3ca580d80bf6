# Keystrokes through the grid editors' typing rules.
if(TARGET ze_grid_core)
  ze_add_fuzzer(grid_keys SOURCE ${CMAKE_CURRENT_LIST_DIR}/grid_keys.cpp LIBS ze_grid_core)
endif()
