#pragma once

#include "player.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

// The review's board: the squares of a board of any size from 5 to 22, drawn as the
// game's squares are (a stone is a pressed square with its X or 0), with each stone's move
// number when numbers are shown, a red frame around the last move, and on request the
// computer's best move (a green ring) and the winning line of play (pale stones numbered
// from 1 in the order they would be played). It only shows: clicks do nothing.
class ReviewBoard : public QWidget {
    Q_OBJECT

public:
    explicit ReviewBoard(QWidget* parent = nullptr);

    struct Marks {
        int lastX = -1; // the last move, or -1
        int lastY = -1;
        search::Move best;              // none: not shown
        std::vector<search::Move> line; // the side to move's winning line, or empty
        int lineSide = 0;               // the side that plays line[0]
    };

    // The stones (size x size cells, row-major) and the number of the move that put each
    // there (0 for a set-up stone), and what to mark.
    void Show(const search::Position& position, std::vector<int> moveNumbers, Marks marks);
    const search::Position& ShownPosition() const { return Board; }
    const Marks& ShownMarks() const { return Shown; }
    void ShowNumbers(bool shown);
    bool NumbersShown() const { return Numbers; }

    // The square under a point of the widget, or (-1, -1).
    QPoint SquareAt(QPoint point) const;
    // The rectangle of a square.
    QRect SquareRect(int x, int y) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Cell() const;
    QPoint Origin() const;
    // The empty board, drawn once for a size and a palette.
    const QPixmap& EmptyBoard();
    void DrawStone(QPainter& painter, QRect r, int side, bool ghost);

    search::Position Board;
    std::vector<int> MoveNumbers;
    Marks Shown;
    bool Numbers = true;
    QPixmap Empty;
};
