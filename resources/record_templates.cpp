/*
 * Describes the dialogs that keep, show and clear results: the winner's entry, the record tables,
 * the statistics and the messages about the statistics file. Most control arrays are written out
 * by hand, but the statistics grid is computed at compile time from its column positions and row
 * count. Templates then joins each array to its dialog id, and RecordTemplates hands out the whole
 * set. The values in the cells are placeholders of the template, not results.
 */
#include "template_sets.h"

#include <array>
#include <cstddef>

namespace {

// Private to this file; the message templates have a constant with the same text, and the two must
// agree for the titles to match.
const char* const Program = "Ставорин";

// The winner dialog: the name to keep the result under, and the result itself.
const ControlTemplate Winner[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 68, 252, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "Имя игрока", 4, 4, 252, 12},
    {1002, ControlKind::StaticSunken, "Символ", 4, 36, 60, 12},
    {1003, ControlKind::StaticSunken, "Кол-во ходов", 68, 36, 60, 12},
    {1004, ControlKind::StaticSunken, "Время игры", 132, 36, 60, 12},
    {1005, ControlKind::StaticSunken, "Подсказок", 196, 36, 60, 12},
    {1501, ControlKind::Edit, "Неизвестный", 4, 20, 252, 12, csTabStop},
    {1502, ControlKind::Edit, "\"Пробел\"", 4, 52, 60, 12, csTabStop | csCentred | csReadOnly},
    {1503, ControlKind::Edit, "0", 68, 52, 60, 12, csTabStop | csCentred | csReadOnly},
    {1504, ControlKind::Edit, "0", 132, 52, 60, 12, csTabStop | csCentred | csReadOnly},
    {1505, ControlKind::Edit, "0", 196, 52, 60, 12, csTabStop | csCentred | csReadOnly},
};

// Read-only keeps the results from being typed over, while the tab stop leaves each cell within
// reach of the keyboard.
const unsigned Cell = csTabStop | csReadOnly;

// The record tables: one table at a time, five places in six columns. The grid stands
// column by column, place 1 to place 5 in each.
const ControlTemplate Records[] = {
    {1, ControlKind::DefPushButton, "OK", 180, 108, 156, 16, csTabStop},
    {7, ControlKind::PushButton, "Очистить", 180, 128, 156, 16, csTabStop},
    {2602, ControlKind::EtchedFrame, "", 4, 102, 332, 1},
    {2601, ControlKind::EtchedFrame, "", 4, 108, 168, 36},
    {11, ControlKind::RadioButton, "По количеству ходов", 8, 112, 152, 8, csTabStop},
    {12, ControlKind::RadioButton, "По времени", 8, 132, 152, 8, csTabStop},
    {1001, ControlKind::StaticSunken, "Место", 4, 4, 28, 12},
    {1002, ControlKind::StaticSunken, "Имя игрока", 36, 4, 128, 12},
    {1003, ControlKind::StaticSunken, "Символ", 168, 4, 44, 12},
    {1004, ControlKind::StaticSunken, "Ходов", 216, 4, 36, 12},
    {1005, ControlKind::StaticSunken, "Время", 256, 4, 36, 12},
    {1006, ControlKind::StaticSunken, "Подсказок", 296, 4, 40, 12},
    {1501, ControlKind::Edit, "1.", 4, 20, 28, 12, Cell},
    {1502, ControlKind::Edit, "2.", 4, 36, 28, 12, Cell},
    {1503, ControlKind::Edit, "3.", 4, 52, 28, 12, Cell},
    {1504, ControlKind::Edit, "4.", 4, 68, 28, 12, Cell},
    {1505, ControlKind::Edit, "5.", 4, 84, 28, 12, Cell},
    {1511, ControlKind::Edit, "Неизвестный", 36, 20, 128, 12, Cell},
    {1512, ControlKind::Edit, "Неизвестный", 36, 36, 128, 12, Cell},
    {1513, ControlKind::Edit, "Неизвестный", 36, 52, 128, 12, Cell},
    {1514, ControlKind::Edit, "Неизвестный", 36, 68, 128, 12, Cell},
    {1515, ControlKind::Edit, "Неизвестный", 36, 84, 128, 12, Cell},
    {1521, ControlKind::Edit, "\"Пробелы\"", 168, 20, 44, 12, Cell},
    {1522, ControlKind::Edit, "\"Пробелы\"", 168, 36, 44, 12, Cell},
    {1523, ControlKind::Edit, "\"Пробелы\"", 168, 52, 44, 12, Cell},
    {1524, ControlKind::Edit, "\"Пробелы\"", 168, 68, 44, 12, Cell},
    {1525, ControlKind::Edit, "\"Пробелы\"", 168, 84, 44, 12, Cell},
    {1531, ControlKind::Edit, "999", 216, 20, 36, 12, Cell},
    {1532, ControlKind::Edit, "999", 216, 36, 36, 12, Cell},
    {1533, ControlKind::Edit, "999", 216, 52, 36, 12, Cell},
    {1534, ControlKind::Edit, "999", 216, 68, 36, 12, Cell},
    {1535, ControlKind::Edit, "999", 216, 84, 36, 12, Cell},
    {1541, ControlKind::Edit, "86400.0", 256, 20, 36, 12, Cell},
    {1542, ControlKind::Edit, "86400.0", 256, 36, 36, 12, Cell},
    {1543, ControlKind::Edit, "86400.0", 256, 52, 36, 12, Cell},
    {1544, ControlKind::Edit, "86400.0", 256, 68, 36, 12, Cell},
    {1545, ControlKind::Edit, "86400.0", 256, 84, 36, 12, Cell},
    {1551, ControlKind::Edit, "0", 296, 20, 40, 12, Cell},
    {1552, ControlKind::Edit, "0", 296, 36, 40, 12, Cell},
    {1553, ControlKind::Edit, "0", 296, 52, 40, 12, Cell},
    {1554, ControlKind::Edit, "0", 296, 68, 40, 12, Cell},
    {1555, ControlKind::Edit, "0", 296, 84, 40, 12, Cell},
};

