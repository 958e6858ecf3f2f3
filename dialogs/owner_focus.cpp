/*
 * Activates the owner's top-level window, so any widget inside it will do.
 */
#include "owner_focus.h"

#include <QWidget>

void ReturnFocusToOwner(QWidget* owner) {
    if (owner == nullptr) {
        return;
    }
    QWidget* window = owner->window();
    if (window->isVisible()) {
        window->activateWindow();
    }
}
