// The icon and the cursor, drawn as vector shapes at any pixel density.
#include "artwork.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(Artwork, PencilCursorAndIconAreSharpOnDenseScreens) {
    for (const qreal dpr : {1.0, 2.0}) {
        const QCursor cursor = PencilCursor(dpr);
        EXPECT_EQ(cursor.hotSpot(), QPoint(2, 3));
        EXPECT_EQ(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32) * dpr) << "drawn at the full density";
    }
    const QPixmap icon = IconPixmap(32, 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    // The nought is red and the crosses below it blue.
    const QImage image = icon.toImage();
    const QColor nought = image.pixelColor(32 + 7, 12); // right edge of the nought's ring
    EXPECT_GT(nought.red(), 150);
    EXPECT_LT(nought.blue(), 100);
}

} // namespace
