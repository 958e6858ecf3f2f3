// The winner dialog on its scoreline, shown for real and answered by the modal answerer.
#include "modal_answerer.h"
#include "text_support.h"
#include "texts_cp1251.h"
#include "tkv_end.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// In the order name, side, moves, time, hints; the lists of expected texts follow the same order.
const int FieldIds[] = {1501, 1502, 1503, 1504, 1505};

// Copies a text into a zero-filled field, leaving room for the terminator.
template <std::size_t N> void Put(char (&field)[N], std::string_view text) {
    // Copies at most N - 1 bytes and writes no terminator itself: the field's zeros serve as one.
    // A longer text is cut without notice, so a field of 60 bytes takes 59.
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The texts are bytes of code page 1251, as the scoreline keeps them; UTF-8 literals have to go
// through Cp1251 first. The bytes are copied, so a temporary string may be passed.
Scoreline Line(const char* name, const char* side, const char* moves, const char* time,
               const char* hints) {
    Scoreline s;
    Put(s.Name, name);
    Put(s.Side, side);
    Put(s.Moves, moves);
    Put(s.Time, time);
    Put(s.Hints, hints);
    return s;
}

// A scoreline as the game record fills it after a win of crosses.
const Scoreline CrossesWon = Line(UnknownPlayerName, CrossesSideText, "17", "123.4", "2");

// Stops at the terminator or at the field's end, whichever comes first, so a field filled to its
// last byte is not read past.
std::string Text(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string Name(const Scoreline& s) {
    return Text(s.Name, sizeof s.Name);
}

// The cast is not checked: the widget must be the winner dialog. The actions get it from an
// answerer made for TkvEnd::TemplateId.
TkvEnd& Winner(QWidget* dialog) {
    return *static_cast<TkvEnd*>(dialog);
}

QLineEdit* Field(QWidget* dialog, int id) {
    return Winner(dialog).ControlAs<QLineEdit>(id);
}

// Clears the name field and types into it as a player would.
void TypeName(QWidget* dialog, const QString& keys) {
    // A failed ASSERT leaves only this function, which must return void for it; the action that
    // called it goes on.
    QLineEdit* name = Field(dialog, 1501);
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Selecting all and pressing Backspace removes the name shown at the start even when keys is
    // empty, so an empty name can be tested too.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    TypeText(name, keys);
}

// Runs the winner dialog on line, acts on it and answers; gives Execute's result.
int RunWinner(Scoreline& line, int answer, ModalAnswerer::Action act = {}) {
    // Has to exist before Execute, which returns only once the dialog is closed: the action and
    // the answer are carried out while it runs. The answer is a button's id, such as 1 for OK, or
    // one of the PressEnter and PressEscape keys.
    ModalAnswerer answerer(TkvEnd::TemplateId, answer, std::move(act));
    TkvEnd dialog(nullptr, line);
    const int result = dialog.Execute();
    // Shows that the answerer did its part; otherwise the checks inside an action could be passed
    // over unnoticed.
    EXPECT_TRUE(answerer.Finished());
    EXPECT_TRUE(answerer.Errors().isEmpty()) << answerer.Errors().join("; ").toStdString();
    return result;
}

} // namespace

TEST(TkvEnd, TemplateLayoutAndFields) {
    Scoreline line = CrossesWon;
    TkvEnd dialog(nullptr, line);
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Вы выиграли!!"));
    // Neither a close button nor a system menu: the title bar offers no way round the dialog's own
    // answers.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    // 260 x 90 units of Arial 10 pt (base units 8 x 15).
    EXPECT_EQ(dialog.size(), QSize(520, 169));

    auto* ok = dialog.ControlAs<QPushButton>(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(8, 128, 504, 30));

    struct Expected {
        int Id;
        int MaxLength;
        bool ReadOnly;
        Qt::Alignment Align;
        QRect Pixels;
    };
    // The length limits leave one byte of each field for the terminator. The four small fields are
    // 120 wide with gaps of 8 and end at 392 + 120 = 512, level with the name field's 8 + 504.
    const Expected fields[] = {
        {1501, 59, false, Qt::AlignLeft, {8, 38, 504, 23}},
        {1502, 11, true, Qt::AlignHCenter, {8, 98, 120, 23}},
        {1503, 11, true, Qt::AlignHCenter, {136, 98, 120, 23}},
        {1504, 11, true, Qt::AlignHCenter, {264, 98, 120, 23}},
        {1505, 11, true, Qt::AlignHCenter, {392, 98, 120, 23}},
    };
    for (const Expected& f : fields) {
        QLineEdit* edit = dialog.ControlAs<QLineEdit>(f.Id);
        ASSERT_NE(edit, nullptr) << f.Id;
        EXPECT_EQ(edit->maxLength(), f.MaxLength) << f.Id;
        EXPECT_EQ(edit->isReadOnly(), f.ReadOnly) << f.Id;
        // Tested as a mask, since the alignment also carries a vertical part and would not equal
        // the horizontal flag alone.
        EXPECT_TRUE(edit->alignment() & f.Align) << f.Id;
        EXPECT_EQ(edit->geometry(), f.Pixels) << f.Id;
    }
    const char* const captions[] = {"Имя игрока", "Символ", "Кол-во ходов", "Время игры",
                                    "Подсказок"};
    // The captions have the ids 1001 to 1005, in the same order as the fields 1501 to 1505.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog.GetItemText(1001 + i), QString::fromUtf8(captions[i]));
    }
}

