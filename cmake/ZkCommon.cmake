# Flags and helpers shared by every target of the project.

add_library(zk_common INTERFACE)
target_compile_options(zk_common INTERFACE -Wall -Wextra)
target_compile_definitions(zk_common INTERFACE
    QT_STRICT_ITERATORS
    QT_NO_CAST_FROM_BYTEARRAY
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
target_include_directories(zk_common INTERFACE "${PROJECT_SOURCE_DIR}/src")
if(ZK_ENABLE_ASAN)
    target_compile_options(zk_common INTERFACE -fsanitize=address -fno-omit-frame-pointer)
    target_link_options(zk_common INTERFACE -fsanitize=address)
endif()

# One precompiled header of Qt's widely used headers, shared by all libraries and tests.
add_library(zk_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(zk_pch PUBLIC zk_common Qt5::Widgets Qt5::Network)
target_precompile_headers(zk_pch PRIVATE
    <QtCore/QtCore>
    <QtGui/QtGui>
    <QtWidgets/QtWidgets>)

# Every folder under src/ is one static library of the sources directly in it.
function(zk_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC zk_common ${ARG_DEPENDS})
    target_precompile_headers(${target} REUSE_FROM zk_pch)
    # The subsystem libraries call each other both ways; repeat the cycle on the
    # link line often enough for the linker to resolve every direction.
    set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# Old-style RPATH also covers libraries that dlopen() on our behalf (QLibrary in
# Qt Core), so the SDK beside the executable is found by its plain file name.
target_link_options(zk_common INTERFACE -Wl,--disable-new-dtags)
