# Random levels through the tree view's build.
if(TARGET ze_tree_host)
  ze_add_fuzzer(tree_levels SOURCE ${CMAKE_CURRENT_LIST_DIR}/tree_levels.cpp LIBS ze_tree_host)
endif()
