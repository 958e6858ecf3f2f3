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

// The game's own files, brelk.ini and brelk.hst, lie in the current directory. Started
// from its desktop entry (with --xdg-data) the game keeps them in a folder of the user's
// data instead, which it makes and enters at start.

// $XDG_DATA_HOME/stavorin, or ~/.local/share/stavorin when XDG_DATA_HOME is unset, empty
// or not an absolute path (which the XDG rules say to ignore).
QString XdgDataFolder();

// Makes folder with any missing parents, each new one open to its owner alone (mode
// 0700), and makes it the current directory. An existing folder is kept as it is.
// Answers an empty string, or the reason it could not, in Russian, for the player.
QString EnterDataFolder(const QString& folder);
