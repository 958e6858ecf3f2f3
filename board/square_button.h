#pragma once

#include <QPushButton>

// One square of the board: a push-like two-state button showing its mark. It draws a
// clear ring inside itself while it has the keyboard focus, so that a player moving over
// the board with the arrow keys sees where a stone would go.
class SquareButton : public QPushButton {
    Q_OBJECT

public:
    explicit SquareButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The arrow keys and Enter are the board's: they go on to the board window.
    void keyPressEvent(QKeyEvent* event) override;
};
