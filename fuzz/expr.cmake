# Expression tokens, the syntax check, the parser and the evaluator on
# arbitrary expression text against a context with variables and a dataset.
if(TARGET ZeScriptLib400U)
  ze_add_fuzzer(fuzz_expr SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_expr.cpp LIBS ZeScriptLibInternals)
endif()
