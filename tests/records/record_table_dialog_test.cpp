// The record-table dialog and its clear question on real record files in a temporary
// folder, shown for real and answered by the modal answerer.
#include "faulty_calls.h"
#include "modal_answerer.h"
#include "record_fixture.h"
#include "temp_folder.h"
#include "text_support.h"
#include "texts_cp1251.h"
#include "tkv_del.h"
#include "tkv_end.h"
#include "tkv_hst.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The dialogs get no descriptor and open the default name, so this must stay equal to it and the
// test's folder must be the current one.
const char* const FileName = "brelk.hst";

using Table = std::array<RecordEntry, 5>;

// Exactly 59 characters, one byte each in this code page: the longest name that fits the 60-byte
// field with its terminator. The tables below copy it while they are initialised, so it has to be
// defined before them.
const std::string LongName = Cp1251("Константин Константинопольский, чемпион клуба «Южный ветер»");

// A table by moves and a table by time with long names, both sides and default places.
const Table MovesTable = {
    Entry(LongName, 1, 9, 1234, 0),
    Entry(Cp1251("Ёлкина Анна-Мария"), 2, 12, 5, 3),
    Entry(Cp1251("Иван"), 1, 40, 60005, 11),
    Entry(UnknownPlayerName, 0, 999, 864000, 0),
    Entry(UnknownPlayerName, 0, 999, 864000, 0),
};
// Ordered by time: 5, 1234, 4321, 60005, 864000. The entry with 77 moves is missing from the other
// table, so the two differ in content as well as in order and a mix-up cannot go unnoticed.
const Table TimeTable = {
    Entry(Cp1251("Ёлкина Анна-Мария"), 2, 12, 5, 3), Entry(LongName, 1, 9, 1234, 0),
    Entry(Cp1251("Пётр Великий"), 2, 77, 4321, 1),   Entry(Cp1251("Иван"), 1, 40, 60005, 11),
    Entry(UnknownPlayerName, 0, 999, 864000, 0),
};
const Table Defaults = {RecordEntry{}, RecordEntry{}, RecordEntry{}, RecordEntry{}, RecordEntry{}};

// Builds the file without RecordTables, so the dialog is tested against bytes it did not write
// itself. Entry i by moves starts at 73 * i and entry i by time at 73 * (5 + i); the second table
// therefore begins at byte 365.
std::vector<unsigned char> FileImage(const Table& byMoves, const Table& byTime) {
    std::vector<unsigned char> bytes(730);
    for (std::size_t i = 0; i < 5; ++i) {
        EncodeEntry(byMoves[i], bytes.data() + 73 * i);
        EncodeEntry(byTime[i], bytes.data() + 73 * (5 + i));
    }
    return bytes;
}

// The grid's thirty texts, row by row: place, name, symbol, moves, time, hints.
using Grid = std::vector<std::vector<QString>>;

Grid GridOf(const TemplateDialog& d) {
    Grid grid;
    for (int i = 0; i < 5; ++i) {
        std::vector<QString> row;
        // Control numbers grow by 10 per column and by 1 per row: the moves column starts at 1531,
        // so its third row is 1533.
        for (int column = 1501; column <= 1551; column += 10) {
            row.push_back(d.GetItemText(column + i));
        }
        grid.push_back(row);
    }
    return grid;
}

// What the grid shows for a table: the texts written out by hand.
Grid Shown(const std::vector<std::vector<const char*>>& rows) {
    Grid grid;
    // Places are numbered here, which lets the rows below list only the five texts after the
    // place.
    int place = 1;
    for (const auto& r : rows) {
        std::vector<QString> row{QStringLiteral("%1.").arg(place++)};
        for (const char* text : r) {
            row.push_back(QString::fromUtf8(text));
        }
        grid.push_back(row);
    }
    return grid;
}

