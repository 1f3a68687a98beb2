package com.vendrix.pagelark.tools.manifest;

import java.io.IOException;

/** Little-endian access to a byte array, with the length prefixes of pool strings. */
final class Bytes {
    private final byte[] data;

    Bytes(byte[] data) {
        this.data = data;
    }

    int u8(int at) {
        return data[at] & 0xFF;
    }

    int u16(int at) {
        return (data[at] & 0xFF) | (data[at + 1] & 0xFF) << 8;
    }

    int u32(int at) {
        return u16(at) | u16(at + 2) << 16;
    }

    void put32(int at, int value) {
        data[at] = (byte) value;
        data[at + 1] = (byte) (value >>> 8);
        data[at + 2] = (byte) (value >>> 16);
        data[at + 3] = (byte) (value >>> 24);
    }

    /** The size field of the chunk at {@code at}, checked against the data. */
    int checkedChunkSize(int at) throws IOException {
        if (at + 8 > data.length) {
            throw new IOException("chunk header at byte " + at + " runs past the end of the file");
        }
        int size = u32(at + 4);
        if (size < 8 || at + (long) size > data.length) {
            throw new IOException("chunk at byte " + at + " has an impossible size " + size);
        }
        return size;
    }

    /** A UTF-16 pool string's length in units: one 16-bit word, or two when the high bit is set. */
    int utf16Length(int at) {
        int first = u16(at);
        return (first & 0x8000) != 0 ? (first & 0x7FFF) << 16 | u16(at + 2) : first;
    }

    /** A UTF-8 pool string's length field: one byte, or two when the high bit is set. */
    int utf8Length(int at) {
        int first = u8(at);
        return (first & 0x80) != 0 ? (first & 0x7F) << 8 | u8(at + 1) : first;
    }
}
