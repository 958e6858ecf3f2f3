// The message dialogs and the demonstration notice, shown for real and answered by the
// modal answerer.
#include "modal_answerer.h"
#include "tkv_fdm.h"
#include "tkv_msg.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Holds the message dialogs to tables of expected values: first the conversion from dialog units
// to pixels, then the texts, buttons and geometry of the templates, and last what Execute returns.
// A test that runs a dialog creates its ModalAnswerer before calling Execute, because that call
// comes back when the dialog has closed; what the answerer saw is checked afterwards. The results
// share one scheme: 1 for OK or yes, 2 for no, Escape or the notice's own timeout, and -1 for a
// template that does not exist.
struct ButtonCase {
    int Id;
    const char* Text;
    // False for both buttons of 7506 and 7507, where Enter acts through the focused button
    // instead.
    bool Default;
    QRect Pixels; // within the dialog
};

struct MessageCase {
    int Template;
    const char* Text; // of the static 1001, as shown
    std::vector<ButtonCase> Buttons;
    bool Frame; // etched frame 2601
};

// Base units 8 x 15 (Arial 10 pt): x * 8 / 4, y * 15 / 8, halves rounded up.
const std::vector<MessageCase>& MessageCases() {
    // Texts are compared exactly, so the trailing space of 7502 and the three spaces in 7503
    // count. As for the rectangles, 44 units down are 82.5 and so 83 pixels in 7503, while 53
    // units are 99.375 and so 99 in 7501.
    static const std::vector<MessageCase> cases = {
        {7501, "Ставорин 1.0", {{1, "OK", true, {78, 99, 128, 30}}}, true},
        {7502,
         "ОШИБКА. Невозможно прочесть данные из файла BRELK.INI. Пожалуйста, сотрите этот файл "
         "и запустите программу еще раз. ",
         {{1, "OK", true, {8, 105, 216, 30}}},
         false},
        {7503,
         "ОШИБКА.   Вы установили некорректные, либо несовместимые опции.",
         {{1, "OK", true, {8, 83, 216, 30}}},
         false},
        {7504, "Победителя нет.", {{1, "OK", true, {8, 68, 216, 30}}}, true},
        {7505, "Победил компьютер.", {{1, "OK", true, {8, 68, 216, 30}}}, true},
        {7506,
         "Вы действительно хотите выйти из программы?",
         {{1, "Да", false, {8, 68, 128, 30}}, {2, "Нет", false, {144, 68, 128, 30}}},
         true},
        {7507,
         "Вы действительно хотите завершить текущую игру?",
         {{1, "Да", false, {8, 68, 128, 30}}, {2, "Нет", false, {144, 68, 128, 30}}},
         true},
    };
    return cases;
}

// Every static text of the dialog fits its control when wrapped as shown.
void ExpectTextsFit(const TemplateDialog& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QRect room = label->contentsRect();
        // The font metrics wrap the text to the width of the room but let the result grow past its
        // bottom, so a text with too many lines shows up as excess height.
        const QRect need =
            QFontMetrics(label->font())
                .boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
        EXPECT_LE(need.height(), room.height())
            << dialog.GetTemplateId() << ": " << label->text().toStdString();
        // Wrapping breaks between words, so the width is exceeded when a single word is wider than
        // the control.
        EXPECT_LE(need.width(), room.width())
            << dialog.GetTemplateId() << ": " << label->text().toStdString();
    }
}

} // namespace

TEST(DialogUnits, BaseUnitsOfTheTemplateFonts) {
    struct Case {
        int Points, BaseX, BaseY;
    };
    for (const Case c : {Case{9, 7, 14}, Case{10, 8, 15}}) {
        const DialogUnits units(DialogUnits::TemplateFont("Arial", c.Points));
        EXPECT_EQ(units.GetBaseX(), c.BaseX) << c.Points << " pt";
        EXPECT_EQ(units.GetBaseY(), c.BaseY) << c.Points << " pt";
    }
}

