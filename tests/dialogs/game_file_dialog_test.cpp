// The game's file dialog on a real folder: the date column in Russian whatever the
// process's locale, every column at least as wide as its content, and every text of it
// Russian with the toolkit's texts made Russian as the game makes them.

#include "game_file_dialog.h"
#include "toolkit_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(GameFileDialog, DatesInRussianAndColumnsFitTheirContent) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("a rather long name of a saved game.KVS"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    GameFileDialog dialog(nullptr, QStringLiteral("Доиграть игру"), folder.path(),
                          QStringLiteral("Сохраненные игры (*.KVS)"));
    dialog.setViewMode(QFileDialog::Detail);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    QTest::qWait(50);

    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    QModelIndex row;
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, 0, view->rootIndex());
        if (model->data(index).toString() == QFileInfo(name).fileName()) {
            row = index;
        }
    }
    ASSERT_TRUE(row.isValid()) << "the file is not listed";
    const QString date = model->data(row.siblingAtColumn(3)).toString();
    EXPECT_EQ(date.toStdString(),
              QLocale(QLocale::Russian, QLocale::Russia)
                  .toString(QFileInfo(name).lastModified(), QLocale::ShortFormat)
                  .toStdString());
    EXPECT_EQ(date.toStdString(),
              GameFileDialog::DateText(QFileInfo(name).lastModified()).toStdString());
    // Each column holds the widest text of its header and its rows.
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
        int widest = view->header()->fontMetrics().horizontalAdvance(
            model->headerData(column, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            widest = std::max(
                widest, view->fontMetrics().horizontalAdvance(
                            model->data(model->index(r, column, view->rootIndex())).toString()));
        }
        EXPECT_GE(view->header()->sectionSize(column), widest)
            << "column " << column << " is narrower than its content";
    }
    dialog.reject();
    QLocale::setDefault(previous);
}

// Every text the dialog shows or can show (labels, buttons, tool tips, the menu of the
// file list, the column headers, the cells of a saved game's and a folder's rows, the
// places on the left) is Russian: nothing but file and folder names and the filter's
// pattern has Latin letters. The process's locale stays English, as on a machine without
// a Russian locale.
TEST(GameFileDialog, EveryTextIsRussian) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(UseRussianToolkitTexts(*QCoreApplication::instance()))
        << "the toolkit's Russian translation (qt6-translations-l10n) is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString game = QStringLiteral("партия.kvs");
    {
        QFile file(folder.filePath(game));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(283, '\0'));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("игры")));

    GameFileDialog dialog(nullptr, QStringLiteral("Сохранить игру"), folder.path(),
                          QStringLiteral("Сохраненные игры (*.KVS)"));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    QTest::qWait(100); // the types come from a thread of the model's own

    // Each text with where it was found.
    std::vector<std::pair<QString, QString>> texts;
    auto note = [&texts](const QString& where, const QString& text) {
        if (!text.isEmpty()) {
            texts.emplace_back(where, text);
        }
    };
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                             QLatin1Char(' ') + widget->objectName();
        note(name + QStringLiteral(" tool tip"), widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            note(name, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            note(name, button->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            note(name + QStringLiteral(" placeholder"), edit->placeholderText());
        }
    }
    for (QAction* action : dialog.findChildren<QAction*>()) {
        note(QStringLiteral("action ") + action->objectName(), action->text());
    }
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    int rows = 0;
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
        note(QStringLiteral("header"), model->headerData(column, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            const QModelIndex index = model->index(r, column, view->rootIndex());
            if (column == 0) {
                ++rows;
            } else {
                note(QStringLiteral("row %1 column %2").arg(r).arg(column),
                     model->data(index).toString());
            }
        }
    }
    EXPECT_EQ(rows, 2) << "the saved game and the folder";
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        for (int r = 0; r < places->model()->rowCount(); ++r) {
            const QModelIndex index = places->model()->index(r, 0);
            const QString path = index.data(Qt::UserRole + 1).toUrl().toLocalFile();
            // A folder of the machine is shown by its name; anything else is a word.
            if (path.isEmpty() || index.data().toString() != QFileInfo(path).fileName()) {
                note(QStringLiteral("place"), index.data().toString());
            }
        }
    }

    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (auto [where, text] : texts) {
        text.remove(QStringLiteral("(*.KVS)"));
        EXPECT_FALSE(text.contains(latin)) << where.toStdString() << ": " << text.toStdString();
    }
    // The saved game's row: its size and type, not "283 bytes" and "unknown".
    const auto cell = [&](const QString& name, int column) {
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            if (model->index(r, 0, view->rootIndex()).data().toString() == name) {
                return model->index(r, column, view->rootIndex()).data().toString().toStdString();
            }
        }
        return std::string("(no row)");
    };
    EXPECT_EQ(cell(game, 1), "283 байта");
    EXPECT_EQ(cell(game, 2), "Сохраненная игра");
    EXPECT_EQ(cell(QStringLiteral("игры"), 1), "");
    EXPECT_EQ(cell(QStringLiteral("игры"), 2), "Папка");
    // The places on the left show their names whole.
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    }
    dialog.reject();
    QLocale::setDefault(previous);
}

// Sizes in Russian words and units, the word agreeing with the number.
TEST(GameFileDialog, SizesInRussian) {
    const QString group = QLocale(QLocale::Russian, QLocale::Russia).groupSeparator();
    const struct {
        qint64 bytes;
        QString text;
    } cases[] = {
        {0, "0 байт"},
        {1, "1 байт"},
        {2, "2 байта"},
        {4, "4 байта"},
        {5, "5 байт"},
        {11, "11 байт"},
        {12, "12 байт"},
        {14, "14 байт"},
        {21, "21 байт"},
        {22, "22 байта"},
        {112, "112 байт"},
        {283, "283 байта"},
        {1023, "1" + group + "023 байта"},
        {1024, "1,0 кБ"},
        {2000, "2,0 кБ"},
        {5000000, "4,8 МБ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameFileDialog::SizeText(c.bytes).toStdString(), c.text.toStdString()) << c.bytes;
    }
}

} // namespace
