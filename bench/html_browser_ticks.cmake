# The browser control's window thread while eight replies of 60 MiB arrive
# from fetch threads: gaps between the ticks of a 100 ms timer on its loop,
# and the time until the page shows, in steady state and in fresh processes.
if(TARGET ZeOslHtml AND TARGET ze_html_renderer)
  ze_add_benchmark(bench_html_browser_ticks SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_browser_ticks.cpp
                   LIBS ZeOslHtml ZeOslUi ZeOslGdi)
  target_include_directories(bench_html_browser_ticks PRIVATE ${PROJECT_SOURCE_DIR}/tests/memory)
  add_dependencies(bench_html_browser_ticks ze_html_renderer)
endif()
