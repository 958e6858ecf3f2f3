// "Сохранить запись...": the game's moves written as SGF or PSQ through the real file
// dialog, and the failures told.
#include "app_fixture.h"
#include "game_notation.h"
#include "menu_table.h"
#include "modal_answerer.h"

#include <QAction>
#include <QFileDialog>

#include <string>

namespace {

using Seen = std::vector<int>;

// A file that cannot be opened reads as empty, so a missing record differs from the expected text
// instead of stopping the test.
std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST_F(AppTest, SaveRecordWritesTheFormatOfTheNamesExtension) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    Click(7, 7);
    Ticks(1); // the computer's answer
    ASSERT_EQ(Game().GetMoves().Moves.size(), 2u);

    // A known extension is kept as typed, in either case, and chooses the format. Any other name
    // gets ".sgf" added at its end, so "partie.txt" becomes "partie.txt.sgf" and does not lose its
    // own ending.
    const struct {
        const char* typed;
        const char* written;
        notation::Format format;
    } cases[] = {
        {"partie.psq", "partie.psq", notation::Format::Psq},
        {"partie.SGF", "partie.SGF", notation::Format::Sgf},
        {"partie", "partie.sgf", notation::Format::Sgf},
        {"partie.txt", "partie.txt.sgf", notation::Format::Sgf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The answerer has to exist before the command runs, because the command does not return
        // until its dialog is closed.
        ModalAnswerer answer({PickFile(Folder.filePath(c.typed))});
        App->CmSaveRecord();
        // The file dialog has no number of its own and is noted as 0. A single entry also shows
        // that no failure message followed.
        EXPECT_EQ(answer.Seen(), Seen{0});
        const QString path = Folder.filePath(c.written);
        // Checked twice: the file equals the writer's output exactly, and reading it back gives
        // the same number of moves, beginning with 7, 7.
        EXPECT_EQ(ReadAll(path), notation::WriteRecord(Game().GetMoves(), c.format));
        const notation::ReadResult back = notation::ReadRecordFile(path.toStdString());
        ASSERT_TRUE(back.Ok) << back.Error;
        ASSERT_EQ(back.Game.Moves.size(), 2u);
        EXPECT_EQ(back.Game.Moves[0].X, 7);
        EXPECT_EQ(back.Game.Moves[0].Y, 7);
    }
    EXPECT_EQ(State(), gsPlaying) << "the game goes on after the dialog";
    // No temporary file may be left beside the records; hidden ones are looked for as well.
    EXPECT_EQ(QDir(Folder.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(AppTest, SaveRecordDialogLooksLikeTheSavedGamesOne) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    Click(3, 3);
    // Inspects the dialog while it is open, then leaves it with Escape, so the same run also shows
    // that cancelling writes no record.
    ModalAnswerer look(ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape, [](QWidget* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), "Сохранить запись партии");
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files->nameFilters(), (QStringList{"Записи SGF (*.sgf)", "Записи PSQ (*.psq)"}));
        EXPECT_FALSE(files->filter() & QDir::CaseSensitive) << "*.sgf matches in either case";
        EXPECT_EQ(files->directory().absolutePath(), QDir::currentPath());
    });
    App->CmSaveRecord();
    EXPECT_EQ(look.Seen(), Seen{0});
    EXPECT_TRUE(QDir(Folder.path()).entryList({"*.sgf", "*.psq"}, QDir::Files).isEmpty());
}

TEST_F(AppTest, SaveRecordIsOfferedForAGameWithAMove) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    QAction* item = App->MenuAction(CmdSaveRecord);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Сохранить з&апись...");
    Ticks(12); // the demonstration has moves, but it is no game of the player's
    ASSERT_FALSE(Game().GetMoves().Moves.empty());
    EXPECT_FALSE(item->isEnabled());

    App->CmStart();
    EXPECT_FALSE(item->isEnabled()) << "no move yet";
    Click(7, 7);
    EXPECT_TRUE(item->isEnabled());
    App->CmPause();
    EXPECT_TRUE(item->isEnabled()) << "paused";
    // The second call ends the pause, so the game is running again when it is told to end.
    App->CmPause();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    EXPECT_TRUE(item->isEnabled()) << "the last game, still on the board";
    {
        ModalAnswerer answer({PickFile(Folder.filePath("last.sgf"))});
        App->CmSaveRecord();
    }
    EXPECT_TRUE(notation::ReadRecordFile(Folder.filePath("last.sgf").toStdString()).Ok);
    // Starting the demonstration takes the player's finished game off the board, and the command
    // goes with it.
    App->CmDemo();
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(AppTest, SaveRecordFailuresTellThePlayer) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    Click(2, 2);
    // A folder stands where the file should go; the dialog is closed as if the name had
    // been accepted (accepting a folder's name would open the folder).
    const QString target = Folder.filePath("partie.sgf");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("partie.sgf"));
    // LeaveOpen keeps the answerer from closing the dialog itself. The queued call to "done" runs
    // only after this function has returned to the event loop, and it reports acceptance without
    // the dialog's own check of the name.
    const ModalAnswerer::Step pick = {
        ModalAnswerer::AnyDialog, ModalAnswerer::LeaveOpen, [target](QWidget* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            files->selectFile(target);
            QMetaObject::invokeMethod(files, "done", Qt::QueuedConnection,
                                      Q_ARG(int, QDialog::Accepted));
        }};
    {
        // Two dialogs are answered in turn: the file dialog, then message 7510, which has to
        // appear because a folder cannot be written as a file.
        ModalAnswerer answer({pick, {7510, 1}});
        App->CmSaveRecord();
        EXPECT_EQ(answer.Seen(), (Seen{0, 7510}));
    }
    // PSQ holds no skipped move: the player is sent to SGF, and nothing is written.
    Ticks(1);
    // The tick before this lets the computer reply, so the turn is the player's again and can be
    // skipped. The check below makes sure that the skip really is the last move.
    App->CmSkip();
    ASSERT_TRUE(Game().GetMoves().Moves.back().IsSkip());
    {
        // The refusal comes after the name is chosen, since only the extension tells that PSQ is
        // wanted.
        ModalAnswerer answer({PickFile(Folder.filePath("partie.psq")), {7511, 1}});
        App->CmSaveRecord();
        EXPECT_EQ(answer.Seen(), (Seen{0, 7511}));
    }
    EXPECT_FALSE(QFile::exists(Folder.filePath("partie.psq")));
    EXPECT_EQ(State(), gsPlaying);
}

} // namespace
