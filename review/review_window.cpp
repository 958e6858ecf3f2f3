/*
 * Steps through a recorded game on a board and fills in the computer's verdicts as background work
 * delivers them. The list, the plot and the keys all lead to ShowPosition, which sets Shown and
 * redraws the board, the text and the play button from it. A verdict enters through
 * VerdictArrived, which stores it in Found, regrades the moves near it into Marks and refreshes
 * the plot. Found has an entry per position and Marks one per move, so move k has its grade in
 * Marks[k] and its outcome in Found[k + 1]. Both are sized and the widgets built before the worker
 * starts, and the worker is stopped before the window goes.
 */
#include "review_window.h"

#include "board.h"
#include "computer_player.h"
#include "game_record.h"
#include "line_scan.h"
#include "review_board.h"
#include "verdict_plot.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// The order must match the header labels set in Build.
constexpr int NumberColumn = 0;
constexpr int MoveColumn = 1;
constexpr int MarkColumn = 2;

// Any value but Noughts reads as crosses.
QString SideName(int side) {
    return side == Noughts ? QStringLiteral("нолики") : QStringLiteral("крестики");
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ReviewWindow::ReviewWindow(GameMoves game, const QString& title, QWidget* parent,
                           VerdictWorker::AnalyseFunction analyse, search::Limits limits,
                           int threads)
    : QWidget(parent, Qt::Window), Review(std::move(game)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // These sizes stay fixed from here on, and the other methods index both without checks. A game
    // of 10 moves that fit the board has 11 entries in Found and 10 in Marks.
    Found.assign(Review.PositionCount(), std::nullopt);
    Marks.assign(Review.MoveCount(), MoveMark::None);
    Build();
    FillMoveList();
    UpdatePlot();

    // The worker gets copies of the positions, so its threads never read Review.
    std::vector<search::Position> positions;
    for (std::size_t k = 0; k < Review.PositionCount(); ++k) {
        positions.push_back(Review.PositionAt(k));
    }
    // The worker queues each call of this handler to the thread it lives in, which is the window's
    // own. Found, Marks and the widgets therefore need no lock.
    Analysis = std::make_unique<VerdictWorker>(
        std::move(positions),
        [this](std::size_t k, const search::Verdict& verdict) { VerdictArrived(k, verdict); },
        std::move(analyse), limits, threads);
    connect(Analysis.get(), &VerdictWorker::Finished, this, [this] {
        ProgressBar->setFormat(QStringLiteral("Разбор закончен"));
        emit AnalysisFinished();
    });
    // Opens on the final position, with the verdict text saying that the computer is still
    // thinking.
    ShowPosition(static_cast<int>(Review.MoveCount()));
    Analysis->Start();
}

// Covers a window destroyed without being closed, for example by its parent. After closeEvent a
// second Stop finds no threads left to join.
ReviewWindow::~ReviewWindow() {
    Analysis->Stop();
}

// Runs once, before FillMoveList. Every widget has the window as its parent, which deletes it, so
// the member pointers own nothing.
void ReviewWindow::Build() {
    BoardView = new ReviewBoard(this);
    PlotView = new VerdictPlot(this);
    // SetCurrent, which ShowPosition calls in return, emits nothing, so a pick does not echo back.
    connect(PlotView, &VerdictPlot::PositionPicked, this, &ReviewWindow::ShowPosition);

    Verdict = new QLabel(this);
    Verdict->setWordWrap(true);
    Verdict->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // UpdateVerdictText writes up to four lines: the move, the side to move, the verdict and the
    // best move. The 8 extra pixels are the margin of 4 above and below.
    Verdict->setMinimumHeight(Verdict->fontMetrics().height() * 4 + 8);
    Verdict->setMargin(4);

    ProgressBar = new QProgressBar(this);
    // Counts positions, one more than the moves: 30 moves make 31 steps. In the format Qt replaces
    // %v with the value and %m with the maximum.
    ProgressBar->setRange(0, static_cast<int>(Review.PositionCount()));
    ProgressBar->setValue(0);
    ProgressBar->setFormat(QStringLiteral("Компьютер разбирает партию: %v из %m"));

    List = new QTreeWidget(this);
    List->setColumnCount(3);
    List->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Ход"), QStringLiteral("Отметка")});
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAllColumnsShowFocus(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->header()->setStretchLastSection(true);
    List->setMinimumWidth(List->fontMetrics().horizontalAdvance(QStringLiteral("000  X=16, Y=16")) +
                          List->fontMetrics().horizontalAdvance(QStringLiteral("грубая ошибка")) +
                          60);
    connect(List, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowPosition(List->indexOfTopLevelItem(item)); });
    // Follows changes of the current row that come without a click. The item is null when no row
    // is current any more.
    connect(List, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr) {
            ShowPosition(List->indexOfTopLevelItem(item));
        }
    });

    Numbers = new QCheckBox(QStringLiteral("&Номера ходов"), this);
    Numbers->setChecked(true);
    connect(Numbers, &QCheckBox::toggled, BoardView, &ReviewBoard::ShowNumbers);
    Best = new QCheckBox(QStringLiteral("&Лучший ход компьютера"), this);
    // Ticked before the connection is made; otherwise UpdateBoard would run here while Line is
    // still null.
    Best->setChecked(true);
    connect(Best, &QCheckBox::toggled, this, &ReviewWindow::UpdateBoard);
    Line = new QCheckBox(QStringLiteral("&Выигрышный путь"), this);
    connect(Line, &QCheckBox::toggled, this, &ReviewWindow::UpdateBoard);

    Play = new QPushButton(QStringLiteral("&Играть отсюда"), this);
    connect(Play, &QPushButton::clicked, this, &ReviewWindow::PlayFromHere);
    Close = new QPushButton(QStringLiteral("&Закрыть"), this);
    connect(Close, &QPushButton::clicked, this, &QWidget::close);

    auto* left = new QVBoxLayout;
    left->addWidget(BoardView, 1);
    left->addWidget(PlotView);
    auto* right = new QVBoxLayout;
    right->addWidget(Verdict);
    right->addWidget(ProgressBar);
    right->addWidget(List, 1);
    right->addWidget(Numbers);
    right->addWidget(Best);
    right->addWidget(Line);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Play);
    buttons->addWidget(Close);
    right->addLayout(buttons);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 3);
    whole->addLayout(right, 2);

    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &ReviewWindow::CopyList);
    // The keys that step through the game work wherever the focus is in the window.
    for (QWidget* child : findChildren<QWidget*>()) {
        // A filter sees a key before the widget does, so Home or Left steps the game instead of
        // acting on the list. The loop must come after the last widget is created, since one added
        // later would keep these keys for itself.
        child->installEventFilter(this);
    }
    List->setFocus();
}

