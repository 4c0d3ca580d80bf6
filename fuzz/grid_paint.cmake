# Grid contents from arbitrary bytes laid out over bound rows and painted:
# every band, row and cell, one cell alone, scrolled, hit-tested.
if(TARGET ze_grid_host)
  ze_add_fuzzer(grid_paint SOURCE ${CMAKE_CURRENT_LIST_DIR}/grid_paint.cpp LIBS ze_grid_host)
endif()
