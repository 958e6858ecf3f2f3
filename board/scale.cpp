#include "scale.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

int Factor = 0;

QSize DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

} // namespace

int ScaleFactor(int n) {
    if (n >= 4 && n <= 6) {
        Factor = n;
    }
    return Factor;
}

int AutoScaleFor(int desktopWidth, int desktopHeight) {
    for (const int n : {6, 5}) {
        if (desktopWidth > OuterWidth(n) && desktopHeight > OuterHeight(n)) {
            return n;
        }
    }
    return 4;
}

int AutoScale() {
    const QSize desktop = DesktopSize();
    return AutoScaleFor(desktop.width(), desktop.height());
}
