#!/usr/bin/env python3
"""Fails when a C++ file includes something its layer may not see (docs/ARCHITECTURE.md).

Every source folder belongs to one unit; a unit may include only the units it lists, and
outside headers only from the groups it names: the C++ standard library everywhere, POSIX, SDL,
GL, Emscripten, Cairo and the rest only where the build links them or the code needs the system.
An include is resolved the way the compiler does it (a quoted one beside the file first, then
either kind in the include folders the build gives that folder), so that "sound/synth.h",
"engine/scene/node.h" and <engine/scene/node.h> are all judged by the file they name; a header
that is no file of the repository must belong to a group the unit may use. Each fault is printed
as `path:line: ...`.

    scripts/check_includes.py [--root DIR]
    scripts/check_includes.py --self-test     the check itself, on a small made-up tree
"""

import argparse
import os
import re
import sys
import tempfile

# The engine's inner order, lowest first. The core is everything but the back-ends; the
# back-ends (the GL renderer, the desktop and the browser) sit on top of it.
ENGINE_BASE = {"engine/base"}
ENGINE_MODULES = ENGINE_BASE | {"engine/modules"}
ENGINE_SCENE = ENGINE_MODULES | {"engine/scene"}
ENGINE_CORE = ENGINE_SCENE | {"engine/director"}
ENGINE_ALL = ENGINE_CORE | {"engine/gl", "engine/sdl", "engine/web"}

# The game's layers, lowest first.
SERVICES = ENGINE_CORE | {"services"}
SCENES = SERVICES | {"levels", "kitchen", "scenes"}
APP = SCENES | {"app"}
# The bot sits beside the application: it reads the scenes, and the program runs both.
BOT = SCENES | {"bot"}
PROGRAM = APP | BOT | ENGINE_ALL | {"program"}

