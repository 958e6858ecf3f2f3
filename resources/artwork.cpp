#include "artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Both images are designed on a 32 x 32 grid and scaled when painted.
constexpr qreal Grid = 32.0;

QPixmap Canvas(int size, qreal dpr) {
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawCross(QPainter& p, QPointF centre, qreal half) {
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

} // namespace

QPixmap IconPixmap(int size, qreal devicePixelRatio) {
    QPixmap pixmap = Canvas(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);

    // A paper-white tile with a dark frame.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xfa, 0xfa, 0xf2));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 3, 3);

    // The grid: two columns of squares cut off by the tile's edge.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {11.0, 21.0}) {
        p.drawLine(QPointF(x, 3), QPointF(x, 29));
    }
    for (const qreal y : {11.0, 21.0}) {
        p.drawLine(QPointF(3, y), QPointF(29, y));
    }

    // One red nought in the top row, two blue crosses below it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(16, 6.2), 3.3, 3.6);
    p.setPen(QPen(QColor(0x10, 0x30, 0xc0), 2.6, Qt::SolidLine, Qt::RoundCap));
    DrawCross(p, QPointF(16, 16), 3.2);
    DrawCross(p, QPointF(16, 25.8), 3.2);
    return pixmap;
}

QIcon AppIcon() {
    // The sizes a frame, a task bar and a window switcher show. Larger views take the
    // installed icon named by the desktop entry; painting 128 and 256 pixels here and
    // sending them to the X server would hold up the first frame.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addPixmap(IconPixmap(size));
    }
    return icon;
}

QPixmap PencilPixmap(qreal devicePixelRatio) {
    QPixmap pixmap = Canvas(static_cast<int>(Grid), devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The pencil lies along the diagonal from its tip at (2, 3) down to the lower right.
    p.translate(PencilHotX, PencilHotY);
    p.rotate(45);
    const QColor outline(0x20, 0x20, 0x20);
    p.setPen(QPen(outline, 1.0));

    // Lead and sharpened wood.
    QPolygonF cone;
    cone << QPointF(0, 0) << QPointF(8, -3) << QPointF(8, 3);
    p.setBrush(QColor(0xf0, 0xd0, 0x9a));
    p.drawPolygon(cone);
    QPolygonF lead;
    lead << QPointF(0, 0) << QPointF(3, -1.1) << QPointF(3, 1.1);
    p.setBrush(outline);
    p.drawPolygon(lead);

    // Painted body, metal band and eraser.
    p.setBrush(QColor(0xf2, 0xb7, 0x05));
    p.drawRect(QRectF(8, -3, 15, 6));
    p.setBrush(QColor(0xb0, 0xb0, 0xb8));
    p.drawRect(QRectF(23, -3, 3, 6));
    p.setBrush(QColor(0xe8, 0x80, 0x90));
    p.drawRoundedRect(QRectF(26, -3, 4, 6), 1.5, 1.5);
    return pixmap;
}

QCursor PencilCursor(qreal devicePixelRatio) {
    return QCursor(PencilPixmap(devicePixelRatio), PencilHotX, PencilHotY);
}
