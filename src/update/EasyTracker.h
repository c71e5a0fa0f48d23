#pragma once
// The analytics hit: a list of name and value pairs sent as one form POST
// of the measurement protocol, version 1.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TNetCancel;

// A hit value percent-encoded as its UTF-8 bytes: the characters
// * < > # % " { } | \ ^ [ ] ` ? & : / =, every byte at or below the space,
// DEL and every byte of a non-ASCII character.
QByteArray EncodeHitValue(const QString &value);

class TEasyTracker {
public:
    // The application title ("an").
    QString FAppName = QStringLiteral("Vellumi");
    // "av": the product version, then the file version in parentheses.
    QString FAppVersion;
    // The client identifier as stored, in braces.
    QString FClientID;
    QString FTrackingID;
    QString FUserAgent;
    // The analytics service; the hit goes to its "/collect".
    QString FServiceURL;

    QString ScreenName() const { return Param(QStringLiteral("cd")); }
    void SetScreenName(const QString &value) { SetParam(QStringLiteral("cd"), value); }
    QString EventCategory() const { return Param(QStringLiteral("ec")); }
    void SetEventCategory(const QString &value) { SetParam(QStringLiteral("ec"), value); }
    QString EventAction() const { return Param(QStringLiteral("ea")); }
    void SetEventAction(const QString &value) { SetParam(QStringLiteral("ea"), value); }
    QString EventName() const { return Param(QStringLiteral("el")); }
    void SetEventName(const QString &value) { SetParam(QStringLiteral("el"), value); }
    QString EventValue() const { return Param(QStringLiteral("ev")); }
    void SetEventValue(const QString &value) { SetParam(QStringLiteral("ev"), value); }

    // A new GUID in its usual text form, in braces and upper case.
    static QString GetNewClientID();
    // Sets the hit type and the fixed parameters and joins every pair as
    // name=value with "&", in the order they were first set. Empty when
    // the hit would be a screen view without a screen name.
    QByteArray GetPostData();
    // POSTs the hit; true when the service answered 200.
    bool SendLog(TNetCancel *cancel = nullptr);

private:
    QString Param(const QString &name) const;
    // An empty value removes the pair.
    void SetParam(const QString &name, const QString &value);

    QList<QPair<QString, QString>> FParams;
};