# The C++ standard library's headers (C++20, the C ones by their <cname> names): every unit may
# include them.
STANDARD = set("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution expected filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map memory memory_resource mutex new numbers numeric
    optional ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
    source_location span sstream stack stdexcept stop_token streambuf string string_view
    syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map
    unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

# Outside headers only some units may include, by the start of the header name.
LIBRARIES = {
    "platform": ("SDL.h", "SDL_", "SDL2/", "GLES2/", "GLES3/", "EGL/", "GL/", "emscripten"),
    "drawing": ("cairo", "ft2build.h", "freetype/", "lame/"),
    "gtest": ("gtest/", "gmock/"),
    "benchmark": ("benchmark/",),
    "peers": ("SFML/", "allegro5/"),
    "command line": ("CLI/",),
    # Debian's libstb-dev, also when written in quotes.
    "stb": ("stb_",),
    # The operating system beyond the standard library: files, processes, libraries, memory.
    "posix": ("unistd.h", "fcntl.h", "sys/", "dlfcn.h", "spawn.h", "malloc.h", "locale.h",
              "linux/"),
}

# unit: (folders or files it is made of, units it may include, outside libraries it may use,
#        extra include folders the build gives it). The most specific folder or file wins.
UNITS = {
    "engine/base": (["engine/base"], ENGINE_BASE, (), ()),
    "engine/modules": (
        ["engine/time", "engine/assets", "engine/render", "engine/audio", "engine/store",
         "engine/host", "engine/context/engine_context.h"],
        ENGINE_MODULES, ("stb", "posix"), ()),
    "engine/scene": (["engine/scene", "engine/action", "engine/input"], ENGINE_SCENE, (), ()),
    "engine/director": (
        ["engine/director.h", "engine/director.cpp", "engine/context/engine_context.cpp",
         "engine/application.h",
         "engine/application.cpp", "engine/frame_driver.h", "engine/frame_driver.cpp",
         "engine/engine.h", "engine/platform/platform.h",
         "engine/platform/null"],
        ENGINE_CORE, (), ()),
    "engine/gl": (["engine/render/gl"], ENGINE_CORE | {"engine/gl"}, ("platform",), ()),
    "engine/sdl": (["engine/platform/sdl"], ENGINE_CORE | {"engine/gl", "engine/sdl"},
                   ("platform", "stb", "posix"), ()),
    "engine/web": (["engine/platform/web"], ENGINE_CORE | {"engine/gl", "engine/web"},
                   ("platform",), ()),
    "services": (["services"], SERVICES, (), ()),
    "levels": (["levels"], SERVICES | {"levels"}, (), ()),
    "kitchen": (["kitchen"], SERVICES | {"kitchen"}, (), ()),
    "scenes": (["scenes"], SCENES, (), ()),
    "app": (["app"], APP, (), ()),
    "bot": (["bot"], BOT, ("posix",), ()),
    "program": (["program"], PROGRAM, ("platform", "command line", "posix"), ()),
    "art/sound": (["art/sound"], {"art/sound"}, ("drawing", "posix"), ("art",)),
    "art": (["art"], {"art", "art/sound"}, ("drawing", "command line", "stb"), ("art",)),
    "tests/support": (["tests/support"], ENGINE_CORE | {"tests/support"}, ("gtest", "posix"),
                      ()),
    "tests/engine": (["tests/engine"], ENGINE_CORE | {"tests/support", "tests/engine"},
                     ("gtest", "posix"), ("tests/support",)),
    "tests/platform": (["tests/platform"], PROGRAM | {"tests/support", "tests/platform"},
                       ("gtest", "platform", "posix"), ("tests/support",)),
    "tests/game": (["tests/game"], APP | {"tests/support", "tests/game"}, ("gtest",),
                   ("tests/support", "tests/game")),
    "tests/flow": (["tests/flow"], (PROGRAM - ENGINE_ALL) | ENGINE_CORE
                   | {"tests/support", "tests/flow"}, ("gtest", "posix"), ("tests/support",)),
    "tests/art": (["tests/art"], {"art", "art/sound", "tests/art"},
                  ("gtest", "drawing", "stb", "posix"), ("art",)),
    "tests/sound": (["tests/sound"], {"art/sound", "tests/sound"}, ("gtest", "drawing", "posix"),
                    ("art", "tests/sound")),
    "bench": (["bench"], APP | ENGINE_ALL | {"tests/support", "bench"},
              ("platform", "benchmark", "peers"), ("tests/support",)),
    # A program of its own that decodes pictures as any small program would, with stb.
    "bench/startup peer": (["bench/peers/startup_peer.cpp"], set(), ("platform", "stb"), ()),
    "fuzz": (["fuzz"], ENGINE_CORE | {"program", "fuzz"}, ("posix",), ()),
}

# Known faults being removed: (file, included header). Delete an entry when its include goes;
# an entry that no longer matches anything fails the check, so that the list only shrinks.
KNOWN_EXCEPTIONS: set = set()

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
SKIPPED_FOLDERS = {"node_modules", "corpus", "dict", "fixtures"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def unit_of(path):
    """The unit a repository path belongs to: the longest folder or file that holds it."""
    best, best_len = None, -1
    for name, (members, _, _, _) in UNITS.items():
        for member in members:
            if (path == member or path.startswith(member + "/")) and len(member) > best_len:
                best, best_len = name, len(member)
    return best


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top.startswith("build") or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, path, quote, header, extra_dirs):
    """The repository path an include names, or None when it is not the repository's. A quoted
    one is looked for beside the file first; either kind in the build's include folders (the
    repository's root and the unit's own)."""
    beside = [os.path.dirname(path)] if quote == '"' else []
    for folder in [*beside, "", *extra_dirs]:
        candidate = os.path.normpath(os.path.join(folder, header)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def library_of(header):
    for library, prefixes in LIBRARIES.items():
        if header.startswith(prefixes):
            return library
    return None


def check(root, exceptions=None):
    exceptions = KNOWN_EXCEPTIONS if exceptions is None else exceptions
    faults, used_exceptions, files = [], set(), 0
    for path in source_files(root):
        unit = unit_of(path)
        if unit is None:
            faults.append(f"{path}:1: is in no layer; give its folder a unit in "
                          f"scripts/check_includes.py and a place in docs/ARCHITECTURE.md")
            continue
        files += 1
        _, allowed, libraries, extra_dirs = UNITS[unit]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, header = match.groups()
                where = f"{path}:{number}: {unit}"
                target = resolve(root, path, quote, header, extra_dirs)
                if target is None:
                    library = library_of(header)
                    if library and library not in libraries:
                        faults.append(f'{where} may not use the {library} library ("{header}")')
                    elif library is None and quote == '"':
                        faults.append(f'{where} includes "{header}", which is no file of the '
                                      f"repository (include it by its path from the root)")
                    elif library is None and header not in STANDARD:
                        faults.append(f"{where} includes <{header}>, a system header of no group "
                                      f"it may use (name it in LIBRARIES and give the group to "
                                      f"the units that need it)")
                    continue
                target_unit = unit_of(target) or "no layer"
                if target_unit in allowed:
                    continue
                if (path, target) in exceptions:
                    used_exceptions.add((path, target))
                    continue
                faults.append(f'{path}:{number}: "{header}" is in {target_unit}, which {unit} '
                              f"may not include ({describe(unit)})")
    for path, header in sorted(exceptions - used_exceptions):
        faults.append(f"scripts/check_includes.py: {path} no longer includes {header}; delete "
                      f"the entry from KNOWN_EXCEPTIONS")
    return faults, files


def describe(unit):
    allowed = sorted(UNITS[unit][1] - {unit})
    return "it sees " + (", ".join(allowed) if allowed else "only itself")


# The self-test's tree: file -> its text. Each case below names the fault lines it expects.
SELF_TEST_TREE = {
    "engine/base/geometry.h": "#pragma once\n",
    "engine/base/log.cpp": '#include "geometry.h"\n#include "engine/base/geometry.h"\n',
    "engine/scene/node.cpp": '#include "engine/director.h"\n',
    "engine/director.h": '#include "engine/scene/node.h"\n',
    "engine/scene/node.h": "#include <vector>\n",
    "engine/render/gl/gl.cpp": "#include <GLES2/gl2.h>\n",
    "engine/render/atlas.cpp": '#include "../../scenes/menu.h"\n',
    "engine/assets/image.cpp": '#include "stb_image.h"\n#include <sys/stat.h>\n',
    "engine/assets/image.h": "#include <engine/base/geometry.h>\n#include <geometry.h>\n",
    "levels/table.cpp": '#include <SDL.h>\n#include "services/nodes.h"\n',
    "kitchen/food.cpp": '#include "levels/table.h"\n#include <scenes/menu.h>\n'
                        "#include <unistd.h>\n#include <zlib.h>\n#include <cmath>\n"
                        "#include <services/nodes.h>\n",
    "levels/table.h": "#pragma once\n",
    "services/nodes.h": "#pragma once\n",
    "scenes/menu.h": '#include "levels/table.h"\n#include "kitchen/food.h"\n',
    "kitchen/food.h": "#pragma once\n",
    "art/sound/synth.cpp": '#include "sound/synth.h"\n#include "engine/base/geometry.h"\n',
    "art/sound/synth.h": "#pragma once\n",
    "tests/engine/node_test.cpp": '#include "engine_test.h"\n#include "scenes/menu.h"\n',
    "tests/support/engine_test.h": '#include "stb_image.h"\n#include "nowhere.h"\n',
    "gadgets/extra.cpp": "\n",
}
SELF_TEST_FAULTS = [
    'engine/render/atlas.cpp:1: "../../scenes/menu.h" is in scenes, which engine/modules may '
    "not include",
    'kitchen/food.cpp:1: "levels/table.h" is in levels, which kitchen may not include',
    'kitchen/food.cpp:2: "scenes/menu.h" is in scenes, which kitchen may not include',
    'kitchen/food.cpp:3: kitchen may not use the posix library ("unistd.h")',
    "kitchen/food.cpp:4: kitchen includes <zlib.h>, a system header of no group it may use",
    "engine/assets/image.h:2: engine/modules includes <geometry.h>, a system header of no group",
    'levels/table.cpp:1: levels may not use the platform library ("SDL.h")',
    'art/sound/synth.cpp:2: "engine/base/geometry.h" is in engine/base, which art/sound may not '
    "include",
    'tests/engine/node_test.cpp:2: "scenes/menu.h" is in scenes, which tests/engine may not '
    "include",
    'tests/support/engine_test.h:1: tests/support may not use the stb library ("stb_image.h")',
    'tests/support/engine_test.h:2: tests/support includes "nowhere.h", which is no file of the '
    "repository",
    "gadgets/extra.cpp:1: is in no layer",
    "scripts/check_includes.py: engine/scene/label.cpp no longer includes engine/director.h",
]


def self_test():
    """Runs the check on SELF_TEST_TREE and compares its faults with SELF_TEST_FAULTS."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in SELF_TEST_TREE.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        exceptions = {("engine/scene/node.cpp", "engine/director.h"),
                      ("engine/scene/label.cpp", "engine/director.h")}
        faults, _ = check(root, exceptions)
    wrong = [f"missing: {want}" for want in SELF_TEST_FAULTS
             if not any(fault.startswith(want) for fault in faults)]
    wrong += [f"unexpected: {fault}" for fault in faults
              if not any(fault.startswith(want) for want in SELF_TEST_FAULTS)]
    for line in wrong:
        print(line)
    print(f"check_includes self-test: {'FAILED' if wrong else 'every case as expected'}")
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."),
                        help="the repository to check (default: this one)")
    parser.add_argument("--self-test", action="store_true",
                        help="check the check on a small made-up tree")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    root = os.path.abspath(arguments.root)
    faults, files = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_includes: {len(faults)} fault(s) in {files} files", file=sys.stderr)
        return 1
    print(f"check_includes: {files} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