TEST(TkvEnd, ShowsTheScorelineWithFocusOnOk) {
    // The last line is the tightest fit: a name of 59 characters and 11 characters each for moves,
    // time and hints, so a limit one too small would cut what is shown. Its time, 214748364.7, is
    // the largest signed 32-bit number counted in tenths.
    const Scoreline lines[] = {
        CrossesWon,
        Line(UnknownPlayerName, NoughtsSideText, "250", "0.7", "0"),
        Line(Cp1251("Константин Константинопольский, чемпион клуба «Южный ветер»").c_str(),
             NoughtsSideText, "99999999999", "214748364.7", "12345678901"),
    };
    for (const Scoreline& start : lines) {
        // Named by the moves, as two of the lines have the same player name.
        SCOPED_TRACE(Text(start.Moves, sizeof start.Moves));
        Scoreline line = start;
        std::vector<QString> shown;
        QWidget* focus = nullptr;
        QWidget* ok = nullptr;
        EXPECT_EQ(RunWinner(line, ModalAnswerer::PressEnter,
                            [&](QWidget* d) {
                                // Read while the dialog is open and before Enter is pressed, so
                                // these are the texts the player sees.
                                for (int id : FieldIds) {
                                    shown.push_back(Winner(d).GetItemText(id));
                                }
                                focus = d->focusWidget();
                                ok = Winner(d).Control(1);
                            }),
                  1);
        EXPECT_EQ(focus, ok) << "OK has the focus, so Enter keeps the name";
        const std::vector<QString> expected = {
            FromCp1251(Text(start.Name, sizeof start.Name)),
            FromCp1251(Text(start.Side, sizeof start.Side)),
            FromCp1251(Text(start.Moves, sizeof start.Moves)),
            FromCp1251(Text(start.Time, sizeof start.Time)),
            FromCp1251(Text(start.Hints, sizeof start.Hints)),
        };
        EXPECT_EQ(shown, expected);
        // Compares the whole structure, the bytes after each terminator included, so even writing
        // the same text back with different filling would fail.
        EXPECT_EQ(std::memcmp(&line, &start, sizeof line), 0) << "OK changed what was not typed";
    }
}

