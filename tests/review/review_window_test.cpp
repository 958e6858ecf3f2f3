/*
 * Drives a review window with real key presses and mouse clicks, then checks the position, marks
 * and verdicts it shows, how it shuts down and how it hands a game on. The fixture opens the
 * window with an analysis function; most tests pass one that looks verdicts up in a table, so the
 * expected marks don't depend on a search. Verdicts are found on worker threads and reach the
 * window through the event loop, so a test has to wait for them before reading any. A game of n
 * moves has n + 1 positions, counted from the empty start, and each needs a verdict. One test runs
 * the worker without a window, to pin down what stopping does to verdicts already found.
 */
#include "review_board.h"
#include "review_fixture.h"
#include "review_window.h"
#include "verdict_plot.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <optional>

namespace {

using review_test::GameOf;
using review_test::VerdictOf;

// Answers each position with a verdict from a table: the worker seeds position k with k + 1.
VerdictWorker::AnalyseFunction TableAnalyse(std::vector<search::Verdict> table) {
    // The table is captured by value because worker threads call this after the caller's vector is
    // gone. Seed 1 reads entry 0, the position before any move; at() throws if the table has fewer
    // entries than the game has positions.
    return [table](const search::Position&, const search::Limits&, std::stop_token,
                   std::uint64_t seed) { return table.at(seed - 1); };
}

// Each pair is the winning side and the number of moves to the win; {0, 0} stands for a verdict
// without a winner.
std::vector<search::Verdict> Winners(const std::vector<std::pair<int, int>>& winners) {
    std::vector<search::Verdict> out;
    for (const auto& [side, moves] : winners) {
        out.push_back(VerdictOf(side, moves));
    }
    return out;
}

// Crosses at position 4 win in two after noughts' move 3; crosses give up a win in one
// with move 6 (as in the judging tests).
const std::vector<std::pair<int, int>> TurningGame = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 2},
                                                      {0, 0}, {1, 1}, {0, 0}, {0, 0}};

class ReviewWindowTest : public testing::Test {
protected:
    // The default limits bound each search by 20000 nodes and not by time, so a slow machine
    // doesn't change the verdicts.
    ReviewWindow*
    Open(const GameMoves& game, VerdictWorker::AnalyseFunction analyse, int threads = 2,
         search::Limits limits = search::Limits{std::chrono::milliseconds(0), 20000, 0}) {
        Window = new ReviewWindow(game, QStringLiteral("Разбор партии"), nullptr,
                                  std::move(analyse), limits, threads);
        Window->show();
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns one. The tests click at widget coordinates, so the window has to
        // be on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window));
        return Window;
    }
    // IsDone is asked first because a spy sees only signals sent after it is made: if the analysis
    // had already finished, the wait would run its full minute and fail.
    void WaitForVerdicts() {
        if (!Window->Worker()->IsDone()) {
            QSignalSpy finished(Window.data(), &ReviewWindow::AnalysisFinished);
            ASSERT_TRUE(finished.wait(60000));
        }
    }
    void TearDown() override { delete Window.data(); }

    // Turns null when the window is destroyed, whether by a test or by its own closing, so the
    // delete in TearDown can't free it twice.
    QPointer<ReviewWindow> Window;
};

