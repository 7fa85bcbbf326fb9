# Build conventions shared by every module.
#
#   add_child_modules(dir)           adds dir when it has a CMakeLists.txt
#   add_child_modules_of(dir)        adds each direct subfolder of dir that has one
#   add_module(NAME name [DEPS ...]) a library from the *.cpp of the current folder (recursive);
#                                    header-only folders become interface libraries
#   add_module_test(NAME name [DEPS ...] [LABELS ...])
#                                    a GoogleTest executable from the *.cpp of the current folder,
#                                    registered with CTest case by case

add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(project_options INTERFACE -Wall -Wextra)
target_compile_definitions(project_options INTERFACE
  PROJECT_VERSION_STRING="${PROJECT_VERSION}"
  PROJECT_NAME_STRING="${PROJECT_NAME}")
if(WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

function(add_child_modules dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

function(add_child_modules_of dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(add_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${M_NAME} STATIC ${sources})
    target_link_libraries(${M_NAME} PUBLIC project_options ${M_DEPS})
  else()
    add_library(${M_NAME} INTERFACE)
    target_link_libraries(${M_NAME} INTERFACE project_options ${M_DEPS})
  endif()
  # Layer umbrellas (engine, framework, sdk, game) link every module of their layer.
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  set_property(GLOBAL APPEND PROPERTY LAYER_MODULES_${layer} ${M_NAME})
endfunction()

function(add_layer_umbrella layer)
  add_library(${layer} INTERFACE)
  get_property(mods GLOBAL PROPERTY LAYER_MODULES_${layer})
  target_link_libraries(${layer} INTERFACE project_options ${mods})
endfunction()

include(GoogleTest)
function(add_module_test)
  cmake_parse_arguments(T "" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${T_NAME}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE project_options ${T_DEPS} test_main)
  target_compile_definitions(${T_NAME} PRIVATE
    TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TEST_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    TEST_EXECUTABLE_PATH="$<TARGET_FILE:${T_NAME}>")
  # Tests never touch a display or the user's real data folder.
  set(env
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/${T_NAME}"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
  set(props ENVIRONMENT "${env}" TIMEOUT 120)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
