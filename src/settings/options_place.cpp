#include "settings/options_place.h"

#include <algorithm>
#include <cstdint>

namespace vorik {
namespace {

// Along one side: centred in the work area, then moved in so that it ends inside it, then so that
// it starts inside it, which wins when the window is the longer.
int32_t PlaceAlong(int32_t workAt, int32_t workLength, int32_t length) {
    const int64_t centred = workAt + (int64_t{workLength} - length) / 2;
    const int64_t last = int64_t{workAt} + workLength - length;
    return static_cast<int32_t>(std::max<int64_t>(workAt, std::min(centred, last)));
}

}  // namespace

PixelBounds OptionsWindowPlace(const MonitorArea& primary, PixelSize outer) {
    const PixelBounds& w = primary.work;
    return {PlaceAlong(w.left, w.width, outer.width), PlaceAlong(w.top, w.height, outer.height),
            outer.width, outer.height};
}

}  // namespace vorik
