/*
 * Measures a font to get its base units and scales template coordinates by them, with one helper
 * doing all the rounding.
 */
#include "dialog_units.h"

#include <QFontMetrics>

#include <cstdint>

namespace {

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so that it cannot overflow; c has to be positive for the
    // rounding to hold.
    const std::int64_t p = std::int64_t{a} * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // A measured width of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
    BaseX = (letters / 26 + 1) / 2;
    BaseY = metrics.height();
}

QFont DialogUnits::TemplateFont(const char* face, int pointSize) {
    QFont font(QString::fromUtf8(face));
    // 8 points give (768 + 36) / 72 = 11 pixels.
    font.setPixelSize(MulDiv(pointSize, 96, 72));
    return font;
}

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, BaseX, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, BaseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}
