#pragma once
// Writes compiled message catalogues (little-endian MO files) for tests, so
// damaged ones can be made from sound ones.

#include <QByteArray>
#include <QtEndian>

#include <utility>
#include <vector>

using TMoPairs = std::vector<std::pair<QByteArray, QByteArray>>;

inline const QByteArray Utf8Header = "Content-Type: text/plain; charset=UTF-8\n";

// pairs must be sorted by source, the header ("" first) included when wanted.
inline QByteArray MakeMo(const TMoPairs &pairs)
{
    const quint32 count = quint32(pairs.size());
    const quint32 sources = 28;
    const quint32 translations = sources + count * 8;
    QByteArray strings;
    QByteArray sourceTable, translationTable;
    quint32 next = translations + count * 8;
    auto word = [](QByteArray &to, quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        to.append(bytes, 4);
    };
    auto add = [&](QByteArray &table, const QByteArray &text) {
        word(table, quint32(text.size()));
        word(table, next + quint32(strings.size()));
        strings += text;
        strings += '\0';
    };
    for (const auto &pair : pairs)
        add(sourceTable, pair.first);
    for (const auto &pair : pairs)
        add(translationTable, pair.second);
    QByteArray file;
    for (quint32 value : {0x950412deu, 0u, count, sources, translations, 0u, 0u})
        word(file, value);
    return file + sourceTable + translationTable + strings;
}

inline void PutWord(QByteArray &file, int offset, quint32 value) { qToLittleEndian(value, file.data() + offset); }
