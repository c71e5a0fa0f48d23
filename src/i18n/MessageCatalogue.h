#pragma once
// A compiled message catalogue (the MO format of GNU gettext), read by our
// own reader: every offset and length is checked against the file, and a
// catalogue that does not declare UTF-8 is refused, as gettext's library
// switches such a catalogue off.

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <stdexcept>

// Why a catalogue was not used; what() is an English sentence for the log
// and the warning box.
class ECatalogueRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TMessageCatalogue {
public:
    // Larger files and more messages than any interface has are damage.
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    static constexpr quint32 MaxStrings = 100000;

    TMessageCatalogue() = default;
    // Throws ECatalogueRefused for a damaged file or one without
    // "charset=UTF-8" in its header.
    static TMessageCatalogue Parse(QByteArrayView data);
    // Reads and parses the file; throws ECatalogueRefused when it cannot be
    // read or is refused.
    static TMessageCatalogue Load(const QString &path);

    // The translation of source, or a null string when there is none (an
    // empty translation counts as none, as in gettext).
    QString Find(const QString &source) const { return FTexts.value(source); }
    qsizetype Count() const { return FTexts.size(); }
    const QHash<QString, QString> &Texts() const { return FTexts; }

private:
    QHash<QString, QString> FTexts;
};
