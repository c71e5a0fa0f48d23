#pragma once
// The update description the information address answers: a JSON object,
// or lines of name=value, read into name and value pairs.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

enum TUpdateAbort { uaNoError, uaOffline, uaEmpty, uaVersion, uaRatio };
enum TUpdateOrder { uoAsk, uoDownload };

class TUpdateDescription {
public:
    // The text is trimmed; a JSON object's members become the pairs (strings
    // as they are, numbers and other values as their JSON text), anything
    // else is read as lines, each split at its first "=".
    static TUpdateDescription Parse(const QByteArray &text);

    bool IsEmpty() const { return FInfoList.isEmpty(); }
    // The value of the first pair of that name, without regard to letter
    // case; empty when there is none.
    QString Value(const QString &name) const;

    QString FileVersion() const { return Value(QStringLiteral("FileVersion")); }
    // Percentage of users offered the update; absent or not a number: 0.
    int UpdateRatio() const;
    // "0" only tells the user; anything else, or nothing, downloads.
    TUpdateOrder UpdateOrder() const;
    QString InstallURL() const { return Value(QStringLiteral("InstallURL")); }
    // The page of the update window; "about:blank" when absent.
    QString HompageURL() const;
    QString SaveAsName() const { return Value(QStringLiteral("SaveAsName")); }
    // The installer's SHA-256 as hexadecimal text.
    QString SHA256() const { return Value(QStringLiteral("SHA256")); }

    QList<QPair<QString, QString>> FInfoList;
};

// The outcome for a description that is not empty: uaRatio when the ratio is
// below the draw (0 … 99), uaVersion unless the offered version is newer
// than current, else uaNoError.
TUpdateAbort JudgeUpdate(const TUpdateDescription &description, const QString &current, int draw);