TEST_F(ReviewWindowTest, KeysListClicksAndPlotClicksStepThroughTheGame) {
    ReviewWindow* w = Open(GameOf(review_test::EightMoves), TableAnalyse(Winners(TurningGame)));
    EXPECT_EQ(w->Current(), 8) << "the review opens at the end";
    // Both lambdas read the board anew at each call, so they follow the window as it steps.
    const auto board = [w] { return w->Board()->ShownPosition().cells; };
    const auto last = [w] {
        const auto& m = w->Board()->ShownMarks();
        return std::make_pair(m.lastX, m.lastY);
    };

    // The keys work wherever the focus is: the list, or a check box.
    QTest::keyClick(w->MoveList(), Qt::Key_Home);
    EXPECT_EQ(w->Current(), 0);
    EXPECT_EQ(board(), w->Game().PositionAt(0).cells);
    // With no move played yet there is no last move to mark, which the board shows as -1, -1.
    EXPECT_EQ(last(), std::make_pair(-1, -1));
    QTest::keyClick(w->MoveList(), Qt::Key_Right);
    // Sent to a check box and not to the list: the two Right presses together take the review from
    // 0 to 2, so both widgets must pass the key on.
    QTest::keyClick(w->NumbersBox(), Qt::Key_Right);
    EXPECT_EQ(w->Current(), 2);
    EXPECT_EQ(last(), std::make_pair(8, 8)) << "move 2 of noughts is marked";
    // Cells are stored row by row, so square (x, y) is at y * 16 + x; here that is 136.
    EXPECT_EQ(board()[8 * 16 + 8], Noughts);
    QTest::keyClick(w->NumbersBox(), Qt::Key_Left);
    EXPECT_EQ(w->Current(), 1);
    QTest::keyClick(w->MoveList(), Qt::Key_Left);
    QTest::keyClick(w->MoveList(), Qt::Key_Left);
    EXPECT_EQ(w->Current(), 0) << "no step before the start";
    QTest::keyClick(w->MoveList(), Qt::Key_End);
    EXPECT_EQ(w->Current(), 8);
    QTest::keyClick(w->MoveList(), Qt::Key_Right);
    EXPECT_EQ(w->Current(), 8) << "no step past the end";

    QTreeWidget* list = w->MoveList();
    // Sent to the viewport because visualItemRect gives viewport coordinates. Row 0 is the start,
    // so row 5 is position 5.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(5)).center());
    EXPECT_EQ(w->Current(), 5);
    EXPECT_EQ(board(), w->Game().PositionAt(5).cells);
    EXPECT_EQ(w->Plot()->Current(), 5);

    VerdictPlot* plot = w->Plot();
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->XOf(3), plot->height() / 2));
    EXPECT_EQ(w->Current(), 3);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
    // The right edge of the plot, beyond the point of the last position, still selects position 8.
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->width() - 1, 5));
    EXPECT_EQ(w->Current(), 8);
}

TEST_F(ReviewWindowTest, VerdictsArriveAndMarkTheMovesWhereTheGameTurned) {
    ReviewWindow* w = Open(GameOf(review_test::EightMoves), TableAnalyse(Winners(TurningGame)), 3);
    WaitForVerdicts();
    // Eight moves make nine positions, and the progress bar counts positions.
    EXPECT_EQ(w->Progress()->value(), 9);
    for (const auto& v : w->GetVerdicts()) {
        EXPECT_TRUE(v.has_value());
    }
    QTreeWidget* list = w->MoveList();
    // Row k + 1 holds move k.
    EXPECT_EQ(list->topLevelItem(4)->text(2), QStringLiteral("грубая ошибка"));
    EXPECT_EQ(list->topLevelItem(7)->text(2), QStringLiteral("грубая ошибка"));
    // Row 5 stays blank although the win in the table vanishes between positions 4 and 5, and row
    // 6 although it comes back at position 6. A change of winner between neighbouring positions is
    // therefore not enough for a mark.
    for (const int row : {1, 2, 3, 5, 6, 8}) {
        EXPECT_TRUE(list->topLevelItem(row)->text(2).isEmpty()) << "row " << row;
    }
    const QStringList lines = w->ListText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 8);
    // The text has no line for the start, so move 3 is at index 3 here but at row 4 in the list,
    // and is numbered 4.
    EXPECT_EQ(lines[3],
              QStringLiteral("4. 0 X=8, Y=10 | Выигрыш крестиков в 2 хода | грубая ошибка"));
    w->ShowPosition(4);
    EXPECT_TRUE(w->VerdictLabel()->text().contains(QStringLiteral("Выигрыш крестиков в 2 хода")))
        << w->VerdictLabel()->text().toStdString();
    EXPECT_TRUE(w->VerdictLabel()->text().contains(QStringLiteral("грубая ошибка")));
    EXPECT_EQ(w->Board()->ShownMarks().best.x, 0) << "the best move is shown";
    // Unticking the box must take the mark off at once, without another position being shown; -1
    // means no best move is drawn.
    w->BestMoveBox()->setChecked(false);
    EXPECT_EQ(w->Board()->ShownMarks().best.x, -1);
}

