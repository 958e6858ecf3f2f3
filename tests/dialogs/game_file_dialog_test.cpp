// The game's file dialog on a real folder: the date column in Russian whatever the
// process's locale, and every column at least as wide as its content.

#include "game_file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
