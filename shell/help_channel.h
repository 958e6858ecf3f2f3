#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One help viewer for a help file: the first viewer started serves a channel, a local
// socket in the user's runtime folder, and every later start hands its request (the topic
// and the window to return the focus to) over that channel and ends, so that the open
// viewer shows the topic instead of a second window coming up.
//
//     HelpChannel channel(HelpChannel::NameFor(file));
//     if (!channel.Serve() && HelpChannel::HandOver(channel.Name(), request)) return 0;
//     connect(&channel, &HelpChannel::Asked, ...);
//
// A lock file beside the socket decides which viewer serves: only its holder listens, and
// a lock or socket left by a viewer that died is taken over.
class HelpChannel : public QObject {
    Q_OBJECT

public:
    // What a later start asks of the serving viewer.
    struct Request {
        QString Topic;
        quint32 Owner = 0; // the X window to return the focus to, 0 for none
    };

    // A channel's path: per user (the runtime folder is the user's own), per display and
    // per help file. Empty when there is no runtime folder.
    static QString NameFor(const QString& helpFile);

    explicit HelpChannel(QString name, QObject* parent = nullptr);
    ~HelpChannel() override;
    HelpChannel(const HelpChannel&) = delete;
    HelpChannel& operator=(const HelpChannel&) = delete;

    const QString& Name() const { return Path; }

    // Becomes the viewer that serves the channel. Answers false when another viewer
    // serves it (or the channel cannot be made); Asked is then never emitted.
    bool Serve();

    // Gives the request to the viewer serving the channel, waiting up to timeout for it to
    // take it (it may just be starting). Answers whether it took it.
    static bool HandOver(const QString& name, const Request& request, int timeoutMs = 3000);

signals:
    void Asked(const HelpChannel::Request& request);

private:
    void Accept();

    QString Path;
    std::unique_ptr<QLockFile> Lock;
    QLocalServer* Server = nullptr;
};