// The same text as LongName but in UTF-8, since the grid is compared as QString after conversion
// from the file's code page.
const char* const LongNameUtf8 = "Константин Константинопольский, чемпион клуба «Южный ветер»";

// Times are stored in tenths: 1234 shows as 123.4, 5 as 0.5 and 864000 as 86400.0. Symbol 1 shows
// as the cross, 2 as the nought and 0 as the blank.
const Grid MovesShown = Shown({
    {LongNameUtf8, "\"Крестик\"", "9", "123.4", "0"},
    {"Ёлкина Анна-Мария", "\"Нолик\"", "12", "0.5", "3"},
    {"Иван", "\"Крестик\"", "40", "6000.5", "11"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
});
const Grid TimeShown = Shown({
    {"Ёлкина Анна-Мария", "\"Нолик\"", "12", "0.5", "3"},
    {LongNameUtf8, "\"Крестик\"", "9", "123.4", "0"},
    {"Пётр Великий", "\"Нолик\"", "77", "432.1", "1"},
    {"Иван", "\"Крестик\"", "40", "6000.5", "11"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
});
const Grid DefaultsShown = Shown({
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
    {"Неизвестный", "\"Пробел\"", "999", "86400.0", "0"},
});

// The cast is unchecked, so call it only from a step tied to TkvHst::TemplateId.
TkvHst& Records(QWidget* dialog) {
    return *static_cast<TkvHst*>(dialog);
}

// Goes through TkvDel because the widget really is one; the same condition holds here, with
// TkvDel::TemplateId.
TemplateDialog& Question(QWidget* dialog) {
    return *static_cast<TkvDel*>(dialog);
}

void Click(QWidget* dialog, int id) {
    // The cast gives null both for a missing control and for one that is not a button, so the
    // assertion catches either. It ends only this helper, and the step that called it goes on.
    auto* b = qobject_cast<QAbstractButton*>(ModalAnswerer::ControlOf(dialog, id));
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Encoding both sides lets one comparison cover symbol, moves, time and hints, which are bytes 60
// to 72. Whole entries cannot be compared, because a reset name keeps old bytes behind its
// terminator.
bool SameEntries(const RecordTables::Table& a, const Table& b) {
    for (std::size_t i = 0; i < 5; ++i) {
        std::vector<unsigned char> x(73), y(73);
        EncodeEntry(a[i], x.data());
        EncodeEntry(b[i], y.data());
        // Only the name up to its terminator counts.
        if (std::strcmp(a[i].Name, b[i].Name) != 0 ||
            !std::equal(x.begin() + 60, x.end(), y.begin() + 60)) {
            return false;
        }
    }
    return true;
}

// A folder holding a record file with the two tables, made the current folder.
class RecordFolder : public testing::Test {
protected:
    // Runs after the members are built, so the folder exists, and before the test constructs its
    // dialog, which loads the tables from this file.
    void SetUp() override { WriteBytes(Folder / FileName, FileImage(MovesTable, TimeTable)); }
    std::vector<unsigned char> FileBytes() const { return ReadBytes(Folder / FileName); }

    // Must come before Here, which is initialised from its path and is destroyed first.
    TempFolder Folder;
    InFolder Here{Folder.Path};
};

} // namespace

TEST(TkvHstTemplate, LayoutAndStyle) {
    TempFolder folder;
    InFolder here(folder.Path);
    TkvHst dialog(nullptr);
    ASSERT_TRUE(dialog.IsValid());
    // Arial 9 pt: base units 7 x 14.
    EXPECT_TRUE(dialog.ControlAs<QPushButton>(1)->isDefault());
    // Dialog units become pixels as x * 7 / 4 and y * 14 / 8, so this is the rectangle 180, 108,
    // 156, 16 in units: 180 * 7 / 4 = 315 and 108 * 14 / 8 = 189.
    EXPECT_EQ(dialog.Control(1)->geometry(), QRect(315, 189, 273, 28));
    EXPECT_EQ(dialog.GetItemText(7), QStringLiteral("Очистить"));
    EXPECT_EQ(dialog.GetItemText(11), QStringLiteral("По количеству ходов"));
    EXPECT_EQ(dialog.GetItemText(12), QStringLiteral("По времени"));
    const char* const heads[] = {"Место", "Имя игрока", "Символ", "Ходов", "Время", "Подсказок"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.GetItemText(1001 + i), QString::fromUtf8(heads[i]));
    }
    // The grid: read-only fields, place i at y = 20 + 16 i.
    const int xs[] = {4, 36, 168, 216, 256, 296};
    const int widths[] = {28, 128, 44, 36, 36, 40};
    for (int c = 0; c < 6; ++c) {
        for (int i = 0; i < 5; ++i) {
            auto* field = dialog.ControlAs<QLineEdit>(1501 + 10 * c + i);
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->geometry(),
                      dialog.GetUnits().ToPixels(xs[c], 20 + 16 * i, widths[c], 12));
        }
    }

    ClearChoice choice;
    TkvDel del(&dialog, choice);
    ASSERT_TRUE(del.IsValid());
    EXPECT_EQ(del.GetItemText(1001),
              QStringLiteral("Вы действительно хотите стереть таблицы рекордов?"));
    EXPECT_EQ(del.GetItemText(11), QStringLiteral("По количеству ходов"));
    EXPECT_EQ(del.GetItemText(12), QStringLiteral("По времени игры"));
}

