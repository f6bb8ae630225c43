"""The manual (assets/help.htm) as a reader gets it: rendered by a real browser, and checked against
the program's own key dispatch and the texts of its messages, read from the sources.

Needs Debian's headless Chromium (chromium-headless-shell, or chromium). VORIK_MANUAL_OUT names
the folder for the rendered picture (build/manual by default).
"""

import html
import json
import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

import pytest

import program_texts as texts

ROOT = Path(__file__).resolve().parents[2]
MANUAL = ROOT / "assets" / "help.htm"
OUT = Path(os.environ.get("VORIK_MANUAL_OUT", ROOT / "build" / "manual"))

# How the manual writes the keys the dispatch names.
KEY_LABELS = {"Esc": "Esc", "Home": "Home", "Left": "←", "Up": "↑", "Right": "→", "Down": "↓"}
MODIFIERS = {"Shift", "Ctrl", "Alt"}

# Runs inside the browser, beside the manual: what the rendered page shows.
PROBE = """
<!DOCTYPE html><html><body><pre id="out">pending</pre>
<iframe id="page" src="%s" style="width:960px;height:900px"></iframe>
<script>
const shown = e => { const r = e.getBoundingClientRect(); const s = getComputedStyle(e);
  return r.width > 0 && r.height > 0 && s.visibility !== 'hidden' && e.innerText.trim() !== ''; };
document.getElementById('page').onload = () => {
  const d = document.getElementById('page').contentDocument;
  const rows = [...d.querySelectorAll('table.keys tr')].filter(tr => tr.querySelector('td'))
    .map(tr => ({keys: [...tr.cells[0].querySelectorAll('kbd')].map(k => k.innerText.trim()),
                 what: tr.cells[1] ? tr.cells[1].innerText.trim() : '',
                 text: tr.innerText, shown: shown(tr)}));
  const quotes = [...d.querySelectorAll('q')].map(q => ({html: q.innerHTML, text: q.innerText,
    shown: shown(q)}));
  const sections = [...d.querySelectorAll('h2')].map(h => ({title: h.innerText.trim(),
    text: (() => { let t = '', e = h.nextElementSibling;
      while (e && e.tagName !== 'H2') { t += e.innerText + '\\n'; e = e.nextElementSibling; }
      return t; })()}));
  document.getElementById('out').textContent =
    JSON.stringify({rows, quotes, sections, body: d.body.innerText});
};
</script></body></html>
"""


def browser():
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name)
        if path:
            return path
    pytest.fail("no headless Chromium: apt-get install chromium-headless-shell")


def run_browser(*args):
    return subprocess.run([browser(), "--headless", "--no-sandbox", "--disable-gpu",
                           "--hide-scrollbars", *args],
                          capture_output=True, text=True, timeout=120, check=True)


@pytest.fixture(scope="module")
def page():
    with tempfile.TemporaryDirectory() as tmp:
        probe = Path(tmp) / "probe.html"
        probe.write_text(PROBE % MANUAL.as_uri(), encoding="utf-8")
        dom = run_browser("--allow-file-access-from-files", "--virtual-time-budget=10000",
                          "--dump-dom", probe.as_uri()).stdout
    m = re.search(r'<pre id="out">(.*?)</pre>', dom, re.S)
    assert m and m.group(1) != "pending", "the manual did not load in the browser"
    return json.loads(html.unescape(m.group(1)))


@pytest.fixture(scope="module")
def sources():
    return texts.Sources(ROOT / "src")


def quote_skeleton(inner_html):
    """A quote's text with its <var> parts as holes and its line breaks as the program's."""
    s = re.sub(r"<var\b[^>]*>.*?</var>", "\ufffc", inner_html, flags=re.S)
    s = re.sub(r"<br\s*/?>\s*", "\r\n", s)
    s = re.sub(r"<[^>]+>", "", s)
    s = html.unescape(s)
    return re.sub("\ufffc+", "\ufffc", s)


def test_the_program_tables_are_read(sources):
    """The checks below are only as good as what they read: nothing may be skipped unread."""
    keys = {name for name, *_ in texts.dispatch_keys(sources)}
    # The key pad presses keys of the dispatch: a dispatch read short would miss some.
    for word, letter in texts.pad_buttons(sources):
        assert letter in keys, f"the key pad's {word} ({letter}) is not in the dispatch as read"
    messages = sources.messages()
    unread = [str(path.relative_to(ROOT)) for path, parts in messages
              if not any(isinstance(p, str) for p in parts)]
    assert not unread, f"message boxes whose text could not be read from the sources: {unread}"
    assert messages and sources.captions()


