// The options window's numbers and text rules, and what it needs from the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/geometry.h"
#include "common/scale.h"
#include "settings/options.h"

namespace vorik {

// The frame quantities the size and place rules read; twips unless said otherwise.
struct OptionsContext {
    float pl = 0;  // the capture area's left margin, also left on the right and at the bottom
    float pt = 0;  // the capture area's top offset: the title strip's top plus its height
    float pw = 0, ph = 0;  // the capture area's width and height
    float s = 0;           // the title strip's height
    int16_t minWidth = 0, minHeight = 0;
    Scale scale;           // the frame's
    float sw = 0, sh = 0;  // the primary screen's width and height
};

// Outer frame size in twips.
struct FrameSize {
    int32_t width = 0, height = 0;
    bool operator==(const FrameSize&) const = default;
};

// Outer frame place in twips; moveHint: tell the user the arrow keys move the frame.
struct FramePlace {
    int32_t left = 0, top = 0;
    bool moveHint = false;
    bool operator==(const FramePlace&) const = default;
};

// The texts are the size or place boxes in pixels, read by their leading number. Empty when a
// number does not fit 32 bits: the input is refused and the frame stays as it is.
std::optional<FrameSize> ChangeSize(std::wstring_view widthText, std::wstring_view heightText,
                                    const OptionsContext& c);
std::optional<FramePlace> ChangePosition(std::wstring_view leftText, std::wstring_view topText,
                                         const OptionsContext& c);
std::optional<FramePlace> CentreFrame(const OptionsContext& c);

// Every character that a file name cannot hold becomes "□"; the length stays.
std::wstring FilterPrefix(std::wstring_view text);

// What the options window asks of the frame.
class OptionsHost {
  public:
    virtual ~OptionsHost() = default;
    virtual Options& Values() = 0;                    // the record the window shows and edits
    virtual std::wstring FrameCaption() const = 0;    // the title of the window's messages
    virtual CaptureNumbers FrameNumbers() const = 0;  // for the size and place boxes
    // The buttons' requests with the boxes' texts; false: refused, the frame stays. moveHint
    // runs before a move that needs the hint.
    virtual bool RequestCaptureSize(std::wstring_view width, std::wstring_view height) = 0;
    virtual bool RequestPlace(std::wstring_view left, std::wstring_view top,
                              const std::function<void()>& moveHint) = 0;
    virtual bool RequestCentre(const std::function<void()>& moveHint) = 0;
    // The close box: opens or closes the viewer and the key pad by showViewer and showKeyPad.
    virtual void ApplyStartupSwitches() = 0;
};

}  // namespace vorik
