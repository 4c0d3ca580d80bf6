# The HTML view: layout and first paint of a page beside litehtml laying the
# same page out with a container that draws nothing, scrolling a small and a
# large page, and hostile pages of 1 MB (time and peak memory).
if(TARGET ZeOslHtml)
  ze_add_benchmark(bench_html_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_view.cpp
                   LIBS ZeOslHtml ZeOslGdi litehtml PNG::PNG JPEG::JPEG GIF::GIF)
  target_include_directories(bench_html_view PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/picture/tests)
endif()
