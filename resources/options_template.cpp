/*
 * Describes the options dialog as constant data: who plays which side, who moves first, the
 * permitted actions, saving on OK and the winning length. The texts and the "5" are only what the
 * template starts with; the player's current options are not known here.
 */
#include "template_sets.h"

namespace {

const unsigned Radio = csTabStop;
const unsigned Check = csTabStop;

// A box with csGroup stands directly before the controls it encloses: 11 to 13 follow 2501, and 21
// and 22 follow 2502. Keep a new button beside its neighbours. The limits 5 to 16 appear here only
// as caption text, so changed limits need a changed caption.
const ControlTemplate Options[] = {
    {1, ControlKind::PushButton, "OK", 4, 124, 56, 16, csTabStop},
    {2, ControlKind::PushButton, "Отмена", 68, 124, 56, 16, csTabStop},
    {9, ControlKind::PushButton, "Справка", 132, 124, 56, 16, csTabStop},
    {7, ControlKind::PushButton, "По умолчанию", 196, 124, 56, 16, csTabStop},
    {2501, ControlKind::GroupBox, "Человек играет", 4, 4, 120, 48, csGroup},
    {11, ControlKind::RadioButton, "Только крестиками", 8, 16, 108, 8, Radio},
    {12, ControlKind::RadioButton, "Только ноликами", 8, 28, 108, 8, Radio},
    {13, ControlKind::RadioButton, "И крестиками, и ноликами", 8, 40, 108, 8, Radio},
    {2502, ControlKind::GroupBox, "Первый ход делают", 4, 56, 120, 36, csGroup},
    {21, ControlKind::RadioButton, "Крестики", 8, 68, 108, 8, Radio},
    {22, ControlKind::RadioButton, "Нолики", 8, 80, 108, 8, Radio},
    {2503, ControlKind::GroupBox, "Разрешенные действия", 132, 4, 120, 48, csGroup},
    {31, ControlKind::CheckBox, "Отменять ходы", 136, 15, 108, 8, Check},
    {32, ControlKind::CheckBox, "Пропускать ходы", 136, 27, 108, 8, Check},
    {33, ControlKind::CheckBox, "Подсказки", 136, 39, 108, 8, Check},
    {2601, ControlKind::EtchedFrame, "", 4, 100, 248, 16, csGroup},
    {41, ControlKind::CheckBox, "Сохранить при нажатии кнопки \"OK\"", 8, 104, 240, 8, Check},
    {2504, ControlKind::GroupBox, "Длина выигрышного ряда (5-16)", 132, 56, 120, 36, csGroup},
    {1501, ControlKind::Edit, "5", 136, 72, 112, 12, csTabStop | csNumber},
};

const DialogTemplate Templates[] = {
    {7541, "Опции", 258, 148, 0, 0, "Arial", 9, dsCaption, Options},
};

} // namespace

std::span<const DialogTemplate> OptionsTemplates() {
    return Templates;
}
