#pragma once

#include <QMainWindow>

#include <functional>

// The main frame window: the menu bar and the board window as its central widget. Every
// request to close it, from the close box, the window menu or a command, goes through
// the close query it is given.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    using CloseQuery = std::function<bool()>;

    explicit MainWindow(CloseQuery canClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseQuery CanClose;
};
