#include "board_host.h"
#include "game_host.h"
#include "game_record.h"
#include "option_source.h"
#include "scale.h"
#include "square_button.h"
#include "tkv_win.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A stand-in for the application: a settable game state, commands that answer yes unless
// told otherwise, and a log of the panel's calls. It forwards the record's refreshes to
// the window, as the application does.
class PanelHost : public BoardHost, public GameHost {
public:
    int State = gsPlaying;
    std::map<int, bool> Enabled;
    std::vector<std::string> Calls;
    TkvWin* Window = nullptr;
    TkvDat* Game = nullptr;

    int GetGameState() const override { return State; }
    bool IsCommandEnabled(int id) const override {
        const auto e = Enabled.find(id);
        return e == Enabled.end() || e->second;
    }
    void RefreshBoard() override { Window->Refresh(TkvWin::RefreshScope::Move); }
    void ComputerTurn() override { Game->ComputerTurn(); }
    // The demonstration's move at once, with the one-move rule.
    void DemonstrationTurn() override { Game->ComputerMove(); }
    void AfterMove() override {}
    void CmStart() override { Calls.push_back("start"); }
    void CmEndGame() override { Calls.push_back("end"); }
    void CmPause() override { Calls.push_back("pause"); }
    void CmUndo() override { Calls.push_back("undo"); }
    void CmSkip() override { Calls.push_back("skip"); }
    void CmHint() override { Calls.push_back("hint"); }
    void CmHelpContents() override { Calls.push_back("help"); }
    void CmExit() override { Calls.push_back("exit"); }
};

class Board : public testing::Test {
protected:
    Board() {
        ScaleFactor(5);
        game.SetHost(&host);
        host.Window = &window;
        host.Game = &game;
    }

    QString Text(int id) { return window.Static(id)->text(); }
    QString Caption(int x, int y) { return window.Square(16 * y + x)->text(); }
    bool Pressed(int x, int y) { return window.Square(16 * y + x)->isChecked(); }
    int PressedCount() {
        int n = 0;
        for (int k = 0; k < 256; ++k) {
            n += window.Square(k)->isChecked();
        }
        return n;
    }
    void Click(int x, int y) {
        window.EnableBoard(true);
        QTest::mouseClick(window.Square(16 * y + x), Qt::LeftButton);
    }
    // Two people at one machine, so that every click places a stone.
    void TwoPeople() {
        struct : OptionSource {
            int GetHumanPlays(int) const override { return 1; }
            int GetAllowed(int) const override { return 1; }
            int GetFirstSide() const override { return 0; }
            int GetWinLength() const override { return 5; }
        } both;
        game.Reset(&both);
    }

    PanelHost host;
    TkvDat game;
    TkvWin window{&game, &host};
};

TEST_F(Board, CreatesItsControlsWithIdsCaptionsAndTabOrder) {
    EXPECT_EQ(window.Square(0)->property("controlId").toInt(), 101);
    EXPECT_EQ(window.Square(255)->property("controlId").toInt(), 356);
    const std::vector<std::pair<int, const char*>> buttons = {
        {11, "Начать игру"}, {12, "Пауза"},   {13, "Отменить ход"}, {14, "Пропустить ход"},
        {15, "Подсказка"},   {17, "Справка"}, {18, "Выход"},
    };
    for (const auto& [id, caption] : buttons) {
        ASSERT_NE(window.Button(id), nullptr) << id;
        EXPECT_EQ(window.Button(id)->text(), QString::fromUtf8(caption)) << id;
        EXPECT_TRUE(window.Button(id)->isEnabled()) << id;
    }
    EXPECT_EQ(Text(1001), "ИНФОРМАЦИЯ");
    EXPECT_EQ(Text(1201), "Последний ход:");
    EXPECT_EQ(Text(1101), "");
    EXPECT_FALSE(window.Static(1001)->isEnabled());
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(window.Square(k)->text(), " ");
        ASSERT_FALSE(window.Square(k)->isEnabled());
        ASSERT_TRUE(window.Square(k)->isCheckable());
    }

    // Tab order: squares row by row, then the buttons 11, 12, 13, 14, 15, 17, 18.
    QWidget* w = window.Square(0);
    for (int k = 1; k < 256; ++k) {
        w = w->nextInFocusChain();
        ASSERT_EQ(w, window.Square(k)) << k;
    }
    for (const int id : {11, 12, 13, 14, 15, 17, 18}) {
        w = w->nextInFocusChain();
        EXPECT_EQ(w, window.Button(id)) << id;
    }
}

