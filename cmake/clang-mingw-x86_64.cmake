# Cross build of the Windows programs with clang for the mingw-w64 target: a second compiler that
# catches what only GCC lets through. The mingw-w64 headers, libraries and libstdc++ are those of
# the GCC cross toolchain; lld links; GNU windres compiles the resources.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORIK_TARGET x86_64-w64-windows-gnu)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${VORIK_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${VORIK_TARGET})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_SYSROOT /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# clang does not take the GCC folder ("12-posix") for a version: name its C++ headers and
# libraries here. The posix-threads runtime needs winpthread; lld finds archives in any order.
file(GLOB VORIK_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
list(SORT VORIK_GCC_DIRS COMPARE NATURAL ORDER DESCENDING)
list(GET VORIK_GCC_DIRS 0 VORIK_GCC_DIR)
set(CMAKE_CXX_FLAGS_INIT "-isystem ${VORIK_GCC_DIR}/include/c++ \
-isystem ${VORIK_GCC_DIR}/include/c++/x86_64-w64-mingw32 -isystem ${VORIK_GCC_DIR}/include/c++/backward")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -static -L${VORIK_GCC_DIR} -lpthread")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -static -L${VORIK_GCC_DIR} -lpthread")

set(VORIK_UNICODE_ENTRY -municode)
