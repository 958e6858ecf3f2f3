#pragma once

class QWidget;

// Gives the keyboard focus back to the window of owner once a dialog of it has closed.
// A window manager would hand it back to the dialog's owner itself; on a bare X server the
// focus would otherwise fall to the root window, and the game's keys would do nothing
// until the player clicked its window. Does nothing without an owner or while the owner's
// window is hidden.
void ReturnFocusToOwner(QWidget* owner);
