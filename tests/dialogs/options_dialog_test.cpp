// The options dialog on its transfer record, shown for real and answered by the modal
// answerer.
#include "modal_answerer.h"
#include "tkv_set.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the options dialog on an OptionsTransfer record and checks how values travel between the
// two. Execute shows the record in the controls, a callback of the ModalAnswerer clicks and types
// while the dialog is open, and the record is compared after it closes: OK writes the choices
// back, Cancel and Escape leave it as it was. Flags are passed around as lists of nine in one
// fixed order, which these control ids, Record and Flags share, so a change to one of them must be
// made in the others.
const int FlagIds[] = {11, 12, 13, 21, 22, 31, 32, 33, 41};

OptionsTransfer Record(std::vector<std::uint16_t> flags, const char* length) {
    OptionsTransfer r;
    // Position i here belongs to the control FlagIds[i]; for example, the fourth flag is
    // CrossesFirst and control 21. A list longer than nine would run past this array.
    std::uint16_t* fields[] = {&r.OnlyCrosses,  &r.OnlyNoughts,  &r.BothSides,
                               &r.CrossesFirst, &r.NoughtsFirst, &r.AllowUndo,
                               &r.AllowSkip,    &r.AllowHint,    &r.SaveOnOk};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        *fields[i] = flags[i];
    }
    // Fills what follows the text with zeros, so records with equal contents also compare equal
    // byte by byte. The last byte of the field is not written here.
    std::strncpy(r.WinLengthText, length, sizeof r.WinLengthText - 1);
    return r;
}

std::vector<std::uint16_t> Flags(const OptionsTransfer& r) {
    return {r.OnlyCrosses, r.OnlyNoughts, r.BothSides, r.CrossesFirst, r.NoughtsFirst,
            r.AllowUndo,   r.AllowSkip,   r.AllowHint, r.SaveOnOk};
}

std::string Length(const OptionsTransfer& r) {
    // The bounded length keeps the read inside the field even if the text has no terminator.
    return std::string(r.WinLengthText, strnlen(r.WinLengthText, sizeof r.WinLengthText));
}

TkvSet& Options(QWidget* dialog) {
    // An unchecked cast: the callbacks may use it because their answerers wait for
    // TkvSet::TemplateId.
    return *static_cast<TkvSet*>(dialog);
}

void Click(QWidget* dialog, int id) {
    auto* b = Options(dialog).ControlAs<QAbstractButton>(id);
    // A fatal check in a helper leaves the helper alone; the calling callback carries on with its
    // next step.
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clears the length field and types into it.
void Type(QWidget* dialog, const char* keys) {
    auto* edit = Options(dialog).ControlAs<QLineEdit>(1501);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With everything selected, one Backspace empties the field, so empty keys leave it blank.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Sends real key events, so the field's own limits on length and characters apply to the text.
    QTest::keyClicks(edit, QString::fromUtf8(keys));
}

// Crosses only, crosses first, undo allowed, length 5. It is both the usual starting record and
// what button 7 is expected to set.
const OptionsTransfer Defaults = Record({1, 0, 0, 1, 0, 1, 0, 0, 0}, "5");

struct HelpCall {
    QWidget* Owner = nullptr;
    int Topic = 0;
    int Count = 0;
};
// Kept outside the tests because RecordHelp is a plain function with nowhere else to store its
// call; a test that reads it must reset it first.
HelpCall LastHelp;

void RecordHelp(QWidget* owner, int topic) {
    LastHelp.Owner = owner;
    LastHelp.Topic = topic;
    ++LastHelp.Count;
}

} // namespace

TEST(TkvSet, TemplateLayoutAndStyle) {
    OptionsTransfer record = Defaults;
    TkvSet dialog(nullptr, record);
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Опции"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    // 258 x 148 units of Arial 9 pt (base units 7 x 14).
    EXPECT_EQ(dialog.size(), QSize(452, 259));

    struct Button {
        int Id;
        const char* Text;
        QRect Pixels;
    };
    const Button buttons[] = {
        {1, "OK", {7, 217, 98, 28}},
        {2, "Отмена", {119, 217, 98, 28}},
        {9, "Справка", {231, 217, 98, 28}},
        {7, "По умолчанию", {343, 217, 98, 28}},
    };
    for (const Button& b : buttons) {
        auto* button = dialog.ControlAs<QPushButton>(b.Id);
        ASSERT_NE(button, nullptr) << b.Id;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.Text));
        // Even OK is not the default button, yet Enter in the length field must still act as OK,
        // which a later test checks.
        EXPECT_FALSE(button->isDefault()) << b.Id;
        EXPECT_EQ(button->geometry(), b.Pixels) << b.Id;
    }
    EXPECT_EQ(dialog.ControlAs<QGroupBox>(2504)->title(),
              QStringLiteral("Длина выигрышного ряда (5-16)"));
    EXPECT_EQ(dialog.GetItemText(41), QStringLiteral("Сохранить при нажатии кнопки \"OK\""));
    EXPECT_EQ(dialog.Control(1501)->geometry(), QRect(238, 126, 196, 21));

    // Tab order: the template's order of the controls with a tab stop.
    std::vector<int> order;
    // The focus chain is a ring, so the walk ends when it is back at control 1. The loop above has
    // already made sure that this control exists.
    QWidget* w = dialog.Control(1);
    do {
        // The chain also holds widgets that Tab skips, such as the dialog itself; they are passed
        // over here.
        if (w->focusPolicy() & Qt::TabFocus) {
            order.push_back(w->property(TemplateDialog::ControlIdProperty).toInt());
        }
        w = w->nextInFocusChain();
    } while (w != dialog.Control(1));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9, 7, 11, 12, 13, 21, 22, 31, 32, 33, 41, 1501}));
}

