#!/usr/bin/env python3
"""The layering of the code, checked over the git-tracked files.

Usage: check-layering.py [SOURCE_DIR]   (default: the repository around this file)

Prints one line per violation, "file:line: rule: what", and exits with 1 when
there is any, 0 when there is none, and 77 (CTest's skip) when SOURCE_DIR is
not a git checkout. The rules:

layer    Includes go down only. Product layers: app -> ui -> net -> format;
         app and ui also use res (resource numbers, dialog templates), which
         uses nothing above platform. Every product layer may use platform/.
         Nothing in platform/ includes a product layer. Between the framework's
         components (any folder platform/<name>/), includes follow
         COMPONENT_USES below: window -> socket -> text, the socket
         component's memory guard over the system's facts (socket -> system),
         and the edit box between text and window (window -> editbox -> text).
         A component that the table does not place is reported until it is
         placed.
private  A component's private header (platform/<name>/private/...) is
         included from its own component only. Tests are white-box where they
         say so: a test folder may include a component's private headers when
         its CMakeLists.txt (or that of a folder above it inside tests/)
         defines the component's macro WIRELET_<NAME>_COMPONENT, as the build
         needs anyway for the header to compile (tests/platform/<name> for
         its component, tests/ui and tests/memory for the edit box).
         Benchmarks never do.
system   Product code (app/ ui/ net/ format/ res/) includes no Qt header and
         no operating-system header (OS_HEADER_DIRS, OS_HEADERS below): both
         are the framework's to use. Tests and benchmarks are not product
         code: they drive Qt and the system directly.
options  No program option is defined under platform/: no string literal that
         is an option ("--name", "-x"), no QCommandLineOption made from a
         literal, no table of CommandLineOption rows. The framework's parser
         reads the table that the program registers (app/).
docs     Every repository path that docs/*.md and README.md name in backticks
         or in a link exists in the tracked tree: a link's target (relative to
         its page, unless it is a web address), a backticked path whose first
         folder is a tracked top-level folder (build/ excluded: the build
         makes it), and a backticked file name with a tracked file's
         extension. Fenced code blocks and names with wildcards or
         placeholders are not read.

Includes are read with the build's search order: the including file's folder,
the repository's root, then the component's private/ folder (a bare name found
only in another component's private/ folder counts as that header).
"""

import os
import re
import subprocess
import sys

# The framework's components and the components each includes directly; what
# those include in turn is allowed too.
COMPONENT_USES = {
    "text": set(),
    "system": set(),
    "socket": {"text", "system"},
    "editbox": {"text"},
    "window": {"socket", "editbox"},
    "logfile": {"text"},
}

# The product layers and the product layers each may include besides itself
# (and platform/, which every one may use).
PRODUCT_USES = {
    "app": {"ui", "net", "format", "res"},
    "ui": {"net", "format", "res"},
    "net": {"format"},
    "format": set(),
    "res": set(),
}

