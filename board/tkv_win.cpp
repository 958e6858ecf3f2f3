#include "tkv_win.h"

#include "artwork.h"
#include "board_host.h"
#include "game_host.h"
#include "game_record.h"
#include "menu_table.h"
#include "scale.h"
#include "square_button.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>

namespace {

struct FontSpec {
    int cellHeight;
    QFont::Weight weight;
};

// Panel fonts for n = 4, 5, 6, then square fonts for n = 4, 5, 6.
constexpr std::size_t ScaleCount = MaxScale - MinScale + 1;
constexpr FontSpec FontSpecs[2 * ScaleCount] = {
    {20, QFont::Normal}, {22, QFont::Normal}, {24, QFont::Normal},
    {24, QFont::Bold},   {28, QFont::Bold},   {32, QFont::Bold},
};

// "Arial" (Liberation Sans through fontconfig) at the largest pixel size whose line
// height, ascent plus descent, does not exceed the cell height (2 if none does).
QFont FontForCellHeight(int cellHeight, QFont::Weight weight) {
    // A font at a new pixel size takes a font lookup of its own, which is slow at start-up.
    // So the font is looked up once, at the size that the line height of these faces, about
    // 1.1 times the pixel size, points to (mostly the size that fits), and the sizes are
    // measured on a raw copy of its face, which changes size without a lookup. Like
    // QFontMetrics, the measure rounds the ascent and the descent each to whole pixels.
    int size = std::clamp(cellHeight * 10 / 11, 2, cellHeight);
    QFont font(QStringLiteral("Arial"));
    font.setWeight(weight);
    font.setPixelSize(size);
    QRawFont face = QRawFont::fromFont(font);
    const auto fits = [&font, &face, cellHeight](int size) {
        if (!face.isValid()) {
            QFont sized = font;
            sized.setPixelSize(size);
            return QFontMetrics(sized).height() <= cellHeight;
        }
        face.setPixelSize(size);
        return qRound(face.ascent()) + qRound(face.descent()) <= cellHeight;
    };
    if (fits(size)) {
        while (size < cellHeight && fits(size + 1)) {
            ++size;
        }
    } else {
        while (size > 2 && !fits(--size)) {
        }
    }
    font.setPixelSize(size);
    return font;
}

struct Geometry {
    int id;
    int xn, x0, yn, y0, wn, w0, hn, h0; // coordinate = factor * n + offset
};

// The panel buttons and the static texts, in creation (and tab) order.
constexpr Geometry ButtonGeometry[] = {
    {11, 0, 0, 80, 0, 80, 0, 4, 10},   {12, 0, 0, 84, 12, 40, 0, 4, 10},
    {13, 0, 0, 88, 24, 40, 0, 4, 10},  {14, 40, 0, 88, 24, 40, 0, 4, 10},
    {15, 40, 0, 84, 12, 40, 0, 4, 10}, {17, 81, 0, 80, 0, 60, 0, 6, 14},
    {18, 81, 0, 86, 20, 60, 0, 6, 14},
};

constexpr Geometry StaticGeometry[] = {
    {1001, 81, 0, 0, 0, 60, 0, 4, 6},  {1101, 81, 0, 8, 0, 60, 0, 4, 6},
    {1102, 81, 0, 14, 0, 60, 0, 4, 6}, {1103, 81, 0, 20, 0, 60, 0, 4, 6},
    {1104, 81, 0, 26, 0, 60, 0, 4, 6}, {1105, 81, 0, 32, 0, 60, 0, 4, 6},
    {1106, 81, 0, 38, 0, 60, 0, 4, 6}, {1107, 81, 0, 44, 0, 60, 0, 4, 6},
    {1201, 81, 0, 52, 0, 60, 0, 4, 6}, {1301, 81, 0, 58, 0, 60, 0, 4, 6},
};

QRect PlaceFor(const Geometry& g, int n) {
    return {g.xn * n + g.x0, g.yn * n + g.y0, g.wn * n + g.w0, g.hn * n + g.h0};
}

const char* ButtonCaption(int id) {
    switch (id) {
    case 11:
        return "Начать игру";
    case 12:
        return "Пауза";
    case 13:
        return "Отменить ход";
    case 14:
        return "Пропустить ход";
    case 15:
        return "Подсказка";
    case 17:
        return "Справка";
    default:
        return "Выход";
    }
}

const char* InitialStaticText(int id) {
    switch (id) {
    case 1001:
        return "ИНФОРМАЦИЯ";
    case 1201:
        return "Последний ход:";
    default:
        return "";
    }
}

QString PlayerName(bool person) {
    return person ? QStringLiteral("Человек") : QStringLiteral("Компьютер");
}

QString SideName(int side) {
    return side == Noughts ? QStringLiteral("Нолики") : QStringLiteral("Крестики");
}

constexpr int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

TkvWin::TkvWin(TkvDat* game, BoardHost* host, QWidget* parent)
    : QWidget(parent), Game(game), Host(host) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // The squares lie on a board of their own, which gives them their cursor and font: one
    // setting for all 256 instead of one on each.
    Board = new QWidget(this);
    // The cursor is drawn for the screen's pixel density, so it stays sharp on dense screens.
    const QScreen* screen = QGuiApplication::primaryScreen();
    Pencil = PencilCursor(screen != nullptr ? screen->devicePixelRatio() : 1.0);
    Board->setCursor(Pencil);
    for (int k = 0; k < SquareCount; ++k) {
        auto* square = new SquareButton(FirstSquareId + k, Board);
        // Made greyed: a new square, hidden and without focus, needs only the two flags
        // that setEnabled(false) would set, without its events and notifications.
        square->setAttribute(Qt::WA_ForceDisabled);
        square->setAttribute(Qt::WA_Disabled);
        connect(square, &QPushButton::clicked, this, [this, k] { SquareClicked(k); });
        square->installEventFilter(this); // to see where the keyboard stands
        Squares[static_cast<std::size_t>(k)] = square;
    }
    for (const Geometry& g : ButtonGeometry) {
        auto* button = new QPushButton(QString::fromUtf8(ButtonCaption(g.id)), this);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setProperty("controlId", g.id);
        const int id = g.id;
        connect(button, &QPushButton::clicked, this, [this, id] { PanelButtonClicked(id); });
        button->installEventFilter(this);
        Buttons[g.id] = button;
    }
    for (const Geometry& g : StaticGeometry) {
        auto* label = new QLabel(QString::fromUtf8(InitialStaticText(g.id)), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setEnabled(false);
        label->setProperty("controlId", g.id);
        Statics[g.id] = label;
    }
}

TkvWin::~TkvWin() = default;

void TkvWin::SetupWindow() {
    Timer.start(TickMilliseconds, this);
    Button(StartButtonId)->setFocus();
    Layout();
}

void TkvWin::FocusBoard() {
    if (Square(KeyboardSquare)->isEnabled()) {
        Square(KeyboardSquare)->setFocus(Qt::OtherFocusReason);
    }
}

const QFont& TkvWin::FontFor(std::size_t i) {
    // Each font is looked for when a size first needs it: every lookup takes its time, and
    // the first frame needs only its own size's two.
    if (!Fonts[i]) {
        Fonts[i] = FontForCellHeight(FontSpecs[i].cellHeight, FontSpecs[i].weight);
    }
    return *Fonts[i];
}

QSize TkvWin::SizeFor(int n) {
    return {141 * n, 98 * n + 14};
}

void TkvWin::Layout() {
    // The factor is 0 until start-up has chosen it.
    const int n = std::clamp(ScaleFactor(0), MinScale, MaxScale);
    const QFont& panelFont = FontFor(static_cast<std::size_t>(n - MinScale));
    const QFont& squareFont = FontFor(ScaleCount + static_cast<std::size_t>(n - MinScale));
    Board->setFont(squareFont);
    Board->setGeometry(0, 0, 5 * n * BoardSize, 5 * n * BoardSize);
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            Square(SquareIndex(column, row))
                ->setGeometry(5 * n * column, 5 * n * row, 5 * n, 5 * n);
        }
    }
    for (const Geometry& g : ButtonGeometry) {
        Buttons[g.id]->setFont(panelFont);
        Buttons[g.id]->setGeometry(PlaceFor(g, n));
    }
    for (const Geometry& g : StaticGeometry) {
        Statics[g.id]->setFont(panelFont);
        Statics[g.id]->setGeometry(PlaceFor(g, n));
    }

    // The window and the main window around it keep a fixed size; resizing keeps the
    // main window where it is.
    const QSize size = SizeFor(n);
    setFixedSize(size);
    if (auto* frame = qobject_cast<QMainWindow*>(window()); frame != nullptr) {
        const int menuHeight =
            frame->menuWidget() != nullptr ? frame->menuWidget()->sizeHint().height() : 0;
        frame->setFixedSize(size.width(), size.height() + menuHeight);
    }
}

