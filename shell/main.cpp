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
    if (!app.InitInstance()) {
        return 1; // the settings file could not be read; the message has been shown
    }
    return QApplication::exec();
}
