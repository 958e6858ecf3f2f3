// Ставорин: chooses the scale factor from the desktop, makes the application object and
// runs the event loop until the main window closes.
#include "data_files.h"
#include "game_notation.h"
#include "scale.h"
#include "sound.h"
#include "tkv_app.h"
#include "toolkit_texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <utility>

namespace {

// Makes the process's character set UTF-8 before the application object is made, which
// takes the locale from the environment: the toolkit writes the window's old-style title
// (WM_NAME, read by older task bars and tools) in the locale's character set, so under the
// C locale, or one the machine lacks, the Russian title would come out garbled. A UTF-8
// locale is left alone; a usable locale of another character set keeps all but its
// character set; an unusable one is replaced by C.UTF-8. The environment carries the
// choice to the help viewer too.
void UseUtf8CharacterSet() {
    const bool usable = std::setlocale(LC_ALL, "") != nullptr;
    if (usable && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
        return;
    }
    const char* all = std::getenv("LC_ALL");
    if (!usable || (all != nullptr && *all != '\0')) {
        setenv("LC_ALL", "C.UTF-8", 1);
    } else {
        setenv("LC_CTYPE", "C.UTF-8", 1);
    }
    std::setlocale(LC_ALL, "");
}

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
    UseUtf8CharacterSet();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOLVENDA"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.stavorin.Stavorin"));

    // The toolkit's own texts (the file dialogs, their questions) in Russian, like the game.
    UseRussianToolkitTexts(application);

    // Without arguments the game keeps its files in the folder it was started in; with
    // --xdg-data (its desktop entry's way) in the user's data folder. A game record to
    // review is named after --review, or alone (the desktop entry's file).
    QStringList arguments = QApplication::arguments().mid(1);
    const bool xdgData = arguments.removeAll(QStringLiteral("--xdg-data")) > 0;
    QString reviewFile;
    if (arguments.size() == 2 && arguments.front() == QStringLiteral("--review")) {
        reviewFile = arguments.back();
    } else if (arguments.size() == 1 && !arguments.front().startsWith(QLatin1Char('-'))) {
        reviewFile = arguments.front();
    } else if (!arguments.isEmpty()) {
        std::fputs("usage: stavorin [--xdg-data] [--review FILE | FILE]\n", stderr);
        return 2;
    }
    if (!reviewFile.isEmpty()) {
        // Named from the folder the game was started in, before it may enter its data folder.
        reviewFile = QFileInfo(reviewFile).absoluteFilePath();
    }
    const QString startedIn = QDir::currentPath();
    if (xdgData) {
        if (const QString problem = EnterDataFolder(XdgDataFolder()); !problem.isEmpty()) {
            std::fprintf(stderr, "stavorin: %s\n", problem.toLocal8Bit().constData());
            QMessageBox::critical(nullptr, QStringLiteral("Ставорин"), problem);
            return 1;
        }
    }

    ScaleFactor(AutoScale());

    // The start-up sound waits for the first frame.
    HoldSounds(true);
    new FirstFrameWatch(&application);
    TkvApp app(PlaySoundEvent);
    TheApp = &app;
    // The player's saved games are where the player started the game, not among its files.
    app.SetGamesFolder(startedIn);
    app.SetRecordReader([](const std::string& path, GameMoves& game, std::string& error) {
        notation::ReadResult read = notation::ReadRecordFile(path);
        game = std::move(read.Game);
        error = std::move(read.Error);
        return read.Ok;
    });
    // A game record named on the command line opens for its review once the window is up.
    if (!reviewFile.isEmpty()) {
        QTimer::singleShot(0, &app, [&app, reviewFile] { app.OpenRecordFile(reviewFile); });
    }
    // Without a readable settings file the game ends after its message, with status 1.
    const int status = app.InitInstance() ? QApplication::exec() : 1;
    // The sound library's connection and thread go first, while everything they may touch
    // is still there.
    ReleaseSound();
    return status;
}