// The question before record tables are cleared, with a box for each table.
const ControlTemplate ClearQuestion[] = {
    {1, ControlKind::PushButton, "Да", 4, 68, 64, 16, csTabStop},
    {2, ControlKind::PushButton, "Нет", 72, 68, 64, 16, csTabStop},
    {2601, ControlKind::EtchedFrame, "FR1", 4, 4, 132, 60},
    {2602, ControlKind::EtchedFrame, "FR2", 4, 30, 132, 1},
    {1001, ControlKind::Static, "Вы действительно хотите стереть таблицы рекордов?", 8, 8, 124, 20},
    {11, ControlKind::CheckBox, "По количеству ходов", 12, 36, 116, 8, csTabStop},
    {12, ControlKind::CheckBox, "По времени игры", 12, 48, 116, 8, csTabStop},
};

// The statistics: a row for each strength and side the person played, a row of totals
// below a rule, and the counts of games won, lost, drawn and left unfinished. The grid
// stands column by column, row 1 to row 9 in each (ids 1501 + 10 column + row).
constexpr int StatisticsRows = 9; // 4 strengths x 2 sides, then the totals
// Must stay equal to the number of entries in ColumnX, ColumnWidth and Headings: an extra entry
// does not compile, and a forgotten one would become zero or null without an error.
constexpr int StatisticsColumns = 6;
// Each column starts 4 after the end of the one before: 4 + 64 + 4 = 72, then 72 + 48 + 4 = 124.
// The last ends at 280 + 56 = 336, level with the rules, which run from 4 for 332. A changed width
// shifts every column to its right.
constexpr int ColumnX[StatisticsColumns] = {4, 72, 124, 176, 228, 280};
constexpr int ColumnWidth[StatisticsColumns] = {64, 48, 48, 48, 48, 56};
// From weakest to strongest, the order of the strengths in the menu. Each name serves two rows, so
// four names fill the eight rows above the totals.
constexpr const char* StrengthNames[] = {"Лёгкий", "Средний", "Сильный", "Мастер"};

// Gives the starting text of one cell. Rows go in pairs, one pair for a strength, crosses first:
// row 5 has 5 / 2 = 2, the third strength, and 5 % 2 = 1, noughts. The last row is the totals and
// belongs to no strength.
constexpr const char* StatisticsCellText(int column, int row) {
    if (column == 0) {
        return row < StatisticsRows - 1 ? StrengthNames[row / 2] : "Всего";
    }
    // The totals cover both sides, so their cell in this column stays empty.
    if (column == 1) {
        return row < StatisticsRows - 1 ? (row % 2 == 0 ? "\"Крестик\"" : "\"Нолик\"") : "";
    }
    return "0";
}

