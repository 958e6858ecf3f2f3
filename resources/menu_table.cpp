/*
 * Hands out the main menu and its keyboard shortcuts as two constant tables. They meet only
 * through command ids: an item and an accelerator belong together when their numbers are equal, as
 * the first item and F2 both carry 4101. The ids are plain numbers here and have to match
 * CommandId in the header, which the compiler does not check.
 */
#include "menu_table.h"

namespace {

using K = MenuKind;

// Nesting lives in the order alone: a popup opened before the last one is closed becomes its
// submenu, as the size popup inside the options popup, and a missing PopupEnd would draw the next
// popup into it. The text after a tab is only a label; the key itself works through its row in
// Accelerators, so change the two together.
constexpr MenuEntry Menu[] = {
    {K::PopupBegin, 0, "&Игра", false},
    {K::Item, 4101, "&Начать\tF2", false},
    {K::Separator, 0, "", false},
    {K::Item, 4102, "&Пауза\tF3", false},
    {K::Separator, 0, "", false},
    {K::Item, 4103, "&Сохранить...", false},
    {K::Item, 4104, "&Доиграть...", false},
    {K::Separator, 0, "", false},
    {K::Item, 4109, "Сохранить з&апись...", false},
    {K::Item, 4110, "Открыть зап&ись...", false},
    {K::Item, 4111, "&Разбор партии...", false},
    {K::Separator, 0, "", false},
    {K::Item, 4015, "&Завершить", false},
    {K::Separator, 0, "", false},
    {K::Item, 4106, "П&оказать (DEMO)", false},
    {K::Separator, 0, "", false},
    {K::Item, 4107, "&Таблицы рекордов...", false},
    {K::Item, 4112, "Статисти&ка...", false},
    {K::Separator, 0, "", false},
    {K::Item, 4108, "&Выход\tF10", false},
    {K::PopupEnd, 0, "", false},

    {K::PopupBegin, 0, "&Опции", false},
    {K::Item, 4201, "&Настройка...", false},
    {K::Separator, 0, "", false},
    {K::Item, 4202, "&Сохранить", false},
    {K::Item, 4203, "В&осстановить", false},
    {K::Separator, 0, "", false},
    {K::PopupBegin, 0, "&Размер", false},
    {K::Item, 4204, "У&величить", false},
    {K::Item, 4205, "У&меньшить", false},
    {K::Separator, 0, "", false},
    {K::Item, 4206, "&Автоподбор", false},
    {K::PopupEnd, 0, "", false},
    {K::Separator, 0, "", false},
    {K::PopupBegin, 0, "Сила &компьютера", false},
    {K::RadioItem, 4211, "&Лёгкий", true},
    {K::RadioItem, 4212, "&Средний", false},
    {K::RadioItem, 4213, "С&ильный", false},
    {K::RadioItem, 4214, "&Мастер", false},
    {K::PopupEnd, 0, "", false},
    {K::Separator, 0, "", false},
    {K::Item, 4207, "&Звук\tCtrl+S", true},
    {K::PopupEnd, 0, "", false},

    {K::PopupBegin, 0, "&Ход", false},
    {K::Item, 4301, "&Отменить\tCtrl+U", false},
    {K::Item, 4302, "&Пропустить\tCtrl+M", false},
    {K::Item, 4303, "Под&сказка\tCtrl+H", false},
    {K::PopupEnd, 0, "", false},

    {K::PopupBegin, 0, "&Справка", false},
    {K::Item, 4401, "&Содержание\tF1", false},
    {K::Separator, 0, "", false},
    {K::Item, 4402, "&Краткий обзор", false},
    {K::Item, 4403, "Ко&манды меню", false},
    {K::Item, 4404, "К&лавиши", false},
    {K::Item, 4405, "&Пульт управления", false},
    {K::Separator, 0, "", false},
    {K::Item, 4406, "&О программе", false},
    {K::PopupEnd, 0, "", false},
};

// Ctrl with the keypad's "+" and "-" reaches an X11 program as Ctrl++ and Ctrl+- without
// the keypad flag, so the main keyboard's entries serve both keys.
constexpr Accelerator Accelerators[] = {
    {"F2", 4101},     {"F3", 4102},     {"F10", 4108},    {"Ctrl+S", 4207},
    {"Ctrl+U", 4301}, {"Ctrl+M", 4302}, {"Ctrl+H", 4303}, {"F1", 4401},
    {"Ctrl+=", 4204}, {"Ctrl++", 4204}, {"Ctrl+-", 4205},
};

} // namespace

std::span<const MenuEntry> MainMenu() {
    return Menu;
}

// One command may have several rows: 4204 has both Ctrl+= and Ctrl++, so a search by id can meet
// more than one match.
std::span<const Accelerator> MainAccelerators() {
    return Accelerators;
}
