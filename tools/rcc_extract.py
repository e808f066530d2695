#!/usr/bin/env python3
"""Lists or extracts files from a compiled Qt resource bundle (.rcc).

    rcc_extract.py BUNDLE                 list every file path in the bundle
    rcc_extract.py BUNDLE PATH OUT        write one file of the bundle to OUT

Some picture sources ship their art only inside such bundles. The reader knows
format versions 1 to 3 with stored and zlib-compressed entries, which is all
that those bundles use.
"""
import struct
import sys
import zlib

FLAG_COMPRESSED = 0x01
FLAG_DIRECTORY = 0x02
FLAG_COMPRESSED_ZSTD = 0x04


class Bundle:
    def __init__(self, raw: bytes):
        if raw[:4] != b"qres":
            raise ValueError("not a Qt resource bundle")
        self.raw = raw
        self.version, self.tree, self.data, self.names = struct.unpack(">IIII", raw[4:20])
        if self.version not in (1, 2, 3):
            raise ValueError(f"unknown bundle version {self.version}")
        self.node_size = 14 if self.version == 1 else 22

    def _name(self, offset: int) -> str:
        (length,) = struct.unpack(">H", self.raw[self.names + offset:self.names + offset + 2])
        start = self.names + offset + 6  # length, then a 4-byte hash
        return self.raw[start:start + 2 * length].decode("utf-16-be")

    def _node(self, index: int):
        at = self.tree + index * self.node_size
        name_offset, flags = struct.unpack(">IH", self.raw[at:at + 6])
        if flags & FLAG_DIRECTORY:
            count, first = struct.unpack(">II", self.raw[at + 6:at + 14])
            return name_offset, flags, count, first
        (data_offset,) = struct.unpack(">I", self.raw[at + 10:at + 14])
        return name_offset, flags, data_offset, None

    def files(self):
        """Yields (path, node index) for every file, depth first."""
        stack = [(0, "")]
        while stack:
            index, prefix = stack.pop()
            name_offset, flags, a, b = self._node(index)
            name = "" if index == 0 else self._name(name_offset)
            path = f"{prefix}/{name}" if name else prefix
            if flags & FLAG_DIRECTORY:
                for child in range(b + a - 1, b - 1, -1):
                    stack.append((child, path))
            else:
                yield path.lstrip("/"), index

    def content(self, index: int) -> bytes:
        _, flags, data_offset, _ = self._node(index)
        at = self.data + data_offset
        (length,) = struct.unpack(">I", self.raw[at:at + 4])
        blob = self.raw[at + 4:at + 4 + length]
        if flags & FLAG_COMPRESSED_ZSTD:
            raise ValueError("zstd-compressed entries are not supported")
        if flags & FLAG_COMPRESSED:
            return zlib.decompress(blob[4:])  # a 4-byte size precedes the stream
        return blob


def main(argv):
    if len(argv) not in (2, 4):
        sys.exit(__doc__)
    with open(argv[1], "rb") as f:
        bundle = Bundle(f.read())
    if len(argv) == 2:
        for path, _ in bundle.files():
            print(path)
        return
    wanted = argv[2].lstrip("/")
    for path, index in bundle.files():
        if path == wanted:
            with open(argv[3], "wb") as out:
                out.write(bundle.content(index))
            return
    sys.exit(f"{argv[2]}: not in {argv[1]}")


if __name__ == "__main__":
    main(sys.argv)
