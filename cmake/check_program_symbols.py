#!/usr/bin/env python3
"""The program boundary, checked on what the compiler made of program code.

A program library may leave undefined only what program code may call: what the program API
library (pc_program_api), the kit, the shared units or the program's own libraries define, and the
parts of the standard library and the language's runtime that compute without reaching the host,
which the allowlist names one regular expression per line (matched against demangled names; lines
starting with '!' refuse what they match, whatever else allows it). Its machine code may hold no
instruction that reaches the host or the processor's own clock (system calls, the time-stamp
counter, the random-number instructions), as inline asm or builtins would leave.

  check_program_symbols.py ALLOWLIST --trusted ARCHIVE... [--program NAME FILE...]...
      fails when a program's symbol or instruction is not allowed
  check_program_symbols.py --expect-refused TEXT ALLOWLIST --trusted ... --program ...
      succeeds only when the check fails and a refusal contains TEXT (the probes)
"""
import re
import subprocess
import sys

# Instructions that reach the host or read the processor's clock or entropy.
REFUSED_INSTRUCTIONS = re.compile(r'^\s*[0-9a-f]+:\s+(syscall|sysenter|int\s+\$0x80|rdtscp?|rdpid|rdrand|rdseed)\b')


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


def instructions(paths):
    out = subprocess.run(['objdump', '--disassemble', '--no-show-raw-insn', '--demangle', *paths],
                         check=True, capture_output=True, text=True).stdout
    found, function = set(), '?'
    for line in out.splitlines():
        if line.endswith('>:'):
            function = line[line.find('<') + 1:-2]
            continue
        match = REFUSED_INSTRUCTIONS.match(line)
        if match:
            found.add(f'instruction:{match.group(1).split()[0]} (in {function})')
    return found


def load(path):
    allow, refuse = [], []
    for raw in open(path, encoding='utf-8'):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        (refuse if line.startswith('!') else allow).append(re.compile(line.lstrip('!')))
    return allow, refuse


def parse(argv):
    """ALLOWLIST --trusted FILES... --program NAME FILES... -> allowlist, trusted, {name: files}"""
    allowlist, rest = argv[0], argv[1:]
    trusted, programs, current = [], {}, None
    i = 0
    while i < len(rest):
        word = rest[i]
        if word == '--trusted':
            current = trusted
        elif word == '--program':
            i += 1
            current = programs.setdefault(rest[i], [])
        elif current is None:
            raise SystemExit(f'{word}: give --trusted or --program first')
        else:
            current.append(word)
        i += 1
    return allowlist, trusted, programs


def refused(allowlist, trusted, programs):
    allow, refuse = load(allowlist)
    trusted_defined = symbols(trusted, '--defined-only') if trusted else set()
    bad = []
    for name, paths in sorted(programs.items()):
        known = trusted_defined | symbols(paths, '--defined-only')
        for symbol in sorted(symbols(paths, '--undefined-only') - known):
            if any(r.search(symbol) for r in refuse) or not any(a.search(symbol) for a in allow):
                bad.append(f'{name}: {symbol}')
        bad.extend(f'{name}: {found}' for found in sorted(instructions(paths)))
    return bad


def main(argv):
    expect = None
    if argv[:1] == ['--expect-refused']:
        expect, argv = argv[1], argv[2:]
    bad = refused(*parse(argv))
    if expect is not None:
        hits = [name for name in bad if expect in name]
        print('refused:', *bad, sep='\n  ')
        if not hits:
            print(f'expected a refusal containing {expect!r}')
            return 1
        return 0
    for name in bad:
        print(f'program code calls what it may not: {name}')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
