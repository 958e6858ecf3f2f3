// Watches a rectangle of a window on the X display for a while and prints a line for
// every change of what it shows: the milliseconds since the start and a hash of the
// pixels. A screenshot program takes a tenth of a second or more for one picture, too
// slow to see every value of a clock that changes ten times a second; this one looks
// every few milliseconds.
//
// Usage: watch_region WINDOW_ID X Y WIDTH HEIGHT MILLISECONDS
#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: watch_region WINDOW_ID X Y WIDTH HEIGHT MILLISECONDS\n");
        return 2;
    }
    const auto window = static_cast<WId>(std::strtoull(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const int duration = std::atoi(argv[6]);

    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "watch_region: no screen\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray last;
    while (clock.elapsed() < duration) {
        const QImage image = screen->grabWindow(window, x, y, width, height).toImage();
        if (image.isNull()) {
            std::fprintf(stderr, "watch_region: window %s cannot be read\n", argv[1]);
            return 1;
        }
        const QByteArray hash =
            QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                     QCryptographicHash::Md5)
                .toHex();
        if (hash != last) {
            std::printf("%lld %s\n", static_cast<long long>(clock.elapsed()), hash.constData());
            std::fflush(stdout);
            last = hash;
        }
        QThread::msleep(3);
    }
    return 0;
}
