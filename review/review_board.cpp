/*
 * Draws a position and its marks as a square grid centred in the widget. Show stores the data and
 * asks for a repaint; paintEvent then lays stones, line of play and marks over a cached picture of
 * the empty board. Cell and Origin derive the geometry from the current widget size, and drawing
 * and SquareAt both use them, so a point maps to the square seen there. The cached picture must be
 * dropped whenever the board size, widget size, palette or style changes.
 */
#include "review_board.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

constexpr int PreferredBoardPixels = 480; // the game's board at its largest scale
constexpr int SmallestCell = 16;

QColor LastMoveColour() {
    return QColor(200, 30, 30);
}
QColor BestMoveColour() {
    return QColor(20, 140, 40);
}
QColor LineColour() {
    return QColor(30, 70, 200);
}

} // namespace

ReviewBoard::ReviewBoard(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The board is given its cells at once, because a paint before the first Show reads one for
    // every square. The qualified search::Empty is the cell value; plain Empty in this class is
    // the cached picture.
    Board.cells.assign(static_cast<std::size_t>(Board.size * Board.size), search::Empty);
}

void ReviewBoard::Show(const search::Position& position, std::vector<int> moveNumbers,
                       Marks marks) {
    // Only another board size makes the cached picture and the size hints wrong; stepping through
    // the moves of one game keeps both.
    if (position.size != Board.size) {
        Empty = QPixmap();
        updateGeometry();
    }
    Board = position;
    MoveNumbers = std::move(moveNumbers);
    // Makes the list as long as the board, so paintEvent can index it by cell. Missing entries
    // become 0, which draws no number.
    MoveNumbers.resize(Board.cells.size(), 0);
    Shown = std::move(marks);
    update();
}

void ReviewBoard::ShowNumbers(bool shown) {
    Numbers = shown;
    update();
}

QSize ReviewBoard::sizeHint() const {
    // The division rounds down: a board of 22 gets cells of 480 / 22 = 21 and a hint of 462, a
    // board of 5 gets 96 and 480.
    const int cell = std::max(SmallestCell, PreferredBoardPixels / Board.size);
    return {cell * Board.size, cell * Board.size};
}

QSize ReviewBoard::minimumSizeHint() const {
    return {SmallestCell * Board.size, SmallestCell * Board.size};
}

int ReviewBoard::Cell() const {
    // The shorter side decides, so squares stay square: 500 x 400 with 15 squares gives 400 / 15 =
    // 26. The floor of 1 keeps SquareAt from dividing by zero in a tiny widget.
    return std::max(1, std::min(width(), height()) / Board.size);
}

// Splits the space left over by the rounding: with cells of 26 the board is 390 wide, so in 500 x
// 400 it starts at (55, 5).
QPoint ReviewBoard::Origin() const {
    const int side = Cell() * Board.size;
    return {(width() - side) / 2, (height() - side) / 2};
}

QRect ReviewBoard::SquareRect(int x, int y) const {
    const int c = Cell();
    return {Origin() + QPoint(x * c, y * c), QSize(c, c)};
}

QPoint ReviewBoard::SquareAt(QPoint point) const {
    const QPoint p = point - Origin();
    const int c = Cell();
    // The sign is tested first because integer division rounds toward zero: a point 5 pixels left
    // of the board would give -5 / 26 = 0 and count as the first column.
    const int x = p.x() >= 0 ? p.x() / c : -1;
    const int y = p.y() >= 0 ? p.y() / c : -1;
    if (x < 0 || y < 0 || x >= Board.size || y >= Board.size) {
        return {-1, -1};
    }
    return {x, y};
}

void ReviewBoard::resizeEvent(QResizeEvent* event) {
    Empty = QPixmap();
    QWidget::resizeEvent(event);
}

void ReviewBoard::changeEvent(QEvent* event) {
    // The picture contains the palette's colours and the style's button shapes, so a change of
    // either outdates it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        Empty = QPixmap();
    }
    QWidget::changeEvent(event);
}

