// Puts a finished file at a path in one step, so a failure never leaves half a file there. Shared
// by the program and TransG32.dll.
#pragma once

#include <cstddef>

namespace vorik {

enum class ReplaceResult {
    Replaced,
    WriteFailed,  // the temporary file could not be created, written or flushed
    MoveFailed,   // the finished file could not be moved over the path
};

// Writes the bytes to a new temporary file beside path, named from temporaryPrefix, flushes it to
// the disk and moves it over path (replacing a file already there). On failure the temporary file
// is deleted and path is left as it was.
ReplaceResult PutFileInPlace(const wchar_t* path, const void* bytes, size_t size,
                             const wchar_t* temporaryPrefix);

}  // namespace vorik
