/*
 * Builds and sends one analytics hit. Parameters are kept in FParams as ordered name and value
 * pairs, set through SetParam. GetPostData adds the hit type and the fixed fields, then joins the
 * pairs with their values encoded by EncodeHitValue, and SendLog posts the result.
 */
#include "update/EasyTracker.h"

#include "update/NetRequest.h"

#include <QUuid>

namespace {

bool NeedsEncoding(unsigned char byte)
{
    // Space and control bytes, DEL, and every byte of a multi-byte UTF-8 sequence.
    if (byte <= 0x20 || byte >= 0x7F)
        return true;
    return QByteArrayView("*<>#%\"{}|\\^[]`?&:/=").contains(char(byte));
}

} // namespace

QByteArray EncodeHitValue(const QString &value)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char c : value.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEncoding(byte)) {
            encoded += '%';
            // High nibble, then low: "é" (UTF-8 C3 A9) becomes "%C3%A9", a space "%20", and "="
            // "%3D".
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

QString TEasyTracker::GetNewClientID() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString TEasyTracker::Param(const QString &name) const
{
    for (const auto &[key, value] : FParams)
        if (key == name)
            return value;
    return {};
}

void TEasyTracker::SetParam(const QString &name, const QString &value)
{
    // A match keeps its place when updated, so the order stays the order of first setting.
    for (qsizetype i = 0; i < FParams.size(); ++i)
        if (FParams.at(i).first == name) {
            if (value.isEmpty())
                FParams.removeAt(i);
            else
                FParams[i].second = value;
            return;
        }
    if (!value.isEmpty())
        FParams.append({name, value});
}

QByteArray TEasyTracker::GetPostData()
{
    // An event needs both a category and an action; otherwise the hit is a screen view and needs a
    // screen name.
    const bool event = !EventCategory().isEmpty() && !EventAction().isEmpty();
    if (!event && ScreenName().isEmpty())
        return {};
    // These stay in FParams across calls. An empty field such as FAppVersion removes its pair, so
    // "av" is left out.
    SetParam(QStringLiteral("t"), event ? QStringLiteral("event") : QStringLiteral("screenview"));
    SetParam(QStringLiteral("v"), QStringLiteral("1"));
    QString client = FClientID;
    // The stored "{…}" form is sent without braces.
    client.remove(u'{').remove(u'}');
    SetParam(QStringLiteral("cid"), client);
    SetParam(QStringLiteral("tid"), FTrackingID);
    SetParam(QStringLiteral("an"), FAppName);
    SetParam(QStringLiteral("av"), FAppVersion);
    QByteArray data;
    for (const auto &[name, value] : FParams) {
        if (!data.isEmpty())
            data += '&';
        // Only values are encoded; names go out as they are.
        data += name.toUtf8() + '=' + EncodeHitValue(value);
    }
    return data;
}

bool TEasyTracker::SendLog(TNetCancel *cancel)
{
    if (FServiceURL.isEmpty() || FTrackingID.isEmpty())
        return false;
    const QByteArray data = GetPostData();
    if (data.isEmpty())
        return false;
    TNetRequest request;
    QString service = FServiceURL;
    // Trailing slashes are trimmed, so "svc/" and "svc" both give "svc/collect".
    while (service.endsWith(u'/'))
        service.chop(1);
    request.Url = service + QStringLiteral("/collect");
    request.Post = true;
    request.PostBody = data;
    request.Headers = {"Cache-Control: no-cache", "Content-Type: application/x-www-form-urlencoded"};
    request.UserAgent = FUserAgent.toUtf8();
    request.TimeoutMs = 5000;
    request.FollowRedirects = true;
    request.Cookies = true;
    const TNetReply reply = PerformRequest(request, cancel);
    return reply.Ok && reply.Status == 200;
}
