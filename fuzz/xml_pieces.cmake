# The XML tokenizer over bytes decoded piece by piece against the whole text.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(xml_pieces SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_xml_pieces.cpp LIBS ZeClassLib400U)
  target_include_directories(xml_pieces PRIVATE ${PROJECT_SOURCE_DIR}/Lib/classlib/src)
endif()