// Row 0 is the start and row k + 1 is move k, so a row's index is the number of the position it
// shows. ShowPosition, Rejudge and the click handlers rely on this.
void ReviewWindow::FillMoveList() {
    auto* start = new QTreeWidgetItem(List);
    start->setText(NumberColumn, QString());
    start->setText(MoveColumn, QStringLiteral("Начало"));
    for (std::size_t k = 0; k < Review.MoveCount(); ++k) {
        const GameMove& m = Review.Moves().Moves[k];
        auto* item = new QTreeWidgetItem(List);
        item->setText(NumberColumn, QString::number(k + 1));
        item->setText(MoveColumn, QString(QChar::fromLatin1(SideChar(m.Side))) +
                                      QStringLiteral("  ") + Utf8(MoveText(m)));
        item->setTextAlignment(NumberColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Only the colour is set now; the cell stays empty until Rejudge writes a mark.
        item->setForeground(MarkColumn, QColor(200, 30, 30));
    }
    List->resizeColumnToContents(NumberColumn);
    List->resizeColumnToContents(MoveColumn);
}

// Clamping lets callers step past either end: Shown - 1 at the start simply stays at 0.
void ReviewWindow::ShowPosition(int k) {
    k = std::clamp(k, 0, static_cast<int>(Review.MoveCount()));
    Shown = k;
    QTreeWidgetItem* item = List->topLevelItem(k);
    // Setting the current item emits currentItemChanged, whose handler calls ShowPosition again
    // with the same k. The inner call finds the row already current, and this test ends the
    // recursion.
    if (item != nullptr && List->currentItem() != item) {
        List->setCurrentItem(item);
    }
    if (item != nullptr) {
        List->scrollToItem(item);
    }
    PlotView->SetCurrent(k);
    UpdateBoard();
    UpdateVerdictText();
    UpdatePlayButton();
}

void ReviewWindow::UpdateBoard() {
    const std::size_t k = static_cast<std::size_t>(Shown);
    const search::Position& p = Review.PositionAt(k);
    std::vector<int> numbers(p.cells.size(), 0);
    ReviewBoard::Marks marks;
    // Numbers are stored row by row: on a board of size 15, x 7 and y 7 give index 7 * 15 + 7 =
    // 112. Squares that no move up to k took keep 0, set-up stones among them. A skipped move uses
    // up its number without a square, so the numbers seen can have a gap.
    for (std::size_t j = 0; j < k; ++j) {
        const GameMove& m = Review.Moves().Moves[j];
        if (!m.IsSkip()) {
            numbers[static_cast<std::size_t>(m.Y * p.size + m.X)] = static_cast<int>(j + 1);
        }
    }
    if (k > 0 && !Review.Moves().Moves[k - 1].IsSkip()) {
        marks.lastX = Review.Moves().Moves[k - 1].X;
        marks.lastY = Review.Moves().Moves[k - 1].Y;
    }
    if (const auto& v = Found[k]; v && !v->over) {
        if (Best->isChecked()) {
            marks.best = v->best;
        }
        if (Line->isChecked()) {
            marks.line = v->line;
            marks.lineSide = p.sideToMove;
        }
    }
    // Disabling the box keeps its tick, so the line shows again at the next position that has one.
    Line->setEnabled(Found[k] && !Found[k]->line.empty());
    BoardView->Show(p, std::move(numbers), std::move(marks));
}

void ReviewWindow::UpdateVerdictText() {
    const std::size_t k = static_cast<std::size_t>(Shown);
    QStringList lines;
    if (k == 0) {
        lines << QStringLiteral("Начальная позиция");
    } else {
        // Position k follows the move with index k - 1: position 12 shows Moves[11] and its grade
        // Marks[11].
        const GameMove& m = Review.Moves().Moves[k - 1];
        QString move =
            QStringLiteral("Ход %1: %2, %3").arg(k).arg(SideName(m.Side), Utf8(MoveText(m)));
        if (const MoveMark mark = Marks[k - 1]; mark != MoveMark::None) {
            move += QStringLiteral(" — ") + Utf8(MarkText(mark));
        }
        lines << move;
    }
    const auto& v = Found[k];
    if (!v) {
        lines << QStringLiteral("Компьютер ещё думает над этой позицией...");
    } else {
        if (!v->over) {
            lines << QStringLiteral("Ходят %1").arg(SideName(Review.SideToMove(k)));
        }
        lines << Utf8(VerdictText(Review, *v, k));
        // A negative x means that the verdict names no move.
        if (!v->over && v->best.x >= 0) {
            GameMove best;
            best.X = v->best.x;
            best.Y = v->best.y;
            lines << QStringLiteral("Лучший ход: ") + Utf8(MoveText(best));
        }
    }
    Verdict->setText(lines.join(QLatin1Char('\n')));
}

// Needs k within the game's positions, as PositionAt does not check it; Shown is always in range.
// The size test must come first, because the copy below reads the cells by the fixed BoardSize.
QString ReviewWindow::CannotPlayReason(int k) const {
    const GameMoves& g = Review.Moves();
    if (g.Size != BoardSize) {
        return QStringLiteral("Играть можно только на доске 16 x 16, а эта партия сыграна на "
                              "доске %1 x %1.")
            .arg(g.Size);
    }
    if (g.ExactLength || !IsValidWinLength(g.WinLength)) {
        return QStringLiteral("Эта партия сыграна по правилам, которых в игре нет: ряд ровно "
                              "из %1 знаков.")
            .arg(g.WinLength);
    }
    // The end of the game is judged from the stones themselves, so the answer does not wait for a
    // verdict.
    BoardCells cells{};
    const search::Position& p = Review.PositionAt(static_cast<std::size_t>(k));
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            cells[y][x] = p.cells[static_cast<std::size_t>(SquareIndex(x, y))];
        }
    }
    Run run;
    if (FindWinner(cells, g.WinLength, run) != 0 || IsFull(cells)) {
        return QStringLiteral("В этой позиции партия уже окончена.");
    }
    return {};
}