TEST_F(RecordFolder, ShowsTheTablesOfTheFileAndSwitchesBetweenThem) {
    Grid first, byTime, back;
    std::vector<bool> radios;
    QWidget* focus = nullptr;
    QWidget* ok = nullptr;
    int nameCursor = -1;
    int shownAfterTime = -1;
    // Execute blocks until the dialog closes, so the answerer has to be in place before it. The
    // callback works while the dialog is open and only records what it sees; the checks follow
    // afterwards.
    ModalAnswerer answer(TkvHst::TemplateId, 1, [&](QWidget* d) {
        focus = d->focusWidget();
        ok = Records(d).Control(1);
        radios = {Records(d).IsChecked(11), Records(d).IsChecked(12)};
        first = GridOf(Records(d));
        // QLineEdit::setText leaves the cursor at the end, which would scroll a long name to its
        // last characters. Position 0 shows that the dialog moved it back.
        nameCursor = Records(d).ControlAs<QLineEdit>(1511)->cursorPosition();
        Click(d, 12);
        shownAfterTime = Records(d).GetShown();
        byTime = GridOf(Records(d));
        Click(d, 11);
        back = GridOf(Records(d));
    });
    {
        // The block destroys the dialog before the file is compared, so a write on destruction
        // would be noticed too.
        TkvHst dialog(nullptr);
        EXPECT_TRUE(dialog.HasFile());
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_TRUE(answer.Finished());
        EXPECT_EQ(dialog.GetShown(), 0);
    }
    EXPECT_EQ(focus, ok);
    EXPECT_EQ(radios, (std::vector<bool>{true, false}));
    EXPECT_EQ(first, MovesShown);
    EXPECT_EQ(shownAfterTime, 1);
    EXPECT_EQ(byTime, TimeShown);
    EXPECT_EQ(back, MovesShown);
    EXPECT_EQ(nameCursor, 0) << "a long name shows its beginning";
    EXPECT_EQ(FileBytes(), FileImage(MovesTable, TimeTable)) << "showing writes nothing";
}

