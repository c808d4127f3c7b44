# vorrel_add_test(NAME SOURCES ... LIBS ... [NOAPP])
# One GoogleTest executable whose tests CTest runs one by one (and once all
# together, see below), headless, with
# private data, config and temporary folders so tests never touch the user's
# own. Each test is labelled with the top folder it lives in (ctest -L
# tableform). NOAPP: the tests need no QApplication (plain C++ engines).
include(GoogleTest)
function(vorrel_add_test name)
  cmake_parse_arguments(T "NOAPP" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NOAPP)
    set(main vorrel_testmain_core)
  else()
    set(main vorrel_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} vorrel_testsupport ${main} GTest::gtest GTest::gmock)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" label "${rel}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${label}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  # The executable once more, all its tests in one process in a shuffled
  # order (label "whole"): a test that depends on what the tests before it
  # did, or left, fails here. Its output begins with the order's seed ("a
  # seed of N"); --gtest_shuffle --gtest_random_seed=N runs the same order.
  add_test(NAME ${name}.WholeShuffled COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name}.WholeShuffled PROPERTIES
    LABELS "${label};whole" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()

# vorrel_library(NAME DIRS dir... LIBS lib...)
# A static library of every .cpp (and .qrc) in the given folders of the
# current source folder. Folders are globbed so that adding a file needs no
# edit here.
function(vorrel_library name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# vorrel_glob_test(NAME DIR dir LIBS lib... [NOAPP]): one test executable of every .cpp in DIR.
function(vorrel_glob_test name)
  cmake_parse_arguments(T "NOAPP" "DIR" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  set(noapp)
  if(T_NOAPP)
    set(noapp NOAPP)
  endif()
  if(srcs)
    vorrel_add_test(${name} SOURCES ${srcs} LIBS ${T_LIBS} ${noapp})
  endif()
endfunction()