void ReviewWindow::SetPlayFromHandler(PlayFromHandler handler) {
    PlayFrom = std::move(handler);
    UpdatePlayButton();
}

// Without a handler the button is off and keeps its usual tooltip; a reason not to play replaces
// the tooltip.
void ReviewWindow::UpdatePlayButton() {
    const QString reason = PlayFrom ? CannotPlayReason(Shown) : QString();
    Play->setEnabled(reason.isEmpty() && PlayFrom);
    Play->setToolTip(reason.isEmpty()
                         ? QStringLiteral("Начать игру с этой позиции с нынешними настройками")
                         : reason);
}

void ReviewWindow::PlayFromHere() {
    if (!CannotPlayReason(Shown).isEmpty()) {
        return;
    }
    GameMoves game = Review.Moves();
    // Shown counts moves, so at position 12 the copy keeps the moves with indices 0 to 11. Review
    // keeps the whole record.
    game.Moves.resize(static_cast<std::size_t>(Shown));
    // When the handler returns false the window stays open on the same position.
    if (PlayFrom && PlayFrom(game)) {
        close();
    }
}

// With several threads the verdicts can come out of order, so nothing here assumes that those
// before k are in.
void ReviewWindow::VerdictArrived(std::size_t k, const search::Verdict& verdict) {
    Found[k] = verdict;
    // The worker raises its count before it calls the handler, so this verdict is included.
    ProgressBar->setValue(static_cast<int>(Analysis->DeliveredCount()));
    Rejudge(k);
    UpdatePlot();
    // The text shows the grade of move Shown - 1, which rests on positions Shown - 2 to Shown + 1.
    // At position 10 a verdict on 8 can still change the mark, while one on 5 changes nothing on
    // view.
    if (std::abs(static_cast<int>(k) - Shown) <= 2) {
        UpdateBoard();
        UpdateVerdictText();
    }
}