void TkvWin::Refresh(RefreshScope scope) {
    const bool decided = Game->GameResult() != 0;
    const int state = Host->GetGameState();
    const bool full = scope == RefreshScope::Full || decided;

    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            const int id = FirstSquareId + SquareIndex(column, row);
            const int cell = Game->GetCell(row, column);
            if (GetSquareChar(id) != SideChar(cell) || decided) {
                SetSquareText(id, cell);
                Square(id - FirstSquareId)->setChecked(cell != 0 && !decided);
            }
        }
    }

    if (full) {
        UpdatePanelButtons();
        UpdateClockText();
        SetStatic(1101, QStringLiteral("Крестики : ") + PlayerName(Game->GetHumanPlays(0) != 0));
        SetStatic(1102, QStringLiteral("Нолики : ") + PlayerName(Game->GetHumanPlays(1) != 0));
        SetStatic(1103, QStringLiteral("Выигрышный ряд : %1").arg(Game->GetWinLength()));
        SetStatic(1104, QStringLiteral("Первый ход : ") + SideName(Game->GetFirstSide() + 1));
    }

    Button(UndoButtonId)->setEnabled(Host->IsCommandEnabled(CmdUndo));

    if (state == gsDemo) {
        if (full) {
            SetStatic(1105, QStringLiteral(" Текущий ход : "));
            SetStatic(1106, QStringLiteral(" Кол-во ходов : "));
            SetStatic(1301, QStringLiteral(" X=  ,   Y=  "));
        }
    } else {
        // The side to move, whoever plays it: while the computer thinks, the side it
        // thinks for.
        const int side = Game->SideToMove();
        SetStatic(1105, QStringLiteral("Текущий ход : ") + SideName(side));
        SetStatic(1106, QStringLiteral("Кол-во ходов : %1").arg(Game->GetMoveCount()));
        const int other = SideIndex(Opponent(side)); // the side not to move
        const int x = Game->GetMarkX(other);
        const int y = Game->GetMarkY(other);
        SetStatic(1301, x == -1 || y == -1 ? QStringLiteral("X=  ,   Y=  ")
                                           : QStringLiteral("X=%1,   Y=%2").arg(x + 1).arg(y + 1));
    }

    if (decided) {
        const int x0 = Game->GetMarkX(0);
        const int y0 = Game->GetMarkY(0);
        const int x1 = Game->GetMarkX(1);
        const int y1 = Game->GetMarkY(1);
        const int dx = Sign(x1 - x0);
        const int dy = Sign(y1 - y0);
        if (dx == 0 && dy == 0) {
            return;
        }
        for (int x = x0, y = y0; IsInside(x, y); x += dx, y += dy) {
            Square(SquareIndex(x, y))->setChecked(true);
            if (x == x1 && y == y1) {
                break;
            }
        }
    }
}