TEST(TkvSet, OpensShowingTheRecordAndCancelLeavesItAlone) {
    struct Case {
        OptionsTransfer Record;
        int Answer;
    };
    const Case cases[] = {
        {Defaults, 2},
        {Record({0, 1, 0, 0, 1, 0, 1, 1, 0}, "16"), 2},
        {Record({0, 0, 1, 1, 0, 1, 1, 1, 0}, "7"), ModalAnswerer::PressEscape},
        {Record({0, 0, 1, 0, 1, 0, 0, 0, 1}, ""), ModalAnswerer::PressEscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Length(c.Record) << " answered " << c.Answer);
        OptionsTransfer record = c.Record;
        std::vector<bool> shown;
        QString shownLength;
        ModalAnswerer answer(TkvSet::TemplateId, c.Answer, [&](QWidget* d) {
            // The state is read before the clicks below, which would otherwise hide what the
            // dialog opened with.
            for (int id : FlagIds) {
                shown.push_back(Options(d).IsChecked(id));
            }
            shownLength = Options(d).GetItemText(1501);
            Click(d, 13); // changes that Cancel must drop
            Type(d, "9");
        });
        TkvSet dialog(nullptr, record);
        EXPECT_EQ(dialog.Execute(), 2);
        EXPECT_TRUE(answer.Finished());

        const std::vector<std::uint16_t> flags = Flags(c.Record);
        // Fatal, because the list stays empty if the callback did not run and the loop below would
        // then read past its end.
        ASSERT_EQ(shown.size(), flags.size());
        for (std::size_t i = 0; i < flags.size(); ++i) {
            EXPECT_EQ(shown[i], flags[i] != 0) << "control " << FlagIds[i];
        }
        EXPECT_EQ(shownLength.toStdString(), Length(c.Record));
        // Compares the whole record, including the bytes after the end of the length text.
        EXPECT_EQ(std::memcmp(&record, &c.Record, sizeof record), 0) << "record changed";
    }
}

