# Third-party libraries, all from Debian packages (scripts/install-deps).

find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# The JDK (default-jdk-headless): jni.h for the platform bridge's JNI
# backend, and javac and libjvm for that backend's test. FindJNI needs
# JAVA_HOME; without it, take the JDK that the javac on the path belongs to.
find_package(Java COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    get_filename_component(_bb_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
    get_filename_component(_bb_java_bin "${_bb_javac}" DIRECTORY)
    get_filename_component(JAVA_HOME "${_bb_java_bin}" DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM)
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE)
    set(BB_HAVE_JNI ON)
else()
    set(BB_HAVE_JNI OFF)
    message(STATUS "No JDK found: the platform bridge is built without its JNI backend and test")
endif()

# The window, GL context, images, text and sound (engine_sdl only).
find_package(SDL2 CONFIG REQUIRED)
# No version here: Debian's SDL2_image config refuses a version request.
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Recast/Detour ship no CMake config: headers under recastnavigation/.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE "${RECAST_INCLUDE_DIR}")
target_link_libraries(recastnavigation INTERFACE "${DETOUR_CROWD_LIBRARY}" "${DETOUR_LIBRARY}" "${RECAST_LIBRARY}")

# The game's font (fonts-dejavu-core), copied into the bundle at build time.
find_file(BB_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