TEST_F(RecordFolder, AlwaysOpensOnTheTableByMoves) {
    // The first run closes the dialog on the table by time. The second would open there if the
    // choice were remembered anywhere between dialogs.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::vector<bool> radios;
        Grid grid;
        ModalAnswerer answer(TkvHst::TemplateId, ModalAnswerer::PressEscape, [&](QWidget* d) {
            radios = {Records(d).IsChecked(11), Records(d).IsChecked(12)};
            grid = GridOf(Records(d));
            Click(d, 12); // left on the table by time
        });
        TkvHst dialog(nullptr, nullptr);
        // Escape comes back as 2, the same number as the button that declines in the clear
        // question.
        EXPECT_EQ(dialog.Execute(), 2);
        EXPECT_EQ(radios, (std::vector<bool>{true, false}));
        EXPECT_EQ(grid, MovesShown);
    }
}

TEST_F(RecordFolder, SymbolOutsideTheSidesShowsAQuestionMark) {
    Table damaged = MovesTable;
    // The sides are 0, 1 and 2. The values just outside and at both ends of a signed byte must not
    // be used to pick a text, while the 2 shows that a valid symbol in the same table still works.
    const int symbols[] = {-1, 3, 127, -128, 2};
    for (std::size_t i = 0; i < 5; ++i) {
        damaged[i].Symbol = static_cast<std::int8_t>(symbols[i]);
    }
    WriteBytes(Folder / FileName, FileImage(damaged, TimeTable));
    TkvHst dialog(nullptr);
    Grid grid;
    ModalAnswerer answer(TkvHst::TemplateId, 1, [&](QWidget* d) { grid = GridOf(Records(d)); });
    dialog.Execute();
    // The grid stays empty if the answerer never reached the dialog, and the loop below would then
    // index past its end.
    ASSERT_EQ(grid.size(), 5u);
    const char* const expected[] = {"?", "?", "?", "?", "\"Нолик\""};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(grid[i][2], QString::fromUtf8(expected[i])) << symbols[i];
    }
}

