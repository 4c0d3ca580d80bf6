# The calendar's value texts, date formats and selected-dates lists.
if(TARGET ze_calendar_core)
  ze_add_fuzzer(calendar_value SOURCE ${CMAKE_CURRENT_LIST_DIR}/calendar_value.cpp LIBS ze_calendar_core)
endif()
