// The one way the program ends.
#pragma once

namespace vorik {

// Ends the process at once, without the other windows' close handling.
[[noreturn]] void ExitProgram();

}  // namespace vorik
