/*
 * Setup starts a repeating timer; its first tick ends the dialog, and cleanup stops it after any
 * other close.
 */
#include "tkv_fdm.h"

#include <QTimerEvent>

void TkvFdm::SetupWindow() {
    TemplateDialog::SetupWindow();
    Timer.start(TimerPeriod, Qt::PreciseTimer, this); // a coarse timer may fire 5% early
}

void TkvFdm::CleanupWindow() {
    Timer.stop();
    TemplateDialog::CleanupWindow();
}

void TkvFdm::timerEvent(QTimerEvent* event) {
    if (event->timerId() == Timer.timerId()) {
        // Stopped first, so no second tick follows.
        Timer.stop();
        CloseWindow(2);
        return;
    }
    TemplateDialog::timerEvent(event);
}
