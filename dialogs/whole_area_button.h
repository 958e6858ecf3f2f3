#pragma once

#include <QPoint>

// A check box or radio button that, like a dialog control, responds to a click anywhere
// in its rectangle, not just on its box and text.
template <class Button> class WholeAreaButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};
