# Flags and helpers shared by every target of the project.

include("${CMAKE_CURRENT_LIST_DIR}/ZkQtCodegen.cmake")

add_library(zk_common INTERFACE)
# Inline functions stay inside the library that uses them: the loader then has
# fewer names to keep and look up at start. Static locals of inline functions
# keep one copy in the process (the compiler leaves their visibility alone).
set(ZK_VISIBILITY_FLAGS -fvisibility-inlines-hidden)
target_compile_options(zk_common INTERFACE -Wall -Wextra ${ZK_VISIBILITY_FLAGS})
target_compile_definitions(zk_common INTERFACE
    QT_STRICT_ITERATORS
    QT_NO_CAST_FROM_BYTEARRAY
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
target_include_directories(zk_common INTERFACE "${PROJECT_SOURCE_DIR}/src")
if(ZK_ENABLE_ASAN)
    target_compile_options(zk_common INTERFACE -fsanitize=address -fno-omit-frame-pointer)
    target_link_options(zk_common INTERFACE -fsanitize=address)
endif()

# Debug information stays in .dwo files beside the objects: the linker only
# copies references, which keeps links short and the binaries small.
if(CMAKE_BUILD_TYPE MATCHES "Deb")
    target_compile_options(zk_common INTERFACE -gsplit-dwarf)
endif()

# The fastest linker on the machine.
foreach(linker mold lld)
    find_program(ZK_LINKER_${linker} ld.${linker})
    if(ZK_LINKER_${linker})
        target_link_options(zk_common INTERFACE -fuse-ld=${linker})
        break()
    endif()
endforeach()

# Hardened as Debian builds its packages (DEB_BUILD_MAINT_OPTIONS=hardening=+all):
# stack protector, glibc's checked functions and immediate binding. The flags
# are dpkg-buildflags' own where it is installed; its optimisation, debug and
# path flags are left out, the build type sets those. Warning options are left
# out as well: -Wall covers the format checks, kept free of warnings.
option(ZK_HARDENING "Build with Debian's hardening flags" ON)
if(ZK_HARDENING)
    set(ZK_HARDENING_COMPILE -fstack-protector-strong)
    set(ZK_HARDENING_FORTIFY -D_FORTIFY_SOURCE=2)
    set(ZK_HARDENING_LINK -Wl,-z,relro -Wl,-z,now)
    find_program(ZK_DPKG_BUILDFLAGS dpkg-buildflags)
    if(ZK_DPKG_BUILDFLAGS)
        set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
        if(maint_options STREQUAL "")
            set(maint_options "hardening=+all")
        endif()
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                ${ZK_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
            endif()
            separate_arguments(dpkg_${kind} UNIX_COMMAND "${flags}")
        endforeach()
        list(FILTER dpkg_CPPFLAGS INCLUDE REGEX "^-D_FORTIFY_SOURCE")
        list(FILTER dpkg_CXXFLAGS INCLUDE REGEX "^-f(stack-protector|stack-clash-protection|cf-protection)")
        list(FILTER dpkg_LDFLAGS INCLUDE REGEX "^-Wl,-z,")
        set(ZK_HARDENING_COMPILE ${dpkg_CXXFLAGS})
        set(ZK_HARDENING_FORTIFY ${dpkg_CPPFLAGS})
        set(ZK_HARDENING_LINK ${dpkg_LDFLAGS})
    endif()
    add_library(zk_hardening INTERFACE)
    # glibc's checks need the optimiser, which test programs go without
    # (ZK_UNOPTIMISED); an unoptimised build type has none of them either.
    target_compile_options(zk_hardening INTERFACE ${ZK_HARDENING_COMPILE}
        "$<$<AND:$<NOT:$<CONFIG:Debug>>,$<NOT:$<BOOL:$<TARGET_PROPERTY:ZK_UNOPTIMISED>>>>:${ZK_HARDENING_FORTIFY}>")
    target_link_options(zk_hardening INTERFACE ${ZK_HARDENING_LINK})
    target_link_libraries(zk_common INTERFACE zk_hardening)
endif()

# Old-style RPATH also covers libraries that dlopen() on our behalf (QLibrary in
# Qt Core), so the SDK beside the executable is found by its plain file name.
target_link_options(zk_common INTERFACE -Wl,--disable-new-dtags)

# The few Qt headers nearly every file includes, compiled once. Kept small: a
# large header costs every file that loads it, and ccache reads it on each hit.
set(ZK_PCH_HEADERS <QObject> <QString> <QStringList> <QList> <QMap> <QVector> <QVariant> <QPointer>
    <QTimer> <QWidget> <QDebug>)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/zk_pch.cpp" CONTENT "// Carries the libraries' precompiled header.\n")
add_library(zk_pch OBJECT "${CMAKE_BINARY_DIR}/zk_pch.cpp")
target_link_libraries(zk_pch PUBLIC zk_common Qt5::Widgets)
target_precompile_headers(zk_pch PRIVATE ${ZK_PCH_HEADERS})

# The compiler cache hashes a precompiled header's content for every file that
# uses it: over 100 MB each time, and the bytes name the folder it was made in,
# so a clone elsewhere would miss. It hashes a .sum file beside the header
# instead, made here from everything the header is built from.
function(zk_pch_checksum gch_path)
    set(inputs "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} Qt ${Qt5Core_VERSION}")
    string(APPEND inputs " ${CMAKE_BUILD_TYPE} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${ZK_BUILD_TYPE_UPPER}} ${ARGN}")
    string(SHA256 sum "${inputs}")
    file(WRITE "${gch_path}.sum" "${sum}\n")
endfunction()
string(TOUPPER "${CMAKE_BUILD_TYPE}" ZK_BUILD_TYPE_UPPER)
zk_pch_checksum("${CMAKE_BINARY_DIR}/CMakeFiles/zk_pch.dir/cmake_pch.hxx.gch" ${ZK_VISIBILITY_FLAGS} ${ZK_PCH_HEADERS})

# The libraries loaded before the first window are built for size: the loader
# maps their code whole, so smaller code is less memory and fewer page faults
# at start; the few files of theirs that run in the meeting's loops per video
# frame keep the speed build (set in their folders). A header precompiled with
# other optimisation flags is refused, so they have their own.
set(ZK_SIZE_FLAGS -Os)
add_library(zk_pch_size OBJECT "${CMAKE_BINARY_DIR}/zk_pch.cpp")
target_link_libraries(zk_pch_size PUBLIC zk_common Qt5::Widgets)
target_compile_options(zk_pch_size PRIVATE ${ZK_SIZE_FLAGS})
target_precompile_headers(zk_pch_size PRIVATE ${ZK_PCH_HEADERS})
zk_pch_checksum("${CMAKE_BINARY_DIR}/CMakeFiles/zk_pch_size.dir/cmake_pch.hxx.gch" ${ZK_VISIBILITY_FLAGS} ${ZK_SIZE_FLAGS} ${ZK_PCH_HEADERS})

# The build's identity: its version and an id drawn once per build folder (or
# given). Every library carries it as a note; the loader refuses a library of
# another build, as a package upgraded under a running client leaves behind.
if(NOT ZK_BUILD_ID)
    string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef zk_build_id)
    set(ZK_BUILD_ID "${zk_build_id}" CACHE STRING "Identity of this build, carried by each of its libraries")
endif()
set(ZK_BUILD_IDENTITY_SOURCE "${CMAKE_BINARY_DIR}/generated/ZkBuildIdentityNote.cpp")
configure_file("${CMAKE_CURRENT_LIST_DIR}/ZkBuildIdentityNote.cpp.in" "${ZK_BUILD_IDENTITY_SOURCE}" @ONLY)

# Every folder under src/ is one shared library of the sources directly in it,
# linked by the executable and the tests and found beside them ($ORIGIN);
# FOR_SIZE builds it for size (see above). A library links only the layers
# below it: an undefined symbol is an error, so an include of a higher layer
# shows at link time too.
function(zk_add_library target)
    # SUBDIRS: folders under this one whose files belong to the same library
    # (a window's controllers), rather than to a library of their own.
    cmake_parse_arguments(ARG "FOR_SIZE" "" "DEPENDS;SUBDIRS" ${ARGN})
    set(patterns)
    foreach(dir "." ${ARG_SUBDIRS})
        foreach(suffix cpp h ui qrc)
            list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.${suffix}")
        endforeach()
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    add_library(${target} SHARED ${sources} "${ZK_BUILD_IDENTITY_SOURCE}")
    # Source properties hold in the folder that sets them: each library's own.
    set_source_files_properties("${ZK_BUILD_IDENTITY_SOURCE}" PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    zk_moc_headers(${target} ${headers})
    set(forms ${sources})
    list(FILTER forms INCLUDE REGEX "\\.ui$")
    zk_uic_forms(${target} ${forms})
    target_link_libraries(${target} PUBLIC zk_common ${ARG_DEPENDS})
    target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions)
    # Exactly $ORIGIN, in the build tree too: the computed build path adds
    # empty entries, which the loader reads as the working folder, searched
    # for every library the process loads.
    set_target_properties(${target} PROPERTIES
        INSTALL_RPATH "$ORIGIN"
        BUILD_WITH_INSTALL_RPATH ON
        # Most of a file's compile time is Qt's headers: a batch of files shares them.
        UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE 8)
    if(ARG_FOR_SIZE)
        target_compile_options(${target} PRIVATE ${ZK_SIZE_FLAGS})
        target_precompile_headers(${target} REUSE_FROM zk_pch_size)
    else()
        target_precompile_headers(${target} REUSE_FROM zk_pch)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION "${ZK_INSTALL_ROOT}/files/bin")
endfunction()
