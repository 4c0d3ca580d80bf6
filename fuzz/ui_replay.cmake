# The replay file reader of the display (ZE_INPUT).
if(TARGET ZeOslDisplay)
  ze_add_fuzzer(ui_replay SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ui_replay.cpp LIBS ZeOslDisplay)
endif()