void TkvWin::UpdateClockText() {
    if (Host->GetGameState() == gsDemo) {
        SetStatic(1107, QStringLiteral("Время : "));
        return;
    }
    const std::int32_t clock = Game->GetClock();
    SetStatic(1107, QStringLiteral("Время : %1.%2").arg(clock / 10).arg(clock % 10));
}

void TkvWin::EnableBoard(bool enable) {
    Greying = !enable;
    for (QPushButton* square : Squares) {
        square->setEnabled(enable);
    }
    Greying = false;
    for (const auto& [id, label] : Statics) {
        label->setEnabled(enable);
    }
}

void TkvWin::ShowGameState(int state) {
    EnableBoard(state == gsPlaying);
    if (state == gsTransition) {
        return;
    }
    const bool gameOn = state == gsPlaying || state == gsPaused;
    Button(StartButtonId)
        ->setText(gameOn ? QStringLiteral("Завершить игру") : QStringLiteral("Начать игру"));
    Button(PauseButtonId)
        ->setText(state == gsPaused ? QStringLiteral("Продолжить") : QStringLiteral("Пауза"));
    Refresh(RefreshScope::Full);
}

void TkvWin::ShowThinking(bool thinking) {
    if (thinking == Thinking) {
        return;
    }
    Thinking = thinking;
    Board->setCursor(thinking ? QCursor(Qt::BusyCursor) : Pencil);
}

void TkvWin::UpdatePanelButtons() {
    const bool playing = Host->GetGameState() == gsPlaying;
    Button(StartButtonId)->setEnabled(Host->IsCommandEnabled(playing ? CmdEndGame : CmdStart));
    Button(PauseButtonId)->setEnabled(Host->IsCommandEnabled(CmdPause));
    Button(UndoButtonId)->setEnabled(Host->IsCommandEnabled(CmdUndo));
    Button(SkipButtonId)->setEnabled(Host->IsCommandEnabled(CmdSkip));
    Button(HintButtonId)->setEnabled(Host->IsCommandEnabled(CmdHint));
}

void TkvWin::SetSquareText(int id, int cell) {
    if (QPushButton* square = qobject_cast<QPushButton*>(Control(id)); square != nullptr) {
        square->setText(QString(QChar(SideChar(cell))));
    }
}

char TkvWin::GetSquareChar(int id) const {
    const auto* square = qobject_cast<const QPushButton*>(Control(id));
    if (square == nullptr || square->text().isEmpty()) {
        return '\0';
    }
    return static_cast<char>(square->text().at(0).toLatin1());
}

