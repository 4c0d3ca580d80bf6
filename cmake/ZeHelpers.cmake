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

# Test files whose static set-up changes what the whole process reads once
# (environment settings, the installed display): joined to other files, that
# set-up would run in every file's process, so each builds a program of its
# own under its test's name.
set(ZE_OWN_PROGRAM_TESTS osl_display_msgbox_log_test osl_display_msgbox_modal_test comctl_file_dialog_test
    platformlib_request_idle_exit_test)

# ze_add_gtest(<name> SOURCES <test file> [<support files...>] LIBS <targets...>)
# One test source file, registered as the CTest test <name>. Test files build
# into one program per library or plug-in, so that a tree links a few test
# programs instead of one per file: a <name> of the form <prefix>_<file stem>
# joins the program <prefix>_tests, which CTest runs once per file, with
# --ze_source=<file>, so each file's tests still run in a process of their
# own and a failure names its file. A <name> that is the file stem alone,
# or one of ZE_OWN_PROGRAM_TESTS, builds a program of its own, named <name>.
# The file compiles as the object library <name>: what a caller adds to that
# target (include folders, definitions, libraries, dependencies, sources)
# applies to the file and joins its program. Support files that several
# files of one program name (a tool's sources under test) build into it once.
function(ze_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  list(POP_FRONT ARG_SOURCES test_source)
  get_filename_component(test_source ${test_source} ABSOLUTE)
  get_filename_component(stem ${test_source} NAME_WE)
  string(LENGTH "${name}" name_length)
  string(LENGTH "_${stem}" suffix_length)
  math(EXPR prefix_length "${name_length} - ${suffix_length}")
  set(program "")
  if(prefix_length GREATER 0)
    string(SUBSTRING "${name}" ${prefix_length} -1 suffix)
    if(suffix STREQUAL "_${stem}")
      string(SUBSTRING "${name}" 0 ${prefix_length} prefix)
      set(program ${prefix}_tests)
    endif()
  endif()

  if(NOT program OR name IN_LIST ZE_OWN_PROGRAM_TESTS)
    add_executable(${name} ${test_source} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ze_gtest_main)
    target_precompile_headers(${name} REUSE_FROM ze_gtest_main)
    ze_without_coverage_hooks(${name})
    add_test(NAME ${name} COMMAND ${name})
    return()
  endif()

  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE ze_gtest_main)
    ze_without_coverage_hooks(${program})
    set_property(GLOBAL APPEND PROPERTY ZE_TEST_PROGRAMS ${program})
    # Runs whatever test of the program no file claims (none, as a rule).
    # (A deferred call reads its arguments when it runs, hence the EVAL.)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL ze_add_gtest_remainder ${program})")
  else()
    get_property(programs GLOBAL PROPERTY ZE_TEST_PROGRAMS)
    if(NOT program IN_LIST programs)
      message(FATAL_ERROR "test program ${program} of ${name} clashes with a target of that name")
    endif()
  endif()

  get_property(supports GLOBAL PROPERTY ZE_TEST_SUPPORT_${program})
  set(own_supports "")
  foreach(src IN LISTS ARG_SOURCES)
    get_filename_component(src ${src} ABSOLUTE)
    if(NOT src IN_LIST supports)
      list(APPEND own_supports ${src})
      set_property(GLOBAL APPEND PROPERTY ZE_TEST_SUPPORT_${program} ${src})
    endif()
  endforeach()

  add_library(${name} OBJECT ${test_source} ${own_supports})
  # Compiled as the program's own code, as the precompiled header is.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ze_gtest_main)
  target_precompile_headers(${name} REUSE_FROM ze_gtest_main)
  ze_without_coverage_hooks(${name})
  target_link_libraries(${program} PRIVATE ${name})

  file(RELATIVE_PATH relative_source ${PROJECT_SOURCE_DIR} ${test_source})
  set_property(GLOBAL APPEND PROPERTY ZE_TEST_SOURCES_${program} ${relative_source})
  set_property(GLOBAL APPEND PROPERTY ZE_TEST_OBJECTS_${program} ${name})
  add_test(NAME ${name} COMMAND $<TARGET_FILE:${program}> --ze_source=${relative_source})
endfunction()

