#pragma once

#include <QString>
#include <QStringList>

// The sounds and the help file are named without a directory. They are looked for in the
// current directory first, then in the installed data folder beside the executable.

// The folders searched, in order: the current directory, then ../share/stavorin beside
// the running executable.
QStringList DataFolders();

// The absolute path of the first existing file called name in folders, or an empty
// string when none of them holds it.
QString FindDataFileIn(const QString& name, const QStringList& folders);

// FindDataFileIn over DataFolders().
QString FindDataFile(const QString& name);
