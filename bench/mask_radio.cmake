# Keystroke-to-paint latency of the mask edit in both modes, and rebuilding
# a radio group of 200 dataset rows.
if(TARGET ze_comctl_core)
  ze_add_benchmark(bench_mask_radio SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mask_radio.cpp
                   LIBS ze_comctl_core ze_platform_testing)
endif()