def test_the_manual_renders_as_a_page():
    OUT.mkdir(parents=True, exist_ok=True)
    picture = OUT / "help.png"
    if picture.exists():
        picture.unlink()
    run_browser("--window-size=960,1400", f"--screenshot={picture}", MANUAL.as_uri())
    from PIL import Image
    with Image.open(picture) as im:
        assert im.size == (960, 1400)
        colours = im.convert("RGB").getcolors(maxcolors=1 << 20)
    # Headings, text, tables and key caps: a blank or unstyled page has a handful of colours.
    assert colours and len(colours) > 50, f"{picture}: the page looks empty"


def test_the_page_shows_its_text(page):
    body = page["body"]
    assert body.startswith("Vorik 説明書"), body[:80]
    assert "\ufffd" not in body, "a character the page could not decode"
    hidden = [q["text"] for q in page["quotes"] if not q["shown"]]
    assert not hidden, f"quotes the page does not show: {hidden}"


def missing_key_lines(key_rows, sources):
    """The keys of the dispatch that no row of keys names: alone for a key that works alone, with
    Shift for one that has a Shift variant (a Shift-only key has one)."""
    missing = []
    for name, code, shift_variant, shift_only in texts.dispatch_keys(sources):
        label = KEY_LABELS.get(name, name)
        if not shift_only and not any(label in r and not MODIFIERS & set(r) for r in key_rows):
            missing.append(f"{label} (key {code})")
        if shift_variant and not any(label in r and "Shift" in r for r in key_rows):
            missing.append(f"Shift + {label} (key {code})")
    return missing


def test_every_key_of_the_dispatch_has_its_line(page, sources):
    missing = missing_key_lines([r["keys"] for r in page["rows"] if r["shown"] and r["what"]],
                                sources)
    assert not missing, f"the manual's key table has no line for: {', '.join(missing)}"


def test_every_key_line_is_a_key_of_the_program(page, sources):
    known = {KEY_LABELS.get(name, name) for name, *_ in texts.dispatch_keys(sources)} | MODIFIERS
    stray = sorted({k for r in page["rows"] for k in r["keys"]} - known)
    assert not stray, f"keys in the manual that the program does not take: {stray}"


def test_every_message_of_the_program_is_quoted(page, sources):
    quoted = {quote_skeleton(q["html"]) for q in page["quotes"] if q["shown"]}
    missing = []
    for path, parts in sources.messages() + sources.captions():
        if texts.skeleton(parts) not in quoted:
            missing.append(f"{path.relative_to(ROOT)}: {texts.skeleton(parts)!r}")
    assert not missing, "messages the manual does not quote (a <var> stands for a part the " \
        "program fills in):\n" + "\n".join(missing)


def test_every_quote_is_the_programs_text(page, sources):
    known = {texts.skeleton(parts) for _, parts in sources.messages() + sources.captions()}
    for literal in sources.literals():
        known |= texts.pieces(literal)
    wrong = [q["text"] for q in page["quotes"] if quote_skeleton(q["html"]) not in known]
    assert not wrong, f"quotes that are not the program's text, byte for byte: {wrong}"


def test_the_key_pad_is_described_in_its_order(page, sources):
    section = next(s for s in page["sections"] if s["title"] == "キーパッド")["text"]
    at = 0
    for word, letter in texts.pad_buttons(sources):
        found = section.find(word, at)
        assert found >= 0, f"the key pad's {word} ({letter}) is not in its order in the manual"
        at = found + len(word)


def test_the_sections_others_extend_are_there(page):
    titles = {s["title"] for s in page["sections"]}
    for title in ("複数のモニター", "スクリーン リーダー", "クリップボード"):
        assert title in titles, f"no section {title}"


def test_the_readme_lists_every_key(sources):
    """The README's key table, the first thing a new user reads, names every key as well."""
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    table = readme[readme.index("## Keys"):]
    table = table[:table.index("\n## ", 1)]
    rows = [re.findall(r"[A-Za-z]+|[←→↑↓]", line.split("|")[1])
            for line in table.splitlines() if line.startswith("| ") and "---" not in line][1:]
    missing = missing_key_lines(rows, sources)
    assert not missing, f"the README's key table has no line for: {missing}"
