// Renders the program's icon from its drawing code into PNG files for the icon theme:
//   render_icon FOLDER SIZE...
// writes FOLDER/SIZExSIZE/stavorin.png for every SIZE. Needs no screen.

#include "artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: render_icon FOLDER SIZE...\n", stderr);
        return 2;
    }
    // A build step has no display: paint off screen whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "render_icon: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString sub = QStringLiteral("%1x%1").arg(size);
        if (!QDir(folder).mkpath(sub)) {
            std::fprintf(stderr, "render_icon: cannot make %s/%s\n", argv[1], qPrintable(sub));
            return 1;
        }
        const QString path = folder + QLatin1Char('/') + sub + QStringLiteral("/stavorin.png");
        if (!IconPixmap(static_cast<int>(size)).save(path, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
