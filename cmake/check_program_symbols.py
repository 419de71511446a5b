#!/usr/bin/env python3
"""The program boundary, checked on what the compiler made of program code.

Every symbol that program objects use but do not define must be one that program code may call:
the PC's call wrappers (DOS, BIOS, the machine as a program sees it), the programs' own code and
the parts of the standard library that compute without reaching the host. The allowlist holds one
regular expression per line, matched against demangled names; lines starting with '!' are
exceptions that are refused even when an allowing line matches.

  check_program_symbols.py ALLOWLIST FILE...             fails when a symbol is not allowed
  check_program_symbols.py --expect-refused NAME ALLOWLIST FILE...
                                                        succeeds only when the check fails and
                                                        a refused symbol contains NAME (probes)
"""
import re
import subprocess
import sys


def symbols(paths, kind):
    out = subprocess.run(['nm', '--demangle', kind, '--no-sort', *paths], check=True,
                         capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        line = line.strip()
        if not line or line.endswith(':'):
            continue
        parts = line.split(None, 2) if kind == '--defined-only' else line.split(None, 1)
        if kind == '--defined-only':
            if len(parts) == 3:
                names.add(parts[2])
        elif len(parts) == 2 and parts[0] in ('U', 'w', 'v'):
            names.add(parts[1])
    return names


def load(path):
    allow, refuse = [], []
    for raw in open(path, encoding='utf-8'):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        (refuse if line.startswith('!') else allow).append(re.compile(line.lstrip('!')))
    return allow, refuse


def refused(allowlist, paths):
    allow, refuse = load(allowlist)
    defined = symbols(paths, '--defined-only')
    bad = []
    for name in sorted(symbols(paths, '--undefined-only') - defined):
        if any(r.search(name) for r in refuse) or not any(a.search(name) for a in allow):
            bad.append(name)
    return bad


def main(argv):
    expect = None
    if argv[:1] == ['--expect-refused']:
        expect, argv = argv[1], argv[2:]
    allowlist, paths = argv[0], argv[1:]
    bad = refused(allowlist, paths)
    if expect is not None:
        hits = [name for name in bad if expect in name]
        print('refused:', *bad, sep='\n  ')
        if not hits:
            print(f'expected a refused symbol containing {expect!r}')
            return 1
        return 0
    for name in bad:
        print(f'program code calls what it may not: {name}')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
