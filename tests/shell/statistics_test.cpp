// The statistics in the real application: real games against the computer played to their
// end or ended by "Завершить" are counted by strength and side and read back at the next
// start, other games are not; an unreadable file is told and kept aside, a failed save is
// told, the clear button asks first. And the panel's "Текущий ход" while the computer
// thinks. At strengths 2 to 4 the computer plays from a script: the first empty square of
// its list, after the test lets it go when it holds.
#include "app_fixture.h"
#include "faulty_calls.h"
#include "modal_answerer.h"
#include "search_worker.h"
#include "tkv_stt.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

using Seen = std::vector<int>;
using Squares = std::vector<std::pair<int, int>>;
using O = GameOutcome;

// The computer of strengths 2 to 4: plays the first empty square of its script, once it
// is let go (at once unless held).
class ScriptedComputer {
public:
    explicit ScriptedComputer(Squares script) : Script(std::move(script)) {}

    search::Outcome Run(const search::Position& position, std::stop_token stop) {
        {
            const std::stop_callback wake(stop, [this] {
                std::lock_guard lock(Mutex);
                Changed.notify_all();
            });
            std::unique_lock lock(Mutex);
            Changed.wait(lock, [this, &stop] { return !Held || stop.stop_requested(); });
        }
        search::Outcome outcome;
        for (const auto& [x, y] : Script) {
            if (position.cells[static_cast<std::size_t>(16 * y + x)] == 0) {
                outcome.move = {x, y};
                break;
            }
        }
        return outcome;
    }
    void Hold(bool held) {
        {
            std::lock_guard lock(Mutex);
            Held = held;
        }
        Changed.notify_all();
    }

private:
    const Squares Script;
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Held = false;
};

// Squares far from each other and from rows 0 and 5, columns 0 to 4.
const Squares Far = {{15, 15}, {15, 12}, {15, 9}, {12, 15}, {12, 12}, {12, 9},
                     {9, 15},  {9, 12},  {9, 9},  {15, 2},  {12, 2},  {9, 2}};

// The order of a full board without a line of five: XXOO rows shifted by two.
void DrawSquares(Squares& crosses, Squares& noughts) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ((x + 2 * y) % 4 < 2 ? crosses : noughts).emplace_back(x, y);
        }
    }
}

class Statistics : public AppTest {
protected:
    // The computer plays the script at strengths 2 to 4; strength 1 keeps the one-move rule.
    void Script(Squares squares) {
        Computer = std::make_shared<ScriptedComputer>(std::move(squares));
        Search = [computer = Computer](const search::Position& position, Strength strength,
                                       const search::Limits& limits, std::stop_token stop,
                                       std::uint64_t seed) {
            if (strength == Strength::Weakest()) {
                return search::ChooseMove(position, strength, limits, stop, seed);
            }
            return computer->Run(position, stop);
        };
    }

    // Starts the application (when not started yet) and a game at a strength.
    void StartGame(const std::string& ini, int level) {
        if (!App) {
            ASSERT_TRUE(Start(ini));
            Answers = std::make_unique<QSignalSpy>(App->GetSearchWorker(), &SearchWorker::Answered);
        }
        App->Command(CmdLevel1 + level - 1);
        App->CmStart();
    }

    // Waits until the computer has played the move it thinks about.
    void LetTheComputerMove() {
        while (App->IsThinking()) {
            ASSERT_TRUE(Answers->wait(10000)) << "the computer never answered";
        }
    }

    // The person's moves, each answered by the computer; the last one ends the game.
    void Play(const Squares& moves) {
        for (const auto& [x, y] : moves) {
            ASSERT_EQ(State(), gsPlaying);
            LetTheComputerMove();
            ASSERT_EQ(Game().GetCell(y, x), 0) << x << "," << y;
            Click(x, y);
        }
        EXPECT_EQ(State(), gsStopped);
    }