# The test <program> that runs the tests of <program> defined in none of its
# files, called once every file has joined it. What a file's tests need
# built first (plug-ins they load, programs they run) the program needs too:
# an object library only orders its compilation after them.
function(ze_add_gtest_remainder program)
  get_property(objects GLOBAL PROPERTY ZE_TEST_OBJECTS_${program})
  foreach(object IN LISTS objects)
    get_target_property(needs ${object} MANUALLY_ADDED_DEPENDENCIES)
    if(needs)
      add_dependencies(${program} ${needs})
    endif()
  endforeach()
  get_property(sources GLOBAL PROPERTY ZE_TEST_SOURCES_${program})
  string(JOIN ":" sources ${sources})
  add_test(NAME ${program} COMMAND $<TARGET_FILE:${program}> --ze_source_none_of=${sources})
endfunction()

# ze_add_gtests_from_dir(<prefix> <dir> LIBS <targets...>)
# Every <dir>/*.cpp is the test <prefix>_<file stem> of the program
# <prefix>_tests (see ze_add_gtest); a file added to <dir> joins it.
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
# <prefix>_<stem> of the program <prefix>_tests (see ze_add_gtest), which
# sees the platform's test support and builds after the module, since some
# tests load it.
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

# ze_add_component_plugin(<prefix> CORE <target> MODULE <target> ENTRY <file>
#                         LIBS <targets...> [PRIVATE_LIBS <targets...>]
#                         [TEST_LIBS <targets...>] [TEST_INCLUDES <dirs...>]
#                         [TEST_DEPENDS <targets...>])
# A component plug-in in the calling folder. Its src/**/*.cpp but the entry
# file build the static library CORE (headers named from src/), which the
# tests, fuzz targets and benchmarks link to drive the components and their
# windows directly; the entry file builds the MODULE library, named as
# plug-ins are. Every tests/**/<stem>.cpp becomes the test <prefix>_<stem>
# of the program <prefix>_tests (see ze_add_gtest), which sees tests/, knows
# the plug-in folder as ZE_<PREFIX>_PLUGIN_DIR and builds after the module
# and the test component plug-in, since some tests load them, and after
# TEST_DEPENDS (the plug-ins other tests load).
function(ze_add_component_plugin prefix)
  cmake_parse_arguments(ARG "" "CORE;MODULE;ENTRY" "LIBS;PRIVATE_LIBS;TEST_LIBS;TEST_INCLUDES;TEST_DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE core_sources CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  list(REMOVE_ITEM core_sources ${dir}/src/${ARG_ENTRY})
  add_library(${ARG_CORE} STATIC ${core_sources})
  target_include_directories(${ARG_CORE} PUBLIC ${dir}/src)
  target_link_libraries(${ARG_CORE} PUBLIC ZePlatformLib400U ze_control_block ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${ARG_CORE} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)

  add_library(${ARG_MODULE} MODULE ${dir}/src/${ARG_ENTRY})
  target_link_libraries(${ARG_MODULE} PRIVATE ${ARG_CORE})
  set_target_properties(${ARG_MODULE} PROPERTIES PREFIX "" SUFFIX ".so" CXX_VISIBILITY_PRESET hidden
                                                 VISIBILITY_INLINES_HIDDEN ON)

  string(TOUPPER ${prefix} upper_prefix)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(stem ${src} NAME_WE)
    set(test ${prefix}_${stem})
    ze_add_gtest(${test} SOURCES ${src} LIBS ${ARG_CORE} ze_component_testing ${ARG_TEST_LIBS})
    target_include_directories(${test} PRIVATE ${dir}/tests ${ARG_TEST_INCLUDES})
    target_compile_definitions(${test} PRIVATE ZE_${upper_prefix}_PLUGIN_DIR="${ZE_OUTPUT_DIR}")
    add_dependencies(${test} ${ARG_MODULE} component_fx_plugin ${ARG_TEST_DEPENDS})
  endforeach()
endfunction()

# The replay driver of the fuzz targets in builds without libFuzzer, compiled
# once per tree.
if(NOT ZE_FUZZ)
  add_library(ze_fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
endif()

# ze_add_fuzzer(<name> SOURCE <file> LIBS <targets...> [DICT <file>])
# With ZE_FUZZ (clang) the target is a libFuzzer program that runs for
# ZE_FUZZ_SECONDS over fuzz/corpus/<name>; otherwise it is linked with a small
# driver that replays the seed corpus, so every target always builds and its
# seeds run as a regression test.
# The test run is repeatable: a fixed seed (ZE_FUZZ_SEED) and a work corpus
# emptied before each run, so a slower machine runs a prefix of the inputs a
# faster one ran. Longer campaigns call the program directly with their own
# seed and time.
function(ze_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE;DICT" "LIBS" ${ARGN})
  set(seeds ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(dict_option)
  if(ARG_DICT)
    set(dict_option -dict=${ARG_DICT})
  endif()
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
                     -print_final_stats=0 ${dict_option} ${seeds})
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
