package com.vendrix.pagelark.tools.manifest;

import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A compiled (binary) Android XML file: the file header, its string pool, and everything after
 * the pool kept as bytes. Elements and attributes refer to strings by index, so the pool can be
 * rewritten without touching the rest; only the sizes in the two headers change.
 */
final class BinaryXml {
    private static final int XML_TYPE = 0x0003;
    private static final int START_ELEMENT_TYPE = 0x0102;
    static final int TYPE_STRING = 0x03;

    private final byte[] header;
    private final StringPool pool;
    private final byte[] rest;
    private final int restOffset; // where the bytes after the pool start in the file as read

    private BinaryXml(byte[] header, StringPool pool, byte[] rest, int restOffset) {
        this.header = header;
        this.pool = pool;
        this.rest = rest;
        this.restOffset = restOffset;
    }

    static BinaryXml parse(byte[] data) throws IOException {
        if (data.length < 8 || new Bytes(data).u16(0) != XML_TYPE) {
            throw new IOException("not a binary Android XML file");
        }
        Bytes in = new Bytes(data);
        int headerSize = in.u16(2);
        int size = in.checkedChunkSize(0);
        if (size != data.length || headerSize < 8 || headerSize >= size) {
            throw new IOException("damaged binary XML header");
        }
        StringPool pool = StringPool.read(data, headerSize);
        int poolEnd = headerSize + in.checkedChunkSize(headerSize);
        return new BinaryXml(Arrays.copyOf(data, headerSize), pool,
                Arrays.copyOfRange(data, poolEnd, data.length), poolEnd);
    }

    StringPool pool() {
        return pool;
    }

    byte[] toBytes() {
        byte[] poolBytes = pool.toBytes();
        byte[] out = new byte[header.length + poolBytes.length + rest.length];
        System.arraycopy(header, 0, out, 0, header.length);
        System.arraycopy(poolBytes, 0, out, header.length, poolBytes.length);
        System.arraycopy(rest, 0, out, header.length + poolBytes.length, rest.length);
        new Bytes(out).put32(4, out.length);
        return out;
    }

    /** One attribute of a start element, with the file offset of its typed value's data. */
    static final class Attribute {
        String element;
        String name;
        int rawValue;
        int dataType;
        int data;
        int dataOffset;

        /** The pool index of a string value, or -1. */
        int stringIndex() {
            return dataType == TYPE_STRING ? data : rawValue;
        }
    }

    /** All attributes of all start elements, in document order. */
    List<Attribute> attributes() throws IOException {
        List<Attribute> list = new ArrayList<>();
        Bytes in = new Bytes(rest);
        int at = 0;
        while (at < rest.length) {
            int type = in.u16(at);
            int headerSize = in.u16(at + 2);
            int size = in.checkedChunkSize(at);
            if (type == START_ELEMENT_TYPE) {
                int ext = at + headerSize;
                String element = text(in.u32(ext + 4));
                int attributeStart = in.u16(ext + 8);
                int attributeSize = in.u16(ext + 10);
                int count = in.u16(ext + 12);
                for (int i = 0; i < count; i++) {
                    int a = ext + attributeStart + i * attributeSize;
                    if (a + 20 > at + size) {
                        throw new IOException("attribute runs past its element at byte " + (restOffset + at));
                    }
                    Attribute attr = new Attribute();
                    attr.element = element;
                    attr.name = text(in.u32(a + 4));
                    attr.rawValue = in.u32(a + 8);
                    attr.dataType = in.u8(a + 15);
                    attr.data = in.u32(a + 16);
                    attr.dataOffset = restOffset + a + 16;
                    list.add(attr);
                }
            }
            at += size;
        }
        return list;
    }

    private String text(int index) {
        return index >= 0 && index < pool.count() ? pool.get(index) : "";
    }
}
