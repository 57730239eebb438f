# The libFuzzer targets of fuzz/ are a project of their own built with clang;
# the main build builds them beside everything else, and the tests run each
# over its seed corpus (a regression run of seconds). scripts/fuzz.sh runs
# them for real.

find_program(STOVIX_CLANGXX NAMES clang++ clang++-14)
if(NOT STOVIX_CLANGXX)
    message(FATAL_ERROR "The fuzz targets need clang++ and its fuzzer runtime (scripts/install-deps.sh installs "
                        "them); or configure with -DLUMORA_BUILD_FUZZERS=OFF")
endif()

include(ExternalProject)
set(STOVIX_FUZZ_BIN_DIR "${CMAKE_BINARY_DIR}/fuzz")
set(STOVIX_FUZZ_TARGETS bitrate_tables scene_table xml_tree scene_import skin_folder chart_xml layout_file
    picture_header)
ExternalProject_Add(StovixFuzz
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/fuzz"
    BINARY_DIR "${STOVIX_FUZZ_BIN_DIR}"
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${STOVIX_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQt5_DIR=${Qt5_DIR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")

# Targets whose seeds the fuzz build also makes (real libraries), into
# seeds/<target>.
set(STOVIX_FUZZ_BUILT_SEEDS skin_folder)
foreach(target ${STOVIX_FUZZ_TARGETS})
    set(corpora "${CMAKE_SOURCE_DIR}/fuzz/corpus/${target}")
    if(target IN_LIST STOVIX_FUZZ_BUILT_SEEDS)
        list(APPEND corpora "${STOVIX_FUZZ_BIN_DIR}/seeds/${target}")
    endif()
    add_test(NAME fuzz_${target}
        COMMAND "${STOVIX_FUZZ_BIN_DIR}/fuzz_${target}" -runs=0 ${corpora})
    stovix_set_test_environment(fuzz_${target} ${STOVIX_TEST_ENV_WHOLE_STACKS})
    set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 300)
endforeach()

# The XML targets' seeds near the XML reader's limit are a corpus of their
# own, made by the fuzz build: each takes seconds under the sanitizers.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/scripts/make_near_limit_seeds.py" --max-len
    OUTPUT_VARIABLE STOVIX_FUZZ_MAX_LEN OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/toolkit/src/Xml/GenericDS.h")
foreach(target xml_tree layout_file)
    add_test(NAME fuzz_${target}_near_limit
        COMMAND "${STOVIX_FUZZ_BIN_DIR}/fuzz_${target}" -runs=0 -max_len=${STOVIX_FUZZ_MAX_LEN}
            "${STOVIX_FUZZ_BIN_DIR}/seeds/${target}_near_limit")
    stovix_set_test_environment(fuzz_${target}_near_limit ${STOVIX_TEST_ENV_WHOLE_STACKS})
    set_tests_properties(fuzz_${target}_near_limit PROPERTIES TIMEOUT 600)
endforeach()