TEST(TkvSet, OkCopiesTheChoicesBack) {
    struct Case {
        std::vector<int> Clicks;
        // Null leaves the field as it opened; an empty string clears it.
        const char* Keys;
        std::vector<std::uint16_t> Flags;
        const char* Length;
    };
    // Clicks toggle check boxes but select radio buttons: 31 turns undo off because it starts on,
    // and in 13, 12 the later click wins. The text comes back as typed, so "05" keeps its zero and
    // an empty field is accepted. In "1x7" the x is dropped and 17 remains.
    const Case cases[] = {
        {{}, nullptr, {1, 0, 0, 1, 0, 1, 0, 0, 0}, "5"},
        {{12, 22, 31, 32}, "16", {0, 1, 0, 0, 1, 0, 1, 0, 0}, "16"},
        {{13, 33, 41}, "05", {0, 0, 1, 1, 0, 1, 0, 1, 1}, "05"},
        {{13, 12}, "", {0, 1, 0, 1, 0, 1, 0, 0, 0}, ""},
        {{}, "123", {1, 0, 0, 1, 0, 1, 0, 0, 0}, "12"}, // two digits at most
        {{}, "a-4b", {1, 0, 0, 1, 0, 1, 0, 0, 0}, "4"}, // digits only
        {{}, "1x7", {1, 0, 0, 1, 0, 1, 0, 0, 0}, "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys ? c.Keys : "(not typed)");
        OptionsTransfer record = Defaults;
        ModalAnswerer answer(TkvSet::TemplateId, 1, [&](QWidget* d) {
            for (int id : c.Clicks) {
                Click(d, id);
            }
            if (c.Keys) {
                Type(d, c.Keys);
            }
        });
        TkvSet dialog(nullptr, record);
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_TRUE(answer.Finished());
        EXPECT_EQ(Flags(record), c.Flags);
        EXPECT_EQ(Length(record), c.Length);
        EXPECT_EQ(record.WinLengthText[sizeof record.WinLengthText - 1], '\0');
    }
}

TEST(TkvSet, EnterInTheLengthFieldActsAsOk) {
    OptionsTransfer record = Defaults;
    // Type leaves the focus in the length field, so that is where Enter arrives.
    ModalAnswerer answer(TkvSet::TemplateId, ModalAnswerer::PressEnter,
                         [](QWidget* d) { Type(d, "8"); });
    TkvSet dialog(nullptr, record);
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(Length(record), "8");
}

TEST(TkvSet, DefaultsSetOnlyTheControls) {
    // Differs from Defaults in every flag but the second and in the length, so a value that button
    // 7 misses is noticed.
    const OptionsTransfer start = Record({0, 0, 1, 0, 1, 0, 1, 1, 1}, "12");
    struct Case {
        int Close;
        int Result;
        OptionsTransfer Expected;
    };
    const Case cases[] = {
        {1, 1, Defaults},
        {2, 2, start},
        {ModalAnswerer::PressEscape, 2, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Close);
        OptionsTransfer record = start;
        std::vector<bool> afterDefaults;
        // The first answer presses button 7, which must leave the dialog open for the second; that
        // one reads the controls and then closes it.
        ModalAnswerer answer(
            {{TkvSet::TemplateId, 7}, {TkvSet::TemplateId, c.Close, [&](QWidget* d) {
                                           for (int id : FlagIds) {
                                               afterDefaults.push_back(Options(d).IsChecked(id));
                                           }
                                       }}});
        TkvSet dialog(nullptr, record);
        EXPECT_EQ(dialog.Execute(), c.Result);
        EXPECT_TRUE(answer.Finished());
        // Two answers but one entry, as both went to the same dialog.
        EXPECT_EQ(answer.Seen(), std::vector<int>{TkvSet::TemplateId});
        EXPECT_EQ(afterDefaults, (std::vector<bool>{1, 0, 0, 1, 0, 1, 0, 0, 0}));
        EXPECT_EQ(std::memcmp(&record, &c.Expected, sizeof record), 0);
    }
}

TEST(TkvSet, RadioButtonsFormTwoGroups) {
    OptionsTransfer record = Defaults;
    // With a single group, clicking 12 would clear 22. With two, 13 replaces 12 and 22 stays set.
    ModalAnswerer answer(TkvSet::TemplateId, 1, [](QWidget* d) {
        Click(d, 22);
        Click(d, 12);
        Click(d, 13);
    });
    TkvSet dialog(nullptr, record);
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(Flags(record), (std::vector<std::uint16_t>{0, 0, 1, 0, 1, 1, 0, 0, 0}));
}

TEST(TkvSet, HelpOpensTopicFourteenAndKeepsTheDialogOpen) {
    LastHelp = {};
    OptionsTransfer record = Defaults;
    // The second answer is needed because Help does not end Execute; Cancel does.
    ModalAnswerer answer({{TkvSet::TemplateId, 9}, {TkvSet::TemplateId, 2}});
    TkvSet dialog(nullptr, record, RecordHelp);
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_TRUE(answer.Finished());
    EXPECT_EQ(LastHelp.Count, 1);
    EXPECT_EQ(LastHelp.Topic, 14);
    EXPECT_EQ(LastHelp.Owner, &dialog);
}

TEST(TkvSet, TooSmallARecordIsNeitherReadNorWritten) {
    OptionsTransfer record = Record({0, 1, 0, 0, 1, 0, 0, 0, 0}, "9");
    TkvSet dialog(nullptr, record);
    // Too short for a record: nine flags of two bytes take 18, and a two-digit length with its
    // terminator needs three more.
    unsigned char small[20];
    // A pattern unlike any flag value or digit, so a stray write shows.
    std::memset(small, 0xAB, sizeof small);
    dialog.SetTransferBuffer(small, sizeof small);
    // False copies from the controls to the buffer, so the buffer must keep its pattern; true,
    // below, copies the other way, so the length text must not change.
    EXPECT_FALSE(dialog.TransferData(false));
    for (unsigned char b : small) {
        ASSERT_EQ(b, 0xAB);
    }
    EXPECT_FALSE(dialog.TransferData(true));
    // The record given to the constructor holds "9", but without Execute it has not reached the
    // controls either.
    EXPECT_EQ(dialog.GetItemText(1501), QStringLiteral("5")) << "the template's text stays";
}
