# Helpers that turn a folder layout into targets, so that adding a source file needs no edit
# of a CMakeLists.txt.

# Collects the .cpp files below DIR into OUT. Files under a ui/ or app/ folder are kept
# apart from logic: pass UI to collect only those under ui/.
function(collect_sources OUT DIR)
  cmake_parse_arguments(ARG "UI" "" "" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${DIR}/*.cpp")
  set(result "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${DIR}" "${f}")
    if(rel MATCHES "(^|/)app/")
      continue()
    endif()
    if(rel MATCHES "(^|/)ui/")
      if(ARG_UI)
        list(APPEND result "${f}")
      endif()
    elseif(NOT ARG_UI)
      list(APPEND result "${f}")
    endif()
  endforeach()
  set(${OUT} "${result}" PARENT_SCOPE)
endfunction()

# Adds a GoogleTest executable NAME from SOURCES, linked to LIBS, registered with CTest
# under LABEL (unit, integration or ui).
function(add_test_suite NAME LABEL)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${NAME} ${ARG_SOURCES})
  if(LABEL STREQUAL "ui")
    # Qt tests share one QApplication made by their own main.
    target_sources(${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets GTest::gtest
                          GTest::gmock)
    set_target_properties(${NAME} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  set(env "")
  if(LABEL STREQUAL "ui")
    set(env "QT_QPA_PLATFORM=offscreen"
        "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking --disable-component-update")
  endif()
  gtest_discover_tests(${NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${LABEL} ENVIRONMENT "${env}"
    DISCOVERY_MODE PRE_TEST)
  # gtest_discover_tests splits list values of PROPERTIES, so the UI tests' two labels and
  # two variables are set by a file ctest reads after the discovered tests. Every UI test
  # executable links the web engine when it is built; the label webengine marks the tests
  # scripts/test.sh runs again on failure (a loaded renderer can drop synthetic input).
  if(LABEL STREQUAL "ui" AND TARGET platform_webengine)
    set(properties "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_properties.cmake")
    file(WRITE "${properties}"
         "foreach(test IN LISTS ${NAME}_TESTS)\n"
         "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"ui;webengine\"\n"
         "                       ENVIRONMENT \"${env}\")\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
  endif()
endfunction()

# The three targets of one program from its folder: PREFIX_logic (no Qt) from the subsystem
# folders, PREFIX_ui from their ui/ folders, and the executable PROGRAM from app/. With
# SEPARATE_WINDOW, PROGRAM links the logic and Qt's core alone (what runs without a display)
# and the window is the executable PROGRAM-window from app/window/, which PROGRAM starts.
function(add_program_targets PREFIX PROGRAM DIR)
  cmake_parse_arguments(ARG "SEPARATE_WINDOW" "" "" ${ARGN})
  collect_sources(logic_sources ${DIR})
  if(logic_sources)
    add_library(${PREFIX}_logic STATIC ${logic_sources})
    target_link_libraries(${PREFIX}_logic PUBLIC common platform_iface)
  else()
    add_library(${PREFIX}_logic INTERFACE)
    target_link_libraries(${PREFIX}_logic INTERFACE common platform_iface)
  endif()
  if(NOT WITH_GUI)
    return()
  endif()
  collect_sources(ui_sources ${DIR} UI)
  file(GLOB_RECURSE ui_headers CONFIGURE_DEPENDS ${DIR}/*/ui/*.h)
  add_library(${PREFIX}_ui STATIC ${ui_sources} ${ui_headers})
  set_target_properties(${PREFIX}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${PREFIX}_ui PUBLIC ${PREFIX}_logic platform_qt platform_core)
  if(TARGET platform_webengine)
    target_link_libraries(${PREFIX}_ui PUBLIC platform_webengine)
  endif()
  file(GLOB app_sources CONFIGURE_DEPENDS ${DIR}/app/*.cpp ${DIR}/app/*.h)
  add_executable(${PROGRAM} ${app_sources} ${PROJECT_SOURCE_DIR}/resources/resources.qrc)
  set_target_properties(${PROGRAM} PROPERTIES AUTOMOC ON AUTORCC ON)
  if(NOT ARG_SEPARATE_WINDOW)
    target_link_libraries(${PROGRAM} PRIVATE ${PREFIX}_ui)
    return()
  endif()
  target_link_libraries(${PROGRAM} PRIVATE ${PREFIX}_logic platform_core platform_qtcore)
  file(GLOB window_sources CONFIGURE_DEPENDS ${DIR}/app/window/*.cpp ${DIR}/app/window/*.h)
  add_executable(${PROGRAM}-window ${window_sources} ${PROJECT_SOURCE_DIR}/resources/resources.qrc)
  set_target_properties(${PROGRAM}-window PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${PROGRAM}-window PRIVATE ${PREFIX}_ui)
  # Building the program builds its window.
  add_dependencies(${PROGRAM} ${PROGRAM}-window)
endfunction()