TEST_F(Board, LayoutFollowsTheScaleFactor) {
    struct Expected {
        int id;
        int x, y, w, h; // at n = 4 and n = 6 from the formulas
    };
    for (const int n : {4, 5, 6}) {
        ScaleFactor(n);
        window.Layout();
        const std::vector<Expected> places = {
            {101, 0, 0, 5 * n, 5 * n},
            {101 + 16 * 3 + 7, 5 * n * 7, 5 * n * 3, 5 * n, 5 * n},
            {356, 75 * n, 75 * n, 5 * n, 5 * n},
            {11, 0, 80 * n, 80 * n, 4 * n + 10},
            {12, 0, 84 * n + 12, 40 * n, 4 * n + 10},
            {15, 40 * n, 84 * n + 12, 40 * n, 4 * n + 10},
            {13, 0, 88 * n + 24, 40 * n, 4 * n + 10},
            {14, 40 * n, 88 * n + 24, 40 * n, 4 * n + 10},
            {17, 81 * n, 80 * n, 60 * n, 6 * n + 14},
            {18, 81 * n, 86 * n + 20, 60 * n, 6 * n + 14},
            {1001, 81 * n, 0, 60 * n, 4 * n + 6},
            {1107, 81 * n, 44 * n, 60 * n, 4 * n + 6},
            {1301, 81 * n, 58 * n, 60 * n, 4 * n + 6},
        };
        for (const Expected& e : places) {
            EXPECT_EQ(window.Control(e.id)->geometry(), QRect(e.x, e.y, e.w, e.h))
                << "id " << e.id << " n " << n;
        }
        EXPECT_EQ(window.size(), QSize(141 * n, 98 * n + 14));
        // Fonts: the largest whose line fits the cell height of the table.
        const int panelCell[] = {20, 22, 24};
        const int squareCell[] = {24, 28, 32};
        const QFontMetrics panel(window.Button(11)->font());
        const QFontMetrics square(window.Square(0)->font());
        EXPECT_LE(panel.height(), panelCell[n - 4]);
        EXPECT_GE(panel.height(), panelCell[n - 4] - 2);
        EXPECT_LE(square.height(), squareCell[n - 4]);
        // ... and the next pixel size up no longer fits.
        const std::pair<QFont, int> fonts[] = {{window.Button(11)->font(), panelCell[n - 4]},
                                               {window.Square(0)->font(), squareCell[n - 4]}};
        for (const auto& [font, cell] : fonts) {
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            EXPECT_GT(QFontMetrics(larger).height(), cell) << "n " << n << " cell " << cell;
        }
        EXPECT_TRUE(window.Square(0)->font().bold());
        EXPECT_FALSE(window.Button(11)->font().bold());
    }
}

TEST_F(Board, LayoutResizesTheMainWindowWithoutMovingIt) {
    QMainWindow frame;
    frame.menuBar()->addMenu("&Игра");
    auto* board = new TkvWin(&game, &host);
    frame.setCentralWidget(board);
    frame.move(40, 30);
    frame.show();
    const QPoint where = frame.pos();
    for (const int n : {4, 6, 5}) {
        ScaleFactor(n);
        board->Layout();
        EXPECT_EQ(frame.width(), 141 * n);
        EXPECT_EQ(frame.height(), 98 * n + 14 + frame.menuBar()->sizeHint().height());
        EXPECT_EQ(frame.minimumSize(), frame.maximumSize()) << "a fixed size";
        EXPECT_EQ(frame.pos(), where);
    }
}

