#include "win/form_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/desk.h"

namespace vorik {
namespace {

using testing::Desk;
using testing::MixedDesks;

// When a per-monitor-aware window lands on a monitor of another scale, the system tells it in
// two messages: first WM_GETDPISCALEDSIZE, "sent to a window before a DPI change ... gives the
// window a chance to compute its desired size for the pending DPI change"; unanswered, "the
// system will apply linear DPI scaling". Then WM_DPICHANGED with "a suggested size and position
// of the current window scaled for the new DPI" (WM_GETDPISCALEDSIZE, WM_DPICHANGED). Where in
// the program's own calls the pair arrives the documentation leaves open: inside the
// SetWindowPos that moved the window there, or only when a hidden window is shown. The model
// plays either order; a drag delivers it while the user moves the window.
enum class Arrival { InsideSetWindowPos, AtShowWindow };

class FormOnDesk : public ScaledWindow {
  public:
    FormOnDesk(Desk desk, Arrival arrival) : desk_(std::move(desk)), arrival_(arrival) {}

    // A fixed-size form's frame is not its 100 % frame times the scale: the border is a pixel
    // wider than linear scaling gives, as the system's metrics round up.
    PixelSize OuterSizeAt(const Scale& s) const override {
        const PixelSize client = s.ToPixels(TwipSize{8775, 6855});
        const int border = 1 + s.Dpi() * 3 / 96, caption = s.Dpi() * 23 / 96;
        return {client.width + 2 * border, client.height + 2 * border + caption};
    }
    Scale CurrentScale() const override { return Scale(dpi_); }
    PixelBounds Bounds() const { return bounds_; }
    void Put(const PixelBounds& b) override {
        bounds_ = b;
        if (arrival_ == Arrival::InsideSetWindowPos || visible_) ChangeScaleIfMoved(b);
    }
    void RescaleControls(const Scale& s) override { controls = s; }

    // CreateWindow at the rule's rectangle: the window's DPI is its monitor's from the start.
    // Then the rule is told the window is made.
    void Make(const Scale& made, const FormScale::Place& place) {
        bounds_ = form.BoundsAt(made, place);
        dpi_ = MonitorDpi(bounds_);
        controls = Scale(dpi_);
        form.Made(made, place);
    }
    // ShowWindow, then the first message of the loop that follows.
    void Show() {
        visible_ = true;
        ChangeScaleIfMoved(bounds_);
        form.Shown();
    }
    // The monitor's scale changes under the shown window, which stays where it is: the system
    // suggests its rectangle at the same top-left corner.
    void MonitorScaleChanged(size_t monitor, int dpi) {
        desk_.SetDpi(monitor, dpi);
        ChangeScaleIfMoved(bounds_);
    }
    void Hide() { visible_ = false; }
    // The user drags the window by its caption so that its top-left corner goes to the point.
    void Drag(PixelPoint to) {
        form.OnMoveStarted();
        bounds_.left = to.x, bounds_.top = to.y;
        ChangeScaleIfMoved(bounds_);
    }

    FormScale form{*this};
    Scale controls;  // the scale the controls were last laid out at

  private:
    int MonitorDpi(const PixelBounds& b) const {
        return desk_.Monitor(*desk_.MonitorFromRect(b)).dpi;
    }
    void ChangeScaleIfMoved(PixelBounds at) {
        const int to = MonitorDpi(at);
        if (to == dpi_) return;
        const Scale next(to);
        PixelSize size{at.width * to / dpi_, at.height * to / dpi_};
        if (std::optional<PixelSize> asked = form.ScaledSize(next)) size = *asked;
        dpi_ = to;
        form.OnDpiChanged(next, {at.left, at.top, size.width, size.height});
    }