    // A person's win on row 0 against the scripted computer, the winner dialog and the
    // record tables taken with OK.
    void WinOnRowZero() {
        ModalAnswerer answer({{7542, 1}, {7543, 1}});
        Play({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        EXPECT_EQ(answer.Seen(), (Seen{7542, 7543}));
    }

    // The crosses of a person lose at strength 1: the one-move computer builds its line
    // while the person plays at the edges. The caller answers the notice.
    void LoseAtStrengthOne() {
        StartGame(Ini(1, 0), 1);
        const Squares edges = {{0, 0}, {15, 15}, {0, 15}, {15, 0}, {0, 7},  {15, 7},
                               {7, 0}, {7, 15},  {3, 14}, {14, 3}, {1, 12}, {12, 1}};
        for (const auto& [x, y] : edges) {
            if (State() != gsPlaying) {
                break;
            }
            if (Game().GetCell(y, x) == 0) {
                Click(x, y);
                LetTheComputerMove();
            }
        }
        EXPECT_EQ(Game().GameResult(), 2);
    }

    std::string StatisticsFileText() {
        return ReadText(Folder.filePath("brelk.stt").toStdString());
    }

    QString Cell(QWidget* dialog, int id) {
        auto* field = qobject_cast<QLineEdit*>(ModalAnswerer::ControlOf(dialog, id));
        return field != nullptr ? field->text() : QStringLiteral("(none)");
    }

    std::shared_ptr<ScriptedComputer> Computer;
    std::unique_ptr<QSignalSpy> Answers;
};

TEST_F(Statistics, GamesAgainstTheComputerCountByStrengthAndSide) {
    Script(Far);
    // Crosses win at strength 2.
    StartGame(Ini(1, 0), 2);
    WinOnRowZero();
    EXPECT_EQ(App->GetStatistics().Get(2, Crosses, O::Won), 1u);

    // Crosses lose at strength 1, to the one-move computer.
    {
        ModalAnswerer notice(7505, 1);
        LoseAtStrengthOne();
        EXPECT_EQ(notice.Seen(), Seen{7505});
    }

    // Noughts draw at strength 3: the computer's crosses move first and fill their half of
    // a board without a line, the person the other half.
    App.reset();
    TheApp = nullptr;
    Squares crosses;
    Squares noughts;
    DrawSquares(crosses, noughts);
    Script(crosses);
    StartGame(Ini(0, 1), 3);
    {
        ModalAnswerer notice(7504, 1);
        Play(noughts);
        EXPECT_EQ(notice.Seen(), Seen{7504});
    }

    // Noughts end a game at strength 4 with "Завершить", after one move each.
    StartGame({}, 4);
    LetTheComputerMove();
    Click(8, 8);
    LetTheComputerMove();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    EXPECT_EQ(State(), gsStopped);

    const std::string expected = "stavorin statistics 1\n"
                                 "1 X 0 1 0 0\n"
                                 "1 0 0 0 0 0\n"
                                 "2 X 1 0 0 0\n"
                                 "2 0 0 0 0 0\n"
                                 "3 X 0 0 0 0\n"
                                 "3 0 0 0 1 0\n"
                                 "4 X 0 0 0 0\n"
                                 "4 0 0 0 0 1\n";
    EXPECT_EQ(StatisticsFileText(), expected);

    // Read back at the next start, and counted on from there.
    App.reset();
    TheApp = nullptr;
    ASSERT_TRUE(Start());
    EXPECT_EQ(App->GetStatistics().Encode(), expected);
    EXPECT_EQ(App->GetStatistics().Total(O::Won), 1u);
}

TEST_F(Statistics, AGameCountsAtTheWeakestStrengthItWasPlayedAt) {
    Script(Far);
    StartGame(Ini(1, 0), 4);
    Click(0, 0);
    LetTheComputerMove();
    App->Command(CmdLevel2); // weaker for a while, then strong again for the win
    Click(1, 0);
    LetTheComputerMove();
    App->Command(CmdLevel4);
    {
        // Gone before the next game's question, which it would take for one not expected
        // and close.
        ModalAnswerer answer({{7542, 1}, {7543, 1}});
        Play({{2, 0}, {3, 0}, {4, 0}});
    }
    EXPECT_EQ(App->GetStatistics().Get(2, Crosses, O::Won), 1u);
    EXPECT_EQ(App->GetStatistics().Get(4, Crosses, O::Won), 0u);

    // The next game starts at the strength chosen now.
    StartGame({}, 4);
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    EXPECT_EQ(App->GetStatistics().Get(4, Crosses, O::Unfinished), 1u);
}

TEST_F(Statistics, TwoPeopleTheDemonstrationAndAGameGoingOnAreNotCounted) {
    // Two people at one machine, a game won by crosses.
    ASSERT_TRUE(Start(Ini(1, 1)));
    App->CmStart();
    {
        ModalAnswerer answer({{7542, 1}, {7543, 1}});
        for (const auto& [x, y] :
             Squares{{0, 0}, {0, 9}, {1, 0}, {1, 9}, {2, 0}, {2, 9}, {3, 0}, {3, 9}, {4, 0}}) {
            Click(x, y);
        }
        EXPECT_EQ(answer.Seen(), (Seen{7542, 7543}));
    }
    App->CmStart();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }

    // A demonstration played to its end, then one ended by "Завершить".
    App->CmDemo();
    {
        ModalAnswerer notice({{ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape}});
        for (int i = 0; i < 6 * 256 && !notice.Finished(); ++i) {
            Ticks(1);
        }
        ASSERT_TRUE(notice.Finished()) << "the demonstration never ended";
        EXPECT_GE(notice.Seen().at(0), 7561);
    }
    App->CmEndGame();
    EXPECT_EQ(State(), gsStopped);

    // A game against the computer whose end is refused with "Нет".
    App.reset();
    TheApp = nullptr;
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    {
        ModalAnswerer no(7507, 2);
        App->CmEndGame();
    }
    EXPECT_EQ(State(), gsPlaying);

    EXPECT_EQ(App->GetStatistics(), GameStatistics());
    EXPECT_FALSE(QFile::exists(Folder.filePath("brelk.stt"))) << "nothing counted, nothing written";
}

TEST_F(Statistics, UnreadableFileIsToldKeptAsideAndCountingStartsAgain) {
    const std::string bad = "stavorin statistics 1\n1 X many\n";
    WriteBytes(Folder.filePath("brelk.stt").toStdString(), bad);
    QString told;
    {
        ModalAnswerer answer(7532, 1, [&](QWidget* dialog) {
            told = qobject_cast<TemplateDialog*>(dialog)->GetItemText(1001);
        });
        ASSERT_TRUE(Start(Ini(1, 0)));
        EXPECT_EQ(answer.Seen(), Seen{7532});
    }
    EXPECT_EQ(told, "ОШИБКА. Невозможно прочесть статистику из файла brelk.stt. Он переименован "
                    "в brelk.stt.bad, подсчет начат заново.");
    EXPECT_EQ(ReadText(Folder.filePath("brelk.stt.bad").toStdString()), bad);
    EXPECT_EQ(App->GetStatistics(), GameStatistics());
    EXPECT_EQ(State(), gsDemo) << "the game goes on as ever";

    App->CmStart();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    GameStatistics one;
    one.Add(1, Crosses, O::Unfinished);
    EXPECT_EQ(StatisticsFileText(), one.Encode());
    EXPECT_EQ(ReadText(Folder.filePath("brelk.stt.bad").toStdString()), bad) << "kept as it was";
}

TEST_F(Statistics, UnreadableFileThatCannotBeMovedIsToldAndLeftAlone) {
    WriteIni(Ini(1, 0));
    const std::string file = Folder.filePath("brelk.stt").toStdString();
    WriteBytes(file, std::string("garbage"));
    const auto folder = std::filesystem::path(Folder.path().toStdString());
    const auto before = std::filesystem::status(folder).permissions();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    {
        WithoutPermissionOverride asAPlayer;
        {
            ModalAnswerer answer(7533, 1);
            ASSERT_TRUE(Start());
            EXPECT_EQ(answer.Seen(), Seen{7533});
        }
        App->CmStart();
        ModalAnswerer yesThenNotSaved({{7507, 1}, {7531, 1}});
        App->CmEndGame();
        EXPECT_EQ(yesThenNotSaved.Seen(), (Seen{7507, 7531}));
    }
    std::filesystem::permissions(folder, before);
    EXPECT_EQ(ReadText(file), "garbage");
    EXPECT_EQ(App->GetStatistics().Get(1, Crosses, O::Unfinished), 1u) << "counted all the same";
}

TEST_F(Statistics, FailedSaveIsToldAfterTheGameOver) {
    {
        FaultyCalls failingRename(Call::Rename, 1);
        ModalAnswerer answer({{7505, 1}, {7531, 1}});
        LoseAtStrengthOne();
        EXPECT_EQ(answer.Seen(), (Seen{7505, 7531}));
    }
    EXPECT_FALSE(QFile::exists(Folder.filePath("brelk.stt")));
    EXPECT_TRUE(NoTemporaryFiles(Folder.path().toStdString()));
    EXPECT_EQ(State(), gsStopped);

    // The count stays in the game and reaches the file with the next save.
    App->CmStart();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    GameStatistics both;
    both.Add(1, Crosses, O::Lost);
    both.Add(1, Crosses, O::Unfinished);
    EXPECT_EQ(StatisticsFileText(), both.Encode());
}

TEST_F(Statistics, DialogShowsTheCountsAndClearsThemAfterTheQuestion) {
    const std::string stored = "stavorin statistics 1\n"
                               "1 X 5 3 0 1\n"
                               "1 0 0 2 0 0\n"
                               "2 X 1 1 1 1\n"
                               "2 0 0 0 0 0\n"
                               "3 X 0 0 0 0\n"
                               "3 0 0 4 0 0\n"
                               "4 X 0 0 0 0\n"
                               "4 0 0 0 2 0\n";
    WriteBytes(Folder.filePath("brelk.stt").toStdString(), stored);
    ASSERT_TRUE(Start(Ini(1, 0)));

    QStringList shown;
    QStringList afterNo;
    QStringList cleared;
    // Row, then the six columns: strength, side, won, lost, drawn, unfinished.
    const auto rows = [this](QWidget* dialog, std::initializer_list<int> which) {
        QStringList texts;
        for (const int row : which) {
            QStringList cells;
            for (int column = 0; column < 6; ++column) {
                cells << Cell(dialog, TkvStt::LevelColumn + 10 * column + row);
            }
            texts << cells.join('|');
        }
        return texts;
    };
    const auto all = {0, 1, 2, 5, 7, TkvStt::TotalsRow};
    {
        ModalAnswerer answer({{7544, 7, [&](QWidget* d) { shown = rows(d, all); }},
                              {7522, 2},
                              {7544, 7, [&](QWidget* d) { afterNo = rows(d, all); }},
                              {7522, 1},
                              {7544, 1, [&](QWidget* d) { cleared = rows(d, all); }}});
        App->Command(CmdStatistics);
        EXPECT_TRUE(answer.Finished());
        EXPECT_TRUE(answer.Errors().isEmpty()) << answer.Errors().join("; ").toStdString();
    }
    const QStringList expected = {
        "Лёгкий|\"Крестик\"|5|3|0|1", "Лёгкий|\"Нолик\"|0|2|0|0", "Средний|\"Крестик\"|1|1|1|1",
        "Сильный|\"Нолик\"|0|4|0|0",  "Мастер|\"Нолик\"|0|0|2|0", "Всего||6|10|3|2",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(afterNo, expected) << "\"Нет\" keeps the counts";
    EXPECT_EQ(cleared, (QStringList{"Лёгкий|\"Крестик\"|0|0|0|0", "Лёгкий|\"Нолик\"|0|0|0|0",
                                    "Средний|\"Крестик\"|0|0|0|0", "Сильный|\"Нолик\"|0|0|0|0",
                                    "Мастер|\"Нолик\"|0|0|0|0", "Всего||0|0|0|0"}));
    EXPECT_EQ(App->GetStatistics(), GameStatistics());
    EXPECT_EQ(StatisticsFileText(), GameStatistics().Encode()) << "cleared in the file at once";
}

TEST_F(Statistics, ClearThatCannotBeSavedIsTold) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    FaultyCalls failingWrite(Call::Write, 1, ENOSPC);
    ModalAnswerer answer({{7544, 7}, {7522, 1}, {7531, 1}, {7544, 1}});
    App->CmStatistics();
    EXPECT_TRUE(answer.Finished());
    EXPECT_TRUE(answer.Errors().isEmpty()) << answer.Errors().join("; ").toStdString();
    EXPECT_FALSE(QFile::exists(Folder.filePath("brelk.stt")));
}

// "Текущий ход" names the side the computer thinks for while it thinks, and the person's
// side when the person is to move.
TEST_F(Statistics, CurrentMoveNamesTheSideTheComputerThinksFor) {
    const struct {
        const char* ini;
        const char* whileThinking;
        const char* afterwards;
    } cases[] = {
        {"crosses", "Текущий ход : Нолики", "Текущий ход : Крестики"},
        {"noughts", "Текущий ход : Крестики", "Текущий ход : Нолики"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        App.reset();
        TheApp = nullptr;
        Script(Far);
        Computer->Hold(true);
        const bool crosses = std::string(c.ini) == "crosses";
        StartGame(crosses ? Ini(1, 0) : Ini(0, 1), 2);
        if (crosses) {
            Click(0, 0);
        }
        ASSERT_TRUE(App->IsThinking());
        EXPECT_EQ(Text(1105), c.whileThinking);
        Ticks(3); // the clock runs on while it thinks; the text stays
        EXPECT_EQ(Text(1105), c.whileThinking);
        Computer->Hold(false);
        LetTheComputerMove();
        EXPECT_EQ(Text(1105), c.afterwards);

        // A hint: the computer thinks for the person's side.
        Computer->Hold(true);
        App->CmHint();
        ASSERT_TRUE(App->IsThinking());
        EXPECT_EQ(Text(1105), c.afterwards);
        Computer->Hold(false);
        LetTheComputerMove(); // the hint, then the computer's answer to it
        EXPECT_EQ(Text(1105), c.afterwards);
    }
}

} // namespace
