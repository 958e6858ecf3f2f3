#include "help_channel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

// A request on the wire: one line, the topic and the owner window, separated by a tab.
QByteArray Encode(const HelpChannel::Request& request) {
    return request.Topic.toUtf8().replace('\t', ' ').replace('\n', ' ') + '\t' +
           QByteArray::number(request.Owner) + '\n';
}

HelpChannel::Request Decode(const QByteArray& line) {
    const QList<QByteArray> fields = line.trimmed().split('\t');
    HelpChannel::Request request;
    request.Topic = QString::fromUtf8(fields.value(0));
    request.Owner = fields.value(1).toUInt();
    return request;
}

constexpr char Taken[] = "ok\n";

} // namespace

QString HelpChannel::NameFor(const QString& helpFile) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return {};
    }
    const QFileInfo file(helpFile);
    const QString canonical = file.canonicalFilePath();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QGuiApplication::platformName().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(qgetenv("DISPLAY") + '\0' + qgetenv("WAYLAND_DISPLAY"));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData((canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8());
    return runtime + QStringLiteral("/stavorin-help-") +
           QString::fromLatin1(hash.result().toHex().left(16));
}

HelpChannel::HelpChannel(QString name, QObject* parent) : QObject(parent), Path(std::move(name)) {}

HelpChannel::~HelpChannel() {
    if (Server != nullptr) {
        Server->close(); // removes the socket, before the lock goes
    }
}

bool HelpChannel::Serve() {
    if (Path.isEmpty()) {
        return false;
    }
    Lock = std::make_unique<QLockFile>(Path + QStringLiteral(".lock"));
    // A lock is stale once its holder has died, and never by its age: a viewer holds it for
    // as long as it is open.
    Lock->setStaleLockTime(0);
    if (!Lock->tryLock(0)) {
        Lock.reset();
        return false;
    }
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours: a socket still there is a dead viewer's.
    QLocalServer::removeServer(Path);
    if (!Server->listen(Path)) {
        delete Server;
        Server = nullptr;
        Lock.reset();
        return false;
    }
    connect(Server, &QLocalServer::newConnection, this, &HelpChannel::Accept);
    return true;
}

void HelpChannel::Accept() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 4096) {
                    socket->abort(); // no request is that long
                }
                return;
            }
            const Request request = Decode(socket->readLine(4096));
            socket->write(Taken);
            socket->disconnectFromServer();
            emit Asked(request);
        });
    }
}

bool HelpChannel::HandOver(const QString& name, const Request& request, int timeoutMs) {
    if (name.isEmpty()) {
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(
                static_cast<int>(std::min<qint64>(deadline.remainingTime(), 500)))) {
            socket.write(Encode(request));
            QByteArray answer;
            while (!answer.endsWith('\n') && !deadline.hasExpired() &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                answer += socket.readAll();
            }
            return answer == Taken;
        }
        // The serving viewer may hold the lock and not listen yet.
        QThread::msleep(50);
    }
    return false;
}
