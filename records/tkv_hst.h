#pragma once

#include "record_entry.h"
#include "record_tables.h"
#include "template_dialog.h"

#include <cstdint>

// The record-table dialog (template 7543) together with the two record tables and their
// open record file, for one use: the constructor loads the file (or creates it with
// default tables), the destructor closes it. The tables can be changed and saved whether
// or not the dialog is on the screen.
//
// On the screen it shows one table at a time, five places in six columns; the radio
// buttons 11 and 12 switch between the table by moves and the table by time, and
// "Очистить" (7) clears tables after asking which (TkvDel). It opens on the table the
// descriptor names first, which for DefaultRecordFile() is the table by moves.
//
//     TkvHst records(mainWindow);      // brelk.hst in the current folder
//     records.AddResult(entry);
//     records.SaveTables();
//     records.Execute();
class TkvHst : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 7543;

    // desc null means DefaultRecordFile().
    explicit TkvHst(QWidget* parent, const RecordFileDesc* desc = nullptr);
    ~TkvHst() override;

    // Reads both tables from the file again; without a file, nothing.
    void LoadTables();
    // Writes both tables to the file, 730 bytes; false without a file or when it fails.
    bool SaveTables();
    // Enters a result into each table it ranks in; nothing is saved.
    void AddResult(RecordEntry entry);
    // Resets the tables named by the bits of which (1 by moves, 2 by time) to default
    // entries without saving. With which 0 it asks first, the shown table's box ticked:
    // nothing happens unless the answer is "Да"; then the ticked tables are reset and the
    // file is written, even with no box ticked. The shown table is shown again.
    void ClearTables(int which);

    // Show the table by moves (0) or by time (1) in the grid.
    void ShowByMoves();
    void ShowByTime();

    // The table the grid shows: 0 by moves, 1 by time.
    int GetShown() const { return Shown; }
    const RecordTables& GetTables() const { return Tables; }
    bool HasFile() const { return Tables.HasFile(); }

    // The text the grid shows for a side: "\"Пробел\"", "\"Крестик\"", "\"Нолик\"", or "?"
    // for a value no side has.
    static QString SymbolText(int symbol);

protected:
    void SetupWindow() override;
    void Command(int id) override;

private:
    void ShowTable(const RecordTables::Table& table);

    RecordTables Tables;
    std::int8_t Shown = 0;
};