// Builds the list in one pass, with n as the next free slot: four fixed controls, six headings,
// then 6 x 9 cells, 64 in all. The array's size repeats that sum, so another fixed control means
// raising the 4. Since the result is a constexpr value, writing past the end stops the
// compilation.
constexpr auto StatisticsControls() {
    std::array<ControlTemplate, 4 + StatisticsColumns + StatisticsColumns * StatisticsRows> c{};
    std::size_t n = 0;
    c[n++] = {1, ControlKind::DefPushButton, "OK", 172, 176, 164, 16, csTabStop};
    c[n++] = {7, ControlKind::PushButton, "Очистить", 4, 176, 164, 16, csTabStop};
    c[n++] = {2601, ControlKind::EtchedFrame, "", 4, 147, 332, 1};
    c[n++] = {2602, ControlKind::EtchedFrame, "", 4, 170, 332, 1};
    constexpr const char* Headings[StatisticsColumns] = {
        "Сила компьютера", "Символ", "Побед", "Поражений", "Ничьих", "Не доиграно"};
    // The headings get ids 1001 to 1006 and take their place and width from the same arrays as the
    // cells, which keeps them in line with their columns.
    for (int column = 0; column < StatisticsColumns; ++column) {
        c[n++] = {1001 + column,
                  ControlKind::StaticSunken,
                  Headings[column],
                  ColumnX[column],
                  4,
                  ColumnWidth[column],
                  12};
    }
    for (int column = 0; column < StatisticsColumns; ++column) {
        for (int row = 0; row < StatisticsRows; ++row) {
            // The eight ordinary rows stand 16 apart, from 20 to 132, so the last ends at 144,
            // above the rule at 147. The totals leave that step and go to 152, which clears the
            // rule; the plain formula would put them at 148, right against it.
            const int y = row < StatisticsRows - 1 ? 20 + 16 * row : 152;
            // Column 2, row 3 gets 1501 + 20 + 3 = 1524. The step of 10 leaves room for ten rows;
            // an eleventh would take the id of the next column's first cell.
            c[n++] = {1501 + 10 * column + row,
                      ControlKind::Edit,
                      StatisticsCellText(column, row),
                      ColumnX[column],
                      y,
                      ColumnWidth[column],
                      12,
                      Cell};
        }
    }
    return c;
}

// Held at file level because the row in Templates refers to these controls after the builder has
// returned.
constexpr auto Statistics = StatisticsControls();
// The slots are filled in order, so the right id in the last one proves the rest: 1501 + 10 * 5 +
// 8 = 1559. A size set too large leaves the last slot unfilled and fails here; new rows or columns
// change the number.
static_assert(Statistics.back().Id == 1559, "every slot of the grid is filled");

// The question before the statistics are cleared.
const ControlTemplate ClearStatisticsQuestion[] = {
    {1, ControlKind::PushButton, "Да", 4, 36, 64, 16, csTabStop},
    {2, ControlKind::PushButton, "Нет", 72, 36, 64, 16, csTabStop},
    {2601, ControlKind::EtchedFrame, "", 4, 4, 132, 28},
    {1001, ControlKind::Static, "Вы действительно хотите стереть статистику?", 8, 8, 124, 20},
};

// The statistics file: not written, or found unreadable at the start (%1: the name it
// was kept under).
const ControlTemplate StatisticsNotSaved[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось записать статистику в файл brelk.stt.", 4,
     4, 108, 32},
};

// The text holds a %1 that has to be replaced before the message is shown, or the player would
// read the mark itself. It is for the case where the unreadable file could be renamed.
const ControlTemplate StatisticsKeptAside[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 56, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken,
     "ОШИБКА. Невозможно прочесть статистику из файла brelk.stt. Он переименован в %1, "
     "подсчет начат заново.",
     4, 4, 108, 44},
};

// The other outcome: the renaming failed too, so there is no new name to fill in. The text box is
// 56 high, which puts the button at 4 + 56 + 8 = 68.
const ControlTemplate StatisticsStuck[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 68, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken,
     "ОШИБКА. Невозможно прочесть статистику из файла brelk.stt и не удалось его "
     "переименовать. Подсчет начат заново, но записать его не удастся, пока этот файл на "
     "месте.",
     4, 4, 108, 56},
};

// Statistics is a std::array among plain arrays and is passed in the same way. The wide tables and
// the question with check boxes use size 9, the others size 10. An id added here must not occur in
// the other sets.
const DialogTemplate Templates[] = {
    {7521, Program, 142, 89, 0, 0, "Arial", 9, dsCaption, ClearQuestion},
    {7522, Program, 142, 57, 0, 0, "Arial", 10, dsCaption, ClearStatisticsQuestion},
    {7531, Program, 118, 66, 0, 0, "Arial", 10, dsCaption, StatisticsNotSaved},
    {7532, Program, 118, 78, 0, 0, "Arial", 10, dsCaption, StatisticsKeptAside},
    {7533, Program, 118, 90, 0, 0, "Arial", 10, dsCaption, StatisticsStuck},
    {7542, "Вы выиграли!!", 260, 90, 0, 0, "Arial", 10, dsCaption, Winner},
    {7543, "Таблица рекордов", 344, 152, 0, 0, "Arial", 9, dsCaption, Records},
    {7544, "Статистика", 340, 196, 0, 0, "Arial", 9, dsCaption, Statistics},
};

} // namespace

std::span<const DialogTemplate> RecordTemplates() {
    return Templates;
}
