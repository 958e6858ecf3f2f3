/*
 * Drives the review window through the application: opened on the game being played, on a given
 * list of moves, and on a record file. A review works beside the board's game, which it leaves
 * unchanged until its play button is clicked; that click replaces the game with the position
 * shown, after a question if one is in progress. Record files go through a reader function that
 * must be set first, and its error text reaches the player in a dialog. Modal dialogs block the
 * call that opens them, so an answerer is created before that call.
 */
#include "app_fixture.h"
#include "game_moves_text.h"
#include "modal_answerer.h"
#include "review_window.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// Every file of the folder with its contents.
std::map<QString, QByteArray> Files(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened counts as empty but keeps its entry, so a file that appears
        // or vanishes still makes two maps differ.
        files[it.filePath()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

TEST_F(AppTest, TheReviewOfTheGameOnTheBoardPausesItAndLeavesItAsItWas) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    EXPECT_FALSE(App->IsCommandEnabled(CmdReview)) << "no game played yet";
    App->CmStart();
    Click(7, 7);
    Click(8, 8);
    Click(7, 8);
    Ticks(25);
    // The game, its move count and the folder are noted before the command, and compared once the
    // review has been opened, stepped through and closed.
    const auto before = Snapshot(Game());
    const std::size_t moves = Game().GetMoves().Moves.size();
    const auto files = Files(Folder.path());

    App->Command(CmdReview);
    EXPECT_EQ(State(), gsPaused);
    ReviewWindow* review = App->GetReviewWindow();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->Game().MoveCount(), moves);
    // Stepping through it, and the verdicts coming in, touch nothing of the game.
    QTest::keyClick(review->MoveList(), Qt::Key_Home);
    QTest::keyClick(review->MoveList(), Qt::Key_Right);
    Ticks(10);
    review->close();
    EXPECT_EQ(Snapshot(Game()), before);
    EXPECT_EQ(Game().GetMoves().Moves.size(), moves);
    EXPECT_EQ(Files(Folder.path()), files);
    EXPECT_EQ(State(), gsPaused) << "the game waits for the player";
}

TEST_F(AppTest, PlayFromHereStartsAGameFromThePositionShown) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->OpenReview(test_moves::GameOf("7,7 8,8 7,8 7,9 6,8 8,6"), QStringLiteral("Разбор"));
    QPointer<ReviewWindow> review = App->GetReviewWindow();
    ASSERT_FALSE(review.isNull());
    // Position 5 is the board after five of the six moves, so crosses have three stones, noughts
    // two, and noughts are to move.
    review->ShowPosition(5);
    ASSERT_TRUE(review->PlayButton()->isEnabled());
    review->PlayButton()->click();
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_EQ(Stones(), 5);
    // GetCell takes the coordinates in the opposite order to the move text: the fifth move "6,8"
    // is the cell (8, 6), and the sixth, "8,6", is the empty cell (6, 8).
    EXPECT_EQ(Game().GetCell(8, 6), Crosses);
    EXPECT_EQ(Game().GetCell(6, 8), 0) << "move 6 is not played";
    EXPECT_EQ(Game().SideToMove(), Noughts);
    EXPECT_EQ(Game().GetHumanPlays(1), 0) << "the computer plays noughts, as the options say";
    EXPECT_FALSE(review->isVisible()) << "the review ends";

    // From a game being played, the end-game question comes first: "Нет" keeps the game.
    App->OpenReview(test_moves::GameOf("7,7 8,8"), QStringLiteral("Разбор"));
    review = App->GetReviewWindow();
    review->ShowPosition(1);
    {
        // Question 7507 is answered with button 2, "no": the five stones stay and so does the
        // review, ready for another try.
        ModalAnswerer no(7507, 2);
        review->PlayButton()->click();
        EXPECT_EQ(no.Seen(), std::vector<int>{7507});
    }
    EXPECT_EQ(Stones(), 5);
    EXPECT_TRUE(review->isVisible());
    {
        // Button 1 agrees, and the new game starts from position 1, a single stone with noughts to
        // move.
        ModalAnswerer yes(7507, 1);
        review->PlayButton()->click();
        EXPECT_TRUE(yes.Finished());
    }
    EXPECT_EQ(Stones(), 1);
    EXPECT_EQ(Game().SideToMove(), Noughts);
}

TEST_F(AppTest, AGameRecordOpensForItsReviewOrTellsWhyNot) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    EXPECT_FALSE(App->IsCommandEnabled(CmdOpenRecord)) << "no reader of records";
    std::vector<std::string> asked;
    // Stands in for a real reader and decides by the name alone, so neither file has to exist. It
    // notes each path in a local list held by reference, which the last check uses to see one
    // reading per file.
    App->SetRecordReader([&asked](const std::string& path, GameMoves& game, std::string& error) {
        asked.push_back(path);
        if (path.ends_with("good.sgf")) {
            game = test_moves::GameOf("7,7 8,8 9,9", 19);
            return true;
        }
        error = "Нет свойства SZ.";
        return false;
    });
    EXPECT_TRUE(App->IsCommandEnabled(CmdOpenRecord));

    EXPECT_TRUE(App->OpenRecordFile(Folder.filePath("good.sgf")));
    ReviewWindow* review = App->GetReviewWindow();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->windowTitle(), QStringLiteral("Разбор партии — good.sgf"));
    EXPECT_EQ(review->Game().PositionAt(0).size, 19);
    EXPECT_FALSE(review->PlayButton()->isEnabled()) << "a 19 x 19 game cannot be played on";

    QString told;
    {
        // The text is copied while the dialog is still open, before the answer closes it.
        ModalAnswerer ok(7512, 1, [&told](QWidget* dialog) {
            told = qobject_cast<QLabel*>(ModalAnswerer::ControlOf(dialog, 1001))->text();
        });
        EXPECT_FALSE(App->OpenRecordFile(Folder.filePath("bad.psq")));
        EXPECT_TRUE(ok.Finished());
    }
    // The message has to carry both the file's name and the reader's own reason.
    EXPECT_TRUE(told.contains(QStringLiteral("bad.psq"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Нет свойства SZ."))) << told.toStdString();
    EXPECT_EQ(asked.size(), 2u);
}

} // namespace