TEST_F(RecordFolder, ClearingAsksAndTouchesOnlyTheChosenTables) {
    struct Case {
        const char* What;
        bool ShowTimeFirst;        // switch to the table by time before clearing
        std::vector<int> Clicks;   // boxes clicked in the question
        int Answer;                // button of the question, or Escape
        std::vector<bool> Offered; // the boxes as the question opened
        bool MovesCleared, TimeCleared;
        bool Written;          // the file was written
        const Grid* GridAfter; // the grid right after the question
    };
    // Clicks toggle the boxes, starting from the one for the shown table. In "only the other
    // table" clicking 11 and 12 turns {true, false} into {false, true}, so the time table is
    // cleared and the grid on screen stays. Confirming with no box ticked clears nothing but still
    // writes the file; declining does not write.
    const Case cases[] = {
        {"shown table by moves", false, {}, 1, {true, false}, true, false, true, &DefaultsShown},
        {"shown table by time", true, {}, 1, {false, true}, false, true, true, &DefaultsShown},
        {"only the other table", false, {11, 12}, 1, {true, false}, false, true, true, &MovesShown},
        {"both tables", true, {11}, 1, {false, true}, true, true, true, &DefaultsShown},
        {"no box ticked", false, {11}, 1, {true, false}, false, false, true, &MovesShown},
        {"answered Нет", false, {12}, 2, {true, false}, false, false, false, &MovesShown},
        {"answered Escape",
         true,
         {},
         ModalAnswerer::PressEscape,
         {false, true},
         false,
         false,
         false,
         &TimeShown},
    };
    // As long as a real record file but matching no table content, so an untouched marker can only
    // mean that nothing was written.
    const std::vector<unsigned char> marker(730, 0x5A);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The previous case left a cleared table or the marker in the file, so each case restores
        // it before its dialog loads.
        WriteBytes(Folder / FileName, FileImage(MovesTable, TimeTable));
        std::vector<bool> offered;
        Grid after, other;
        std::vector<ModalAnswerer::Step> steps;
        if (c.ShowTimeFirst) {
            steps.push_back({TkvHst::TemplateId, 12});
        }
        steps.push_back({TkvHst::TemplateId, 7});
        // The tables were loaded when the dialog was constructed, so replacing the file while the
        // question is open cannot change them. The callback does it before the answer is given,
        // and only the save after that answer can remove the marker.
        steps.push_back({TkvDel::TemplateId, c.Answer, [&](QWidget* d) {
                             offered = {Question(d).IsChecked(11), Question(d).IsChecked(12)};
                             for (int id : c.Clicks) {
                                 Click(d, id);
                             }
                             // Anything written from now on overwrites the marker.
                             WriteBytes(Folder / FileName, marker);
                         }});
        // The grid is read before the switch, because it must already show the result of the clear
        // without any further click.
        steps.push_back({TkvHst::TemplateId, 1, [&](QWidget* d) {
                             after = GridOf(Records(d));
                             Click(d, c.ShowTimeFirst ? 11 : 12);
                             other = GridOf(Records(d));
                         }});
        ModalAnswerer answer(steps);
        TkvHst dialog(nullptr);
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_TRUE(answer.Finished());
        EXPECT_TRUE(answer.Errors().isEmpty()) << answer.Errors().join("; ").toStdString();
        // Two steps in a row on the same dialog count once: choosing the time table and then
        // pressing the clear button adds only one TkvHst to this list.
        EXPECT_EQ(answer.Seen(),
                  (std::vector<int>{TkvHst::TemplateId, TkvDel::TemplateId, TkvHst::TemplateId}));

        EXPECT_EQ(offered, c.Offered);
        // What memory should hold now, and also what the file should hold when it was written.
        const Table& movesNow = c.MovesCleared ? Defaults : MovesTable;
        const Table& timeNow = c.TimeCleared ? Defaults : TimeTable;
        EXPECT_TRUE(SameEntries(dialog.GetTables().GetByMoves(), movesNow));
        EXPECT_TRUE(SameEntries(dialog.GetTables().GetByTime(), timeNow));
        EXPECT_EQ(after, *c.GridAfter);
        // The other table, once switched to.
        const bool otherIsTime = !c.ShowTimeFirst;
        // The table not on screen has to be cleared or kept by its own box, whichever table the
        // dialog was showing when the question came up.
        const bool otherCleared = otherIsTime ? c.TimeCleared : c.MovesCleared;
        EXPECT_EQ(other, otherCleared ? DefaultsShown : (otherIsTime ? TimeShown : MovesShown));

        const std::vector<unsigned char> file = FileBytes();
        ASSERT_EQ(file.size(), 730u);
        if (c.Written) {
            // Compared by fields, not as one block: a long name replaced by the default leaves its
            // tail in the file, which FileImage does not have.
            const std::vector<unsigned char> expected = FileImage(movesNow, timeNow);
            for (std::size_t e = 0; e < 10; ++e) {
                // Names up to their terminators and every field after them.
                const std::size_t at = 73 * e;
                EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + at),
                             reinterpret_cast<const char*>(expected.data() + at))
                    << "entry " << e;
                EXPECT_TRUE(std::equal(file.begin() + at + 60, file.begin() + at + 73,
                                       expected.begin() + at + 60))
                    << "entry " << e;
            }
        } else {
            EXPECT_EQ(file, marker) << "the file was written";
        }
    }
}

