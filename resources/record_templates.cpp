#include "template_sets.h"

namespace {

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

const DialogTemplate Templates[] = {
    {7521, Program, 142, 89, 0, 0, "Arial", 9, dsCaption, ClearQuestion},
    {7542, "Вы выиграли!!", 260, 90, 0, 0, "Arial", 10, dsCaption, Winner},
    {7543, "Таблица рекордов", 344, 152, 0, 0, "Arial", 9, dsCaption, Records},
};

} // namespace

std::span<const DialogTemplate> RecordTemplates() {
    return Templates;
}