TEST_F(Board, TextsOfAGameAndOfTheDemonstration) {
    host.State = gsPlaying;
    window.Refresh(TkvWin::RefreshScope::Full);
    EXPECT_EQ(Text(1101), "Крестики : Человек");
    EXPECT_EQ(Text(1102), "Нолики : Компьютер");
    EXPECT_EQ(Text(1103), "Выигрышный ряд : 5");
    EXPECT_EQ(Text(1104), "Первый ход : Крестики");
    EXPECT_EQ(Text(1105), "Текущий ход : Крестики");
    EXPECT_EQ(Text(1106), "Кол-во ходов : 0");
    EXPECT_EQ(Text(1107), "Время : 0.0");
    EXPECT_EQ(Text(1301), "X=  ,   Y=  ");

    ASSERT_TRUE(game.PlaceMove(2, 6)); // cross at X=7, Y=3
    EXPECT_EQ(Text(1105), "Текущий ход : Нолики") << "the computer's side, to move";
    EXPECT_EQ(Text(1106), "Кол-во ходов : 1");
    EXPECT_EQ(Text(1301), "X=7,   Y=3");
    for (int i = 0; i < 123; ++i) {
        game.TickClock();
    }
    window.UpdateClockText();
    EXPECT_EQ(Text(1107), "Время : 12.3");

    host.State = gsDemo;
    window.Refresh(TkvWin::RefreshScope::Full);
    EXPECT_EQ(Text(1105), " Текущий ход : ");
    EXPECT_EQ(Text(1106), " Кол-во ходов : ");
    EXPECT_EQ(Text(1301), " X=  ,   Y=  ");
    EXPECT_EQ(Text(1107), "Время : ");
}

TEST_F(Board, RefreshRewritesOnlyTheSquaresThatDiffer) {
    window.Refresh(TkvWin::RefreshScope::Full);
    // Squares whose caption matches the board are left alone, pressed state included:
    // press all of them behind the window's back, then make one move.
    for (int k = 0; k < 256; ++k) {
        window.Square(k)->setChecked(true);
    }
    ASSERT_TRUE(game.PlaceMove(4, 9));
    EXPECT_EQ(Caption(9, 4), "X");
    EXPECT_TRUE(Pressed(9, 4));
    EXPECT_EQ(PressedCount(), 256) << "no other square was rewritten";
    EXPECT_EQ(window.GetSquareChar(101 + 16 * 4 + 9), 'X');
    EXPECT_EQ(window.GetSquareChar(101), ' ');
}

TEST_F(Board, ClicksPlaceOnlyEmptySquaresOnThePersonsTurn) {
    TwoPeople();
    window.Refresh(TkvWin::RefreshScope::Full);
    Click(3, 3);
    Click(4, 3);
    EXPECT_EQ(Caption(3, 3), "X");
    EXPECT_EQ(Caption(4, 3), "0");
    EXPECT_TRUE(Pressed(4, 3));

    // An occupied square: nothing placed, nothing changed on screen.
    Click(3, 3);
    EXPECT_EQ(game.GetMoveCount(), 2);
    EXPECT_EQ(Caption(3, 3), "X");
    EXPECT_TRUE(Pressed(3, 3));

    // The computer's turn: an empty square is not taken and does not stay pressed.
    game.SetDefaults(); // a person plays crosses only
    game.Reset();
    window.Refresh(TkvWin::RefreshScope::Full);
    Click(0, 0);
    Click(1, 1);
    EXPECT_EQ(game.GetMoveCount(), 1);
    EXPECT_EQ(Caption(1, 1), " ");
    EXPECT_FALSE(Pressed(1, 1));
}

TEST_F(Board, WinningLinePressedAfterAWin) {
    TwoPeople();
    // Crosses (0..5, 2) with a gap at 3 filled last: a line of six; noughts in row 9.
    for (const int x : {0, 1, 2, 4, 5}) {
        game.PlaceMove(2, x);
        game.PlaceMove(9, x);
    }
    game.PlaceMove(2, 3);
    ASSERT_EQ(game.GameResult(), 1);
    window.Refresh(TkvWin::RefreshScope::Move); // a decided game is always refreshed in full
    EXPECT_EQ(PressedCount(), 6);
    for (int x = 0; x < 6; ++x) {
        EXPECT_TRUE(Pressed(x, 2)) << x;
    }
    EXPECT_EQ(Caption(0, 9), "0");
    EXPECT_FALSE(Pressed(0, 9));
    EXPECT_EQ(Text(1301), "X=1,   Y=3") << "one end of the line, the mover's marks";

    // A new game releases the line and blanks the marks.
    game.Reset();
    window.Refresh(TkvWin::RefreshScope::Full);
    EXPECT_EQ(PressedCount(), 0);
    EXPECT_EQ(Caption(2, 2), " ");
}

