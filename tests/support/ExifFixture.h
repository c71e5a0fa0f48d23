#pragma once
// A phone photo made in a test: a JPEG with a few bytes of Exif telling its
// orientation.

#include <QByteArray>

// An APP1 segment whose TIFF header (in the given byte order) has a first
// directory with a "Make" entry and then the orientation tag of the given
// type, count and value.
inline QByteArray ExifSegment(bool littleEndian, int value, int type = 3, int count = 1)
{
    auto u16 = [&](int v) {
        const char low = char(v & 0xFF), high = char(v >> 8 & 0xFF);
        QByteArray bytes;
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        return bytes;
    };
    auto u32 = [&](quint32 v) {
        return littleEndian ? u16(int(v & 0xFFFF)) + u16(int(v >> 16)) : u16(int(v >> 16)) + u16(int(v & 0xFFFF));
    };
    QByteArray tiff = QByteArray(littleEndian ? "II" : "MM") + u16(42) + u32(8);
    tiff += u16(2);
    tiff += u16(0x010F) + u16(2) + u32(4) + QByteArray("Abc", 4);
    tiff += u16(0x0112) + u16(type) + u32(quint32(count)) + u16(value) + u16(0);
    tiff += u32(0);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

// jpeg with segment right after its start marker.
inline QByteArray WithSegment(const QByteArray &jpeg, const QByteArray &segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}
