# Helpers shared by every folder of the build.

# ze_without_coverage_hooks(<target>)
# Drops the libFuzzer coverage hooks from a target that no fuzz target runs
# through, such as a test program: they only cost build and run time there.
function(ze_without_coverage_hooks target)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endfunction()

# ze_gtest_main: the main function every test program links, compiled once per
# tree. It owns the precompiled header that every test program reuses, so
# GoogleTest and the common standard headers are parsed once per tree. A
# precompiled header serves only sources compiled with the same code
# generation options, so this object is compiled as position-independent
# executable code, as the test programs are.
add_library(ze_gtest_main OBJECT ${PROJECT_SOURCE_DIR}/tests/gtest/main.cpp)
set_target_properties(ze_gtest_main PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(ze_gtest_main PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
target_link_libraries(ze_gtest_main PUBLIC GTest::gtest GTest::gmock Threads::Threads)
target_precompile_headers(ze_gtest_main PRIVATE ${PROJECT_SOURCE_DIR}/tests/gtest/pch.h)
if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
  # Without header times in it, a cached header stays valid in a new checkout.
  target_compile_options(ze_gtest_main PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endif()
ze_without_coverage_hooks(ze_gtest_main)

# ze_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program registered as one CTest test.
function(ze_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ze_gtest_main)
  target_precompile_headers(${name} REUSE_FROM ze_gtest_main)
  ze_without_coverage_hooks(${name})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# ze_add_gtests_from_dir(<prefix> <dir> LIBS <targets...>)
# Every <dir>/*.cpp becomes its own test program <prefix>_<file stem>, so a
# folder's tests build and fail independently of one another.
function(ze_add_gtests_from_dir prefix dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(stem ${src} NAME_WE)
    ze_add_gtest(${prefix}_${stem} SOURCES ${src} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# ze_add_adapter_plugin(<prefix> CORE <target> MODULE <target> ENTRY <file>
#                       LIBS <targets...> [TEST_INCLUDES <dirs...>]
#                       [TEST_DEFINES <definitions...>])
# A protocol adapter plug-in in the calling folder. Its src/*.cpp but the
# entry file build the static library CORE, which the tests (and tools)
# link to drive the adapter directly; the entry file builds the MODULE
# library, named as plug-ins are. Every tests/<stem>.cpp becomes the test
# program <prefix>_<stem>, which sees the platform's test support and
# builds after the module, since some tests load it.
function(ze_add_adapter_plugin prefix)
  cmake_parse_arguments(ARG "" "CORE;MODULE;ENTRY" "LIBS;TEST_INCLUDES;TEST_DEFINES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  list(REMOVE_ITEM core_sources ${dir}/src/${ARG_ENTRY})
  add_library(${ARG_CORE} STATIC ${core_sources})
  target_include_directories(${ARG_CORE} PUBLIC ${dir}/src)
  target_link_libraries(${ARG_CORE} PUBLIC ${ARG_LIBS})
  set_target_properties(${ARG_CORE} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)

  add_library(${ARG_MODULE} MODULE ${dir}/src/${ARG_ENTRY})
  target_link_libraries(${ARG_MODULE} PRIVATE ${ARG_CORE})
  set_target_properties(${ARG_MODULE} PROPERTIES PREFIX "" SUFFIX ".so" CXX_VISIBILITY_PRESET hidden
                                                 VISIBILITY_INLINES_HIDDEN ON)

  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(stem ${src} NAME_WE)
    set(test ${prefix}_${stem})
    ze_add_gtest(${test} SOURCES ${src} LIBS ${ARG_CORE} ze_platform_testing ZeOslDisplay)
    target_include_directories(${test} PRIVATE ${dir}/tests ${PROJECT_SOURCE_DIR}/Lib/PlatformLib/tests/support
                                               ${ARG_TEST_INCLUDES})
    # The shared test support names the test component plug-in.
    target_compile_definitions(${test} PRIVATE ZE_COMPONENT_FIXTURE_DIR="${ZE_COMPONENT_FIXTURE_DIR}"
                                               ${ARG_TEST_DEFINES})
    add_dependencies(${test} ${ARG_MODULE})
  endforeach()
endfunction()

# The replay driver of the fuzz targets in builds without libFuzzer, compiled
# once per tree.
if(NOT ZE_FUZZ)
  add_library(ze_fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
endif()

# ze_add_fuzzer(<name> SOURCE <file> LIBS <targets...>)
# With ZE_FUZZ (clang) the target is a libFuzzer program that runs for
# ZE_FUZZ_SECONDS over fuzz/corpus/<name>; otherwise it is linked with a small
# driver that replays the seed corpus, so every target always builds and its
# seeds run as a regression test.
# The test run is repeatable: a fixed seed (ZE_FUZZ_SEED) and a work corpus
# emptied before each run, so a slower machine runs a prefix of the inputs a
# faster one ran. Longer campaigns call the program directly with their own
# seed and time.
function(ze_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  set(seeds ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  # A target without seeds would start from nothing in every run and its
  # replay would test nothing: a misnamed corpus folder stops the build.
  file(GLOB seed_files ${seeds}/*)
  if(NOT seed_files)
    message(FATAL_ERROR "fuzz target ${name} has no seeds in ${seeds}")
  endif()
  if(ZE_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${name}
             COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && exec \"$0\" \"$@\""
                     $<TARGET_FILE:${name}> ${work} -seed=${ZE_FUZZ_SEED}
                     -max_total_time=${ZE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=0 ${seeds})
  else()
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ze_fuzz_replay_main)
    add_test(NAME ${name} COMMAND ${name} ${seeds})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endfunction()

# ze_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(ze_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
