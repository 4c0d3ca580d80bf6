# Colour texts, URLs and paths of the shared helper block from arbitrary
# UTF-16 units.
if(TARGET ze_helper_block)
  ze_add_fuzzer(fuzz_helper_texts SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_helper_texts.cpp LIBS ze_helper_block)
endif()
