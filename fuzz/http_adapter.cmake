# The HTTP adapter's own readers of outside bytes: reply frames, and script
# text inside the window document of a form.
if(TARGET ze_httpadp_core)
  ze_add_fuzzer(http_reply_frames SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_http_reply_frames.cpp LIBS ze_httpadp_core)
endif()
