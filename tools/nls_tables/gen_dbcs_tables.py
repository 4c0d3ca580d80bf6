#!/usr/bin/env python3
"""Writes the double-byte code page tables of the platform layer's national
language area (osl/nls/src/dbcs_table_cp*.cpp) for code pages 949, 932, 936 and 950.

Sources. The mapping comes from Python's own codecs (cp949, cp932, cp936,
cp950), which follow the platform code pages' two-way tables: 949 with the
extended Hangul set (lead bytes 81-C6), 932 with its vendor rows (NEC row 13,
the NEC-selected and IBM extensions at ED/EE and FA-FC) and the user-defined
area F040-F9FC as U+E000.., 936 as GBK, 950 as Big5 with the platform's
additions (F9D6-F9FE, A145 as U+2027, A1C3 as U+FFE3 ...). Only the two-way
mapping is taken, never a best-fit one.

Each pair is cross-checked against glibc iconv (CP949, CP932, CP936, CP950).
iconv runs in a child process per lead byte, so a converter that faults (as
CP949 does on some bytes) takes only its child down: the pair it faulted on is
noted and the child restarted behind it. Where the two disagree:
  - Python's codec wins for every pair, since it follows the platform table,
    except 950's C6A1-C8FE: Python gives the kana, Cyrillic and symbols of an
    older vendor extension there, while the platform page (and iconv) keep
    the block as user-defined characters U+F6B1..U+F848; iconv wins there;
  - the single byte 80 keeps iconv's mapping where Python has none: 936's
    euro sign (U+20AC) and 950's U+0080, as the platform pages have them;
  - 932's single bytes 80, A0, FD, FE, FF map to U+0080, U+F8F0..U+F8F3 as
    the platform page does (Python agrees, iconv lacks them).
The differences are printed when the script runs (--report).

Where two byte sequences decode to one character, the encoder writes the one
the platform page writes, which is Python's encoder's choice except in 932:
there the NEC-selected IBM rows ED/EE are never written, the IBM rows FA-FC
are (Python writes ED/EE; the platform page and iconv write FA-FC). So 932
writes the JIS rows before NEC row 13 before FA-FC, and 950 writes A451 and
A4CA rather than A2CC and A2CE. The other codes are listed as decode-only.

Run from the repository root: python3 tools/nls_tables/gen_dbcs_tables.py
"""

import argparse
import ctypes
import subprocess
import sys
from pathlib import Path

PAGES = {
    949: {"codec": "cp949", "iconv": "CP949", "leads": [(0x81, 0xFE)]},
    932: {"codec": "cp932", "iconv": "CP932", "leads": [(0x81, 0x9F), (0xE0, 0xFC)]},
    936: {"codec": "cp936", "iconv": "CP936", "leads": [(0x81, 0xFE)]},
    950: {"codec": "cp950", "iconv": "CP950", "leads": [(0x81, 0xFE)]},
}

# Single bytes where the platform page maps a byte Python's codec lacks.
SINGLE_OVERRIDES = {936: {0x80: 0x20AC}, 950: {0x80: 0x0080}}

# Lead bytes whose codes the encoder never writes when a character has another.
DECODE_ONLY_LEADS = {932: (0xED, 0xEE)}

# Blocks of codes (lead range, trail range) where iconv's mapping is taken.
ICONV_BLOCKS = {950: [((0xC6, 0xC6), (0xA1, 0xFE)), ((0xC7, 0xC8), (0x40, 0xFE))]}

OUT_DIR = Path("osl/nls/src")

# The child: decodes each given byte sequence with iconv, one per line of
# input, and answers "hex-bytes hex-unit" or "hex-bytes -" for no character.
CHILD = r"""
import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)]
cd = libc.iconv_open(b"UTF-16LE", sys.argv[1].encode())
for line in sys.stdin:
    data = bytes.fromhex(line.strip())
    src = ctypes.create_string_buffer(data, len(data))
    dst = ctypes.create_string_buffer(16)
    inp, inleft = ctypes.c_void_p(ctypes.addressof(src)), ctypes.c_size_t(len(data))
    outp, outleft = ctypes.c_void_p(ctypes.addressof(dst)), ctypes.c_size_t(16)
    libc.iconv(cd, None, None, None, None)
    rc = libc.iconv(cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft))
    out = dst.raw[:16 - outleft.value]
    ok = rc != ctypes.c_size_t(-1).value and inleft.value == 0 and len(out) == 2
    sys.stdout.write("%s %s\n" % (data.hex(), "%04X" % int.from_bytes(out, "little") if ok else "-"))
    sys.stdout.flush()
"""


def iconv_decode_all(name, sequences):
    """iconv's character for each byte sequence (None: none or it faulted),
    and the sequences it faulted on."""
    result, faults = {}, []
    pending = list(sequences)
    while pending:
        child = subprocess.run([sys.executable, "-c", CHILD, name], input="".join(s.hex() + "\n" for s in pending),
                               capture_output=True, text=True)
        for line in child.stdout.splitlines():
            seq, unit = line.split()
            result[bytes.fromhex(seq)] = None if unit == "-" else int(unit, 16)
        done = len(child.stdout.splitlines())
        if child.returncode == 0 and done == len(pending):
            break
        faults.append(pending[done])
        result[pending[done]] = None
        pending = pending[done + 1:]
    return result, faults


def python_decode(codec, data):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 and ord(text) < 0x10000 else None


def is_lead(page, byte):
    return any(lo <= byte <= hi for lo, hi in PAGES[page]["leads"])


