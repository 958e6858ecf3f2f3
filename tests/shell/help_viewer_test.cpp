// The help viewer on the real help file: every topic opens with its heading, links lead
// from topic to topic, and a missing file or topic is said plainly.

#include "help_viewer.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// HELP_FILE has to expand to a plain string literal, because QStringLiteral puts a prefix directly
// onto it; a path held in a variable would not compile here.
const QString HelpPath = QStringLiteral(HELP_FILE);

// Gives the page as the reader sees it, with the markup removed, so the checks compare wording and
// not tags. The viewer must have a QTextBrowser among its descendants, as the result of findChild
// is used directly.
QString Text(const HelpViewer& viewer) {
    return viewer.findChild<QTextBrowser*>()->toPlainText();
}

// Looks the action up by its exact text and gives nullptr when none matches, so a caller has to
// check the result before using it.
QAction* Action(const HelpViewer& viewer, const QString& text) {
    for (QAction* action : viewer.findChild<QToolBar*>()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// One topic of the help file: the number it is asked by, the heading that must begin both its text
// and the window title, and phrases its text must contain.
struct TopicCase {
    int context;
    const char* heading;
    std::vector<const char*> mentions; // what the topic must speak of
};

// The numbers are not continuous: after 5 come 14, 15 and 17. The missing-topic test below relies
// on such a gap when it asks for topic 7, so a new topic with that number would need another
// number there.
const std::vector<TopicCase> Topics = {
    {1,
     "Ставорин 1.0: содержание справки",
     {"Краткий обзор", "Команды меню", "Клавиши", "Пульт управления", "Опции", "Статистика"}},
    {2,
     "Краткий обзор",
     {"16 × 16", "от 5 до 16", "ничь", "Демонстрация", "Отмена, пропуск и подсказка",
      "Как играет компьютер", "рекорд"}},
    {3,
     "Команды меню",
     {"Начать",
      "Пауза",
      "Сохранить...",
      "Доиграть...",
      "Завершить",
      "Показать (DEMO)",
      "Открыть запись...",
      "Разбор партии...",
      "Таблицы рекордов...",
      "Статистика...",
      "Выход",
      "Настройка...",
      "Восстановить",
      "Увеличить",
      "Уменьшить",
      "Автоподбор",
      "Звук",
      "Отменить",
      "Пропустить",
      "Подсказка",
      "Содержание",
      "Краткий обзор",
      "Клавиши",
      "Пульт управления",
      "О программе"}},
    {4,
     "Клавиши",
     {"F1", "F2", "F3", "F10", "Ctrl+S", "Ctrl+U", "Ctrl+M", "Ctrl+H", "Ctrl и «+»", "Ctrl и «−»"}},
    {5,
     "Пульт управления",
     {"Начать игру", "Завершить игру", "Пауза", "Продолжить", "Подсказка", "Отменить ход",
      "Пропустить ход", "Справка", "Выход", "Крестики :", "Нолики :", "Выигрышный ряд",
      "Первый ход", "Текущий ход", "Кол-во ходов", "Время", "Последний ход:"}},
    {14,
     "Опции",
     {"Только крестиками", "Только ноликами", "И крестиками, и ноликами", "Первый ход делают",
      "Отменять ходы", "Пропускать ходы", "Подсказки", "Длина выигрышного ряда (5-16)",
      "Сохранить при нажатии кнопки \"OK\"", "OK", "Отмена", "Справка", "По умолчанию"}},
    {15,
     "Разбор партии",
     {"Номера ходов", "Лучший ход компьютера", "Выигрышный путь", "Играть отсюда", "ошибка",
      "грубая ошибка", "не длиннее 3 ходов", "Открыть запись...", "SGF", "PSQ", "16 × 16"}},
    {17,
     "Статистика",
     {"Лёгкий", "Средний", "Сильный", "Мастер", "Крестик", "Нолик", "Всего", "Завершить",
      "Очистить", "brelk.stt", "brelk.stt.bad", "двух человек", "демонстрация"}},
};

TEST(HelpViewer, OpensEachTopicWithItsHeadingAndContent) {
    for (const TopicCase& c : Topics) {
        // Each topic gets a viewer of its own, so a page opened earlier cannot help a later one to
        // pass. The constructor takes the topic as text, hence the conversion.
        HelpViewer viewer(HelpPath, QString::number(c.context));
        EXPECT_EQ(viewer.CurrentTopic(), c.context);
        const QString heading = QString::fromUtf8(c.heading);
        EXPECT_TRUE(viewer.windowTitle().startsWith(heading))
            << c.context << ": " << viewer.windowTitle().toStdString();
        const QString text = Text(viewer);
        // A viewer that showed the whole file from its beginning would still contain the heading
        // somewhere; requiring it at the very start catches that for topics other than the first.
        EXPECT_TRUE(text.startsWith(heading)) << c.context << ": only this topic is shown";
        for (const char* mention : c.mentions) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(mention)))
                << "topic " << c.context << " does not mention " << mention;
        }
    }
}