TEST_F(ReviewWindowTest, TheSearchsVerdictsFindTheWinAndTheErrorThatLetItIn) {
    // Crosses build a row while noughts play along the edge; the fifth stone wins.
    ReviewWindow* w = Open(GameOf("7,7 0,0 8,7 0,2 9,7 0,4 10,7 0,6 11,7"), {},
                           VerdictWorker::DefaultThreadCount());
    WaitForVerdicts();
    const Verdicts& v = w->GetVerdicts();
    // Position 9 follows the fifth stone. The optional is tested before it is read, and ASSERT
    // ends the test if the verdict is missing.
    ASSERT_TRUE(v[9] && v[9]->over);
    EXPECT_EQ(v[9]->winner, Crosses);
    ASSERT_TRUE(v[8]);
    EXPECT_EQ(v[8]->winner, Crosses);
    EXPECT_EQ(v[8]->winMoves, 1);
    EXPECT_TRUE(v[8]->best.x == 6 || v[8]->best.x == 11) << "a five, at either end";
    EXPECT_EQ(v[8]->best.y, 7);
    // Which of the noughts' moves gets the blame depends on how early the search sees the win, so
    // the test asks only that at least one is marked. Even k are crosses' moves, and those must
    // have no mark.
    bool noughtsErred = false;
    for (std::size_t k = 0; k < w->Game().MoveCount(); ++k) {
        if (k % 2 == 0) {
            EXPECT_EQ(w->MarkOf(k), MoveMark::None) << "crosses' move " << k;
        } else {
            noughtsErred = noughtsErred || w->MarkOf(k) != MoveMark::None;
        }
    }
    EXPECT_TRUE(noughtsErred);
    // The winning line of play is drawn from the position where it begins.
    w->ShowPosition(6);
    // Crosses have three in a row here, (7,7) to (9,7), and are to move.
    ASSERT_TRUE(v[6]);
    ASSERT_EQ(v[6]->winner, Crosses);
    EXPECT_TRUE(w->LineBox()->isEnabled());
    w->LineBox()->setChecked(true);
    EXPECT_EQ(w->Board()->ShownMarks().line.size(), v[6]->line.size());
    EXPECT_FALSE(w->Board()->ShownMarks().line.empty());
}

TEST_F(ReviewWindowTest, ClosingStopsAndJoinsTheThreadsAndNothingArrivesAfter) {
    constexpr int Threads = 3;
    // Nine positions and three threads: each thread blocks in its first search, so the latch is
    // counted down once per thread as long as none takes another position after the stop.
    std::latch running(Threads);
    std::atomic<int> returned{0};
    // Each search waits until it is asked to stop, then answers all the same, as a search
    // that finishes just then would.
    auto waiting = [&](const search::Position&, const search::Limits&, std::stop_token stop,
                       std::uint64_t) {
        running.count_down();
        std::mutex m;
        std::condition_variable_any woken;
        std::unique_lock lock(m);
        // The predicate is never true and nobody notifies, so only the stop request ends this
        // wait. The mutex and condition are local to the call because no data is shared through
        // them.
        woken.wait(lock, stop, [] { return false; });
        ++returned;
        return VerdictOf(1, 1);
    };
    ReviewWindow* w = Open(GameOf(review_test::EightMoves), waiting, Threads);
    // Kept after it closes, so that what it holds then can be looked at.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Holds the test until all three threads are inside a search; otherwise the running count
    // could be read too early.
    running.wait();
    EXPECT_EQ(w->Worker()->RunningCount(), Threads);
    w->close();
    // Read straight after close, with no wait between, so the count is right only if close itself
    // joins the threads.
    EXPECT_EQ(returned.load(), Threads) << "every search was stopped and joined by close";
    EXPECT_EQ(w->Worker()->RunningCount(), 0);
    // Gives any verdict still queued its chance to arrive before the window is checked for having
    // none.
    QCoreApplication::processEvents();
    for (const auto& v : w->GetVerdicts()) {
        EXPECT_FALSE(v.has_value());
    }
}

