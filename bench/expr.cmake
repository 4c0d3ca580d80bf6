# A per-row expression over a dataset and a pure arithmetic expression, with
# and without the resolution caches, beside Lua 5.4 on the same work; Lua is
# linked into this benchmark only.
if(TARGET ZeScriptLib400U)
  find_path(ZE_EXPR_LUA_INCLUDE lua.hpp PATHS /usr/include/lua5.4 NO_DEFAULT_PATH)
  find_library(ZE_EXPR_LUA_LIBRARY NAMES lua5.4)
  if(ZE_EXPR_LUA_INCLUDE AND ZE_EXPR_LUA_LIBRARY)
    ze_add_benchmark(bench_expr SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_expr.cpp LIBS ZeScriptLibInternals ${ZE_EXPR_LUA_LIBRARY})
    target_include_directories(bench_expr PRIVATE ${ZE_EXPR_LUA_INCLUDE})
  endif()
endif()
