#pragma once

#include <QPushButton>

// One square of the board: a push-like two-state button showing its mark. It draws a
// clear ring inside itself while it has the keyboard focus, so that a player moving over
// the board with the arrow keys sees where a stone would go. Its control id is a property
// of the class, "controlId" like the other controls' (a static property costs the 256
// squares nothing at start-up, where a dynamic one is looked up and announced each time).
class SquareButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int controlId READ ControlId CONSTANT)

public:
    SquareButton(int id, QWidget* parent);

    int ControlId() const { return Id; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The arrow keys and Enter are the board's: they go on to the board window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Id;
};
