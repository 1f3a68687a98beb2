package com.vendrix.pagelark.tools.manifest;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * The string pool chunk (RES_STRING_POOL_TYPE) of a binary Android XML file. Entries that are
 * not replaced keep their exact bytes; the chunk is laid out anew around replaced ones.
 */
final class StringPool {
    static final int TYPE = 0x0001;
    private static final int SORTED_FLAG = 1;
    private static final int UTF8_FLAG = 1 << 8;
    private static final int MIN_HEADER_SIZE = 28;

    private final byte[] header;     // the chunk header as read, sizes and offsets rewritten on output
    private final boolean utf8;
    private final byte[][] entries;  // encoded strings with their length prefix and terminator
    private final byte[] styleOffsets;
    private final byte[] styles;

    private StringPool(byte[] header, boolean utf8, byte[][] entries, byte[] styleOffsets, byte[] styles) {
        this.header = header;
        this.utf8 = utf8;
        this.entries = entries;
        this.styleOffsets = styleOffsets;
        this.styles = styles;
    }

    /** Reads the pool chunk that starts at {@code start}. */
    static StringPool read(byte[] data, int start) throws IOException {
        Bytes in = new Bytes(data);
        if (in.u16(start) != TYPE) {
            throw new IOException("no string pool at byte " + start);
        }
        int headerSize = in.u16(start + 2);
        int size = in.checkedChunkSize(start);
        if (headerSize < MIN_HEADER_SIZE || headerSize > size) {
            throw new IOException("damaged string pool header");
        }
        int stringCount = in.u32(start + 8);
        int styleCount = in.u32(start + 12);
        int flags = in.u32(start + 16);
        int stringsStart = in.u32(start + 20);
        int stylesStart = in.u32(start + 24);
        long tables = headerSize + 4L * stringCount + 4L * styleCount;
        if (stringCount < 0 || styleCount < 0 || tables > size
                || (stringCount > 0 && (stringsStart < tables || stringsStart > size))
                || (styleCount > 0 && (stylesStart < stringsStart || stylesStart > size))) {
            throw new IOException("damaged string pool layout");
        }
        boolean utf8 = (flags & UTF8_FLAG) != 0;
        int stringsEnd = styleCount > 0 ? stylesStart : size;
        byte[][] entries = new byte[stringCount][];
        for (int i = 0; i < stringCount; i++) {
            int at = in.u32(start + headerSize + 4 * i);
            if (at < 0 || stringsStart + (long) at >= stringsEnd) {
                throw new IOException("string " + i + " lies outside the string pool");
            }
            int from = start + stringsStart + at;
            int to = utf8 ? endOfUtf8(in, from, start + stringsEnd) : endOfUtf16(in, from, start + stringsEnd);
            entries[i] = Arrays.copyOfRange(data, from, to);
        }
        int styleTable = start + headerSize + 4 * stringCount;
        byte[] styleOffsets = Arrays.copyOfRange(data, styleTable, styleTable + 4 * styleCount);
        byte[] styles = styleCount > 0 ? Arrays.copyOfRange(data, start + stylesStart, start + size) : new byte[0];
        return new StringPool(Arrays.copyOfRange(data, start, start + headerSize), utf8, entries, styleOffsets,
                styles);
    }

    int count() {
        return entries.length;
    }

    boolean isUtf8() {
        return utf8;
    }

    String get(int index) {
        byte[] e = entries[checkIndex(index)];
        Bytes in = new Bytes(e);
        if (utf8) {
            int p = in.utf8Length(0) > 0x7F ? 2 : 1;
            int byteLength = in.utf8Length(p);
            p += byteLength > 0x7F ? 2 : 1;
            return new String(e, p, byteLength, StandardCharsets.UTF_8);
        }
        int length = in.utf16Length(0);
        int p = length > 0x7FFF ? 4 : 2;
        return new String(e, p, 2 * length, StandardCharsets.UTF_16LE);
    }

