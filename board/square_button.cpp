#include "square_button.h"

#include <QKeyEvent>
#include <QPainter>

SquareButton::SquareButton(int id, QWidget* parent)
    : QPushButton(QStringLiteral(" "), parent), Id(id) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SquareButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = qMax<qreal>(2.0, this->width() / 10.0);
    QPen pen(palette().color(QPalette::Highlight), width);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = width / 2 + 1;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 2, 2);
}

void SquareButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}
