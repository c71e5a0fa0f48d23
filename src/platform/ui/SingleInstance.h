#pragma once
// One running editor per user: the first start listens on a local socket
// named after the user; a later start hands it the files it was given,
// asks it to bring its window forward and ends.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name carries the user, so that users on one machine each
    // get their own instance.
    static QString SocketName(const QString &application = QStringLiteral("Vellumi"));

    explicit TSingleInstance(QString socketName = SocketName(), QObject *parent = nullptr);

    // True when this process is the first instance (it now listens); false
    // when another instance took the files and was asked to raise its
    // window. An instance still starting (it holds the name but does not
    // answer yet) is tried again for up to retryMs, so no file is lost; false
    // also when none answered by then.
    bool Claim(const QStringList &files = {}, int retryMs = 5000);

Q_SIGNALS:
    // Another start handed over files (absolute paths), just before its
    // RaiseRequested.
    void FilesRequested(const QStringList &files);
    // Another start asked this instance to show its window.
    void RaiseRequested();

private:
    bool Hand(const QStringList &files);
    void OnNewConnection();

    QString FSocketName;
    QLocalServer *FServer = nullptr;
};
