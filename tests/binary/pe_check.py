#!/usr/bin/env python3
"""Checks of the built Windows binaries, read straight from their PE files.

  pe_check.py imports FILE...          every imported DLL (ordinary and delay-load) is one that
                                       every supported Windows has
  pe_check.py hardening EXE SYMBOLS [no-fortifiable-calls]
                                       ASLR, DEP, relocations, the start-up calls, a
                                       statically linked stack protector and fortified calls
                                       (no-fortifiable-calls: the program's code has no call
                                       the C library can fortify; the check then fails as soon
                                       as a fortified call appears, so that the full check
                                       takes over)
  pe_check.py size FILE LIMIT_KIB      the file is at most LIMIT_KIB KiB
  pe_check.py messages EXE FIRST LAST  the message table resource has a text for every id from
                                       FIRST to LAST

Exit code 0 when every check passes, 1 otherwise; each failure is printed.
"""
import re
import struct
import sys

# DLLs present on every Windows from 7 SP1 on, in every edition. Anything else must be linked
# in or shipped beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msimg32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll",
}

IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100
IMAGE_FILE_RELOCS_STRIPPED = 0x0001
DIR_IMPORT, DIR_RESOURCE, DIR_BASERELOC, DIR_DELAY_IMPORT = 1, 2, 5, 13
RT_MESSAGETABLE = 11


class Pe:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError(f"{path}: not an MZ file")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        (_, sections, _, self.symtab, self.nsyms, opt_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", d, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        self.pe32plus = magic == 0x20B
        self.image_base = (struct.unpack_from("<Q", d, opt + 24)[0] if self.pe32plus
                           else struct.unpack_from("<I", d, opt + 28)[0])
        self.dll_characteristics = struct.unpack_from("<H", d, opt + 70)[0]
        dirs = opt + (112 if self.pe32plus else 96)
        count = struct.unpack_from("<I", d, dirs - 4)[0]
        self.dirs = [struct.unpack_from("<II", d, dirs + 8 * i) for i in range(count)]
        self.sections = []
        first = opt + opt_size
        for i in range(sections):
            name, vsize, va, rsize, raw = struct.unpack_from("<8sIIII", d, first + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode("latin-1"), va, max(vsize, rsize), raw, rsize))

    def directory(self, index):
        return self.dirs[index] if index < len(self.dirs) else (0, 0)

    def offset(self, rva):
        for _, va, size, raw, rsize in self.sections:
            if va <= rva < va + size:
                if rva - va >= rsize:
                    raise ValueError(f"RVA {rva:#x} lies in uninitialised data")
                return raw + rva - va
        raise ValueError(f"RVA {rva:#x} outside every section")

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def names(self, thunk_rva):
        """Function names (or #ordinals) of one import name table."""
        width, flag = (8, 1 << 63) if self.pe32plus else (4, 1 << 31)
        out = []
        pos = self.offset(thunk_rva)
        while True:
            entry = int.from_bytes(self.data[pos:pos + width], "little")
            if entry == 0:
                return out
            out.append(f"#{entry & 0xFFFF}" if entry & flag else self.cstring((entry & 0x7FFFFFFF) + 2))
            pos += width

    def imports(self):
        """{dll name: [functions]} of the import and the delay-load import tables."""
        found = {}
        rva, size = self.directory(DIR_IMPORT)
        if rva and size:
            pos = self.offset(rva)
            while True:
                lookup, _, _, name, iat = struct.unpack_from("<IIIII", self.data, pos)
                if name == 0:
                    break
                found.setdefault(self.cstring(name), []).extend(self.names(lookup or iat))
                pos += 20
        rva, size = self.directory(DIR_DELAY_IMPORT)
        if rva and size:
            pos = self.offset(rva)
            while True:
                attrs, name, _, _, int_rva, _, _, _ = struct.unpack_from("<8I", self.data, pos)
                if name == 0:
                    break
                # Attribute bit 0 clear: an old-style table that holds addresses, not RVAs.
                fix = 0 if attrs & 1 else self.image_base
                found.setdefault("delay:" + self.cstring(name - fix), []).extend(self.names(int_rva - fix))
                pos += 32
        return found

    def symbols(self):
        """Names in the COFF symbol table (present in an unstripped image or its debug file)."""
        if not self.symtab or not self.nsyms:
            return set()
        strings = self.symtab + 18 * self.nsyms
        out = set()
        i = 0
        while i < self.nsyms:
            rec = self.data[self.symtab + 18 * i:self.symtab + 18 * (i + 1)]
            if rec[:4] == b"\0\0\0\0":
                start = strings + struct.unpack_from("<I", rec, 4)[0]
                out.add(self.data[start:self.data.index(b"\0", start)].decode("latin-1"))
            else:
                out.add(rec[:8].rstrip(b"\0").decode("latin-1"))
            i += 1 + rec[17]
        return out


