/*
 * Two jobs meet here in the current directory: looking for a named file along a short list of
 * folders, and preparing a folder of the user's and moving the process into it. DataFolders reads
 * the current directory afresh on each call, so a search made after EnterDataFolder has succeeded
 * begins in the folder just entered. Failures come back as values, an empty path or a Russian
 * sentence.
 */
#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QStringList DataFolders() {
    QStringList folders{QDir::currentPath()};
    // applicationDirPath needs an application object; before one exists only the current directory
    // is searched.
    if (QCoreApplication::instance() != nullptr) {
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/../share/stavorin"));
    }
    return folders;
}

QString FindDataFileIn(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

QString FindDataFile(const QString& name) {
    return FindDataFileIn(name, DataFolders());
}

QString XdgDataFolder() {
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    const QString data =
        QDir::isAbsolutePath(base) ? base : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/stavorin"));
}

namespace {

QString Reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск только для чтения");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("на пути стоит файл, а не папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинный путь");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

QString EnterDataFolder(const QString& folder) {
    // Cleaning drops doubled and trailing slashes, so each step below goes one level deeper.
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const QString problem = QStringLiteral("Не удалось создать папку «%1» для файлов игры: %2.");
    // From the top down: each folder on the way that is missing is made.
    qsizetype at = 0;
    // For /home/u/a the steps are /home, /home/u and, once indexOf answers -1, the whole path,
    // which ends the loop. Folders made before a failure stay.
    while (at >= 0) {
        at = path.indexOf(QLatin1Char('/'), at + 1);
        const QString step = at < 0 ? path : path.left(at);
        if (QFileInfo(step).isDir()) {
            continue;
        }
        if (::mkdir(QFile::encodeName(step).constData(), S_IRWXU) != 0) {
            return problem.arg(path, Reason(errno));
        }
    }
    if (::chdir(QFile::encodeName(path).constData()) != 0) {
        return QStringLiteral("Не удалось открыть папку «%1» с файлами игры: %2.")
            .arg(path, Reason(errno));
    }
    return {};
}