    void set(int index, String text) {
        entries[checkIndex(index)] = utf8 ? encodeUtf8(text) : encodeUtf16(text);
    }

    /** The whole chunk, laid out again. */
    byte[] toBytes() {
        ByteArrayOutputStream strings = new ByteArrayOutputStream();
        int[] offsets = new int[entries.length];
        for (int i = 0; i < entries.length; i++) {
            offsets[i] = strings.size();
            strings.writeBytes(entries[i]);
        }
        while (strings.size() % 4 != 0) {
            strings.write(0);
        }
        int headerSize = header.length;
        int stringsStart = headerSize + 4 * entries.length + styleOffsets.length;
        int stylesStart = styles.length > 0 ? stringsStart + strings.size() : 0;
        int size = stringsStart + strings.size() + styles.length;

        byte[] out = new byte[size];
        Bytes o = new Bytes(out);
        System.arraycopy(header, 0, out, 0, headerSize);
        o.put32(4, size);
        o.put32(16, o.u32(16) & ~SORTED_FLAG); // replaced entries break any sort order
        o.put32(20, entries.length > 0 ? stringsStart : 0);
        o.put32(24, stylesStart);
        for (int i = 0; i < entries.length; i++) {
            o.put32(headerSize + 4 * i, offsets[i]);
        }
        System.arraycopy(styleOffsets, 0, out, headerSize + 4 * entries.length, styleOffsets.length);
        System.arraycopy(strings.toByteArray(), 0, out, stringsStart, strings.size());
        System.arraycopy(styles, 0, out, stringsStart + strings.size(), styles.length);
        return out;
    }

    private int checkIndex(int index) {
        if (index < 0 || index >= entries.length) {
            throw new IllegalArgumentException(
                    "string index " + index + " is outside the string pool (0 to " + (entries.length - 1) + ")");
        }
        return index;
    }

    private static int endOfUtf16(Bytes in, int from, int limit) throws IOException {
        int length = in.utf16Length(from);
        long end = from + (length > 0x7FFF ? 4L : 2L) + 2L * length + 2;
        if (end > limit) {
            throw new IOException("string at byte " + from + " runs past the string pool");
        }
        return (int) end;
    }

    private static int endOfUtf8(Bytes in, int from, int limit) throws IOException {
        int p = from + (in.utf8Length(from) > 0x7F ? 2 : 1);
        int byteLength = in.utf8Length(p);
        long end = p + (byteLength > 0x7F ? 2L : 1L) + byteLength + 1;
        if (end > limit) {
            throw new IOException("string at byte " + from + " runs past the string pool");
        }
        return (int) end;
    }

    private static byte[] encodeUtf16(String text) {
        int length = text.length();
        if (length > 0x7FFFFFFF / 2) {
            throw new IllegalArgumentException("text too long for the string pool");
        }
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        if (length > 0x7FFF) {
            put16(out, 0x8000 | (length >>> 16));
        }
        put16(out, length & (length > 0x7FFF ? 0xFFFF : 0x7FFF));
        out.writeBytes(text.getBytes(StandardCharsets.UTF_16LE));
        put16(out, 0);
        return out.toByteArray();
    }

    private static byte[] encodeUtf8(String text) {
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        if (text.length() > 0x7FFF || bytes.length > 0x7FFF) {
            throw new IllegalArgumentException("text too long for the string pool");
        }
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        putUtf8Length(out, text.length());
        putUtf8Length(out, bytes.length);
        out.writeBytes(bytes);
        out.write(0);
        return out.toByteArray();
    }

    private static void putUtf8Length(ByteArrayOutputStream out, int length) {
        if (length > 0x7F) {
            out.write(0x80 | (length >>> 8));
        }
        out.write(length & 0xFF);
    }

    private static void put16(ByteArrayOutputStream out, int value) {
        out.write(value & 0xFF);
        out.write((value >>> 8) & 0xFF);
    }
}
