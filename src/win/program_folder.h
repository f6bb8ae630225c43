// The folder the running program was started from, without a trailing separator (except a
// drive root such as C:\).
#pragma once

#include <string>

namespace vorik {

std::wstring ProgramFolder();

}  // namespace vorik
