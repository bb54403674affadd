# Checks the disc's two files in a Windows build: both are programs of the
# build's kind that need no DLL besides Windows' own (the compiler's run-time
# is linked in), and the uninstall hook exports its two functions under their
# plain names, by which the uninstaller finds them.
#
#   cmake -DOBJDUMP=... -DFORMAT=pei-i386 -DLAUNCHER=... -DHOOK=... -P check-disc-files.cmake
foreach(file ${LAUNCHER} ${HOOK})
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
    endif()
    if(NOT dump MATCHES "file format ${FORMAT}")
        message(FATAL_ERROR "${file} is not of format ${FORMAT}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" needed "${dump}")
    foreach(dll ${needed})
        if(dll MATCHES "DLL Name: lib")
            message(FATAL_ERROR "${file} needs a DLL of the compiler: ${dll}")
        endif()
    endforeach()
    message(STATUS "${file}: ${FORMAT}; ${needed}")
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${HOOK} OUTPUT_VARIABLE dump)
# The export name table's lines read "\t[   0] UninstInitialize".
string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_@]*\n" exports "${dump}")
string(REGEX REPLACE "\t\\[ *[0-9]+\\] ([^\n]*)\n" "\\1" exports "${exports}")
if(NOT exports STREQUAL "UninstInitialize;UninstUnInitialize")
    message(FATAL_ERROR "QZVUNINS.DLL exports ${exports}")
endif()
message(STATUS "QZVUNINS.DLL exports UninstInitialize and UninstUnInitialize")
