"""pytest fixtures for the end-to-end tests (see vorik_e2e/harness.py)."""

import re
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

from vorik_e2e import harness  # noqa: E402
from vorik_e2e.harness import Desktop, expected_pattern, wait_until  # noqa: E402,F401


@pytest.hookimpl(hookwrapper=True, tryfirst=True)
def pytest_runtest_makereport(item, call):
    # Keeps each phase's report on the item so the desk fixture can tell
    # whether the test failed when it tears down.
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)


@pytest.fixture(scope="session")
def prefix_template(tmp_path_factory):
    """The booted Wine prefix every desktop copies: VORIK_PREFIX_TEMPLATE
    (made by the CTest fixture), or one booted once for this session."""
    template = harness.template_from_env()
    if template is not None:
        if not (template / "system.reg").is_file():
            pytest.fail(f"VORIK_PREFIX_TEMPLATE={template} is not a booted prefix "
                        f"(run tests/e2e/boot_prefix.py {template})")
        return template
    return harness.boot_template(tmp_path_factory.mktemp("wine") / "template")


@pytest.fixture
def desk_factory(request, prefix_template):
    """Makes Desktops (more than one when a test needs it); all are closed
    after the test, with screenshots kept when it failed."""
    made = []

    def make(suffix="", screen=None, monitors=None):
        d = Desktop(request.node.name + suffix, prefix_template, screen=screen,
                    monitors=monitors).open()
        made.append(d)
        return d

    yield make

    report = getattr(request.node, "report_call", None)
    failed = report is None or report.failed
    for d in made:
        shot = None
        if failed:
            shot = harness.work_root() / (re.sub(r"[^A-Za-z0-9_.-]+", "_", d.name) + ".png")
            request.node.add_report_section("teardown", "vorik_e2e",
                                            f"screenshot and logs: {shot}")
        d.close(screenshot_to=shot)


@pytest.fixture
def desk(desk_factory):
    """A Desktop for this test, cleaned up after it."""
    return desk_factory()


@pytest.fixture
def vorik(desk):
    """vorik started and laid out at its design size, the pointer out of the capture area, and
    the frame holding the keyboard focus, so that the test's first key reaches it."""
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1200, 1000)
    frame = desk.window(cls="VorikFrame")["hwnd"]
    desk.wait_for(lambda: desk.focus()["focus"] == frame,
                  what=lambda: f"the keyboard focus on the frame {frame}, have {desk.focus()}")
    return desk
