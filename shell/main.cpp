// Ставорин: seeds the computer's random moves, chooses the scale factor from the desktop,
// makes the application object and runs the event loop until the main window closes.
#include "computer_player.h"
#include "scale.h"
#include "sound.h"
#include "tkv_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <ctime>

namespace {

// Lets the held sounds go once the first window, the main window or a message before it,
// has painted its first frame (or after a second, should no frame come).
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(QCoreApplication* application) : QObject(application) {
        application->installEventFilter(this);
        QTimer::singleShot(1000, this, &FirstFrameWatch::Done);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            // After this paint the frame goes to the screen; the sounds come next.
            QMetaObject::invokeMethod(this, &FirstFrameWatch::Done, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Done() {
        HoldSounds(false);
        deleteLater();
    }

    bool Seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOLVENDA"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.stavorin.Stavorin"));

    // The toolkit's own texts (the file dialogs, their questions) in Russian, like the game.
    QTranslator toolkit;
    if (toolkit.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&toolkit);
    }

    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    ScaleFactor(AutoScale());

    // The start-up sound waits for the first frame.
    HoldSounds(true);
    new FirstFrameWatch(&application);
    TkvApp app(PlaySoundEvent);
    TheApp = &app;
    // Without a readable settings file the game ends after its message, with status 1.
    const int status = app.InitInstance() ? QApplication::exec() : 1;
    // The sound library's connection and thread go first, while everything they may touch
    // is still there.
    ReleaseSound();
    return status;
}
