/*
 * Turns the update information text into ordered name and value pairs and answers the fields the
 * update logic needs; JudgeUpdate combines the ratio and the version into a verdict.
 */
#include "update/UpdateDescription.h"

#include "update/VersionNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace {

QString JsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // toInteger returns the fallback unless the number is exactly integral, so 3.0 prints as
        // "3" and 2.5 as "2.5".
        const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
        return whole != std::numeric_limits<qint64>::min() ? QString::number(whole) : QString::number(number);
    }
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

} // namespace

TUpdateDescription TUpdateDescription::Parse(const QByteArray &text)
{
    TUpdateDescription description;
    const QByteArray trimmed = text.trimmed();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(trimmed, &error);
    // Only a JSON object is read as JSON; an array or invalid JSON falls through to the line form.
    if (error.error == QJsonParseError::NoError && json.isObject()) {
        const QJsonObject object = json.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            description.FInfoList.append({it.key(), JsonText(it.value())});
        return description;
    }
    // Lines without "=", or starting with it, are skipped; trimming drops a "\r" left by Windows
    // line ends.
    for (const QString &line : QString::fromUtf8(trimmed).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            description.FInfoList.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return description;
}

QString TUpdateDescription::Value(const QString &name) const
{
    for (const auto &[key, value] : FInfoList)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

int TUpdateDescription::UpdateRatio() const
{
    bool ok = false;
    const int ratio = Value(QStringLiteral("UpdateRatio")).toInt(&ok);
    return ok ? ratio : 0;
}

TUpdateOrder TUpdateDescription::UpdateOrder() const
{
    // Only the exact text "0" asks; "00" or "false" downloads.
    return Value(QStringLiteral("UpdateOrder")) == QLatin1String("0") ? uoAsk : uoDownload;
}

QString TUpdateDescription::HompageURL() const
{
    const QString page = Value(QStringLiteral("HompageURL"));
    return page.isEmpty() ? QStringLiteral("about:blank") : page;
}

TUpdateAbort JudgeUpdate(const TUpdateDescription &description, const QString &current, int draw)
{
    // Example: a ratio of 30 with draw 45 gives uaRatio, while with draw 10 the version decides. A
    // ratio of 100 passes every draw from 0 to 99.
    if (description.UpdateRatio() < draw)
        return uaRatio;
    if (!IsNewerVersion(description.FileVersion(), current))
        return uaVersion;
    return uaNoError;
}
