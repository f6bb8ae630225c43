// The options window's numbers and text rules, and what it needs from the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/geometry.h"
#include "settings/options.h"

namespace vorik {

// The size boxes' capture size in whole pixels.
struct SizeBoxes {
    int32_t width = 0, height = 0;
    bool operator==(const SizeBoxes&) const = default;
};

// The place boxes' screen place of the capture area in pixels, not rounded: the frame's rule
// rounds once its margins are taken away.
struct PlaceBoxes {
    double left = 0, top = 0;
    bool operator==(const PlaceBoxes&) const = default;
};

// Each box is read by its leading number, once, before the frame is asked for anything. The size
// is rounded (a half to even); empty when a number does not fit 32 bits: the input is refused.
std::optional<SizeBoxes> ReadSizeBoxes(std::wstring_view widthText, std::wstring_view heightText);
// A place beyond 32 bits is refused by the frame's rule, which finds it out of range in pixels.
PlaceBoxes ReadPlaceBoxes(std::wstring_view leftText, std::wstring_view topText);

// Every character that a file name cannot hold becomes "□"; the length stays.
std::wstring FilterPrefix(std::wstring_view text);

// What the options window asks of the frame.
class OptionsHost {
  public:
    virtual ~OptionsHost() = default;
    virtual Options& Values() = 0;                    // the record the window shows and edits
    virtual std::wstring FrameCaption() const = 0;    // the title of the window's messages
    virtual CaptureNumbers FrameNumbers() const = 0;  // for the size and place boxes
    // The buttons' requests with the boxes' numbers, in pixels as ReadSizeBoxes and
    // ReadPlaceBoxes give them; false: refused, the frame stays. moveHint runs before a move that
    // needs the hint.
    virtual bool RequestCaptureSize(int32_t width, int32_t height) = 0;
    virtual bool RequestPlace(double left, double top, const std::function<void()>& moveHint) = 0;
    virtual bool RequestCentre(const std::function<void()>& moveHint) = 0;
    // The close box: opens or closes the viewer and the key pad by showViewer and showKeyPad.
    virtual void ApplyStartupSwitches() = 0;
};

}  // namespace vorik