TEST_F(Board, TickDrivesDemonstrationAndPlay) {
    host.State = gsDemo;
    int moves = 0;
    int lastMoveTick = -1;
    for (int i = 1; i <= 1010; ++i) {
        window.Tick();
        const int stones = game.GetMoveCount();
        if (stones != moves) {
            EXPECT_EQ(window.GetTickCount() % 6, 0) << "tick " << i;
            lastMoveTick = window.GetTickCount();
            moves = stones;
            if (game.GameResult() != 0) {
                game.Reset();
                moves = 0;
            }
        }
        if (i == 999) {
            EXPECT_EQ(window.GetTickCount(), 999);
        }
        if (i == 1000) {
            EXPECT_EQ(window.GetTickCount(), 0);
            EXPECT_EQ(lastMoveTick, 0) << "the wrap to 0 is a demonstration tick";
        }
    }
    EXPECT_EQ(game.GetClock(), 0) << "no clock in the demonstration";

    game.Reset();
    host.State = gsPlaying;
    game.PlaceMove(7, 7); // the person's cross
    window.Tick();
    EXPECT_EQ(game.GetClock(), 1);
    EXPECT_EQ(game.GetMoveCount(), 2) << "the computer answers on the next tick";
    EXPECT_EQ(Text(1107), "Время : 0.1");

    for (const int state : {gsPaused, gsStopped, gsTransition}) {
        host.State = state;
        window.Tick();
        EXPECT_EQ(game.GetClock(), 1);
    }
}

TEST_F(Board, PanelButtonsCallTheirCommandsAndFollowTheRule) {
    const std::vector<std::pair<int, const char*>> presses = {
        {12, "pause"}, {13, "undo"}, {14, "skip"}, {15, "hint"}, {17, "help"}, {18, "exit"},
    };
    for (const auto& [id, call] : presses) {
        QTest::mouseClick(window.Button(id), Qt::LeftButton);
        ASSERT_FALSE(host.Calls.empty());
        EXPECT_EQ(host.Calls.back(), call);
    }
    host.State = gsPlaying;
    QTest::mouseClick(window.Button(11), Qt::LeftButton);
    EXPECT_EQ(host.Calls.back(), "end");
    host.State = gsStopped;
    QTest::mouseClick(window.Button(11), Qt::LeftButton);
    EXPECT_EQ(host.Calls.back(), "start");

    // Paused: the start button follows Start, which is not enabled then.
    host.State = gsPaused;
    host.Enabled = {{4101, false}, {4015, true}, {4301, false}, {4302, false}, {4303, true}};
    window.UpdatePanelButtons();
    EXPECT_FALSE(window.Button(11)->isEnabled());
    EXPECT_TRUE(window.Button(12)->isEnabled());
    EXPECT_FALSE(window.Button(13)->isEnabled());
    EXPECT_FALSE(window.Button(14)->isEnabled());
    EXPECT_TRUE(window.Button(15)->isEnabled());
    EXPECT_TRUE(window.Button(17)->isEnabled());
    EXPECT_TRUE(window.Button(18)->isEnabled());
}

