// Puts a finished file at a path in one step, so a failure never leaves half a file there.
#pragma once

#include <cstdint>
#include <vector>

#include "transg32/status.h"

namespace vorik::transg32 {

// Writes bytes to a new temporary file beside path and moves it over path (replacing a file
// already there). On failure the temporary file is deleted and path is left as it was.
SaveStatus PutFileInPlace(const wchar_t* path, const std::vector<uint8_t>& bytes);

}  // namespace vorik::transg32
