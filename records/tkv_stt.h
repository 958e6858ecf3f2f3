#pragma once

#include "game_statistics.h"
#include "statistics_file.h"
#include "template_dialog.h"

// The statistics dialog (template 7544): for each strength of the computer and each side
// the person played, the games won, lost, drawn and left unfinished, and their totals.
// "Очистить" (7) asks first (template 7522); after "Да" every count is set to zero and the
// file written, a failed write told with template 7531.
//
//     TkvStt(mainWindow, counts, file).Execute();
class TkvStt : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 7544;
    static constexpr int ClearQuestionId = 7522;
    static constexpr int NotSavedId = 7531;     // the statistics could not be written
    static constexpr int KeptAsideId = 7532;    // unreadable, kept under the name %1
    static constexpr int NotKeptAsideId = 7533; // unreadable, and could not be moved

    // The first control of each grid column; row r is the control + r, the totals last.
    static constexpr int LevelColumn = 1501;
    static constexpr int SideColumn = 1511;
    static constexpr int WonColumn = 1521;
    static constexpr int LostColumn = 1531;
    static constexpr int DrawnColumn = 1541;
    static constexpr int UnfinishedColumn = 1551;
    static constexpr int TotalsRow = GameStatistics::Levels * GameStatistics::Sides;

    // Shows and clears the given counts, which the file keeps.
    TkvStt(QWidget* parent, GameStatistics& counts, StatisticsFile& file);

    // Writes the counts into the grid.
    void ShowCounts();
    // Asks, then clears the counts and writes the file.
    void ClearCounts();

protected:
    void SetupWindow() override;
    void Command(int id) override;

private:
    GameStatistics& Counts;
    StatisticsFile& File;
};
