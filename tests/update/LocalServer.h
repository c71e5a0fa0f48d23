#pragma once
// A scripted HTTP or HTTPS server on 127.0.0.1 for the update tests
// (net_test_server.py, run by python3): routes set as JSON, every request
// it received read back in order.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

class TLocalServer {
public:
    // Http; Https with the test authority's certificate for 127.0.0.1;
    // Untrusted with a certificate for 127.0.0.1 that no authority signed.
    enum TMode { Http, Https, Untrusted };

    explicit TLocalServer(TMode mode = Http) : FMode(mode)
    {
        SetRoutes({});
        QStringList args{QStringLiteral(NET_TEST_SERVER), QStringLiteral("--routes"), FDir.filePath("routes.json"),
                         QStringLiteral("--log"), FDir.filePath("requests.log")};
        const QDir data(QStringLiteral(UPDATE_TEST_DATA));
        if (mode == Https)
            args << "--cert" << data.filePath("server.pem") << "--key" << data.filePath("server.key");
        if (mode == Untrusted)
            args << "--cert" << data.filePath("untrusted.pem") << "--key" << data.filePath("untrusted.key");
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start(QStringLiteral("python3"), args);
        if (FProcess.waitForStarted(10000) && FProcess.waitForReadyRead(10000)) {
            const QByteArray line = FProcess.readLine().trimmed();
            if (line.startsWith("PORT "))
                FPort = line.mid(5).toInt();
        }
    }

    ~TLocalServer()
    {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }

    bool Running() const { return FPort > 0; }

    QString Url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(FMode == Http ? QStringLiteral("http") : QStringLiteral("https"))
            .arg(FPort)
            .arg(path);
    }

    void SetRoutes(const QJsonObject &routes)
    {
        QFile file(FDir.filePath("routes.json"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(routes).toJson());
    }

    // What the server received, oldest first: method, target, headers (by
    // lower-case name), body.
    QList<QJsonObject> Requests() const
    {
        QList<QJsonObject> requests;
        QFile file(FDir.filePath("requests.log"));
        if (!file.open(QIODevice::ReadOnly))
            return requests;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                requests << QJsonDocument::fromJson(line).object();
        return requests;
    }

    QStringList Targets() const
    {
        QStringList targets;
        for (const QJsonObject &request : Requests())
            targets << request.value("target").toString();
        return targets;
    }

private:
    TMode FMode;
    QTemporaryDir FDir;
    QProcess FProcess;
    int FPort = 0;
};

// One route: status, body and extra headers.
inline QJsonObject Route(const QByteArray &body, int status = 200, const QJsonObject &extra = {})
{
    QJsonObject route = extra;
    route.insert("status", status);
    route.insert("body_hex", QString::fromLatin1(body.toHex()));
    return route;
}

// A header of a received request, by its lower-case name.
inline QString HeaderOf(const QJsonObject &request, const char *name)
{
    return request.value("headers").toObject().value(QLatin1String(name)).toString();
}
