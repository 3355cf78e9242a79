# Helpers that keep each folder's CMakeLists.txt short.

# Adds a folder only once it has a CMakeLists.txt, so layers can land one at a time.
function(kivo_optional_subdirectory dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# kivo_library(<target> [LIBS <libs...>] [PRIVATE_LIBS <libs...>]): a static library of
# every .cpp in the calling folder (not its subfolders). Includes start at the repository root.
function(kivo_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A layer whose folder is laid out before its first source lands.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${sources} "// no sources yet\n")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
  # The engine's layers call each other in both directions (images register
  # with the application object, which owns images), so static libraries may
  # form cycles; let the linker see them more than once.
  set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# kivo_test(<target> [LIBS <libs...>]): one GoogleTest program of every .cpp in
# the calling folder, each test registered with CTest.
function(kivo_test target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Test files a build cannot run, each named with its reason (the Windows build's list).
  get_property(excluded GLOBAL PROPERTY KIVO_EXCLUDED_TEST_SOURCES)
  if(excluded AND sources)
    list(REMOVE_ITEM sources ${excluded})
  endif()
  if(NOT sources)
    return() # the folder's first test has not landed yet
  endif()
  add_executable(${target} ${sources} ${KIVO_WINDOWS_RC})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} kivo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE KIVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kivo_headless_test(<name> <seconds>): an end-to-end test of a program run headless, with
# the dummy drivers and a time limit set for the default build; the sanitizers' Debug
# build runs the same unpaced runs several times slower, and gets five times as long.
function(kivo_headless_test name seconds)
  if(KIVO_SANITIZE)
    math(EXPR seconds "${seconds} * 5")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT ${seconds})
endfunction()

# kivo_program(<name> <sources...> [LIBS <libs...>]): a command-line program in build/bin.
function(kivo_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${KIVO_WINDOWS_RC})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# kivo_fuzzer(<name> <source> [<more sources...>] [LIBS <libs...>]): a libFuzzer target, built only in the fuzz preset
# and named in the build's fuzz-targets.txt, the list tools/fuzz.sh runs.
function(kivo_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(KIVO_FUZZ)
    set_property(GLOBAL APPEND PROPERTY KIVO_FUZZERS ${name})
    add_executable(${name} ${source} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endfunction()

# Adds every folder below <dir> that has a CMakeLists.txt. Folders never add
# their own subfolders; this walk does, so a new folder needs no edit elsewhere.
function(kivo_add_all_below dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(folder ${list_file} DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()
