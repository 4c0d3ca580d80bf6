# A script loop (arithmetic, string concatenation, a function call) beside
# Lua 5.4 on the same work; Lua is linked into this benchmark only.
if(TARGET ZeScriptLib400U)
  find_path(LUA54_INCLUDE_DIR lua.hpp PATHS /usr/include/lua5.4 NO_DEFAULT_PATH)
  find_library(LUA54_LIBRARY NAMES lua5.4)
  if(LUA54_INCLUDE_DIR AND LUA54_LIBRARY)
    ze_add_benchmark(bench_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp LIBS ZeScriptLib400U ${LUA54_LIBRARY})
    target_include_directories(bench_script PRIVATE ${LUA54_INCLUDE_DIR})
  endif()
endif()
