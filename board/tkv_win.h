#pragma once

#include "board.h"
#include "scale.h"

#include <QBasicTimer>
#include <QCursor>
#include <QFont>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

class BoardHost;
class QLabel;
class QPushButton;
class TkvDat;

// The board-and-panel window: 256 square buttons (on a plain widget of their own, the
// board), seven panel buttons and ten static texts, all standard controls placed at
// multiples of the scale factor. It shows the game record, turns square clicks into moves
// and drives the game with its 100 ms timer.
class TkvWin : public QWidget {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int FirstSquareId = 101;
    static constexpr int StartButtonId = 11;
    static constexpr int PauseButtonId = 12;
    static constexpr int UndoButtonId = 13;
    static constexpr int SkipButtonId = 14;
    static constexpr int HintButtonId = 15;
    static constexpr int HelpButtonId = 17;
    static constexpr int ExitButtonId = 18;
    static constexpr int TickMilliseconds = 100;

    // What Refresh brings up to date: the squares and the texts a move changes, or
    // everything, the panel buttons included.
    enum class RefreshScope { Move, Full };

    TkvWin(TkvDat* game, BoardHost* host, QWidget* parent = nullptr);
    ~TkvWin() override;

    // Starts the timer, focuses the start button and lays the window out.
    void SetupWindow();
    // Gives the keyboard to the square it last stood on (the centre at first), while the
    // board takes moves; a game just started is played from there with Space or Enter.
    void FocusBoard();
    // Places every control for the current scale factor and resizes the main window.
    void Layout();
    // Brings squares and texts up to date; Full also rewrites every text and the buttons.
    void Refresh(RefreshScope scope);
    void UpdateClockText();
    void EnableBoard(bool enable);
    // Shows a raw game state: the squares are enabled only while a game is played, the
    // start/end button reads "Завершить игру" while a game is played or paused and the
    // pause button "Продолжить" while it is paused, then a full refresh. The winding-up
    // of a decided game (gsTransition) only greys the squares: its last placement has
    // just refreshed the board, and the panel stays as it was until the follow-up state.
    void ShowGameState(int state);
    void UpdatePanelButtons();
    // The busy cursor over the board while the computer thinks, else the pencil.
    void ShowThinking(bool thinking);
    void SetSquareText(int id, int cell);
    char GetSquareChar(int id) const;
    void SquareClicked(int k);
    // One tick of the 100 ms timer.
    void Tick();
    int GetTickCount() const { return TickCount; }

    // The control with a given id (a square, a panel button or a static text), or null.
    QWidget* Control(int id) const;
    QPushButton* Square(int k) const { return Squares[static_cast<std::size_t>(k)]; }
    QPushButton* Button(int id) const;
    QLabel* Static(int id) const;
    // The window's own size at scale factor n.
    static QSize SizeFor(int n);

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Panel fonts 0 to 2 and square fonts 3 to 5, for n = 4, 5, 6.
    const QFont& FontFor(std::size_t i);
    void PanelButtonClicked(int id);
    void SetStatic(int id, const QString& text);
    // The index of the square with the keyboard focus, or -1.
    int FocusedSquare() const;

    std::array<std::optional<QFont>, 2 * (MaxScale - MinScale + 1)> Fonts;
    TkvDat* Game;
    BoardHost* Host;
    std::int32_t TickCount = 0;
    bool Thinking = false;
    QCursor Pencil;
    // The square the keyboard last stood on, however it came there (arrows, Tab, a click):
    // where the arrow keys enter the board from the panel.
    int KeyboardSquare = SquareIndex(7, 7);
    // While the board is greyed, the focus passes over the squares on its way to the
    // panel; that does not count as standing on them.
    bool Greying = false;

    QBasicTimer Timer;
    QWidget* Board = nullptr; // holds the squares, at the top left
    std::array<QPushButton*, SquareCount> Squares{};
    std::map<int, QPushButton*> Buttons;
    std::map<int, QLabel*> Statics;
};
