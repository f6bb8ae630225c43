// What TransG32's entry points return.
#pragma once

namespace vorik::transg32 {

// What a save returns. Callers only know "0 or below: the file holds the image"; the positive
// values tell a developer which step failed.
enum class SaveStatus : short {
    kSaved = 0,
    kBadArgument = 1,  // size not positive, no DC, no path, or a path the code page cannot read
    kReadPixels = 2,   // the DC's pixels could not be copied out
    kCom = 3,          // COM or the imaging factory is not available
    kEncode = 4,       // the encoder (zlib for PNG, WIC for JPEG) refused the picture
    kWriteFile = 5,    // the temporary file could not be created or written
    kReplace = 6,      // the finished file could not be moved over the path
    kNoMemory = 7,
};

constexpr short ToShort(SaveStatus status) {
    return static_cast<short>(status);
}

// The rule the loading program applies to a returned status.
constexpr bool IsSaved(short status) {
    return status <= 0;
}

}  // namespace vorik::transg32
