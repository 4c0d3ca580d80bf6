# The image lists' package readers: a whole package reply, and the resource
# file form on its own.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(fuzz_image_package SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_image_package.cpp LIBS ZePlatformLib400U)
  ze_add_fuzzer(fuzz_image_resource SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_image_resource.cpp LIBS ZePlatformLib400U)
endif()
