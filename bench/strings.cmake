# Short UTF-16 strings: copying, appending and releasing, on one and four
# threads, beside std::u16string.
if(TARGET ZeBaseLib400U)
  ze_add_benchmark(bench_strings SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_strings.cpp LIBS ZeBaseLib400U)
endif()
