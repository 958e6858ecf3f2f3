#include "main_window.h"

#include <QCloseEvent>

MainWindow::MainWindow(CloseQuery canClose) : CanClose(std::move(canClose)) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (CanClose && !CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
}
