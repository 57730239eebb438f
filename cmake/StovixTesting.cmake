# Helpers shared by the test suites and the benchmarks.

# The tests draw with QPainter only: they load no GL. Qt's xcb platform would
# otherwise load the machine's GL driver through GLX (and the offscreen one
# would do the same when a display is set); Mesa's driver leaks and is
# unloaded before LeakSanitizer reports, so the report could not be told
# apart from ours. Children the tests start (the program, Xvfb) inherit this.
# The tests measure text in pixels, so they see the same fonts on every
# machine: the ones scripts/install-deps.sh installs, whatever else a machine
# has (another default family or CJK fallback would move every measure).
set(STOVIX_TEST_FONT_FILES
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
file(GLOB STOVIX_TEST_LIBERATION_FONTS /usr/share/fonts/truetype/liberation2/*.ttf)
list(APPEND STOVIX_TEST_FONT_FILES ${STOVIX_TEST_LIBERATION_FONTS})
set(STOVIX_TEST_FONT_DIR "${CMAKE_BINARY_DIR}/tests/fonts")
set(STOVIX_TEST_FONT_CACHE "${CMAKE_BINARY_DIR}/tests/fontconfig-cache")
file(MAKE_DIRECTORY "${STOVIX_TEST_FONT_DIR}")
foreach(font ${STOVIX_TEST_FONT_FILES})
    get_filename_component(font_name "${font}" NAME)
    if(EXISTS "${font}")
        file(CREATE_LINK "${font}" "${STOVIX_TEST_FONT_DIR}/${font_name}" SYMBOLIC)
    else()
        message(WARNING "${font} is missing: run scripts/install-deps.sh")
    endif()
endforeach()
configure_file("${CMAKE_SOURCE_DIR}/tests/fonts.conf.in" "${CMAKE_BINARY_DIR}/tests/fonts.conf" @ONLY)

# Nor do they see what a user keeps for themselves: the tests and every
# program they start have a home of their own, empty but for what they write,
# with every per-user folder inside it (a personal fontconfig, Qt's settings
# and logging rules, a desktop's theme files live there), and no folder of
# system-wide settings (/etc/xdg). The variables by which a desktop session
# or a developer picks the platform theme, the style, the scale, the font
# resolution, the language (Qt's and fontconfig's), the logging rules and
# their file, fatal warnings, Qt's and fontconfig's debug output, and its
# D-Bus session, are set empty; fontconfig acts on any value of the two it
# only asks whether they are set, so those are unset.
set(STOVIX_TEST_HOME "${CMAKE_BINARY_DIR}/tests/home")
set(STOVIX_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/tests/runtime")
set(STOVIX_TEST_CONFIG_DIRS "${CMAKE_BINARY_DIR}/tests/xdg")
file(MAKE_DIRECTORY "${STOVIX_TEST_HOME}" "${STOVIX_TEST_RUNTIME_DIR}" "${STOVIX_TEST_CONFIG_DIRS}")
# Qt takes a runtime folder that others can enter for someone else's.
file(CHMOD "${STOVIX_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Sanitizer reports keep whole stacks (as deep as the unwinder gets: Debian
# builds Qt without frame pointers); tests/lsan.supp names the functions
# whose process-wide allocations are not leaks of ours.
set(STOVIX_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/tests/fonts.conf"
    "HOME=${STOVIX_TEST_HOME}"
    "XDG_CONFIG_HOME=${STOVIX_TEST_HOME}/.config"
    "XDG_DATA_HOME=${STOVIX_TEST_HOME}/.local/share"
    "XDG_STATE_HOME=${STOVIX_TEST_HOME}/.local/state"
    "XDG_CACHE_HOME=${STOVIX_TEST_HOME}/.cache"
    "XDG_RUNTIME_DIR=${STOVIX_TEST_RUNTIME_DIR}"
    "XDG_CONFIG_DIRS=${STOVIX_TEST_CONFIG_DIRS}"
    "XDG_DATA_DIRS=/usr/share"
    "XDG_CURRENT_DESKTOP="
    "DESKTOP_SESSION="
    "KDE_FULL_SESSION="
    "GNOME_DESKTOP_SESSION_ID="
    "DBUS_SESSION_BUS_ADDRESS="
    "QT_QPA_PLATFORMTHEME="
    "QT_STYLE_OVERRIDE="
    "QT_SCALE_FACTOR="
    "QT_SCREEN_SCALE_FACTORS="
    "QT_AUTO_SCREEN_SCALE_FACTOR="
    "QT_ENABLE_HIGHDPI_SCALING="
    "QT_FONT_DPI="
    "QT_IM_MODULE="
    "QT_LOGGING_RULES="
    "QT_LOGGING_CONF="
    "QT_MESSAGE_PATTERN="
    "QT_FATAL_WARNINGS="
    "QT_FATAL_CRITICALS="
    "QT_DEBUG_PLUGINS="
    "QT_HASH_SEED="
    "LANGUAGE="
    "FC_LANG="
    "QT_XCB_GL_INTEGRATION=none"
    "QT_QPA_OFFSCREEN_NO_GLX=1"
    "LC_ALL=C.UTF-8"
    "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_odr_violation=0"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set(STOVIX_TEST_ENV_UNSET FC_DEBUG FONTCONFIG_SYSROOT)

# The same with the whole stack of every allocation (the slow unwinder; a Qt
# built with frame pointers gives the same to the fast one), where Qt's event
# dispatch, its platform plug-in and fontconfig lie under the frame that
# allocated: tests/lsan.supp must not hide a leak of ours there, and names
# the process-wide objects of libraries without frame pointers by a function
# only such a stack reaches. Too slow for every test (a widget test takes
# four times as long): the leak check and the fuzz seeds run with it.
set(STOVIX_TEST_ENV_WHOLE_STACKS ${STOVIX_TEST_ENV})
list(TRANSFORM STOVIX_TEST_ENV_WHOLE_STACKS APPEND ":fast_unwind_on_malloc=0" REGEX "^ASAN_OPTIONS=")

# stovix_set_test_environment(<test> [<NAME=value>...])
# Gives a test the tests' environment (STOVIX_TEST_ENV and STOVIX_TEST_ENV_UNSET),
# or the one given, with the same variables unset.
function(stovix_set_test_environment test)
    set(env ${ARGN})
    if(NOT env)
        set(env ${STOVIX_TEST_ENV})
    endif()
    list(TRANSFORM STOVIX_TEST_ENV_UNSET APPEND "=unset:" OUTPUT_VARIABLE unset)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" ENVIRONMENT_MODIFICATION "${unset}")
endfunction()

# stovix_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>])
# One executable per family, run by CTest headless.
function(stovix_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
    add_test(NAME ${name} COMMAND ${name})
    stovix_set_test_environment(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# stovix_add_x11_test(<name> <test target> [SCREEN <WxHxD>] <test functions...>)
# Runs the given functions of a test program once more under Xvfb with the
# xcb platform, for what the offscreen platform does not do (it ends every
# drag at once, and has a single 800 x 600 screen); on a 1280 x 1024 screen
# unless SCREEN names another.
function(stovix_add_x11_test name target)
    cmake_parse_arguments(X "" "SCREEN" "" ${ARGN})
    if(NOT X_SCREEN)
        set(X_SCREEN 1280x1024x24)
    endif()
    find_program(STOVIX_XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${STOVIX_XVFB_RUN} -a -s "-screen 0 ${X_SCREEN}" $<TARGET_FILE:${target}>
        ${X_UNPARSED_ARGUMENTS})
    set(env ${STOVIX_TEST_ENV})
    list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    stovix_set_test_environment(${name} ${env})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# stovix_add_benchmark(<name> SOURCES <files...> [LIBRARIES <targets...>])
# Built by CI, never timed by it.
function(stovix_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/bin")
endfunction()

# Adds every sub-folder of <dir> that has a CMakeLists.txt, in name order.
function(stovix_add_family_dirs dir)
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
    list(SORT entries)
    foreach(entry ${entries})
        if(IS_DIRECTORY "${entry}" AND EXISTS "${entry}/CMakeLists.txt")
            add_subdirectory("${entry}")
        endif()
    endforeach()
endfunction()