TEST(DialogUnits, ConversionRoundsHalvesUp) {
    struct Case {
        int BaseX, BaseY, Units, PixelsX, PixelsY;
    };
    // The row with -2 units tells rounding away from zero from adding a half and rounding down: at
    // base 7 it is -3.5 pixels, which must become -4, where the other way gives -3.
    const Case cases[] = {
        {8, 15, 4, 8, 8},                           // 7.5 up
        {8, 15, 78, 156, 146},                      // 146.25 down
        {7, 14, 2, 4, 4},                           // 3.5 up, 3.5 up
        {7, 14, 1, 2, 2},                           // 1.75 up
        {7, 14, 0, 0, 0},      {7, 14, -2, -4, -4}, // away from zero
    };
    for (const Case& c : cases) {
        const DialogUnits units(c.BaseX, c.BaseY);
        EXPECT_EQ(units.ToPixelsX(c.Units), c.PixelsX) << c.Units;
        EXPECT_EQ(units.ToPixelsY(c.Units), c.PixelsY) << c.Units;
    }
}

TEST(TkvMsg, EveryTemplateShowsItsTextAndButtons) {
    for (const MessageCase& c : MessageCases()) {
        SCOPED_TRACE(c.Template);
        TkvMsg dialog(nullptr, c.Template);
        // A fatal check, which ends the test for the remaining templates too, since the checks
        // below need the controls.
        ASSERT_TRUE(dialog.IsValid());
        EXPECT_EQ(dialog.GetItemText(1001), QString::fromUtf8(c.Text));
        EXPECT_EQ(dialog.Control(2601) != nullptr, c.Frame);

        const auto buttons = dialog.findChildren<QPushButton*>();
        // Compared as a count because the loop below looks up expected ids and would not notice an
        // extra button.
        EXPECT_EQ(buttons.size(), static_cast<qsizetype>(c.Buttons.size()));
        for (const ButtonCase& b : c.Buttons) {
            auto* button = dialog.ControlAs<QPushButton>(b.Id);
            ASSERT_NE(button, nullptr) << b.Id;
            EXPECT_EQ(button->text(), QString::fromUtf8(b.Text));
            EXPECT_EQ(button->isDefault(), b.Default) << b.Id;
            // The dialog has not been executed here, so the controls must already have their final
            // places after construction.
            EXPECT_EQ(button->geometry(), b.Pixels) << b.Id;
        }
        ExpectTextsFit(dialog);
    }
}

TEST(TkvMsg, AboutBoxCarriesTheCreditLines) {
    TkvMsg dialog(nullptr, 7501);
    EXPECT_EQ(dialog.GetItemText(1001), QStringLiteral("Ставорин 1.0"));
    EXPECT_EQ(dialog.GetItemText(1002), QStringLiteral("Игра в крестики-нолики"));
    EXPECT_EQ(dialog.GetItemText(1003), QStringLiteral("© 2026"));
}

TEST(TkvMsg, ExecuteAnswersTheClosingButton) {
    struct Case {
        int Template;
        int Answer; // button id or key
        int Result;
    };
    // Escape answers 2 even in 7502 and 7505, which have no button with that id. Enter answers 1
    // through the default OK button, or in 7506 through the focused one.
    const Case cases[] = {
        {7506, 1, 1},
        {7506, 2, 2},
        {7506, ModalAnswerer::PressEscape, 2},
        {7506, ModalAnswerer::PressEnter, 1}, // the focus starts on "Да"
        {7507, 1, 1},
        {7507, 2, 2},
        {7507, ModalAnswerer::PressEscape, 2},
        {7502, 1, 1},
        {7502, ModalAnswerer::PressEscape, 2},
        {7503, ModalAnswerer::PressEnter, 1},
        {7504, 1, 1},
        {7505, ModalAnswerer::PressEscape, 2},
        {7501, ModalAnswerer::PressEnter, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Template << " answered " << c.Answer);
        ModalAnswerer answer(c.Template, c.Answer);
        TkvMsg dialog(nullptr, c.Template);
        EXPECT_EQ(dialog.Execute(), c.Result);
        // Exactly one entry: the expected dialog appeared, and no second one followed it.
        EXPECT_EQ(answer.Seen(), std::vector<int>{c.Template});
        EXPECT_TRUE(answer.Finished());
        EXPECT_TRUE(answer.Errors().isEmpty()) << answer.Errors().join("; ").toStdString();
    }
}

