# MMKV 1.2.15, unpacked by scripts/setup.sh and built with its own CMakeLists.
set(ZK_MMKV_DIR "${PROJECT_SOURCE_DIR}/.deps/react-native-mmkv-2.6.3/MMKV/Core"
    CACHE PATH "Folder holding MMKV's Core sources")
if(NOT EXISTS "${ZK_MMKV_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "MMKV sources not found in ${ZK_MMKV_DIR}: run scripts/setup.sh first")
endif()
add_subdirectory("${ZK_MMKV_DIR}" "${CMAKE_BINARY_DIR}/mmkv" EXCLUDE_FROM_ALL)
# Its headers are not ours to keep warning-free.
get_target_property(_mmkv_includes core INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(core PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_mmkv_includes}")
add_library(mmkv::core ALIAS core)
# Built into the client's foundation library: hardened as the client is.
if(TARGET zk_hardening)
    target_link_libraries(core zk_hardening)
endif()
