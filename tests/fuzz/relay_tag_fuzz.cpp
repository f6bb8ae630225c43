// Arbitrary text as the relay button's tag, which other programs can write too: it is parsed and
// dispatched through the commands on the frame's doubles. Any tag acts exactly like its plain
// "code,shift" form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../unit/frame_fakes.h"
#include "app/commands.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Each pair of bytes is one UTF-16 unit, so full-width digits and odd units come up too.
std::wstring Units(const uint8_t* data, size_t size) {
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    return text;
}

std::vector<std::string> Dispatch(const std::wstring& tag) {
    vorik::testing::FrameUnderTest frame;
    frame.logic.ResizeLayout();
    frame.window.events.clear();
    frame.commands.OnRelayKey(vorik::ParseRelayTag(tag));
    return frame.window.events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring tag = Units(data, size);
    vorik::RelayKey key = vorik::ParseRelayTag(tag);
    if (tag.find(L',') == std::wstring::npos) Check(key.shift == 0);

    std::wstring plain = std::to_wstring(key.code) + L"," + std::to_wstring(key.shift);
    vorik::RelayKey again = vorik::ParseRelayTag(plain);
    Check(again.code == key.code && again.shift == key.shift);

    std::vector<std::string> events = Dispatch(tag);
    Check(events == Dispatch(plain));
    for (const std::string& event : events)
        Check(event != "exit");  // no key ends the program
    return 0;
}
