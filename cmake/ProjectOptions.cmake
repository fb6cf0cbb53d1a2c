# Compiler settings shared by every target of the project.
#
# Floating point: results must not depend on the compiler's choice to fuse
# multiply-adds, so contraction is off and fast-math is never used.

add_library(bb_options INTERFACE)
target_compile_options(bb_options INTERFACE
    -Wall -Wextra -Wpedantic
    -ffp-contract=off
    $<$<BOOL:${BB_WERROR}>:-Werror>)

if(BB_SANITIZE)
    target_compile_options(bb_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(bb_options INTERFACE -fsanitize=address,undefined)
endif()

set(BB_CAN_FUZZ OFF)
if(BB_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(BB_CAN_FUZZ ON)
endif()

# Collects the C++ sources below the given folders (relative to the current
# source dir). New files are picked up when the build runs, so adding a class
# needs no edit here.
function(bb_glob_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# One GoogleTest executable; its tests are registered with CTest under the
# given labels.
function(bb_add_test_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main bb_options)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        PROPERTIES LABELS "${ARG_LABELS}"
        DISCOVERY_TIMEOUT 60)
endfunction()
