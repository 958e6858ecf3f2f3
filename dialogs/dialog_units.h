#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a font: the horizontal base unit is half the average width of the 52
// letters A-Z a-z (rounded up), the vertical one the font's height. A dialog unit is a
// quarter of the horizontal and an eighth of the vertical base unit; conversions round
// half away from zero.
class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : BaseX(baseX), BaseY(baseY) {}
    explicit DialogUnits(const QFont& font);

    // A template font: the face at the point size on a 96 dots-per-inch display.
    static QFont TemplateFont(const char* face, int pointSize);

    int GetBaseX() const { return BaseX; }
    int GetBaseY() const { return BaseY; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int BaseX;
    int BaseY;
};