TEST(VerdictWorker, AVerdictFoundBeforeStopButNotYetHandledIsDropped) {
    constexpr int Positions = 6;
    std::latch answered(Positions);
    // A plain int is enough: the handler's calls are queued for this thread, which runs no events
    // until processEvents below.
    int handled = 0;
    VerdictWorker worker(
        std::vector<search::Position>(Positions),
        [&handled](std::size_t, const search::Verdict&) { ++handled; },
        [&answered](const search::Position&, const search::Limits&, std::stop_token,
                    std::uint64_t) {
            answered.count_down();
            return VerdictOf(0, 0);
        },
        {}, 2);
    worker.Start();
    answered.wait(); // every verdict found; their calls are queued or about to be
    // No events have run since Start, so nothing can have been handled yet. Stop must also cancel
    // the calls already queued, or processEvents would deliver them and raise the count.
    worker.Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(worker.RunningCount(), 0);
}

TEST_F(ReviewWindowTest, PlayFromHereHandsOverTheGameUpToThePositionShown) {
    const GameMoves game = GameOf(review_test::EightMoves);
    ReviewWindow* w = Open(game, TableAnalyse(Winners(TurningGame)));
    std::optional<GameMoves> asked;
    // Captured by reference, so changing it later changes the handler's answer: false for the
    // first click, true for the second.
    bool started = false;
    w->SetPlayFromHandler([&](const GameMoves& g) {
        asked = g;
        return started;
    });
    w->ShowPosition(5);
    QTest::mouseClick(w->PlayButton(), Qt::LeftButton);
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(w->isVisible()) << "no game started: the review stays";
    started = true;
    // Emptied so that the next check proves the second click called the handler again.
    asked.reset();
    ASSERT_TRUE(w->PlayButton()->isEnabled());
    QTest::mouseClick(w->PlayButton(), Qt::LeftButton);
    ASSERT_TRUE(asked.has_value());
    // Position 5 is the board after five moves, so moves 0 to 4 are handed over and the later
    // three are left out.
    ASSERT_EQ(asked->Moves.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(asked->Moves[k].X, game.Moves[k].X);
        EXPECT_EQ(asked->Moves[k].Y, game.Moves[k].Y);
        EXPECT_EQ(asked->Moves[k].Side, game.Moves[k].Side);
    }
    EXPECT_EQ(asked->Size, 16);
    EXPECT_FALSE(w->isVisible()) << "the review ends";
}

TEST_F(ReviewWindowTest, PlayFromHereIsRefusedWithTheReasonWhereTheGameCannotPlay) {
    struct Case {
        GameMoves game;
        int position;
        // A fragment the button's tooltip must contain, or null where play from the position is
        // allowed.
        const char* reason;
    };
    GameMoves exact = GameOf(review_test::EightMoves);
    exact.ExactLength = true;
    const Case cases[] = {
        {GameOf("7,7 8,8 9,9", 15), 1, "16 x 16"},
        {exact, 2, "ровно из 5"},
        // The five is made with move 9: the position after it is over, the one before not.
        {GameOf("7,7 0,0 8,7 0,2 9,7 0,4 10,7 0,6 11,7"), 9, "окончена"},
        {GameOf("7,7 0,0 8,7 0,2 9,7 0,4 10,7 0,6 11,7"), 8, nullptr},
    };
    for (const Case& c : cases) {
        ReviewWindow* w = Open(c.game, TableAnalyse(std::vector<search::Verdict>(
                                           c.game.Moves.size() + 1, VerdictOf(0, 0))));
        w->SetPlayFromHandler([](const GameMoves&) { return true; });
        w->ShowPosition(c.position);
        EXPECT_EQ(w->PlayButton()->isEnabled(), c.reason == nullptr) << c.position;
        if (c.reason != nullptr) {
            EXPECT_TRUE(w->PlayButton()->toolTip().contains(QString::fromUtf8(c.reason)))
                << w->PlayButton()->toolTip().toStdString();
        }
        // Deleted here because the next Open overwrites the fixture's pointer, and TearDown would
        // free only the last window.
        delete w;
    }
}

} // namespace