TEST_F(Board, KeyboardPlay) {
    TwoPeople();
    window.Refresh(TkvWin::RefreshScope::Full);
    window.EnableBoard(true);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // From a panel button the arrows enter the board at its centre.
    window.Button(11)->setFocus();
    QTest::keyClick(window.Button(11), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), window.Square(16 * 7 + 7));

    const struct {
        Qt::Key key;
        int x, y; // where the focus is afterwards
    } moves[] = {
        {Qt::Key_Right, 8, 7},
        {Qt::Key_Down, 8, 8},
        {Qt::Key_Left, 7, 8},
        {Qt::Key_Up, 7, 7},
    };
    for (const auto& m : moves) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        EXPECT_EQ(QApplication::focusWidget(), window.Square(16 * m.y + m.x)) << m.key;
    }
    // The edge holds the focus.
    window.Square(0)->setFocus();
    QTest::keyClick(window.Square(0), Qt::Key_Up);
    QTest::keyClick(window.Square(0), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), window.Square(0));

    // Enter and Space place the side to move's stone on the focused square.
    QTest::keyClick(window.Square(0), Qt::Key_Return);
    EXPECT_EQ(game.GetCell(0, 0), 1);
    QTest::keyClick(window.Square(0), Qt::Key_Right);
    QTest::keyClick(window.Square(1), Qt::Key_Space);
    EXPECT_EQ(game.GetCell(0, 1), 2);
    QTest::keyClick(window.Square(1), Qt::Key_Return); // occupied: nothing
    EXPECT_EQ(game.GetMoveCount(), 2);

    // The focused square is drawn differently from the same square without focus.
    window.Square(1)->setFocus();
    const QImage focused = window.Square(5)->grab().toImage();
    window.Square(5)->setFocus();
    const QImage withFocus = window.Square(5)->grab().toImage();
    EXPECT_NE(focused, withFocus);

    // A greyed board takes no arrow keys.
    window.EnableBoard(false);
    window.Button(11)->setFocus();
    QTest::keyClick(window.Button(11), Qt::Key_Right);
    EXPECT_FALSE(qobject_cast<SquareButton*>(QApplication::focusWidget()));
}

// The arrows from a panel button enter the board where the keyboard last stood, however
// it came there; the focus passing over the squares while the board is greyed (a pause,
// the end of a game) is not the player's and does not count.
TEST_F(Board, ArrowsFromThePanelReturnToTheSquareTheKeyboardLastStoodOn) {
    TwoPeople();
    window.Refresh(TkvWin::RefreshScope::Full);
    window.EnableBoard(true);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto square = [this](int x, int y) { return window.Square(16 * y + x); };

    const struct {
        const char* how;
        std::function<void()> stand; // puts the keyboard on (x, y)
        int x, y;
    } cases[] = {
        {"arrows",
         [&] {
             window.Button(11)->setFocus();
             QTest::keyClick(window.Button(11), Qt::Key_Right); // enters at the centre
             QTest::keyClick(square(7, 7), Qt::Key_Right);
             QTest::keyClick(square(8, 7), Qt::Key_Down);
         },
         8, 8},
        {"a click", [&] { QTest::mouseClick(square(3, 12), Qt::LeftButton); }, 3, 12},
        {"Tab",
         [&] {
             square(15, 13)->setFocus(Qt::TabFocusReason);
             QTest::keyClick(square(15, 13), Qt::Key_Tab);
         },
         0, 14},
        {"a pause between",
         [&] {
             square(5, 5)->setFocus(Qt::OtherFocusReason);
             window.EnableBoard(false); // the focus goes over the squares to the panel
             window.EnableBoard(true);
         },
         5, 5},
    };
    for (const auto& c : cases) {
        c.stand();
        if (c.how != std::string("a pause between")) {
            ASSERT_EQ(QApplication::focusWidget(), square(c.x, c.y)) << c.how;
        }
        for (const int panel : {11, 12, 17}) {
            window.Button(panel)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window.Button(panel), Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), square(c.x, c.y))
                << "after " << c.how << ", Up from button " << panel;
        }
    }

    // FocusBoard puts the keyboard on that square too, but not on a greyed board.
    window.Button(11)->setFocus();
    window.FocusBoard();
    EXPECT_EQ(QApplication::focusWidget(), square(5, 5));
    window.EnableBoard(false);
    window.FocusBoard();
    EXPECT_FALSE(qobject_cast<SquareButton*>(QApplication::focusWidget()));
}

TEST_F(Board, BackgroundFollowsTheButtonColourOfThePalette) {
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x80, 0xa0, 0x40));
    window.Layout();
    window.show();
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(window.palette().color(window.backgroundRole()), QColor(0x80, 0xa0, 0x40));
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(141 * 5 - 2, 98 * 5 + 10), QColor(0x80, 0xa0, 0x40))
        << "a spot of the window's own background";
    QApplication::setPalette(original);
}

} // namespace
