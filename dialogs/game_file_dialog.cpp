#include "game_file_dialog.h"

#include "owner_focus.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QTreeView>

namespace {

constexpr int DateColumn = 3; // of the file system model: name, size, type, date

// Passes the dialog's file system model through, with the date column written in Russian.
class RussianDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == DateColumn) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                return GameFileDialog::DateText(files->lastModified(mapToSource(index)));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

GameFileDialog::GameFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
    // The toolkit's own dialog (no desktop's), so that the texts and columns are ours.
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new RussianDates(this));
    if (auto* files = findChild<QFileSystemModel*>()) {
        connect(files, &QFileSystemModel::directoryLoaded, this, &GameFileDialog::FitColumns);
    }
}

QString GameFileDialog::DateText(const QDateTime& modified) {
    // Built once: this runs for every date cell painted.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(modified, QLocale::ShortFormat);
}

void GameFileDialog::FitColumns() {
    auto* view = findChild<QTreeView*>();
    if (view == nullptr || view->model() == nullptr) {
        return;
    }
    for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
        view->resizeColumnToContents(column);
    }
}

int GameFileDialog::exec() {
    const QPointer<QWidget> owner = parentWidget();
    FitColumns();
    const int result = QFileDialog::exec();
    ReturnFocusToOwner(owner);
    return result;
}
