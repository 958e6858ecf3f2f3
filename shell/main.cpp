// Ставорин: seeds the computer's random moves, chooses the scale factor from the desktop,
// makes the application object and runs the event loop until the main window closes.
#include "computer_player.h"
#include "scale.h"
#include "sound.h"
#include "tkv_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <ctime>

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

    TkvApp app(PlaySoundEvent);
    TheApp = &app;
    // Without a readable settings file the game ends after its message, with status 1.
    const int status = app.InitInstance() ? QApplication::exec() : 1;
    // The sound library's connection and thread go first, while everything they may touch
    // is still there.
    ReleaseSound();
    return status;
}