TEST(HelpViewer, EveryLinkOfTheFileLeadsToATopic) {
    QFile file(HelpPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString document = QString::fromUtf8(file.readAll());
    // Group 1 is what stands between the quotes. It stops at the next quote, so two links on one
    // line are found as two separate targets.
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"]*)")re"));
    // A set, because several topics may link to the same target and following it once is enough.
    std::set<QString> targets;
    for (const QRegularExpressionMatch& found : link.globalMatch(document)) {
        targets.insert(found.captured(1));
    }
    // Guards the loop below: if the expression stopped matching the file, the set would be empty
    // and the test would pass without following a single link.
    ASSERT_GE(targets.size(), 5u);
    HelpViewer viewer(HelpPath, QStringLiteral("1"));
    for (const QString& target : targets) {
        // Stops the test at a foreign target, since the number is cut out below on the assumption
        // that the prefix is there.
        ASSERT_TRUE(target.startsWith(QStringLiteral("#topic-"))) << target.toStdString();
        // The prefix "#topic-" is seven characters long, so "#topic-14" leaves "14". Text that is
        // not a number becomes 0, a topic the file does not have, and so fails the check that
        // follows.
        const int n = target.mid(7).toInt();
        EXPECT_TRUE(viewer.ShowTopic(n)) << target.toStdString();
        EXPECT_EQ(viewer.CurrentTopic(), n);
    }
}

// Tab moves to the first link of the contents, Return follows it; "Назад" comes back.
TEST(HelpViewer, FollowsALinkFromTheKeyboardAndGoesBack) {
    HelpViewer viewer(HelpPath, QStringLiteral("1"));
    // The viewer has to be visible before its browser can take the focus and react to Tab and
    // Return.
    viewer.show();
    QTextBrowser* browser = viewer.findChild<QTextBrowser*>();
    QAction* back = Action(viewer, QStringLiteral("Назад"));
    QAction* contents = Action(viewer, QStringLiteral("Содержание"));
    ASSERT_TRUE(back && contents);
    // With one page shown so far there is nothing to go back to.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(contents->isEnabled()) << "already on the contents";

    browser->setFocus();
    // Tab only selects the link; it is Return that opens it. The expected topic 2 depends on the
    // overview being the first link of the contents page.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(viewer.CurrentTopic(), 2);
    EXPECT_TRUE(viewer.windowTitle().startsWith(QStringLiteral("Краткий обзор")));
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(contents->isEnabled());

    // A topic opened from code joins the same history as a followed link. The pages are now 1, 2,
    // 14, so two steps back give 2 and then 1, where the history is used up.
    viewer.ShowTopic(14);
    back->trigger();
    EXPECT_EQ(viewer.CurrentTopic(), 2);
    back->trigger();
    EXPECT_EQ(viewer.CurrentTopic(), 1);
    EXPECT_FALSE(back->isEnabled());
    viewer.ShowTopic(5);
    // The contents button leads straight to topic 1, whatever page is shown; here it is pressed
    // from topic 5.
    contents->trigger();
    EXPECT_EQ(viewer.CurrentTopic(), 1);
}

