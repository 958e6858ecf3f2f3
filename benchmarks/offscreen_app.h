#pragma once

#include "scale.h"
#include "tkv_app.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

// The real application for a benchmark's main, offscreen, in a temporary folder of its own
// and without sound, started as a player starts it (the demonstration running). Every modal
// dialog (the demonstration's notices) is closed as soon as it shows, and counted, so that
// a measurement can leave out what waited for it.
class OffscreenApp {
public:
    OffscreenApp(int& argc, char** argv) : Application(Offscreen(argc), argv) {
        QDir::setCurrent(Folder.path());
        ScaleFactor(AutoScale());
        TheApp = &Game;
        Started = Game.InitInstance();
        QObject::connect(&Closer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
                ++Closed;
            }
        });
        Closer.start(1);
    }
    ~OffscreenApp() { TheApp = nullptr; }
    OffscreenApp(const OffscreenApp&) = delete;
    OffscreenApp& operator=(const OffscreenApp&) = delete;

    // False when the settings could not be read: the program is to end.
    bool IsStarted() const { return Started; }
    TkvApp& App() { return Game; }
    // The dialogs closed so far.
    int DialogsClosed() const { return Closed; }

private:
    // The platform is chosen before the application object is made.
    static int& Offscreen(int& argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication Application;
    QTemporaryDir Folder;
    TkvApp Game{[](unsigned) { return false; }};
    QTimer Closer;
    int Closed = 0;
    bool Started = false;
};