# Operating-system headers: sockets, name lookup, descriptors, polling,
# processes, threads, memory maps. Standard C and C++ headers are not among
# them.
OS_HEADER_DIRS = ("sys/", "netinet/", "arpa/", "net/", "linux/", "asm/", "bits/")
OS_HEADERS = {
    "unistd.h", "fcntl.h", "poll.h", "netdb.h", "ifaddrs.h", "spawn.h", "pthread.h",
    "dlfcn.h", "termios.h", "syslog.h", "pwd.h", "grp.h", "dirent.h", "sched.h",
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".h.in", ".cpp.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

violations = []


def report(path, line, rule, text):
    where = f"{path}:{line}" if line else path
    violations.append(f"{where}: {rule}: {text}")


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return [p for p in out.decode().split("\0") if p]


def read_lines(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            return f.read().split("\n")
    except OSError:  # tracked, but deleted in the working tree
        return []


def component_of(path):
    """'platform/<name>' for a file of a component, else None."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) >= 3:
        return parts[1]
    return None


def owner_of(path):
    """What a file belongs to: ('product', layer), ('component', name),
    ('platform', None) for the framework's own root, or (None, None)."""
    top = path.split("/")[0]
    if top in PRODUCT_USES:
        return ("product", top)
    if top == "platform":
        name = component_of(path)
        return ("component", name) if name else ("platform", None)
    return (None, None)


def private_component(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) >= 4 and parts[2] == "private":
        return parts[1]
    return None


def closure(name):
    seen = set()
    todo = list(COMPONENT_USES.get(name, ()))
    while todo:
        n = todo.pop()
        if n not in seen:
            seen.add(n)
            todo.extend(COMPONENT_USES.get(n, ()))
    return seen


class Tree:
    def __init__(self, files):
        self.files = set(files)
        self.dirs = set()
        for f in files:
            parts = f.split("/")
            for i in range(1, len(parts)):
                self.dirs.add("/".join(parts[:i]))
        self.top_dirs = {f.split("/")[0] for f in files if "/" in f}
        self.components = sorted({component_of(f) for f in files if component_of(f)})
        self.basenames = {os.path.basename(f) for f in files}
        self.suffixes = {os.path.splitext(f)[1] for f in files if os.path.splitext(f)[1]}

    def has_file(self, path):
        # A generated file counts as its tracked template (res/Settings.h).
        return path in self.files or path + ".in" in self.files

    def exists(self, path):
        path = path.rstrip("/")
        return self.has_file(path) or path in self.dirs

    def resolve(self, including, name, quoted):
        """The tracked file an include names, or None."""
        here = os.path.dirname(including)
        candidates = []
        if quoted:
            candidates.append(os.path.normpath(os.path.join(here, name)))
        candidates.append(os.path.normpath(name))
        for c in candidates:
            if self.has_file(c):
                return c
        if not quoted or "/" in name:
            return None
        own = component_of(including)
        if own and self.has_file(f"platform/{own}/private/{name}"):
            return f"platform/{own}/private/{name}"
        for comp in self.components:
            if self.has_file(f"platform/{comp}/private/{name}"):
                return f"platform/{comp}/private/{name}"
        return None


def white_box_macros(root, tree, path):
    """The component macros that the CMakeLists.txt of path's test folder, or
    of a folder above it inside tests/, defines."""
    macros = set()
    folder = os.path.dirname(path)
    while folder.startswith("tests"):
        cmake = f"{folder}/CMakeLists.txt"
        if cmake in tree.files:
            macros |= set(re.findall(r"WIRELET_[A-Z0-9]+_COMPONENT", "\n".join(read_lines(root, cmake))))
        folder = os.path.dirname(folder)
    return macros


def describe(kind, name):
    if kind == "product":
        return f"{name}/"
    if kind == "component":
        return f"platform/{name}/"
    return "platform/"


def check_layer(path, line, target):
    kind, name = owner_of(path)
    to_kind, to_name = owner_of(target)
    if kind is None or to_kind is None or (kind, name) == (to_kind, to_name):
        return
    if kind == "product":
        if to_kind == "product" and to_name not in PRODUCT_USES[name]:
            allowed = sorted(PRODUCT_USES[name])
            may = ", ".join(f"{n}/" for n in allowed) + (", " if allowed else "")
            report(path, line, "layer",
                   f"{name}/ includes {target}: {name}/ may include {may}platform/ only "
                   "(app -> ui -> net -> format; res under app and ui)")
        return
    # The framework: never a product layer; between components, downwards.
    if to_kind == "product":
        report(path, line, "layer",
               f"{describe(kind, name)} includes {target}: the framework includes no layer above it")
        return
    if kind == "component" and to_kind == "component" and name in COMPONENT_USES:
        if to_name in COMPONENT_USES and to_name not in closure(name):
            allowed = ", ".join(f"platform/{n}/" for n in sorted(closure(name))) or "no other component"
            report(path, line, "layer",
                   f"platform/{name}/ includes {target}: platform/{name}/ may include {allowed} "
                   "(window -> socket -> text, socket -> system, window -> editbox -> text)")


def is_qt_header(name):
    first = name.split("/")[0]
    return (re.match(r"Q[A-Za-z]", first) is not None
            or re.fullmatch(r"q[a-z0-9_]*\.h", name) is not None
            or first in ("qpa", "private"))


def is_os_header(name):
    return name.startswith(OS_HEADER_DIRS) or name in OS_HEADERS


def check_includes(root, tree, path):
    kind, layer = owner_of(path)
    for number, text in enumerate(read_lines(root, path), 1):
        m = INCLUDE.match(text)
        if not m:
            continue
        quoted = m.group(1) == '"'
        name = m.group(2).strip()
        target = tree.resolve(path, name, quoted)
        if target is None and quoted and "/" in name and name.split("/")[0] in tree.top_dirs:
            target = os.path.normpath(name)  # generated in the build, e.g. res/Settings.h
        if target is not None:
            check_layer(path, number, target)
            comp = private_component(target)
            if comp and component_of(path) != comp:
                macro = f"WIRELET_{comp.upper()}_COMPONENT"
                if path.startswith("tests/"):
                    if macro not in white_box_macros(root, tree, path):
                        report(path, number, "private",
                               f"includes {target}, a private header of platform/{comp}/: a test "
                               f"may only where its folder's CMakeLists.txt defines {macro}")
                else:
                    report(path, number, "private",
                           f"includes {target}, a private header of platform/{comp}/, from "
                           "outside its component")
            continue
        if kind == "product":
            if is_qt_header(name):
                report(path, number, "system",
                       f"{layer}/ includes the Qt header <{name}>: product code uses Qt only "
                       "through platform/")
            elif is_os_header(name):
                report(path, number, "system",
                       f"{layer}/ includes the operating-system header <{name}>: product code "
                       "uses the system only through platform/")


OPTION_LITERAL = re.compile(r'"--?[A-Za-z][A-Za-z0-9-]*"')
OPTION_MADE = re.compile(r'\bQCommandLineOption\s*\(\s*(\{|QStringLiteral|QLatin1String|u?")')
OPTION_TABLE = re.compile(r'\bCommandLineOption\s+\w+\s*(\[\s*\w*\s*\])?\s*(=|\{)')


def without_comments(lines):
    """The lines with their comments blanked, so that numbers stay."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), "\n".join(lines),
                  flags=re.S)
    return [re.sub(r"//.*$", "", line) for line in text.split("\n")]


def check_options(root, path):
    for number, text in enumerate(without_comments(read_lines(root, path)), 1):
        for pattern, what in ((OPTION_LITERAL, "a command-line option's name"),
                              (OPTION_MADE, "a command-line option made from a literal"),
                              (OPTION_TABLE, "a table of command-line options")):
            m = pattern.search(text)
            if m:
                report(path, number, "options",
                       f"{what} ({m.group().strip()}) in platform/: the program's options "
                       "are its own, in its option table in app/")


def strip_fences(lines):
    """The lines with fenced code blocks blanked, so that numbers stay."""
    out = []
    fence = None
    for text in lines:
        m = re.match(r"^\s*(```+|~~~+)", text)
        if fence is None and m:
            fence = m.group(1)
            out.append("")
        elif fence is not None:
            if text.strip().startswith(fence):
                fence = None
            out.append("")
        else:
            out.append(text)
    return out


PLACEHOLDER = re.compile(r"[*?<>{}\[\]$%=|\\]|://|\.\.\.")
CODE_SPAN = re.compile(r"(?<!`)(`+)(?!`)(.+?)(?<!`)\1(?!`)", re.S)
LINK = re.compile(r"!?\[[^\]]*\]\(\s*([^)\s]+)(?:\s+\"[^\"]*\")?\s*\)")


def check_doc(root, tree, path):
    lines = strip_fences(read_lines(root, path))
    text = "\n".join(lines)
    here = os.path.dirname(path)

    def line_of(offset):
        return text.count("\n", 0, offset) + 1

    # Code spans first; links are read in what remains.
    # A code span ends in its paragraph.
    spans = []
    for paragraph in re.finditer(r"(?:[^\n]*\S[^\n]*(?:\n|$))+", text):
        for m in CODE_SPAN.finditer(paragraph.group()):
            start = paragraph.start() + m.start()
            spans.append((start, paragraph.start() + m.end()))
            for token in re.finditer(r"\S+", m.group(2)):
                offset = paragraph.start() + m.start(2) + token.start()
                check_doc_token(tree, path, line_of(offset), token.group())
    outside = list(text)
    for start, end in spans:
        outside[start:end] = " " * (end - start)
    outside = "".join(outside)
    for m in LINK.finditer(outside):
        target = m.group(1).split("#")[0]
        if not target or re.match(r"[a-z][a-z0-9+.-]*:", target, re.I) or PLACEHOLDER.search(target):
            continue
        resolved = os.path.normpath(os.path.join(here, target))
        if resolved.split("/")[0] == "build":
            continue
        if not tree.exists(resolved):
            shown = target if resolved == target else f"{target} ({resolved})"
            report(path, line_of(m.start(1)), "docs",
                   f"links to {shown}, which is not in the tracked tree")


def check_doc_token(tree, path, line, token):
    token = token.strip("\"'(),;")
    token = re.sub(r":\d+(-\d+)?$", "", token)  # file:line
    token = token.rstrip(".:")
    if token.startswith("./"):
        token = token[2:]
    if not token or PLACEHOLDER.search(token) or token.startswith("/"):
        return
    if "/" in token:
        first = token.split("/")[0]
        if first == "build" or first not in tree.top_dirs:
            return
        if not tree.exists(os.path.normpath(token)):
            report(path, line, "docs", f"`{token}` is not in the tracked tree")
        return
    suffix = os.path.splitext(token)[1]
    if (suffix in tree.suffixes and re.fullmatch(r"[\w.+-]+", token)
            and token not in tree.basenames and token + ".in" not in tree.basenames):
        report(path, line, "docs", f"`{token}` is the name of no tracked file")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    files = tracked_files(root)
    if files is None:
        print(f"{root} is not a git checkout: the layering is not checked")
        return 77
    tree = Tree(files)

    for comp in tree.components:
        if comp not in COMPONENT_USES:
            report(f"platform/{comp}/", None, "layer",
                   f"the component platform/{comp}/ is not placed: add it to COMPONENT_USES "
                   "in tests/layering/check-layering.py")
    for path in sorted(tree.files):
        if path.endswith(SOURCE_SUFFIXES):
            check_includes(root, tree, path)
            if path.startswith("platform/"):
                check_options(root, path)
    for path in sorted(tree.files):
        if path == "README.md" or re.fullmatch(r"docs/[^/]+\.md", path):
            check_doc(root, tree, path)

    for v in violations:
        print(v)
    if violations:
        print(f"{len(violations)} layering violation(s); the rules are at the top of "
              "tests/layering/check-layering.py")
        return 1
    print(f"layering: {len(tree.files)} tracked files checked, no violation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
