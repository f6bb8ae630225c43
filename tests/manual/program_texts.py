"""What the program says and which keys it takes, read from its sources.

The manual is checked against these: the keys come from the frame's one key dispatch
(`Commands::KeyCommand`), the messages from every message box and caption text the program
sets. Nothing here is a copy of those tables; a key or a message added to the program is found.
"""

import re
from dataclasses import dataclass
from pathlib import Path

HOLE = object()  # a part of a message that the program fills in at run time


# ---- A small C++ tokenizer: enough to find string literals, calls and their arguments.

@dataclass
class Token:
    kind: str  # "str", "char", "id", "num", "op"
    text: str  # for "str": the decoded literal; otherwise the source text
    pos: int


_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'", "a": "\a"}


def _decode(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif n in "uU":
            width = 4 if n == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif n in _ESCAPES:
            out.append(_ESCAPES[n])
            i += 2
        else:
            raise ValueError(f"escape \\{n} not understood in {body!r}")
    return "".join(out)


def tokenize(src):
    tokens, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if c.isspace():
            i += 1
        elif src.startswith("//", i):
            i = src.find("\n", i) if "\n" in src[i:] else n
        elif src.startswith("/*", i):
            i = src.index("*/", i) + 2
        elif c == "#" and (i == 0 or src[src.rfind("\n", 0, i) + 1:i].strip() == ""):
            # A preprocessor line: a #define's literal is not a text the program shows by itself.
            while True:
                end = src.find("\n", i)
                if end < 0:
                    i = n
                    break
                if src[end - 1] != "\\":
                    i = end
                    break
                i = end + 1
        else:
            m = re.match(r'(?:u8|[LuU])?"((?:[^"\\\n]|\\.)*)"', src[i:])
            if m and (m.group(0)[0] == '"' or not (i and (src[i - 1].isalnum() or src[i - 1] == "_"))):
                tokens.append(Token("str", _decode(m.group(1)), i))
                i += len(m.group(0))
                continue
            m = re.match(r"(?:[LuU])?'((?:[^'\\\n]|\\.)*)'", src[i:])
            if m:
                tokens.append(Token("char", m.group(1), i))
                i += len(m.group(0))
                continue
            m = re.match(r"[A-Za-z_]\w*", src[i:])
            if m:
                tokens.append(Token("id", m.group(0), i))
                i += len(m.group(0))
                continue
            m = re.match(r"\d[\w.']*", src[i:])
            if m:
                tokens.append(Token("num", m.group(0), i))
                i += len(m.group(0))
                continue
            m = re.match(r"::|->|\+\+|--|&&|\|\||[=!<>+\-*/%&|^]=|<<|>>|.", src[i:], re.S)
            tokens.append(Token("op", m.group(0), i))
            i += len(m.group(0))
    return _join_literals(tokens)


def _join_literals(tokens):
    # Adjacent literals are one literal, as the compiler reads them.
    out = []
    for t in tokens:
        if t.kind == "str" and out and out[-1].kind == "str":
            out[-1] = Token("str", out[-1].text + t.text, out[-1].pos)
        else:
            out.append(t)
    return out


def _closing(tokens, at):
    """Index of the bracket that closes the one at `at`."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    open_, close = tokens[at].text, pairs[tokens[at].text]
    depth = 0
    for k in range(at, len(tokens)):
        if tokens[k].kind == "op" and tokens[k].text == open_:
            depth += 1
        elif tokens[k].kind == "op" and tokens[k].text == close:
            depth -= 1
            if depth == 0:
                return k
    raise ValueError("unbalanced brackets")


def _split_top(tokens, sep):
    """Split a token list at top-level `sep` operators."""
    parts, depth, cur = [], 0, []
    for t in tokens:
        if t.kind == "op" and t.text in "([{":
            depth += 1
        elif t.kind == "op" and t.text in ")]}":
            depth -= 1
        if depth == 0 and t.kind == "op" and t.text == sep:
            parts.append(cur)
            cur = []
        else:
            cur.append(t)
    parts.append(cur)
    return parts


def call_arguments(tokens, name_at):
    """The argument token lists of the call whose name is at `name_at`."""
    open_at = name_at + 1
    return _split_top(tokens[open_at + 1:_closing(tokens, open_at)], ",")


# ---- The program's sources

class Sources:
    def __init__(self, src_dir, leave_out=("enlist", "transg32")):
        self.root = Path(src_dir)
        self.files = {}
        for path in sorted(self.root.rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            if path.relative_to(self.root).parts[0] in leave_out:
                continue
            text = path.read_text(encoding="utf-8")
            self.files[path] = tokenize(text)

    def literals(self):
        """Every string literal of the program, adjacent ones joined."""
        return [t.text for toks in self.files.values() for t in toks if t.kind == "str"]

    # -- resolving an expression into the text it makes: literal parts and holes

    def _constant(self, toks, name):
        # constexpr wchar_t kName[] = L"..."; or a std::wstring NAME = ...;
        for k, t in enumerate(toks):
            if t.kind == "id" and t.text == name and k + 1 < len(toks):
                j = k + 1
                if toks[j].text == "[" and toks[j + 1].text == "]":
                    j += 2
                if toks[j].kind == "op" and toks[j].text == "=":
                    end = j + 1
                    while not (toks[end].kind == "op" and toks[end].text == ";"):
                        end += 1
                    return toks[j + 1:end]
        return None

    def _function_return(self, name):
        # The last return of a function defined in the sources: std::wstring Name(...) { ... }
        for toks in self.files.values():
            for k, t in enumerate(toks):
                if not (t.kind == "id" and t.text == name and k + 1 < len(toks)
                        and toks[k + 1].text == "("):
                    continue
                close = _closing(toks, k + 1)
                if close + 1 >= len(toks) or toks[close + 1].text != "{":
                    continue
                body_end = _closing(toks, close + 1)
                returns = [j for j in range(close + 1, body_end)
                           if toks[j].kind == "id" and toks[j].text == "return"]
                if not returns:
                    continue
                j = returns[-1]
                end = j + 1
                while not (toks[end].kind == "op" and toks[end].text == ";"):
                    end += 1
                return toks, toks[j + 1:end]
        return None

    def resolve(self, toks, expr, depth=0):
        """The text an expression makes: a list of str and HOLE."""
        if depth > 6:
            return [HOLE]
        parts = []
        for term in _split_top(expr, "+"):
            parts += self._resolve_term(toks, term, depth)
        return _merge(parts)

    def _resolve_term(self, toks, term, depth):
        # Drop a trailing .c_str() and a std::wstring(...) wrapper.
        if len(term) >= 5 and [t.text for t in term[-4:]] == [".", "c_str", "(", ")"]:
            term = term[:-4]
        if (len(term) >= 4 and [t.text for t in term[:3]] == ["std", "::", "wstring"]
                and term[3].text == "(" and term[-1].text == ")"):
            term = term[4:-1]
        while len(term) >= 2 and term[0].text == "(" and _closing(term, 0) == len(term) - 1:
            term = term[1:-1]
        if len(term) == 1 and term[0].kind == "str":
            return [term[0].text]
        # A named constant, or the variable a message box is handed; a variable inside what
        # makes that text (a path, a number) is filled in at run time.
        if len(term) == 1 and term[0].kind == "id" and (
                depth == 0 or re.match(r"k[A-Z]", term[0].text)):
            defined = self._constant(toks, term[0].text)
            if defined is not None:
                return self.resolve(toks, defined, depth + 1)
            return [HOLE]
        # A call of one of the program's own functions: the text it returns.
        if term and term[0].kind == "id" and len(term) > 1 and term[1].text == "(":
            found = self._function_return(term[0].text)
            if found:
                return self.resolve(found[0], found[1], depth + 1)
        # Anything else (a number, a path, a library call) is filled in at run time.
        return [HOLE]

    def calls(self, name):
        """(tokens, argument lists) of every call of `name`."""
        for path, toks in self.files.items():
            for k, t in enumerate(toks):
                if (t.kind == "id" and t.text == name and k + 1 < len(toks)
                        and toks[k + 1].text == "("
                        and not (k and toks[k - 1].kind == "id")):  # not its declaration
                    yield path, toks, call_arguments(toks, k)

    def messages(self):
        """Every message box text of the program, as parts. A text made wholly at run time
        comes back as a lone hole, so that a check can tell it was not read."""
        out = {}
        for path, toks, args in self.calls("ShowMessage"):
            parts = self.resolve(toks, args[1]) if len(args) >= 2 else [HOLE]
            out.setdefault(skeleton(parts), (path, parts))
        return list(out.values())

    def captions(self):
        """The texts the frame's title strip is given."""
        out = {}
        for path, toks, args in self.calls("SetCaption"):
            if len(args) != 1:
                continue
            parts = self.resolve(toks, args[0])
            if any(isinstance(p, str) and p.strip() for p in parts):
                out[skeleton(parts)] = (path, parts)
        return list(out.values())


def _merge(parts):
    out = []
    for p in parts:
        if isinstance(p, str) and out and isinstance(out[-1], str):
            out[-1] += p
        elif p is HOLE and out and out[-1] is HOLE:
            continue
        elif p != "":
            out.append(p)
    return out


def skeleton(parts):
    """A comparable form: literal parts and holes, holes marked by U+FFFC."""
    return "".join("\ufffc" if p is HOLE else p for p in _merge(list(parts)))


def pieces(literal):
    """A literal and each of its lines: a quote may give one line of a longer text."""
    return {literal, *[p for p in re.split(r"\r\n|\n|\0", literal) if p]}


# ---- The key dispatch

def dispatch_keys(sources):
    """Each key of the dispatch: (name, code, needs_shift_variant, shift_only).

    shift_only: the row acts only with Shift (its body tests for Shift and does nothing else);
    needs_shift_variant: Shift gives the row another meaning (the row or what it calls tests it).
    """
    keys_h = (sources.root / "common" / "keys.h").read_text(encoding="utf-8")
    codes = {m.group(1): int(m.group(2)) for m in re.finditer(r"\b(\w+) = (\d+)", keys_h)}
    path = sources.root / "app" / "commands.cpp"
    toks = sources.files[path]
    start = next(k for k, t in enumerate(toks) if t.text == "KeyCommand" and toks[k - 1].text == "::")
    body_at = _closing(toks, start + 1) + 1
    switch_at = next(k for k in range(body_at, len(toks)) if toks[k].text == "switch")
    block_at = _closing(toks, switch_at + 1) + 1
    block = toks[block_at + 1:_closing(toks, block_at)]
    # Group the case labels with the statements that follow them.
    rows, labels, stmts = [], [], []
    k = 0
    while k < len(block):
        t = block[k]
        if t.kind == "id" and t.text in ("case", "default"):
            if stmts:
                rows.append((labels, stmts))
                labels, stmts = [], []
            if t.text == "case":
                assert block[k + 1].text == "key" and block[k + 2].text == "::", block[k:k + 4]
                labels.append(block[k + 3].text)
                k += 5
            else:
                labels.append(None)
                k += 2
            continue
        stmts.append(t)
        k += 1
    if stmts:
        rows.append((labels, stmts))
    keys = []
    for labels, stmts in rows:
        text = " ".join(t.text for t in stmts)
        called = [stmts[j].text for j in range(len(stmts) - 1)
                  if stmts[j].kind == "id" and stmts[j + 1].text == "("]
        shift_only = bool(re.match(r"if \( shift == kShift \) \S+ . \w+ \( \) ; break ;$", text))
        shift_variant = shift_only or any(_function_tests_shift(sources, f) for f in called)
        for name in labels:
            if name is not None:
                keys.append((name, codes[name], shift_variant, shift_only))
    return keys


def _function_tests_shift(sources, name):
    for toks in sources.files.values():
        for k, t in enumerate(toks):
            if (t.text == name and k > 1 and toks[k - 1].text == "::" and k + 1 < len(toks)
                    and toks[k + 1].text == "("):
                close = _closing(toks, k + 1)
                if close + 1 < len(toks) and toks[close + 1].text == "{":
                    body = toks[close + 1:_closing(toks, close + 1)]
                    text = " ".join(b.text for b in body)
                    if "shift == kShift" in text:
                        return True
    return False


def pad_buttons(sources):
    """The key pad's buttons in their order: (word, key letter)."""
    access = (sources.root / "windows" / "keypad_access.cpp").read_text(encoding="utf-8")
    pad = (sources.root / "windows" / "keypad.cpp").read_text(encoding="utf-8")
    words = re.findall(r'L"(\w+)"', access[access.index("kWords"):access.index("};", access.index("kWords"))])
    codes = re.search(r"kCodes\[kPadButtons\] = \{([^}]*)\}", pad).group(1)
    return list(zip(words, [chr(int(c)) for c in codes.split(",")]))
