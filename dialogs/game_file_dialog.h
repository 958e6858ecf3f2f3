#pragma once

#include <QFileDialog>

// The toolkit's file dialog as the game shows it: the sizes, the modification dates and
// the saved games' type in Russian, like the rest of the game, whatever the locale it runs
// in (the toolkit's own texts come in Russian with UseRussianToolkitTexts); every column as wide as
// its content once the folder has been read; and the keyboard focus back with the owner's window
// when it closes.
class GameFileDialog : public QFileDialog {
    Q_OBJECT

public:
    GameFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                   const QString& filter);

    int exec() override;

    // The text the date column shows for a modification time.
    static QString DateText(const QDateTime& modified);
    // The text the size column shows for a file of that many bytes.
    static QString SizeText(qint64 bytes);

private:
    void FitColumns();
};
