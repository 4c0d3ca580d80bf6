# XML document loading of a generated form and dataset beside pugixml on the
# same bytes. pugixml is linked into this benchmark only.
if(TARGET ZeClassLib400U)
  find_package(pugixml QUIET)
  if(TARGET pugixml::pugixml)
    ze_add_benchmark(bench_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_xml.cpp LIBS ZeClassLib400U pugixml::pugixml)
  elseif(TARGET pugixml)
    ze_add_benchmark(bench_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_xml.cpp LIBS ZeClassLib400U pugixml)
  else()
    message(STATUS "pugixml not found: bench_xml is not built")
  endif()
endif()