TEST(TkvMsg, OpensAtTheTopLeftOfTheOwnersClientArea) {
    QMainWindow frame;
    auto* client = new QWidget;
    frame.setCentralWidget(client);
    frame.setMenuWidget(new QWidget);
    // The fixed height pushes the client area 20 pixels below the top of the frame's contents, so
    // a dialog placed at the frame's own corner would fail the test.
    frame.menuWidget()->setFixedHeight(20);
    frame.setGeometry(130, 90, 400, 300);
    frame.show();

    struct Case {
        QWidget* Owner;
        QPoint Expected;
    };
    // Built after show(), because the global position of the client area depends on the finished
    // layout.
    const Case cases[] = {
        {&frame, client->mapToGlobal(QPoint(0, 0))},
        {nullptr, QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        // Stays empty if the callback does not run, which the check after Execute reports instead
        // of comparing a made-up position.
        std::optional<QPoint> shownAt;
        ModalAnswerer answer(7507, 2, [&](QWidget* d) { shownAt = d->pos(); });
        TkvMsg dialog(c.Owner, 7507);
        EXPECT_EQ(dialog.Execute(), 2);
        ASSERT_TRUE(shownAt.has_value());
        EXPECT_EQ(*shownAt, c.Expected);
    }
    // If the client area lay at 0, 0, the case with an owner could not be told from the one
    // without.
    EXPECT_NE(client->mapToGlobal(QPoint(0, 0)), QPoint(0, 0))
        << "the owner must be away from 0, 0";
}

TEST(TkvMsg, UnknownTemplateAnswersMinusOneWithoutShowing) {
    // Accepts any template, so that a dialog shown by mistake is recorded in Seen() and closed
    // with Escape rather than left waiting.
    ModalAnswerer answer(ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape);
    TkvMsg dialog(nullptr, 7599);
    EXPECT_FALSE(dialog.IsValid());
    EXPECT_EQ(dialog.Execute(), -1);
    EXPECT_TRUE(answer.Seen().empty());
}

TEST(TkvFdm, NoticeTemplatesShowTwoLinesWithoutButtons) {
    struct Case {
        int Template;
        const char* Text;
    };
    const Case cases[] = {
        {7561, "Демонстрация игры окончена:\nПобедителя нет."},
        {7562, "Демонстрация игры окончена:\nПобедили \"крестики\"."},
        {7563, "Демонстрация игры окончена:\nПобедили \"нолики\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        TkvFdm notice(nullptr, c.Template);
        EXPECT_TRUE(notice.findChildren<QPushButton*>().isEmpty());
        auto* label = notice.ControlAs<QLabel>(1001);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), QRect(10, 10, 216, 49));
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.Text));
        ExpectTextsFit(notice);
    }
}

TEST(TkvFdm, ClosesItselfAfterOneAndAHalfSeconds) {
    // Watches without answering, so the notice has to close by itself.
    ModalAnswerer watch(7562, ModalAnswerer::LeaveOpen);
    TkvFdm notice(nullptr, 7562);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(notice.Execute(), 2);
    const qint64 elapsed = clock.elapsed();
    // The lower bound allows 50 ms below the nominal 1500; the upper one is wide, since the
    // measured time includes showing the window.
    EXPECT_GE(elapsed, 1450);
    EXPECT_LT(elapsed, 4000);
    EXPECT_EQ(watch.Seen(), std::vector<int>{7562});
}

TEST(TkvFdm, EscapeAndEnterCloseItEarlier) {
    struct Case {
        int Key, Result;
    };
    for (const Case c : {Case{ModalAnswerer::PressEscape, 2}, Case{ModalAnswerer::PressEnter, 1}}) {
        SCOPED_TRACE(c.Key);
        ModalAnswerer answer(7561, c.Key);
        TkvFdm notice(nullptr, 7561);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(notice.Execute(), c.Result);
        // The time is what proves that the key worked: Escape and the timeout both give 2, but the
        // timeout takes at least 1450 ms.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(answer.Finished());
    }
}
