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
