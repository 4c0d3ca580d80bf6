# The font cache: a hit on a shared font by description (what every
# component does when it is created) in caches of a few and of many fonts.
if(TARGET ZePlatformLib400U)
  ze_add_benchmark(bench_font SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_font.cpp LIBS ZePlatformLib400U)
endif()