def message_table(pe):
    """{id: text} of the first message table resource; empty when there is none."""
    base, size = pe.directory(DIR_RESOURCE)
    if not (base and size):
        return {}
    root = pe.offset(base)

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", pe.data, offset + 12)
        for i in range(named + numbered):
            yield struct.unpack_from("<II", pe.data, offset + 16 + 8 * i)

    node = None
    for ident, target in entries(root):
        if ident == RT_MESSAGETABLE and target & 0x80000000:
            node = root + (target & 0x7FFFFFFF)
    # Type, then name, then language: take the first at each level below the type.
    for _ in range(2):
        if node is None:
            return {}
        target = next(entries(node), (0, None))[1]
        if target is None:
            return {}
        node = root + (target & 0x7FFFFFFF) if target & 0x80000000 else ("leaf", root + target)
    if not isinstance(node, tuple):
        return {}
    data_rva, data_size = struct.unpack_from("<II", pe.data, node[1])
    table = pe.data[pe.offset(data_rva):pe.offset(data_rva) + data_size]
    found = {}
    (blocks,) = struct.unpack_from("<I", table, 0)
    for b in range(blocks):
        low, high, at = struct.unpack_from("<III", table, 4 + 12 * b)
        for ident in range(low, high + 1):
            length, flags = struct.unpack_from("<HH", table, at)
            raw = table[at + 4:at + length]
            found[ident] = (raw.decode("utf-16-le") if flags & 1 else raw.decode("latin-1")).rstrip("\0")
            at += length
    return found


def check_messages(exe, first, last):
    table = message_table(Pe(exe))
    problems = [f"{exe}: no text for message id {i}" for i in range(first, last + 1) if not table.get(i, "").strip()]
    if not problems:
        for i in range(first, last + 1):
            print(f"{i}: {table[i].strip()}")
    return problems


def check_imports(paths):
    problems = []
    for path in paths:
        for dll in sorted(Pe(path).imports()):
            plain = dll.removeprefix("delay:")
            kind = "delay-load import" if dll != plain else "import"
            if plain.lower() not in SYSTEM_DLLS:
                problems.append(f"{path}: {kind} of {plain}, which is not part of every Windows")
    return problems


def check_hardening(exe, symbol_file, fortifiable=True):
    pe = Pe(exe)
    problems = []
    if not pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE:
        problems.append("DYNAMIC_BASE (ASLR) is not set")
    if not pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT:
        problems.append("NX_COMPAT (DEP) is not set")
    rva, size = pe.directory(DIR_BASERELOC)
    if pe.characteristics & IMAGE_FILE_RELOCS_STRIPPED or not (rva and size):
        problems.append("no base relocations: the loader cannot move the image")
    kernel = {n for dll, fns in pe.imports().items() if dll.lower() == "kernel32.dll" for n in fns}
    for call in ("HeapSetInformation", "SetDllDirectoryW", "LoadLibraryExW"):
        if call not in kernel:
            problems.append(f"{call} is not imported from kernel32.dll")
    symbols = Pe(symbol_file).symbols()
    if not symbols:
        problems.append(f"{symbol_file}: no symbol table")
    # Sections nothing uses are dropped at link time, so a symbol found here is one in use.
    for name in ("___stack_chk_fail", "___stack_chk_guard"):
        if name not in symbols:
            problems.append(f"stack protector missing: no {name} linked in")
    fortified = any(re.fullmatch(r"___(mem|str|wcs)\w*_chk", s) for s in symbols)
    if fortifiable and not fortified:
        problems.append("no fortified library call (__memcpy_chk and the like) linked in")
    if not fortifiable and fortified:
        problems.append("fortified calls are linked in: drop no-fortifiable-calls for this program")
    return problems


def main(argv):
    if len(argv) >= 3 and argv[1] == "imports":
        problems = check_imports(argv[2:])
    elif len(argv) == 4 and argv[1] == "hardening":
        problems = check_hardening(argv[2], argv[3])
    elif len(argv) == 5 and argv[1] == "messages":
        problems = check_messages(argv[2], int(argv[3]), int(argv[4]))
    elif len(argv) == 5 and argv[1] == "hardening" and argv[4] == "no-fortifiable-calls":
        problems = check_hardening(argv[2], argv[3], fortifiable=False)
    elif len(argv) == 4 and argv[1] == "size":
        with open(argv[2], "rb") as f:
            size = len(f.read())
        limit = int(argv[3]) * 1024
        print(f"{argv[2]}: {size} bytes ({size / 1024:.1f} KiB), limit {limit} bytes")
        problems = [f"{argv[2]} is {size - limit} bytes over the limit"] if size > limit else []
    else:
        print(__doc__)
        return 2
    for p in problems:
        print("FAIL:", p)
    if not problems:
        print("ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
