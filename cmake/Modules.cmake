# Warnings for our own code only; third-party headers are SYSTEM. As errors
# with QUILLOWA_WERROR (the presets and CI).
add_library(quillowa_warnings INTERFACE)
target_compile_options(quillowa_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(QUILLOWA_WERROR)
  target_compile_options(quillowa_warnings INTERFACE -Werror)
endif()

add_library(quillowa_sanitize INTERFACE)
if(QUILLOWA_SANITIZE)
  target_compile_options(quillowa_sanitize INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quillowa_sanitize INTERFACE -fsanitize=address,undefined)
  # GCC's flow analysis reports false "maybe uninitialized" inside the standard
  # library when sanitizers instrument it.
  target_compile_options(quillowa_warnings INTERFACE -Wno-maybe-uninitialized)
endif()

# quillowa_library(TARGET FOLDER...): a static library from every source in the
# given folders of src/ (the game's main.cpp is the executable's own).
function(quillowa_library target)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE quillowa_warnings PUBLIC quillowa_sanitize)
endfunction()

# quillowa_test(NAME FOLDER): one GoogleTest executable from tests/FOLDER, registered with ctest.
function(quillowa_test name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qw_game GTest::gtest GTest::gmock GTest::gtest_main quillowa_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Where the tests find their fixture files: __FILE__ may be relative to the
  # build folder (a compiler cache rewrites paths), so it cannot be used.
  target_compile_definitions(${name} PRIVATE QUILLOWA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" DISCOVERY_TIMEOUT 60)
endfunction()
