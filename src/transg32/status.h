// What TransG32's entry points return.
#pragma once

namespace vorik::transg32 {

// What a save returns. Callers only know "0 or below: the file holds the image"; the positive
// values tell a developer which step failed.
enum class SaveStatus : short {
    Saved = 0,
    BadArgument = 1,  // size not positive, no DC, no path, or a path the code page cannot read
    ReadPixels = 2,   // the DC's pixels could not be copied out
    Com = 3,          // COM or the imaging factory is not available
    Encode = 4,       // the encoder (zlib for PNG, WIC for JPEG) refused the picture
    WriteFile = 5,    // the temporary file could not be created or written
    Replace = 6,      // the finished file could not be moved over the path
    NoMemory = 7,
};

constexpr short ToShort(SaveStatus status) {
    return static_cast<short>(status);
}

// The rule the loading program applies to a returned status.
constexpr bool IsSaved(short status) {
    return status <= 0;
}

}  // namespace vorik::transg32
