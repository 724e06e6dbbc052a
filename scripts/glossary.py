#!/usr/bin/env python3
"""Writes docs/glossary.md: each stored or visible name (INI key, command id of Vn_barset.dat,
hand-off item, file kept in the home, Qt object name) and the code that owns it, read from
the key tables, the command ids, the name constants and the widget makers. Run from anywhere:
python3 scripts/glossary.py"""
import pathlib
import re

root = pathlib.Path(__file__).resolve().parent.parent


def sources(*folders):
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path


def rel(path):
    return path.relative_to(root).as_posix()


def cell(text):
    return text.replace("|", "\\|").replace("\n", " ")


# A command's handler: SetHandler(cmd::kX, [captures] { one_call(...); }) names the call; a
# longer body is written in place.
HANDLER = re.compile(
    r"SetHandler\(\s*cmd::(k\w+),\s*\[[^\]]*\]\s*(?:\{\s*([\w.>:-]+\((?:[^;{}]|\([^;{}]*\))*\));\s*\}\s*\))?")
# The page commands the engine runs: {cmd::kX, browser_group, number} in the runner table.
RUNNER_ROW = re.compile(r"\{cmd::(k\w+),\s*(true|false),\s*(\d+)\}")


def commands():
    ids = root / "browser/core/command_ids.h"
    table = (root / "browser/core/vorlane_commands.cpp").read_text()
    handlers = {}
    for path in sources("browser"):
        text = path.read_text()
        for m in HANDLER.finditer(text):
            call = m.group(2)
            handlers.setdefault(m.group(1), (f"`{call}`" if call else "written in place", rel(path)))
        for m in RUNNER_ROW.finditer(text):
            group = "browser" if m.group(2) == "true" else "standard"
            handlers.setdefault(m.group(1), (f"page command {m.group(3)} ({group} group)", rel(path)))
    rows = []
    for m in re.finditer(r'constexpr std::string_view (k\w+) = "([^"]+)";(?:\s*//\s*(.*))?',
                         ids.read_text()):
        const, stored, note = m.group(1), m.group(2), (m.group(3) or "").strip()
        entry = re.search(r'\{cmd::%s,\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"' % const,
                          table)
        caption, group, hint, shortcut = entry.groups() if entry else (note, "", "", "")
        call, where = handlers.get(const, ("", ""))
        rows.append((stored, f"`cmd::{const}`", caption, hint, shortcut, call, where))
    return rows


KEY_CALL = re.compile(
    r'\.(Text|HomePath|Integer|Bool|CommaText|HistoryList)\("([^"]+)",\s*&(\w+)::(\w+)')
KEY_ROW = re.compile(r'\{"([A-Za-z_][\w ]*)",\s*&(\w+)::(\w+)')
# A key whose accessor is a lambda: .Text("Search", [](Slice& s) -> T& { return s.box.items; })
KEY_LAMBDA = re.compile(
    r'\.(Text|HomePath|Integer|Bool|CommaText|HistoryList)\("([^"]+)",\s*\[[^\]]*\]\((\w+)&\s*(\w+)\)'
    r'\s*->\s*[\w:<>]+&\s*\{\s*return\s+\4\.([\w.\[\]]+);')
# A numbered key: .Text(TypeKey("File", number, "_fg"), &Slice::member) stands for File<n>_fg.
KEY_NUMBERED = re.compile(
    r'\.(Text|HomePath|Integer|Bool|CommaText|HistoryList)\(\w+\("(\w+)",\s*\w+(?:,\s*"(\w*)")?\),'
    r'\s*&(\w+)::(\w+)')


def ini_keys():
    rows = []
    for path in sources("browser", "crawler", "common"):
        text = path.read_text()
        for m in KEY_CALL.finditer(text):
            rows.append((m.group(2), f"`{m.group(3)}::{m.group(4)}`", m.group(1), rel(path)))
        for m in KEY_ROW.finditer(text):
            rows.append((m.group(1), f"`{m.group(2)}::{m.group(3)}`", "", rel(path)))
        for m in KEY_LAMBDA.finditer(text):
            rows.append((m.group(2), f"`{m.group(3)}::{m.group(5)}`", m.group(1), rel(path)))
        for m in KEY_NUMBERED.finditer(text):
            key = f"{m.group(2)}<n>{m.group(3) or ''}"
            rows.append((key, f"`{m.group(4)}::{m.group(5)}`", m.group(1), rel(path)))
    return sorted(set(rows), key=lambda r: (r[3], r[0], r[1]))


