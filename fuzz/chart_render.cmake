# The chart control: random members and data, then a drawing at a random size.
if(TARGET ZeOslActivex)
  ze_add_fuzzer(chart_render SOURCE ${CMAKE_CURRENT_LIST_DIR}/chart_render.cpp LIBS ZeOslActivex ZeOslGdi ZeOslUi)
endif()
