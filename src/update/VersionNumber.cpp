/*
 * Parses, formats and compares dotted program versions held as four unsigned numbers, with missing
 * places left 0; IsNewerVersion parses both texts and compares the arrays.
 */
#include "update/VersionNumber.h"

#include <QStringList>

std::optional<TVersionNumber> ParseVersion(const QString &text)
{
    // Surrounding spaces are trimmed; an empty text splits into one empty part, which the check
    // below rejects.
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() > 4)
        return std::nullopt;
    TVersionNumber version{};
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Nine digits at most keep toUInt inside quint32 (999999999 < 4294967295); an empty part,
        // as in "2..1", fails.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        version[size_t(i)] = part.toUInt();
    }
    return version;
}

QString FormatVersion(const TVersionNumber &version)
{
    return QStringLiteral("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

bool IsNewerVersion(const QString &offered, const QString &current)
{
    const std::optional<TVersionNumber> next = ParseVersion(offered);
    const std::optional<TVersionNumber> now = ParseVersion(current);
    return next && now && *next > *now;
}
