# Image lists: reading an image package, a hit on a shared bitmap by id
# (the common case once a form shows its images) and the first use that
# makes the bitmap.
if(TARGET ZePlatformLib400U)
  ze_add_benchmark(bench_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_image.cpp LIBS ZePlatformLib400U)
endif()
