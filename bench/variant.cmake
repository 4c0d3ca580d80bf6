# Value copies, list building, the common conversions and the binary form,
# with std::variant copies beside them.
if(TARGET ZeClassLib400U)
  ze_add_benchmark(bench_variant SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_variant.cpp LIBS ZeClassLib400U)
endif()