def in_iconv_block(page, lead, trail):
    return any(l0 <= lead <= l1 and t0 <= trail <= t1 for (l0, l1), (t0, t1) in ICONV_BLOCKS.get(page, []))


def build(page, report):
    info = PAGES[page]
    codec = info["codec"]
    singles = {}
    for b in range(0x80, 0x100):
        u = python_decode(codec, bytes([b]))
        if u is None:
            u = SINGLE_OVERRIDES.get(page, {}).get(b)
        if u is not None:
            assert not is_lead(page, b), (page, hex(b))
            singles[b] = u
    # iconv's answer for the single bytes and every pair of every lead byte.
    sequences = [bytes([b]) for b in range(0x80, 0x100)]
    sequences += [bytes([lead, trail]) for lead in range(0x81, 0xFF) for trail in range(0x40, 0x100)]
    theirs, faults = iconv_decode_all(info["iconv"], sequences)

    pairs = {}
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0x100):
            u = python_decode(codec, bytes([lead, trail]))
            if in_iconv_block(page, lead, trail):
                u = theirs.get(bytes([lead, trail]))
            if u is not None:
                # Leads are the page's lead bytes; ASCII keeps its one-byte form.
                assert is_lead(page, lead) and u >= 0x80, (page, hex(lead), hex(trail))
                pairs[lead << 8 | trail] = u

    ours = {bytes([b]): u for b, u in singles.items()}
    ours.update({bytes([c >> 8, c & 0xFF]): u for c, u in pairs.items()})
    differences = [(s, ours.get(s), theirs.get(s)) for s in sequences if ours.get(s) != theirs.get(s)]
    if report:
        print("%d: %d single bytes, %d pairs; iconv faulted on %s; %d differences" %
              (page, len(singles), len(pairs), " ".join(f.hex() for f in faults) or "nothing", len(differences)))
        for seq, mine, other in differences:
            print("  %s ours %s iconv %s" % (seq.hex().upper(), "%04X" % mine if mine is not None else "-",
                                              "%04X" % other if other is not None else "-"))

    # Canonical code of each character: the one Python's encoder writes.
    by_unit = {}
    for code, u in sorted(list(singles.items()) + list(pairs.items())):
        by_unit.setdefault(u, []).append(code)
    decode_only = []
    for u, codes in by_unit.items():
        if len(codes) < 2:
            continue
        candidates = [c for c in codes if c >> 8 not in DECODE_ONLY_LEADS.get(page, ())]
        try:
            canonical = int.from_bytes(chr(u).encode(codec), "big")
        except UnicodeEncodeError:
            canonical = candidates[0]
        if canonical not in candidates:
            canonical = candidates[0]
        decode_only += [c for c in codes if c != canonical]
    return singles, pairs, sorted(decode_only)


def spans_of(pairs):
    """Runs of consecutive mapped codes: (first code, count, offset into values)."""
    spans, values = [], []
    for code in sorted(pairs):
        if spans and spans[-1][0] + spans[-1][1] == code:
            spans[-1][1] += 1
        else:
            spans.append([code, 1, len(values)])
        values.append(pairs[code])
    return spans, values


def hex_rows(items, per_row, fmt):
    rows = []
    for i in range(0, len(items), per_row):
        rows.append("    " + " ".join(fmt(x) + "," for x in items[i:i + per_row]))
    return "\n".join(rows)


def write_table(page, singles, pairs, decode_only):
    spans, values = spans_of(pairs)
    single_row = [singles.get(b, 0 if is_lead(page, b) else 0xFFFD) for b in range(0x80, 0x100)]
    text = f"""// Code page {page}: its two-way mapping, generated by
// tools/nls_tables/gen_dbcs_tables.py (which names the sources); do not edit.
// Pairs are kept as runs of consecutive codes over one flat array of
// characters, so the table stays small; the decoder expands it at first use.
#include "dbcs_table_internal.h"

namespace osl::nls_detail {{
namespace {{

// Bytes 80..FF alone: the character, 0 (kDbcsLeadByte) for a lead byte, U+FFFD\n// for none.
constexpr char16_t kSingles[128] = {{
{hex_rows(single_row, 8, lambda u: "0x%04X" % u)}
}};

// {{first code, count, offset into kValues}}
constexpr DbcsSpan kSpans[] = {{
{hex_rows(spans, 4, lambda s: "{0x%04X, %d, %d}" % tuple(s))}
}};

constexpr char16_t kValues[] = {{
{hex_rows(values, 12, lambda u: "0x%04X" % u)}
}};

// Codes that decode to a character the encoder writes as another code.
constexpr std::uint16_t kDecodeOnly[] = {{
{hex_rows(decode_only, 10, lambda c: "0x%04X" % c) if decode_only else "    0,"}
}};

}}  // namespace

extern const DbcsTableData kCp{page}Table = {{
    {page}, kSingles, kSpans, kValues, {{kDecodeOnly, {len(decode_only)}}},
}};

}}  // namespace osl::nls_detail
"""
    path = OUT_DIR / f"dbcs_table_cp{page}.cpp"
    path.write_text(text)
    return path, len(spans), len(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print every difference from iconv")
    args = parser.parse_args()
    for page in PAGES:
        singles, pairs, decode_only = build(page, args.report)
        path, span_count, value_count = write_table(page, singles, pairs, decode_only)
        print("%s: %d spans, %d pairs, %d single bytes, %d decode-only" %
              (path, span_count, value_count, len(singles), len(decode_only)))


if __name__ == "__main__":
    main()