DIRECT = re.compile(r'(?:Read|Write)(?:String|Integer|Bool)\(\s*[\w:".]+,\s*"([^"]+)"')


def direct_keys():
    rows = set()
    for path in sources("browser", "crawler"):
        for m in DIRECT.finditer(path.read_text()):
            rows.add((m.group(1), rel(path)))
    return sorted(rows, key=lambda r: (r[1], r[0]))


OBJECT = re.compile(r'setObjectName\((?:QStringLiteral\()?"([^"]+)"')
MAKER = re.compile(r'Make(Button|Check|Memo)\("([^"]+)"(?:,\s*"([^"]*)")?')


def object_names():
    rows = []
    for path in sources("browser", "crawler", "platform"):
        text = path.read_text()
        for m in OBJECT.finditer(text):
            rows.append((m.group(1), "", rel(path)))
        for m in MAKER.finditer(text):
            rows.append((m.group(2), m.group(3) or "", rel(path)))
    return sorted(set(rows), key=lambda r: (r[2], r[0], r[1]))


STORED = re.compile(
    r'inline constexpr (?:std::string_view|const char\*) (k\w*(?:Item|Topic|FileName|IniName|File))'
    r' = "([^"]+)";')
ROUTE = r'==\s*(?:\w+::)?%s\)\s*\{\s*(\w+)\('


def stored_names():
    """Hand-off names and the files the programs keep, with the code that uses each constant
    (and, for a hand-off item, the step its pokes are routed to)."""
    texts = {path: path.read_text() for path in sources("browser", "crawler", "common")}
    defined = []
    for path, text in texts.items():
        for m in STORED.finditer(text):
            defined.append((m.group(2), m.group(1), path))
    rows = []
    for stored, const, header in defined:
        users, routed = [], ""
        for path, text in texts.items():
            if path == header:
                continue
            if not re.search(r"\b%s\b" % const, text):
                continue
            users.append(rel(path))
            route = re.search(ROUTE % const, text)
            if route:
                routed = f"`{route.group(1)}`"
        rows.append((stored, f"`{const}` ({rel(header)})", routed, ", ".join(users)))
    return sorted(rows)


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for row in rows:
        lines.append("| " + " | ".join(cell(c) for c in row) + " |")
    return "\n".join(lines)


def main():
    out = [
        "# Glossary of stored and visible names",
        "",
        "Names that files on disk or the screen keep, and the code that owns each. Generated by",
        "`scripts/glossary.py` from the command ids, the INI key tables, the hand-off and file",
        "name constants and the widget makers; run it again after adding one. Code names say",
        "what the code does; these names stay only as data.",
        "",
        "## vorlane commands (ids stored in Vn_barset.dat)",
        "",
        "Captions, hints and shortcuts from `browser/core/vorlane_commands.cpp`; the handler",
        "(the call the command makes, or the engine's page command it runs) is attached where",
        "the last column says.",
        "",
        table(["stored id", "constant", "caption", "hint", "shortcut", "handler",
               "handler attached in"],
              commands()),
        "",
        "## INI keys",
        "",
        "vorlane's keys live in `Vn_set1.ini` and the files beside it, zarn's in `zarn.ini`; the",
        "member is what the program calls the value.",
        "",
        table(["key", "member", "kind", "key table"], ini_keys()),
        "",
        "Keys read and written directly, outside a key table:",
        "",
        table(["key", "read or written in"], direct_keys()),
        "",
        "## Hand-off names and stored files",
        "",
        "The names the browser hands a list to the crawler under, and the files kept in the home.",
        "",
        table(["stored name", "constant", "handled by", "used in"], stored_names()),
        "",
        "## Qt object names",
        "",
        "Object names of widgets that the window's parts are found by (and tests look for).",
        "",
        table(["object name", "caption", "made in"], object_names()),
        "",
    ]
    (root / "docs/glossary.md").write_text("\n".join(out))


if __name__ == "__main__":
    main()
