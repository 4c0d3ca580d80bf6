# Full repaint of a screen of child windows.
if(TARGET ZeOslUi)
  ze_add_benchmark(bench_ui_repaint SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_ui_repaint.cpp LIBS ZeOslUi)
endif()