void TkvWin::SquareClicked(int k) {
    if (k < 0 || k >= SquareCount) {
        return;
    }
    // The click has flipped the square; blanking it makes the refresh below restore the
    // square from the board, pressed state included.
    SetSquareText(FirstSquareId + k, 0);
    Square(k)->setChecked(false);
    if (!Game->IsHumanToMove()) {
        Refresh(RefreshScope::Move);
        return;
    }
    if (!Game->PlaceMove(k / BoardSize, k % BoardSize)) {
        Refresh(RefreshScope::Move);
    }
}

void TkvWin::Tick() {
    TickCount = (TickCount + 1) % 1000;
    switch (Host->GetGameState()) {
    case gsDemo:
        if (TickCount % 6 == 0) {
            Host->DemonstrationTurn();
        }
        break;
    case gsPlaying:
        Game->TickClock();
        UpdateClockText();
        Host->ComputerTurn();
        break;
    default:
        break;
    }
}

QWidget* TkvWin::Control(int id) const {
    if (id >= FirstSquareId && id < FirstSquareId + SquareCount) {
        return Squares[static_cast<std::size_t>(id - FirstSquareId)];
    }
    if (const auto b = Buttons.find(id); b != Buttons.end()) {
        return b->second;
    }
    if (const auto s = Statics.find(id); s != Statics.end()) {
        return s->second;
    }
    return nullptr;
}

QPushButton* TkvWin::Button(int id) const {
    const auto b = Buttons.find(id);
    return b != Buttons.end() ? b->second : nullptr;
}

QLabel* TkvWin::Static(int id) const {
    const auto s = Statics.find(id);
    return s != Statics.end() ? s->second : nullptr;
}

void TkvWin::timerEvent(QTimerEvent* event) {
    if (event->timerId() == Timer.timerId()) {
        Tick();
        return;
    }
    QWidget::timerEvent(event);
}

void TkvWin::changeEvent(QEvent* event) {
    // The window and the main window take the button face colour of the palette; a
    // palette change repaints both with the new colour.
    if (event->type() == QEvent::PaletteChange) {
        if (QWidget* frame = window(); frame != this) {
            frame->update();
        }
        update();
    }
    QWidget::changeEvent(event);
}

int TkvWin::FocusedSquare() const {
    const QWidget* focus = focusWidget();
    for (int k = 0; k < SquareCount; ++k) {
        if (Squares[static_cast<std::size_t>(k)] == focus) {
            return k;
        }
    }
    return -1;
}

bool TkvWin::eventFilter(QObject* watched, QEvent* event) {
    if (const auto* square = qobject_cast<const SquareButton*>(watched); square != nullptr) {
        // The player put the keyboard there: with the arrows, Tab or a click. The focus a
        // window gives back on activation, or passes on while the board is greyed, is not
        // the player's.
        if (event->type() == QEvent::FocusIn && !Greying) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                KeyboardSquare = square->ControlId() - FirstSquareId;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    // An arrow key on a panel button enters the board while a game is played.
    if (event->type() == QEvent::KeyPress && Square(0)->isEnabled()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            FocusBoard();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TkvWin::keyPressEvent(QKeyEvent* event) {
    // Keyboard play: the arrow keys move from square to square (from the panel they enter
    // the board where they left it), Enter places a stone like Space does.
    const int k = FocusedSquare();
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (k >= 0) {
            Square(k)->click();
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (!Square(0)->isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    int target = KeyboardSquare;
    if (k >= 0) {
        const int x = std::clamp(k % BoardSize + dx, 0, LastCoordinate);
        const int y = std::clamp(k / BoardSize + dy, 0, LastCoordinate);
        target = SquareIndex(x, y);
    }
    Square(target)->setFocus(Qt::OtherFocusReason);
    event->accept();
}

void TkvWin::PanelButtonClicked(int id) {
    switch (id) {
    case StartButtonId:
        if (Host->GetGameState() == gsPlaying) {
            Host->CmEndGame();
        } else {
            Host->CmStart();
        }
        break;
    case PauseButtonId:
        Host->CmPause();
        break;
    case UndoButtonId:
        Host->CmUndo();
        break;
    case SkipButtonId:
        Host->CmSkip();
        break;
    case HintButtonId:
        Host->CmHint();
        break;
    case HelpButtonId:
        Host->CmHelpContents();
        break;
    case ExitButtonId:
        Host->CmExit();
        break;
    default:
        break;
    }
}

void TkvWin::SetStatic(int id, const QString& text) {
    if (QLabel* label = Static(id); label != nullptr && label->text() != text) {
        label->setText(text);
    }
}