TEST(HelpViewer, SaysWhenTheFileOrTheTopicIsMissing) {
    // What the viewer is opened with and what it must then show. The topic is text, so that
    // something that is no number can be asked for too.
    struct Case {
        QString file;
        QString topic;
        const char* title;
        QString says;
        bool offersContents;
    };
    const QString missing = QStringLiteral("/nonexistent/brelk.hlp");
    // The first row fails on the file, the other three on the topic: 7 and 0 are numbers without a
    // topic, "abc" is no number and gets its own wording. A way to the contents makes sense only
    // where the file could be read, so just the first row expects none.
    const std::vector<Case> cases = {
        {missing, QStringLiteral("1"), "Файл справки не найден",
         QStringLiteral("Файл справки «%1» не найден").arg(missing), false},
        {HelpPath, QStringLiteral("7"), "Раздел не найден", QStringLiteral("нет раздела 7"), true},
        {HelpPath, QStringLiteral("0"), "Раздел не найден", QStringLiteral("нет раздела 0"), true},
        {HelpPath, QStringLiteral("abc"), "Раздел не найден",
         QStringLiteral("«abc» не номер раздела"), true},
    };
    for (const Case& c : cases) {
        HelpViewer viewer(c.file, c.topic);
        // -1 stands for a page that is a message and not a topic.
        EXPECT_EQ(viewer.CurrentTopic(), -1) << c.topic.toStdString();
        EXPECT_TRUE(viewer.windowTitle().startsWith(QString::fromUtf8(c.title)))
            << viewer.windowTitle().toStdString();
        const QString text = Text(viewer);
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        // Compared in both directions: the link must be present where it is offered and absent
        // where the file itself is missing.
        EXPECT_EQ(text.contains(QStringLiteral("Содержание справки")), c.offersContents)
            << text.toStdString();
    }
}

// A topic asked of the open viewer replaces the one shown, with the way back to it; the
// same topic again leaves the history as it was.
TEST(HelpViewer, ShowsATopicAskedWhileOpen) {
    HelpViewer viewer(HelpPath, QStringLiteral("1"));
    viewer.ShowTopicText(QStringLiteral("4"));
    EXPECT_EQ(viewer.CurrentTopic(), 4);
    // The history here is 1, 4, and asking for 4 again adds nothing. The next call shows a message
    // page, yet 4 stays behind it, so the steps back give 4 and then 1. Had the repeat been
    // recorded, the second step would stop at 4 again.
    viewer.ShowTopicText(QStringLiteral("4"));
    viewer.ShowTopicText(QStringLiteral("нет"));
    EXPECT_EQ(viewer.CurrentTopic(), -1);
    // Takes the button by its place, so going back has to remain the first action of the toolbar.
    QAction* back = viewer.findChild<QToolBar*>()->actions().at(0);
    back->trigger();
    EXPECT_EQ(viewer.CurrentTopic(), 4);
    back->trigger();
    EXPECT_EQ(viewer.CurrentTopic(), 1);
    EXPECT_FALSE(back->isEnabled());
}

// The viewer comes centred over the rectangle it is given, but never off the screen.
TEST(HelpViewer, OpensCentredOverTheGivenWindowInsideTheScreen) {
    // The available area leaves out panels and the like, so its corner need not be at 0, 0; the
    // expected positions are therefore counted from its own edges.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    HelpViewer viewer(HelpPath, QStringLiteral("1"));
    // Half the screen each way fits inside the first rectangle, which is three quarters of it, and
    // leaves room to centre.
    viewer.resize(screen.width() / 2, screen.height() / 2);
    const QSize size = viewer.frameGeometry().size();
    // On a screen of 800 x 600 at 0, 0 with a frame of 400 x 300, the first rectangle is 600 x 450
    // at 40, 30 and the viewer belongs at 140, 105. The corner case gives 400, 300: QRect::right()
    // is the last column, 799, hence the + 1. The last rectangle lies partly off the screen, so
    // the viewer stops at 0, 0.
    const struct {
        QRect over;
        QPoint topLeft;
    } cases[] = {
        {QRect(screen.topLeft() + QPoint(40, 30), screen.size() * 3 / 4),
         screen.topLeft() + QPoint(40, 30) +
             QPoint((screen.width() * 3 / 4 - size.width()) / 2,
                    (screen.height() * 3 / 4 - size.height()) / 2)},
        // A small window in the bottom right corner: the viewer keeps to the screen.
        {QRect(screen.right() - 100, screen.bottom() - 80, 100, 80),
         QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height())},
        {QRect(screen.left() - 50, screen.top() - 50, 60, 60), screen.topLeft()},
    };
    for (const auto& c : cases) {
        viewer.PlaceOver(c.over);
        const QPoint at = viewer.frameGeometry().topLeft();
        // The sum of both offsets may reach two pixels, which allows for halves rounded
        // differently.
        EXPECT_LE((at - c.topLeft).manhattanLength(), 2)
            << "over (" << c.over.x() << ", " << c.over.y() << "): at (" << at.x() << ", " << at.y()
            << "), not (" << c.topLeft.x() << ", " << c.topLeft.y() << ")";
    }
}

} // namespace