    Desk desk_;
    Arrival arrival_;
    PixelBounds bounds_;
    int dpi_ = 96;
    bool visible_ = false;
};

// Centred on the monitor's work area, as the options window opens on the primary.
FormScale::Place CentredOn(const MonitorArea& area) {
    return [area](const Scale&, PixelSize outer) {
        return PixelPoint{area.work.left + (area.work.width - outer.width) / 2,
                          area.work.top + (area.work.height - outer.height) / 2};
    };
}

const char* Name(Arrival a) {
    return a == Arrival::InsideSetWindowPos ? "the change inside SetWindowPos"
                                            : "the change at ShowWindow";
}

// Made hidden on one monitor, placed on another and shown: the window opens at the size and
// place of the scale it ends up at, its controls at that scale, whichever way the change came.
TEST(FormScale, OpensWhereItIsPlacedWhicheverWayTheChangeArrives) {
    for (Arrival arrival : {Arrival::InsideSetWindowPos, Arrival::AtShowWindow}) {
        for (const auto& named : MixedDesks()) {
            const Desk& desk = named.desk;
            for (size_t from = 0; from < desk.Monitors().size(); ++from) {
                for (size_t to = 0; to < desk.Monitors().size(); ++to) {
                    SCOPED_TRACE(std::string(Name(arrival)) + ", " + named.name + ", monitor " +
                                 std::to_string(from) + " to " + std::to_string(to));
                    FormOnDesk window(desk, arrival);
                    FormScale& form = window.form;
                    const auto madeOn = CentredOn(desk.Monitor(from).Area());
                    const Scale made = desk.Monitor(from).GetScale();
                    window.Make(made, madeOn);

                    const Scale at = desk.Monitor(to).GetScale();
                    const auto place = CentredOn(desk.Monitor(to).Area());
                    form.MoveTo(at, place);
                    window.Show();
                    EXPECT_EQ(window.Bounds(), form.BoundsAt(at, place));
                    EXPECT_EQ(form.GetScale(), at);
                    EXPECT_EQ(window.controls, at);

                    // Shown again after it was hidden there: the same.
                    window.Hide();
                    form.MoveTo(at, place);
                    window.Show();
                    EXPECT_EQ(window.Bounds(), form.BoundsAt(at, place));
                }
            }
        }
    }
}

// Dragged onto a monitor of another scale, the window keeps the place the drag gave it and its
// client area's design size at the new scale, frame and all: not the old size scaled linearly.
TEST(FormScale, ADragOntoAnotherScaleKeepsTheDesignSize) {
    for (const auto& named : MixedDesks()) {
        const Desk& desk = named.desk;
        for (size_t to = 0; to < desk.Monitors().size(); ++to) {
            const size_t from = desk.Primary();
            if (to == from) continue;
            SCOPED_TRACE(named.name + ", to monitor " + std::to_string(to));
            FormOnDesk window(desk, Arrival::InsideSetWindowPos);
            FormScale& form = window.form;
            const auto place = CentredOn(desk.Monitor(from).Area());
            const Scale made = desk.Monitor(from).GetScale();
            window.Make(made, place);
            form.MoveTo(made, place);
            window.Show();

            const PixelBounds target = desk.Monitor(to).rect;
            const PixelPoint dropped{target.left + 40, target.top + 30};
            window.Drag(dropped);
            const Scale now = desk.Monitor(to).GetScale();
            const PixelSize outer = window.OuterSizeAt(now);
            EXPECT_EQ(window.Bounds(),
                      (PixelBounds{dropped.x, dropped.y, outer.width, outer.height}));
            EXPECT_EQ(window.controls, now);

            // Then shown anew from the primary: placed again, at the primary's scale.
            window.Hide();
            form.MoveTo(made, place);
            window.Show();
            EXPECT_EQ(window.Bounds(), form.BoundsAt(made, place));
            EXPECT_EQ(window.controls, made);
        }
    }
}

// Once shown, a change of scale that the user did not start (the monitor's scale set anew) keeps
// the window where the system suggests, at the size of the new scale.
TEST(FormScale, AfterTheShowingTheSuggestedPlaceHolds) {
    for (Arrival arrival : {Arrival::InsideSetWindowPos, Arrival::AtShowWindow}) {
        SCOPED_TRACE(Name(arrival));
        Desk desk({{{0, 0, 1920, 1080}, 96, true, std::nullopt}});
        FormOnDesk window(desk, arrival);
        FormScale& form = window.form;
        const auto place = CentredOn(desk.Monitor(0).Area());
        window.Make(Scale(96), place);
        form.MoveTo(Scale(96), place);
        window.Show();
        const PixelBounds before = window.Bounds();
        window.MonitorScaleChanged(0, 144);
        const PixelSize outer = window.OuterSizeAt(Scale(144));
        EXPECT_EQ(window.Bounds(),
                  (PixelBounds{before.left, before.top, outer.width, outer.height}));
        EXPECT_EQ(window.controls, Scale(144));
    }
}

}  // namespace
}  // namespace vorik
