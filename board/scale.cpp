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
    if (n >= MinScale && n <= MaxScale) {
        Factor = n;
    }
    return Factor;
}

int AutoScaleFor(int desktopWidth, int desktopHeight) {
    for (int n = MaxScale; n > MinScale; --n) {
        if (desktopWidth > OuterWidth(n) && desktopHeight > OuterHeight(n)) {
            return n;
        }
    }
    return MinScale;
}

int AutoScale() {
    const QSize desktop = DesktopSize();
    return AutoScaleFor(desktop.width(), desktop.height());
}