const QPixmap& ReviewBoard::EmptyBoard() {
    // A null picture is the signal to draw anew; the handlers only clear it, and several changes
    // before a paint cost one drawing.
    if (Empty.isNull()) {
        const int side = Cell() * Board.size;
        // Sized in device pixels and marked with the ratio, so the drawing below can use widget
        // units and stay sharp: at ratio 2 a side of 390 takes 780 pixels.
        Empty = QPixmap(QSize(side, side) * devicePixelRatioF());
        Empty.setDevicePixelRatio(devicePixelRatioF());
        Empty.fill(palette().color(QPalette::Button));
        QPainter painter(&Empty);
        QStyleOptionButton option;
        option.initFrom(this);
        // Replaces the state taken from the widget, so focus or the mouse over the board does not
        // alter the squares.
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        const int c = Cell();
        for (int y = 0; y < Board.size; ++y) {
            for (int x = 0; x < Board.size; ++x) {
                option.rect = QRect(x * c, y * c, c, c);
                style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
            }
        }
    }
    return Empty;
}

// Draws one stone; a ghost gets only a pale letter over the square as it is, without the pressed
// button. It leaves its own font and pen in the painter, so the caller must set both again before
// writing a number.
void ReviewBoard::DrawStone(QPainter& painter, QRect r, int side, bool ghost) {
    if (!ghost) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = r;
        option.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(6, r.height() * 4 / 5));
    painter.setFont(font);
    QColor colour = ghost ? LineColour() : palette().color(QPalette::ButtonText);
    if (ghost) {
        colour.setAlpha(110);
    }
    painter.setPen(colour);
    painter.drawText(r, Qt::AlignCenter,
                     side == Noughts ? QStringLiteral("0") : QStringLiteral("X"));
}

// The order decides what covers what: empty board, stones, line of play, best move, and the frame
// of the last move on top.
void ReviewBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(Origin(), EmptyBoard());
    const int n = Board.size;
    const int c = Cell();
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(std::max(6, c * 2 / 5));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * n + x);
            const int cell = Board.cells[i];
            if (cell != Crosses && cell != Noughts) {
                continue;
            }
            const QRect r = SquareRect(x, y);
            DrawStone(painter, r, cell, false);
            if (Numbers && MoveNumbers[i] > 0) {
                painter.setFont(small);
                painter.setPen(palette().color(QPalette::Highlight));
                painter.drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                                 QString::number(MoveNumbers[i]));
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The line of play: the stones to come, numbered in their order.
    int side = Shown.lineSide;
    // The moves are not checked against the board, so the line must hold only squares on it. The
    // sides alternate from lineSide.
    for (std::size_t i = 0; i < Shown.line.size(); ++i) {
        const search::Move m = Shown.line[i];
        const QRect r = SquareRect(m.x, m.y);
        DrawStone(painter, r, side, true);
        painter.setFont(small);
        painter.setPen(LineColour());
        painter.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(i + 1));
        side = Opponent(side);
    }
    const qreal pen = std::max(2.0, c / 10.0);
    // A line of play takes precedence: while one is shown, the ring is left out.
    if (Shown.best.x >= 0 && Shown.line.empty()) {
        painter.setPen(QPen(BestMoveColour(), pen));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = c / 5.0;
        painter.drawEllipse(
            QRectF(SquareRect(Shown.best.x, Shown.best.y)).adjusted(inset, inset, -inset, -inset));
    }
    if (Shown.lastX >= 0) {
        painter.setPen(QPen(LastMoveColour(), pen));
        painter.setBrush(Qt::NoBrush);
        // A pen draws half its width to each side of the outline, so this inset keeps the whole
        // frame inside the square. With cells of 26 the pen is 2.6 and the inset 2.3.
        const qreal inset = pen / 2 + 1;
        painter.drawRect(
            QRectF(SquareRect(Shown.lastX, Shown.lastY)).adjusted(inset, inset, -inset, -inset));
    }
}
