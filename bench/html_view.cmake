# The HTML view: layout and first paint of a page beside litehtml laying the
# same page out with a container that draws nothing, and scrolling a small
# and a large page.
if(TARGET ZeOslActivex)
  ze_add_benchmark(bench_html_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_view.cpp
                   LIBS ZeOslActivex ZeOslGdi litehtml)
endif()
