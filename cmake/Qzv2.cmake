# qzv2_library(name [RECURSE] [DEPENDS lib...])
# One library per folder; its sources are the .cpp files of the folder
# (and of its subfolders with RECURSE). The program entry is not part of it.
function(qzv2_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        # A subfolder with a CMakeLists.txt of its own is a library of its
        # own: its sources, and those of the folders below it, are not ours.
        file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
        foreach(own_list ${own_lists})
            cmake_path(GET own_list PARENT_PATH folder)
            foreach(source ${sources})
                cmake_path(IS_PREFIX folder ${source} inside)
                if(inside)
                    list(REMOVE_ITEM sources ${source})
                endif()
            endforeach()
        endforeach()
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_DEPENDS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    endif()
endfunction()

# qzv2_tests(name SOURCES_DIR dir LIBS lib...)
# One test program per source folder, its cases found by CTest. Each case
# has a time limit, so that one that waits for ever fails instead of holding
# up the suite: 600 seconds, where the slowest case takes about 15 in the
# release build and 85 under the sanitizers, leaves room for a loaded machine
# and the debug build.
function(qzv2_tests name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QZV2_HOST=headless" TIMEOUT 600)
endfunction()
