# The browser control through its renderer process: load and first paint of
# a 200 KB page, a scrolled repaint, the renderer's start and the peak memory
# of program and renderer, beside the view in process and litehtml alone.
if(TARGET ZeOslHtml AND TARGET ze_html_renderer)
  ze_add_benchmark(bench_html_renderer SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_renderer.cpp
                   LIBS ZeOslHtml ZeOslUi ZeOslGdi litehtml)
  add_dependencies(bench_html_renderer ze_html_renderer)
endif()
