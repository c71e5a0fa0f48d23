#pragma once
// Dotted program versions: up to four numbers, missing ones 0.

#include <QString>

#include <array>
#include <optional>

using TVersionNumber = std::array<quint32, 4>;

// "2.1" → {2, 1, 0, 0}; nothing for text that is not one to four dotted
// decimal numbers.
std::optional<TVersionNumber> ParseVersion(const QString &text);
// "%d.%d.%d.%d".
QString FormatVersion(const TVersionNumber &version);
// Whether offered is a valid version later than current, number by number
// from the first.
bool IsNewerVersion(const QString &offered, const QString &current);
