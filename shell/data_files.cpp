#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList DataFolders() {
    QStringList folders{QDir::currentPath()};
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
