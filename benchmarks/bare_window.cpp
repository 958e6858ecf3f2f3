// The yardstick for the game's start-up: a bare Qt window as big as the game's at scale 6,
// with a menu bar of four menus and a 16 x 16 grid of push buttons, and nothing else (no
// files, no sound, no fonts of its own). tools/measure starts it and the game in turn.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* title : {"Игра", "Опции", "Рекорды", "Справка"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int item = 1; item <= 5; ++item) {
            menu->addAction(QStringLiteral("Команда %1").arg(item));
        }
    }
    auto* board = new QWidget;
    board->setFixedSize(846, 602);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            auto* square = new QPushButton(board);
            square->setCheckable(true);
            square->setGeometry(30 * column, 30 * row, 30, 30);
        }
    }
    window.setCentralWidget(board);
    window.show();
    return QApplication::exec();
}
