// Child-window ids of the frame's controls; the end-to-end tests find controls by them.
#pragma once

namespace vorik::frame_id {

inline constexpr int LabelT = 101;
inline constexpr int PictureT = 102;
inline constexpr int ImageT = 103;
inline constexpr int Picture1 = 104;
inline constexpr int Picture4 = 105;
inline constexpr int Picture2 = 106;
inline constexpr int Command1 = 107;

}  // namespace vorik::frame_id