TEST(TkvEnd, TypedNameComesBackInCodePage1251) {
    struct Case {
        const char* Typed; // UTF-8, as the keys give it
        const char* Kept;  // UTF-8 of what the field takes
    };
    // Letters that look alike are told apart: of "ΑΩ Ω-Ом" the Greek ones are dropped and the
    // Cyrillic "Ом" stays, with the space and the hyphen. The emoji is sent as one key press
    // holding both of its UTF-16 halves, so no half of it may remain.
    const Case cases[] = {
        {"Иван Петров", "Иван Петров"},
        {"Ёжик № 5 — €100", "Ёжик № 5 — €100"},
        {"Player One", "Player One"},
        // Characters the code page lacks are refused one by one.
        {"Ян日本ь", "Янь"},
        {"ΑΩ Ω-Ом", " -Ом"},
        {"Смайл😀!", "Смайл!"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Scoreline line = CrossesWon;
        QString inField;
        EXPECT_EQ(RunWinner(line, 1,
                            [&](QWidget* d) {
                                TypeName(d, QString::fromUtf8(c.Typed));
                                inField = Winner(d).GetItemText(1501);
                            }),
                  1);
        // Checked apart from the scoreline: the field itself must refuse the characters as they
        // are typed, so that the player sees the name that will be kept.
        EXPECT_EQ(inField, QString::fromUtf8(c.Kept));
        // A cleared name comes back empty; the unknown player's name is not put in its place.
        EXPECT_EQ(Name(line), Cp1251(c.Kept));
        EXPECT_EQ(Text(line.Side, sizeof line.Side), CrossesSideText);
        EXPECT_EQ(Text(line.Hints, sizeof line.Hints), "2");
    }
}

TEST(TkvEnd, PastedTextWithAForeignOrControlCharacterIsRefusedWhole) {
    const char* const pasted[] = {"Ян日本", "Иван\tПетров", "Иван\nПетров", "a\x01b"};
    for (const char* text : pasted) {
        SCOPED_TRACE(text);
        Scoreline line = CrossesWon;
        EXPECT_EQ(RunWinner(line, 1,
                            [&](QWidget* d) {
                                QLineEdit* name = Field(d, 1501);
                                name->setFocus();
                                // Moves to the end with nothing selected, because insert replaces
                                // a selection. The text arrives in one piece, unlike typed keys,
                                // so one bad character refuses all of it: of "Ян日本" not even "Ян"
                                // is added.
                                name->end(false);
                                name->insert(QString::fromUtf8(text));
                            }),
                  1);
        EXPECT_EQ(Name(line), UnknownPlayerName);
    }
}

TEST(TkvEnd, NameTakesAtMost59Characters) {
    const QString seventy = QString::fromUtf8("Щ").repeated(70);
    Scoreline line = CrossesWon;
    // The bytes after the name's field must not be reached.
    std::memset(line.Side, 0, sizeof line.Side);
    std::strcpy(line.Side, NoughtsSideText);
    int lengthInField = 0;
    EXPECT_EQ(RunWinner(line, 1,
                        [&](QWidget* d) {
                            TypeName(d, seventy);
                            lengthInField = static_cast<int>(Winner(d).GetItemText(1501).size());
                        }),
              1);
    // Code page 1251 has one byte for each character, so 59 characters fill 59 bytes and Name[59]
    // stays the terminator; 11 of the 70 typed are refused.
    EXPECT_EQ(lengthInField, 59);
    EXPECT_EQ(Name(line), std::string(59, '\xD9')); // "Щ"
    EXPECT_EQ(line.Name[59], '\0');
    EXPECT_EQ(Text(line.Side, sizeof line.Side), NoughtsSideText);
}

TEST(TkvEnd, EscapeAndTheReadOnlyFieldsKeepTheScoreline) {
    struct Case {
        int Answer;
        int Result;
        bool NameTaken;
    };
    // Both cases do the same typing; only the answer differs. Escape gives 2 and drops the typed
    // name, OK gives 1 and takes it.
    const Case cases[] = {
        {ModalAnswerer::PressEscape, 2, false},
        {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        Scoreline line = CrossesWon;
        std::vector<QString> readOnly;
        EXPECT_EQ(RunWinner(line, c.Answer,
                            [&](QWidget* d) {
                                TypeName(d, QStringLiteral("Мария"));
                                // In a field open to typing, End, Backspace and 9 would turn "17"
                                // into "19"; a read-only one must keep its text.
                                for (int id : {1502, 1503, 1504, 1505}) {
                                    QLineEdit* field = Field(d, id);
                                    field->setFocus();
                                    QTest::keyClick(field, Qt::Key_End);
                                    QTest::keyClick(field, Qt::Key_Backspace);
                                    QTest::keyClicks(field, QStringLiteral("9"));
                                    readOnly.push_back(field->text());
                                }
                                Field(d, 1501)->setFocus(); // Escape from the name field
                            }),
                  c.Result);
        EXPECT_EQ(readOnly,
                  (std::vector<QString>{QStringLiteral("\"КРЕСТИКИ\""), QStringLiteral("17"),
                                        QStringLiteral("123.4"), QStringLiteral("2")}));
        EXPECT_EQ(Name(line), c.NameTaken ? Cp1251("Мария") : std::string(UnknownPlayerName));
        // The name has been checked above, so it is copied over from the result; the comparison
        // then covers the rest of the scoreline byte by byte.
        Scoreline expected = CrossesWon;
        std::memcpy(expected.Name, line.Name, sizeof line.Name);
        EXPECT_EQ(std::memcmp(&line, &expected, sizeof line), 0);
    }
}

TEST(WinnerEntry, TakesNameAndHintsFromTheScoreline) {
    // As long as a name can be, so the terminator must land in the last byte checked below.
    const std::string longest(59, '\xC6');
    struct Case {
        std::string Name;
        const char* Hints;
        int Side;
        std::int32_t Moves, Clock;
        std::int32_t ExpectedHints;
    };
    const Case cases[] = {
        {Cp1251("Иван"), "2", 1, 17, 1234, 2},
        {"", "0", 2, 250, 7, 0},
        {longest, "11", 2, 999, 864000, 11},
        {Cp1251("Пётр"), "", 1, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Side, moves and time in the line differ on purpose from the arguments: "x" and "y" are
        // no numbers, and the side is crosses even when c.Side is 2. An entry that took them from
        // the line would fail.
        Scoreline line = Line(c.Name.c_str(), CrossesSideText, "x", "y", c.Hints);
        const RecordEntry entry = WinnerEntry(line, c.Side, c.Moves, c.Clock);
        EXPECT_EQ(std::string(entry.Name), c.Name);
        EXPECT_EQ(entry.Name[59], '\0');
        EXPECT_EQ(entry.Symbol, c.Side);
        EXPECT_EQ(entry.Moves, c.Moves);
        EXPECT_EQ(entry.Time, c.Clock);
        // The hints are read from the line's text, where an empty field counts as 0.
        EXPECT_EQ(entry.Hints, c.ExpectedHints);
    }
}
