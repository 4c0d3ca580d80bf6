# XML documents read from bytes (declared or chosen code page) and saved again.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(xml_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_xml_load.cpp LIBS ZeClassLib400U)
endif()