// Grades that still lack a verdict come out as None and are worked out again when the missing one
// arrives.
void ReviewWindow::Rejudge(std::size_t k) {
    // Move j looks at the positions j - 1 to j + 2.
    const std::size_t from = k >= 2 ? k - 2 : 0;
    // Turned round, position k bears on moves k - 2 to k + 1. For k = 5 that is moves 3 to 6, so
    // from is 3 and to is 7. The start stops at 0, as the unsigned subtraction would wrap for k
    // below 2.
    const std::size_t to = std::min(k + 2, Review.MoveCount());
    for (std::size_t j = from; j < to; ++j) {
        Marks[j] = JudgeMove(Review, Found, j);
        List->topLevelItem(static_cast<int>(j + 1))->setText(MarkColumn, Utf8(MarkText(Marks[j])));
    }
}

// The constructor calls this before any verdict is in: the empty values already tell the plot how
// many positions there are, so clicks on it work at once. Mistakes and blunders are passed on
// alike.
void ReviewWindow::UpdatePlot() {
    std::vector<std::optional<double>> values(Review.PositionCount());
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (Found[k]) {
            values[k] = CrossesValue(Review, Found, k);
        }
    }
    std::vector<bool> errors(Marks.size());
    for (std::size_t j = 0; j < Marks.size(); ++j) {
        errors[j] = Marks[j] != MoveMark::None;
    }
    PlotView->SetValues(std::move(values));
    PlotView->SetErrors(std::move(errors));
}

QString ReviewWindow::ListText() const {
    QStringList lines;
    for (std::size_t k = 0; k < Review.MoveCount(); ++k) {
        const GameMove& m = Review.Moves().Moves[k];
        const auto& v = Found[k + 1];
        // The last three texts go in with a single arg call, so a percent sign in one cannot be
        // taken for the placeholder of another.
        lines << QStringLiteral("%1. %2 %3 | %4 | %5")
                     .arg(k + 1)
                     .arg(QChar::fromLatin1(SideChar(m.Side)))
                     .arg(Utf8(MoveText(m)),
                          v ? Utf8(VerdictText(Review, *v, k + 1)) : QStringLiteral("?"),
                          Utf8(MarkText(Marks[k])));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ReviewWindow::CopyList() {
    QGuiApplication::clipboard()->setText(ListText());
}

// Returns true even at the ends of the game, where nothing moves, so that the key does not go on
// to the focused widget.
bool ReviewWindow::StepKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        ShowPosition(Shown - 1);
        return true;
    case Qt::Key_Right:
        ShowPosition(Shown + 1);
        return true;
    case Qt::Key_Home:
        ShowPosition(0);
        return true;
    case Qt::Key_End:
        ShowPosition(static_cast<int>(Review.MoveCount()));
        return true;
    default:
        return false;
    }
}

bool ReviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the number pad carry KeypadModifier, which is masked out so that they step too.
        // Combinations such as Ctrl+Home pass through.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && StepKey(key->key())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Verdicts already queued are dropped by the worker once it is stopped, so VerdictArrived does not
// run after this.
void ReviewWindow::closeEvent(QCloseEvent* event) {
    // The work stops with the window: the threads are joined before it goes.
    Analysis->Stop();
    QWidget::closeEvent(event);
}
