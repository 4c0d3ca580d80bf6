# The mask edit's formatting and keystroke engine over random masks, texts
# and keys.
if(TARGET ze_comctl_core)
  ze_add_fuzzer(fuzz_mask_keys SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_mask_keys.cpp LIBS ze_comctl_core)
endif()
