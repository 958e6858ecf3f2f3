#pragma once

#include "game_moves.h"
#include "review_game.h"
#include "verdict_worker.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class ReviewBoard;
class VerdictPlot;

// The window "Разбор партии": a game's positions one by one on a board of its size, the
// numbered move list beside it with the errors marked, the computer's verdict on the
// position shown, and a plot of the verdicts over the game. Left and Right step one move,
// Home and End go to the start and the end; a click on the list or on the plot goes to
// that position. The verdicts are worked out in the background as soon as the window is
// made, and come in one by one; closing the window stops and joins that work.
//
// It works on its own copy of the game and changes nothing else. "Играть отсюда" hands the
// game up to the position shown to the handler its owner sets, and closes the window when
// the handler starts a game from there.
class ReviewWindow : public QWidget {
    Q_OBJECT

public:
    // The window deletes itself when it closes. The remaining parameters are the verdict
    // worker's (the search's own analysis, its budget and all cores but one by default).
    ReviewWindow(GameMoves game, const QString& title, QWidget* parent = nullptr,
                 VerdictWorker::AnalyseFunction analyse = {},
                 search::Limits limits = search::AnalysisLimits(), int threads = 0);
    ~ReviewWindow() override;

    // Position k: the board after the first k moves, 0 to the number of moves.
    void ShowPosition(int k);
    int Current() const { return Shown; }
    const ReviewGame& Game() const { return Review; }
    const Verdicts& GetVerdicts() const { return Found; }
    MoveMark MarkOf(std::size_t move) const { return Marks[move]; }
    // What "Играть отсюда" calls with the game up to the position shown; true when a game
    // has started from there.
    using PlayFromHandler = std::function<bool(const GameMoves& game)>;
    void SetPlayFromHandler(PlayFromHandler handler);
    // The move list as text, a line a move with the verdict on the position it led to and
    // its mark, as Ctrl+C copies it: "12. X X=8, Y=9 | Выигрыш ноликов в 3 хода | ошибка".
    QString ListText() const;
    // Why "Играть отсюда" cannot play position k; empty when it can.
    QString CannotPlayReason(int k) const;

    ReviewBoard* Board() const { return BoardView; }
    VerdictPlot* Plot() const { return PlotView; }
    QTreeWidget* MoveList() const { return List; }
    QLabel* VerdictLabel() const { return Verdict; }
    QProgressBar* Progress() const { return ProgressBar; }
    QPushButton* PlayButton() const { return Play; }
    QCheckBox* NumbersBox() const { return Numbers; }
    QCheckBox* BestMoveBox() const { return Best; }
    QCheckBox* LineBox() const { return Line; }
    VerdictWorker* Worker() const { return Analysis.get(); }

signals:
    // Once every position has its verdict.
    void AnalysisFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void FillMoveList();
    void VerdictArrived(std::size_t k, const search::Verdict& verdict);
    // The marks of the moves a new verdict on position k bears on, and their rows.
    void Rejudge(std::size_t k);
    void UpdatePlot();
    void UpdateBoard();
    void UpdateVerdictText();
    void UpdatePlayButton();
    void PlayFromHere();
    // Takes the keys that step through the game; true when the key was one of them.
    bool StepKey(int key);
    // Puts ListText on the clipboard.
    void CopyList();

    ReviewGame Review;
    PlayFromHandler PlayFrom;
    Verdicts Found;
    std::vector<MoveMark> Marks;
    int Shown = 0;

    ReviewBoard* BoardView = nullptr;
    VerdictPlot* PlotView = nullptr;
    QTreeWidget* List = nullptr;
    QLabel* Verdict = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QCheckBox* Numbers = nullptr;
    QCheckBox* Best = nullptr;
    QCheckBox* Line = nullptr;
    QPushButton* Play = nullptr;
    QPushButton* Close = nullptr;
    std::unique_ptr<VerdictWorker> Analysis;
};
