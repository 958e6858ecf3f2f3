#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The program's icon 6001 and its cursor 6501, drawn as vector shapes so that they stay
// sharp at any size and device pixel ratio.

// Part of a noughts-and-crosses grid with one red nought above two blue crosses,
// drawn on a square of `size` logical pixels.
QPixmap IconPixmap(int size, qreal devicePixelRatio = 1.0);
QIcon AppIcon();

// A 32 x 32 pencil pointing to the upper left, its hot spot at the tip.
QPixmap PencilPixmap(qreal devicePixelRatio = 1.0);
QCursor PencilCursor(qreal devicePixelRatio = 1.0);
constexpr int PencilHotX = 2;
constexpr int PencilHotY = 3;
