# Cross-builds for 64-bit Windows with Debian's mingw-w64, posix thread model (std::thread and std::mutex, which the tests and benchmarks use, need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_ASM_NASM_OBJECT_FORMAT win64)

# Programs built here run at build time (the frame packer, the icon maker, test discovery)
# and in tests through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Libraries and packages only from the target's root and the prefixes given with
# CMAKE_FIND_ROOT_PATH or CMAKE_PREFIX_PATH; programs only from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs only the system's own DLLs: the C and C++ runtimes and winpthreads
# linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
