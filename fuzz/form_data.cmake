# A form's fields of any bytes through the form data set, reset and the
# encoding the program sends (see html_form_fields_internal.h and
# html_form_data_internal.h).
if(TARGET ZeOslHtml)
  ze_add_fuzzer(form_data SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_form_data.cpp LIBS ZeOslHtml)
  target_include_directories(form_data PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/html/src)
endif()