// A confirmed clear that cannot be written is told over the tables, which show the
// cleared table; the file keeps the old ones.
TEST_F(RecordFolder, AFailedSaveOfTheClearIsTold) {
    const std::vector<unsigned char> old = FileBytes();
    Grid after;
    // Four steps in order: ask to clear, confirm, dismiss the message about the failed save, then
    // read the grid and close the tables.
    ModalAnswerer answer(
        {{TkvHst::TemplateId, 7},
         {TkvDel::TemplateId, 1},
         {7513, 1},
         {TkvHst::TemplateId, 1, [&](QWidget* d) { after = GridOf(Records(d)); }}});
    {
        // The record file already exists, so constructing the dialog only reads it and the first
        // write belongs to the save after the clear. ENOSPC is the error for a full disk.
        FaultyCalls faulty(Call::Write, 1, ENOSPC);
        TkvHst dialog(nullptr);
        EXPECT_EQ(dialog.Execute(), 1);
        // Confirms that the fault really struck, since otherwise the checks below would say
        // nothing about a failed save.
        EXPECT_TRUE(faulty.Failed());
    }
    EXPECT_EQ(answer.Seen(),
              (std::vector<int>{TkvHst::TemplateId, TkvDel::TemplateId, 7513, TkvHst::TemplateId}));
    // The clear stays in effect in memory although the file still holds the old tables, so the
    // grid and the file disagree from here on.
    EXPECT_EQ(after, DefaultsShown);
    EXPECT_EQ(FileBytes(), old);
    EXPECT_TRUE(NoTemporaryFiles(Folder.Path));
}

TEST(RecordsOfAWin, TypedCyrillicNameReachesTheFileAndPlaceOne) {
    TempFolder folder;
    InFolder here(folder.Path);
    Scoreline line;
    // Stands for a finished game: the texts the dialog shows, with the default name still in
    // place. The number 612 passed to WinnerEntry further down is the same time as "61.2", counted
    // in tenths.
    std::strcpy(line.Name, UnknownPlayerName);
    std::strcpy(line.Side, NoughtsSideText);
    std::strcpy(line.Moves, "23");
    std::strcpy(line.Time, "61.2");
    std::strcpy(line.Hints, "1");
    Grid byMoves, byTime;
    // One answerer serves both dialogs, so its steps follow the order in which they are executed
    // and it has to exist before the first of them.
    ModalAnswerer answer({{TkvEnd::TemplateId, 1,
                           [](QWidget* d) {
                               auto* name = static_cast<TkvEnd*>(d)->ControlAs<QLineEdit>(1501);
                               // Without the selection the typed text would be added to the
                               // default name instead of replacing it.
                               name->selectAll();
                               TypeText(name, QStringLiteral("Жанна Ёрш"));
                           }},
                          {TkvHst::TemplateId, 1, [&](QWidget* d) {
                               byMoves = GridOf(Records(d));
                               Click(d, 12);
                               byTime = GridOf(Records(d));
                           }}});
    // The dialog puts the typed name into the line, so it has to finish before WinnerEntry reads
    // the line. Side, moves and time are passed as numbers, while the name and the hints come from
    // the line.
    TkvEnd(nullptr, line).Execute();
    {
        TkvHst records(nullptr);
        // Added and saved before the dialog is shown, so the first grid already has the winner at
        // place 1.
        records.AddResult(WinnerEntry(line, 2, 23, 612));
        EXPECT_TRUE(records.SaveTables());
        records.Execute();
    }
    EXPECT_TRUE(answer.Finished());
    const std::vector<QString> placeOne = {QStringLiteral("1."),        QStringLiteral("Жанна Ёрш"),
                                           QStringLiteral("\"Нолик\""), QStringLiteral("23"),
                                           QStringLiteral("61.2"),      QStringLiteral("1")};
    ASSERT_EQ(byMoves.size(), 5u);
    ASSERT_EQ(byTime.size(), 5u);
    EXPECT_EQ(byMoves[0], placeOne);
    EXPECT_EQ(byTime[0], placeOne);
    // One result takes one place: the second row is still a default one, so the winner was not
    // entered twice.
    EXPECT_EQ(byMoves[1], DefaultsShown[1]);

    const std::vector<unsigned char> file = ReadBytes(folder / FileName);
    ASSERT_EQ(file.size(), 730u);
    const std::string name = Cp1251("Жанна Ёрш");
    // Entries 0 and 5 are the first places of the two tables. Their symbols lie at bytes 60 and
    // 365 + 60 = 425.
    for (std::size_t table : {0u, 5u}) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 73 * table)), name);
        EXPECT_EQ(file[73 * table + 60], 2) << "noughts";
    }
}
