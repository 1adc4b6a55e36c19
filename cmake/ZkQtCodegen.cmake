# moc and uic run as build steps of their own, one per file, in place of CMake's
# AUTOMOC and AUTOUIC. Those start a CMake process for every target and hand moc
# the compiler's own include folders too, so each moc run read the standard
# library and Qt once more: ten times the work, on every build, as the compiler
# cache cannot keep it. Here moc sees the target's include folders (the
# project's and Qt's), which give it every class and metatype it looks for.

get_target_property(ZK_MOC_EXECUTABLE Qt5::moc IMPORTED_LOCATION)
get_target_property(ZK_UIC_EXECUTABLE Qt5::uic IMPORTED_LOCATION)
set(ZK_MOC_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/zk-moc.sh")

# Every resource step (AUTORCC and the resource functions) runs rcc through
# zk-rcc.sh, which fixes the file dates rcc writes into its output.
get_target_property(ZK_RCC_EXECUTABLE Qt5::rcc IMPORTED_LOCATION)
configure_file("${CMAKE_CURRENT_LIST_DIR}/zk-rcc.sh.in" "${CMAKE_BINARY_DIR}/zk-rcc.sh" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
set_target_properties(Qt5::rcc PROPERTIES IMPORTED_LOCATION "${CMAKE_BINARY_DIR}/zk-rcc.sh")

# Runs moc on input for target, writing output and its depfile output.d, whose
# rule names output as Ninja does (from the top build folder): a depfile naming
# anything else leaves the step out of date on every build.
function(zk_moc_file target input output)
    file(RELATIVE_PATH rule "${CMAKE_BINARY_DIR}" "${output}")
    # Not the system folders, nor moc's own output folders: a source including
    # its .moc would otherwise depend on itself.
    set(includes "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^(/usr(/local)?/include/?)?$|_moc$>>")
    set(defines "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,EXCLUDE,^$>>")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${ZK_MOC_SCRIPT}" "${ZK_MOC_EXECUTABLE}" "${input}" "${output}" "${output}.d" "${rule}"
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
            "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
        DEPENDS "${input}" "${ZK_MOC_SCRIPT}"
        DEPFILE "${output}.d"
        COMMENT "moc ${input}"
        COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# Every header of target gets a moc step, and one file of the target compiles all
# their outputs together. A header without Q_OBJECT gives an empty output, so a
# class that gains the macro later is found without configuring again.
function(zk_moc_headers target)
    set(moc_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    set(collection "// Meta-object code of ${target}'s headers, compiled as one file.\n")
    set(outputs "")
    foreach(header ${ARGN})
        get_filename_component(header "${header}" ABSOLUTE)
        get_filename_component(name "${header}" NAME_WE)
        set(output "${moc_dir}/moc_${name}.cpp")
        zk_moc_file(${target} "${header}" "${output}")
        list(APPEND outputs "${output}")
        string(APPEND collection "#include \"moc_${name}.cpp\"\n")
    endforeach()
    if(NOT outputs)
        return()
    endif()
    set(collection_file "${moc_dir}/${target}_mocs.cpp")
    # Written only when the header list changes, so a new configure does not
    # recompile it.
    file(CONFIGURE OUTPUT "${collection_file}" CONTENT "${collection}" @ONLY)
    set_source_files_properties(${outputs} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties("${collection_file}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE ${outputs} "${collection_file}")
endfunction()

# A source that declares its own QObject classes includes "<name>.moc" at its end.
function(zk_moc_source target source)
    get_filename_component(source "${source}" ABSOLUTE)
    get_filename_component(name "${source}" NAME_WE)
    set(moc_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    zk_moc_file(${target} "${source}" "${moc_dir}/${name}.moc")
    set_source_files_properties("${moc_dir}/${name}.moc" PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE "${moc_dir}/${name}.moc")
    target_include_directories(${target} PRIVATE "${moc_dir}")
endfunction()

# ui_<Form>.h for each form, in <build folder>/ui, where the target and the tests
# of the same folder find it.
function(zk_uic_forms target)
    set(ui_dir "${CMAKE_CURRENT_BINARY_DIR}/ui")
    foreach(form ${ARGN})
        get_filename_component(form "${form}" ABSOLUTE)
        get_filename_component(name "${form}" NAME_WE)
        set(output "${ui_dir}/ui_${name}.h")
        add_custom_command(OUTPUT "${output}"
            COMMAND "${ZK_UIC_EXECUTABLE}" -o "${output}" "${form}"
            DEPENDS "${form}"
            COMMENT "uic ${form}"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}")
    endforeach()
    target_include_directories(${target} PRIVATE "${ui_dir}")
endfunction()
