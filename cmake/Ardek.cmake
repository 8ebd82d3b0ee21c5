# Helpers shared by every folder: tests, embedded resources, the library per edition and games.
#
# File names in platform/, tests/ and bench/:
# - a file that includes an outside library (SDL, FreeType, fontconfig, iconv, libpng, libjpeg,
#   libvorbis), or is one backend of a driver table, is <concern>_<library or backend>.cpp
#   (window_sdl.cpp, text_iconv.cpp, events_scripted.cpp);
# - every other file is named after the class or the set of functions it holds (Mixer.cpp, Seams.h);
# - tests are <thing>_test.cpp, benchmarks <thing>_bench.cpp, fuzz targets <thing>_fuzz.cpp, and a
#   test helper is named after what it gives (SorvinFixture.h, image_fixtures.h).

set(ARDEK_RUN_DIR ${CMAKE_BINARY_DIR}/run CACHE INTERNAL "Working folders of the games")
set(ARDEK_EDITIONS current kadrun fendro CACHE INTERNAL "Library editions")

# Flags of code written as the original was: Shift-JIS literals from UTF-8 sources. Fuzz builds
# (clang, which has no such option) leave it out: the readers they test hold no non-ASCII literal.
function(ardek_system_code target)
  if(NOT ARDEK_FUZZ)
    target_compile_options(${target} PRIVATE -fexec-charset=CP932)
  endif()
endfunction()

# ardek_add_test(NAME n LABEL l SOURCES ... [LIBS ...] [TIMEOUT s] [ENV k=v ...] [NO_SDL_HEADLESS])
# One GoogleTest program registered as one CTest test. Every label but e2e runs headless.
function(ardek_add_test)
  cmake_parse_arguments(T "NO_SDL_HEADLESS;NO_GTEST_MAIN" "NAME;LABEL;TIMEOUT;WORKING_DIRECTORY" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # ThreadSanitizer runs the code five to fifteen times slower: the same limit would fail a slow
  # machine's run, not a stuck test.
  if(ARDEK_TSAN)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest Threads::Threads)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  set(env ${T_ENV})
  if(NOT T_LABEL STREQUAL "e2e" AND NOT T_NO_SDL_HEADLESS)
    list(APPEND env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
  endif()
  list(APPEND env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# ardek_embed_resources(TARGET t ENTRIES TYPE NAME FILE [TYPE NAME FILE ...])
# Embeds files into a program; platform/resources finds them by (type, name), case-insensitively.
function(ardek_embed_resources)
  cmake_parse_arguments(R "" "TARGET" "ENTRIES" ${ARGN})
  list(LENGTH R_ENTRIES n)
  if(n EQUAL 0)
    return()
  endif()
  math(EXPR rem "${n} % 3")
  if(NOT rem EQUAL 0)
    message(FATAL_ERROR "ardek_embed_resources: ENTRIES must be TYPE NAME FILE triples")
  endif()
  string(MAKE_C_IDENTIFIER ${R_TARGET} prefix)
  set(src "// Generated: resources of ${R_TARGET}.\n#include \"platform/resources/Resources.h\"\n")
  set(reg "")
  set(files "")
  math(EXPR last "${n} / 3 - 1")
  foreach(i RANGE 0 ${last})
    math(EXPR it "${i} * 3")
    math(EXPR in "${i} * 3 + 1")
    math(EXPR if_ "${i} * 3 + 2")
    list(GET R_ENTRIES ${it} rtype)
    list(GET R_ENTRIES ${in} rname)
    list(GET R_ENTRIES ${if_} rfile)
    get_filename_component(rfile ${rfile} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${rfile})
    set(sym "ardek_res_${prefix}_${i}")
    string(APPEND src "asm(\".section .rodata\\n.balign 16\\n${sym}:\\n.incbin \\\"${rfile}\\\"\\n${sym}_end:\\n.byte 0\\n.previous\\n\");\n")
    string(APPEND src "extern \"C\" const unsigned char ${sym}[] asm(\"${sym}\");\nextern \"C\" const unsigned char ${sym}_end[] asm(\"${sym}_end\");\n")
    string(APPEND reg "    platform::resources::Register(\"${rtype}\", \"${rname}\", ${sym}, static_cast<unsigned long>(${sym}_end - ${sym}));\n")
  endforeach()
  string(APPEND src "namespace {\nstruct Registrar {\n  Registrar() {\n${reg}  }\n} registrar;\n}  // namespace\n")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources.cpp)
  file(GENERATE OUTPUT ${out} CONTENT "${src}")
  target_sources(${R_TARGET} PRIVATE ${out})
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${files}" GENERATED TRUE)
  target_link_libraries(${R_TARGET} PRIVATE platform_resources)
endfunction()

# The game library of one edition, built once for all programs of that edition.
function(ardek_library edition)
  set(target ardek_library_${edition})
  if(TARGET ${target})
    return()
  endif()
  get_property(sources GLOBAL PROPERTY ARDEK_LIBRARY_SOURCES)
  get_property(libs GLOBAL PROPERTY ARDEK_LIBRARY_LIBS)
  add_library(${target} STATIC ${sources})
  # Everything is included from the repository root; a game's "Ardek.h" is found through a folder that
  # holds only that one header (made by library/CMakeLists.txt), so no library internal is found by a
  # bare name.
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${ARDEK_PUBLIC_INCLUDE_DIR})
  string(TOUPPER ${edition} ed)
  target_compile_definitions(${target} PUBLIC ARDEK_EDITION=ARDEK_EDITION_${ed})
  target_link_libraries(${target} PUBLIC ${libs} Threads::Threads)
  ardek_system_code(${target})
endfunction()

# ardek_add_game(NAME n EDITION e SOURCES ... [RESOURCES TYPE NAME FILE ...] [DEPENDS targets...])
# A library-based program. The game's own sources become the object library <n>_code (linked to the
# library of its edition, its folder on the include path), shared by the program, its tests and its
# benchmark; the program adds the entry point and its embedded resources and is placed in its
# working folder ${ARDEK_RUN_DIR}/<n>.
function(ardek_add_game)
  cmake_parse_arguments(G "" "NAME;EDITION" "SOURCES;RESOURCES;DEPENDS" ${ARGN})
  if(NOT G_EDITION)
    set(G_EDITION current)
  endif()
  ardek_library(${G_EDITION})
  set(code ${G_NAME}_code)
  add_library(${code} OBJECT ${G_SOURCES})
  target_include_directories(${code} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${code} PUBLIC ardek_library_${G_EDITION})
  ardek_system_code(${code})
  add_executable(${G_NAME} ${CMAKE_SOURCE_DIR}/library/lifecycle/ArdekMain.cpp)
  target_link_libraries(${G_NAME} PRIVATE ${code})
  ardek_system_code(${G_NAME})
  set_target_properties(${G_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ARDEK_RUN_DIR}/${G_NAME})
  if(G_RESOURCES)
    ardek_embed_resources(TARGET ${G_NAME} ENTRIES ${G_RESOURCES})
  endif()
  if(G_DEPENDS)
    add_dependencies(${G_NAME} ${G_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ARDEK_GAMES ${G_NAME})
endfunction()
