# Device paths, directory search patterns and command lines of the platform
# layer, all taken from arbitrary UTF-16 text; a resolved path must stay
# below the device root.
if(TARGET ZeOslFiles)
  ze_add_fuzzer(fuzz_osl_paths SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_osl_paths.cpp LIBS ZeOslFiles ZeOslNet)
endif()
