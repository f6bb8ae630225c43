"""Reads the resources of a Windows program or DLL (a PE file), without Windows.

    res = Resources(path)
    res.ids(RT_ICON)                  the names of every resource of a type
    res.get(RT_MANIFEST, 1)           the bytes of one resource (first language), or None
    res.icon_group(1)                 an icon group's entries with the images they name
    res.version_info()                the version resource: fixed numbers and every string table

Types and names are numbers (or strings for named ones), as the resource script gave them.
"""

import struct
from dataclasses import dataclass
from pathlib import Path

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


class PeError(ValueError):
    """Not a PE file, or its resource section is damaged."""


@dataclass
class IconImage:
    width: int          # pixels (256 where the directory byte says 0)
    height: int
    bit_count: int      # from the group entry
    icon_id: int        # the RT_ICON resource holding the image
    data: bytes         # a PNG, or a DIB with a doubled height (colour, then the mask)

    @property
    def is_png(self) -> bool:
        return self.data[:8] == b"\x89PNG\r\n\x1a\n"


@dataclass
class VersionInfo:
    file_version: tuple      # (major, minor, build, revision) from the fixed part
    product_version: tuple
    file_type: int
    strings: dict            # "041104B0" -> {"FileDescription": "...", ...}
    translations: list       # [(language, code page), ...]


class Resources:
    def __init__(self, path):
        self.path = Path(path)
        self.image = self.path.read_bytes()
        self._sections = []
        self._root = None
        self._parse_headers()

    # ---------------------------------------------------------------- headers

    def _u16(self, off):
        return struct.unpack_from("<H", self.image, off)[0]

    def _u32(self, off):
        return struct.unpack_from("<I", self.image, off)[0]

    def _parse_headers(self):
        img = self.image
        if img[:2] != b"MZ":
            raise PeError(f"{self.path}: no MZ header")
        pe = self._u32(0x3C)
        if img[pe:pe + 4] != b"PE\0\0":
            raise PeError(f"{self.path}: no PE signature")
        sections = self._u16(pe + 6)
        optional_size = self._u16(pe + 20)
        opt = pe + 24
        magic = self._u16(opt)
        if magic == 0x20B:      # PE32+
            directories = opt + 112
        elif magic == 0x10B:    # PE32
            directories = opt + 96
        else:
            raise PeError(f"{self.path}: unknown optional header {magic:#x}")
        rva, size = struct.unpack_from("<II", img, directories + 2 * 8)  # the resource directory
        table = opt + optional_size
        for i in range(sections):
            s = table + 40 * i
            vsize, vaddr, raw_size, raw_ptr = struct.unpack_from("<IIII", img, s + 8)
            self._sections.append((vaddr, max(vsize, raw_size), raw_ptr, raw_size))
        if rva and size:
            self._root = self._offset(rva)

    def _offset(self, rva):
        for vaddr, vsize, raw_ptr, raw_size in self._sections:
            if vaddr <= rva < vaddr + vsize:
                if rva - vaddr >= raw_size:
                    raise PeError(f"{self.path}: address {rva:#x} has no bytes in the file")
                return raw_ptr + rva - vaddr
        raise PeError(f"{self.path}: address {rva:#x} is in no section")

    # ------------------------------------------------------- resource tree

    def _entries(self, directory):
        """(name, offset, is_directory) for each entry of a resource directory."""
        named, numbered = struct.unpack_from("<HH", self.image, directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.image, directory + 16 + 8 * i)
            if name & 0x80000000:
                at = self._root + (name & 0x7FFFFFFF)
                length = self._u16(at)
                name = self.image[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield name, self._root + (target & 0x7FFFFFFF), bool(target & 0x80000000)

    def _find(self, directory, name):
        for entry_name, offset, is_dir in self._entries(directory):
            if entry_name == name:
                return offset, is_dir
        return None

    def types(self) -> list:
        return [] if self._root is None else [n for n, _, _ in self._entries(self._root)]

    def ids(self, rtype) -> list:
        """The names of every resource of a type, in the file's order."""
        if self._root is None:
            return []
        found = self._find(self._root, rtype)
        if not found or not found[1]:
            return []
        return [n for n, _, _ in self._entries(found[0])]

    def languages(self, rtype, name) -> list:
        found = self._root is not None and self._find(self._root, rtype)
        found = found and found[1] and self._find(found[0], name)
        if not found or not found[1]:
            return []
        return [n for n, _, _ in self._entries(found[0])]

    def get(self, rtype, name, language=None):
        """The bytes of one resource, in the given language or the first; None when missing."""
        found = self._root is not None and self._find(self._root, rtype)
        found = found and found[1] and self._find(found[0], name)
        if not found or not found[1]:
            return None
        for lang, offset, is_dir in self._entries(found[0]):
            if is_dir or (language is not None and lang != language):
                continue
            rva, size = struct.unpack_from("<II", self.image, offset)
            start = self._offset(rva)
            return self.image[start:start + size]
        return None

    # ------------------------------------------------------------ icons

    def icon_group(self, name) -> list:
        """The images an icon group names, in the group's order; [] when there is no group."""
        data = self.get(RT_GROUP_ICON, name)
        if data is None:
            return []
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        if reserved != 0 or kind != 1:
            raise PeError(f"{self.path}: icon group {name} has a bad header")
        images = []
        for i in range(count):
            w, h, _colours, _res, _planes, bits, _size, icon_id = struct.unpack_from(
                "<BBBBHHIH", data, 6 + 14 * i)
            image = self.get(RT_ICON, icon_id)
            if image is None:
                raise PeError(f"{self.path}: icon group {name} names the missing icon {icon_id}")
            images.append(IconImage(w or 256, h or 256, bits, icon_id, image))
        return images

    # ---------------------------------------------------------- version

    def version_info(self):
        data = self.get(RT_VERSION, 1)
        if data is None:
            return None
        root = _version_block(data, 0)
        if root["key"] != "VS_VERSION_INFO":
            raise PeError(f"{self.path}: the version resource starts with {root['key']!r}")
        fixed = root["value"]
        signature, _struct_version, fv_ms, fv_ls, pv_ms, pv_ls = struct.unpack_from("<6I", fixed, 0)
        if signature != 0xFEEF04BD:
            raise PeError(f"{self.path}: the fixed version part has a bad signature")
        file_type = struct.unpack_from("<I", fixed, 36)[0]
        strings, translations = {}, []
        for child in root["children"]:
            if child["key"] == "StringFileInfo":
                for table in child["children"]:
                    strings[table["key"]] = {
                        s["key"]: s["value"].decode("utf-16-le").rstrip("\0")
                        for s in table["children"]}
            elif child["key"] == "VarFileInfo":
                for var in child["children"]:
                    if var["key"] == "Translation":
                        v = var["value"]
                        translations += [struct.unpack_from("<HH", v, i) for i in range(0, len(v), 4)]

        def numbers(ms, ls):
            return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

        return VersionInfo(numbers(fv_ms, fv_ls), numbers(pv_ms, pv_ls), file_type, strings,
                           translations)


def _align4(n):
    return (n + 3) & ~3


def _version_block(data, at):
    """One block of a version resource: its key, value bytes and children."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = _align4(key_end + 2)
    # Text values count characters, binary ones bytes.
    value_size = value_length * 2 if is_text else value_length
    value = data[value_at:value_at + value_size]
    children = []
    child = _align4(value_at + value_size)
    while child < end:
        block = _version_block(data, child)
        children.append(block)
        child = _align4(child + block["length"])
    return {"key": key, "value": value, "children": children, "length": length}
