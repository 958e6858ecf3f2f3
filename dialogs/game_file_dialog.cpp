#include "game_file_dialog.h"

#include "owner_focus.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QTreeView>

namespace {

// Columns of the file system model: name, size, type, date.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// Passes the dialog's file system model through, with the sizes and the dates written in
// Russian (the model words them for the process's locale, not the game's), and folders and
// saved games called so in the type column, where the toolkit's translation and the
// system's file types have no Russian name for them.
class RussianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            return files->isDir(source) ? QString() : GameFileDialog::SizeText(files->size(source));
        case TypeColumn:
            if (files->isDir(source)) {
                return QStringLiteral("Папка");
            }
            if (files->fileName(source.siblingAtColumn(0))
                    .endsWith(QStringLiteral(".kvs"), Qt::CaseInsensitive)) {
                return QStringLiteral("Сохраненная игра");
            }
            break;
        case DateColumn:
            return GameFileDialog::DateText(files->lastModified(source));
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

const QLocale& Russian() {
    // Built once: this runs for every cell painted.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

} // namespace

GameFileDialog::GameFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
    // The toolkit's own dialog (no desktop's), so that the texts and columns are ours.
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new RussianColumns(this));
    if (auto* files = findChild<QFileSystemModel*>()) {
        connect(files, &QFileSystemModel::directoryLoaded, this, &GameFileDialog::FitColumns);
    }
}

QString GameFileDialog::DateText(const QDateTime& modified) {
    return Russian().toString(modified, QLocale::ShortFormat);
}

QString GameFileDialog::SizeText(qint64 bytes) {
    if (bytes < 1024) {
        // The locale's own word would be "байты" for every number.
        const qint64 tens = bytes % 100;
        const bool few = bytes % 10 >= 2 && bytes % 10 <= 4 && (tens < 12 || tens > 14);
        return Russian().toString(bytes) +
               (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
    }
    // The traditional units have Russian names (кБ, МБ), the IEC ones (KiB) do not.
    return Russian().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

void GameFileDialog::FitColumns() {
    // The places on the left as wide as their longest name ("Компьютер" is longer than the
    // toolkit allows for).
    if (auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
        places != nullptr && places->model() != nullptr) {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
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
