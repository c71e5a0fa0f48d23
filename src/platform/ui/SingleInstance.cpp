/*
 * Keeps one running instance per user over a local socket in the abstract namespace. Claim first
 * tries Hand, which sends the start's files and a raise request to a listening instance. When
 * nothing answers, Claim listens itself, retrying while the name is held by an instance that is
 * still starting. The listener reads newline-ended lines, collects "open" paths and emits them
 * with the raise request.
 */
#include "platform/ui/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <memory>
#include <utility>

#include <unistd.h>

namespace {
// One line a file ("open " and the percent-encoded path), then the request
// to raise, which ends the message.
const QByteArray RaiseRequest = "raise";
const QByteArray OpenRequest = "open ";
constexpr int ConnectTimeoutMs = 1000;
constexpr int RetryPauseMs = 100;
// A message longer than this is not from a start of ours.
constexpr qsizetype MaxMessageBytes = qsizetype(1) << 24;
} // namespace

QString TSingleInstance::SocketName(const QString &application)
{
    // When USER is empty, the numeric user id still keeps one user's name apart from another's.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(getuid());
    return application + u'-' + user;
}

TSingleInstance::TSingleInstance(QString socketName, QObject *parent)
    : QObject(parent), FSocketName(std::move(socketName))
{
}

bool TSingleInstance::Hand(const QStringList &files)
{
    QLocalSocket peer;
    // The server listens with the same option, so both ends must use it to meet.
    peer.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    peer.connectToServer(FSocketName);
    if (!peer.waitForConnected(ConnectTimeoutMs))
        return false;
    QByteArray message;
    for (const QString &file : files)
        message += OpenRequest + QUrl::toPercentEncoding(file) + '\n';
    message += RaiseRequest + '\n';
    peer.write(message);
    // Writing counts as done when the wait succeeds or nothing is left pending.
    const bool written = peer.waitForBytesWritten(ConnectTimeoutMs) || peer.bytesToWrite() == 0;
    peer.disconnectFromServer();
    if (peer.state() != QLocalSocket::UnconnectedState)
        peer.waitForDisconnected(ConnectTimeoutMs);
    return written;
}

bool TSingleInstance::Claim(const QStringList &files, int retryMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // A successful hand-over means another instance now owns the files.
        if (Hand(files))
            return false;
        // An abstract socket vanishes with its process, so the name is free
        // unless another instance holds it right now.
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (FServer->listen(FSocketName)) {
            connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
            return true;
        }
        // Listening failed, so the name is taken by a process that has not answered.
        delete FServer;
        FServer = nullptr;
        // It holds the name but does not answer yet: it is still starting.
        if (waited.elapsed() >= retryMs)
            return false;
        QThread::msleep(RetryPauseMs);
    }
}

void TSingleInstance::OnNewConnection()
{
    // Every pending connection is taken, since one newConnection signal may stand for several.
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Each connection gets its own buffer and list, kept alive by the lambda's shared copies
        // for as long as the connection lasts.
        auto buffer = std::make_shared<QByteArray>();
        auto files = std::make_shared<QStringList>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer, files] {
            *buffer += socket->readAll();
            // An oversized message is dropped and the connection aborted, so the buffer cannot
            // grow without bound.
            if (buffer->size() > MaxMessageBytes) {
                buffer->clear();
                socket->abort();
                return;
            }
            // An unfinished line stays in the buffer until a later readyRead completes it. Lines
            // that match neither request are ignored.
            for (qsizetype end; (end = buffer->indexOf('\n')) >= 0;) {
                const QByteArray line = buffer->left(end);
                buffer->remove(0, end + 1);
                if (line.startsWith(OpenRequest)) {
                    *files << QUrl::fromPercentEncoding(line.mid(OpenRequest.size()));
                } else if (line == RaiseRequest) {
                    if (!files->isEmpty())
                        Q_EMIT FilesRequested(std::exchange(*files, {}));
                    Q_EMIT RaiseRequested();
                }
            }
        });
    }
}
