/*
 * Describes the program's short messages and yes/no questions as constant data. Each dialog is an
 * array of controls, with id, kind, text, place, size and style, and Templates ties that array to
 * a dialog id, a title and a font. The callers receive a view of Templates and reach the controls
 * through it, so the arrays stay at file level, where they live as long as the program.
 */
#include "template_sets.h"

namespace {

// The title of the error messages and of the questions. The record templates keep a constant of
// their own with the same text, so a new name has to be entered in both files and in the about
// box.
const char* const Program = "Ставорин";
const char* const GameOver = "Игра кончена";
const unsigned Captioned = dsCaption;

// The sizes add up from the controls: the frame ends at 4 + 134 = 138, and a margin of 4 makes the
// dialog 142 wide; the button ends at 53 + 16 = 69, and 4 more make it 73 high.
const ControlTemplate About[] = {
    {2601, ControlKind::EtchedFrame, "", 4, 4, 134, 45},
    {1001, ControlKind::Static, "Ставорин 1.0", 8, 10, 126, 8},
    {1002, ControlKind::Static, "Игра в крестики-нолики", 8, 22, 126, 8},
    {1003, ControlKind::Static, "© 2026", 8, 34, 126, 8},
    {1, ControlKind::DefPushButton, "OK", 39, 53, 64, 16, csTabStop},
};

// The error boxes share one vertical rule: the button starts 8 below the text, and the dialog ends
// 6 below the button. Here 4 + 44 + 8 = 56 and 56 + 16 + 6 = 78, the height in Templates. A longer
// text needs all three numbers raised together.
const ControlTemplate SettingsUnreadable[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 56, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken,
     "ОШИБКА. Невозможно прочесть данные из файла BRELK.INI. Пожалуйста, сотрите этот файл "
     "и запустите программу еще раз. ",
     4, 4, 108, 44},
};

const ControlTemplate OptionsRejected[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken,
     "ОШИБКА.   Вы установили некорректные, либо несовместимые опции.", 4, 4, 108, 32},
};

// Failures the player must know of: a game, the options or the records that could not be
// written.
const ControlTemplate GameNotSaved[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось сохранить игру в файл.", 4, 4, 108, 32},
};

const ControlTemplate RecordNotSaved[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось сохранить запись партии в файл.", 4, 4,
     108, 32},
};

// Kept apart from RecordNotSaved because the cause is the chosen format, not the writing: the
// player can still save the same game as SGF. The longer text takes a box 44 high instead of 32.
const ControlTemplate RecordNotPsq[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 56, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken,
     "ОШИБКА. Формат PSQ не хранит пропущенных ходов и позиции доигранной игры. Сохраните "
     "запись в формате SGF.",
     4, 4, 108, 44},
};

const ControlTemplate OptionsNotStored[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось записать опции в файл BRELK.INI.", 4, 4,
     108, 32},
};

const ControlTemplate TablesNotSaved[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 44, 108, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось записать рекорды в файл BRELK.HST.", 4, 4,
     108, 32},
};

// A game record that could not be read for its review; the program puts the reader's
// reason into the text.
const ControlTemplate RecordUnreadable[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 64, 132, 16, csTabStop},
    {1001, ControlKind::StaticSunken, "ОШИБКА. Не удалось прочесть запись партии.", 4, 4, 132, 52},
};

const ControlTemplate NoWinner[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 36, 108, 16, csTabStop},
    {1001, ControlKind::Static, "Победителя нет.", 8, 12, 100, 8},
    {2601, ControlKind::EtchedFrame, "", 4, 4, 108, 23},
};

const ControlTemplate ComputerWon[] = {
    {1, ControlKind::DefPushButton, "OK", 4, 36, 108, 16, csTabStop},
    {1001, ControlKind::Static, "Победил компьютер.", 8, 12, 100, 8},
    {2601, ControlKind::EtchedFrame, "", 4, 4, 108, 23},
};

// Ids 1 and 2 tell yes from no. Both are plain push buttons, so the template marks neither answer
// as the default, unlike the OK button of the messages.
const ControlTemplate ExitQuestion[] = {
    {1, ControlKind::PushButton, "Да", 4, 36, 64, 16, csTabStop},
    {2, ControlKind::PushButton, "Нет", 72, 36, 64, 16, csTabStop},
    {2601, ControlKind::EtchedFrame, "", 4, 4, 132, 28},
    {1001, ControlKind::Static, "Вы действительно хотите выйти из программы?", 8, 8, 124, 20},
};

const ControlTemplate EndGameQuestion[] = {
    {1, ControlKind::PushButton, "Да", 4, 36, 64, 16, csTabStop},
    {2, ControlKind::PushButton, "Нет", 72, 36, 64, 16, csTabStop},
    {2601, ControlKind::EtchedFrame, "", 4, 4, 132, 28},
    {1001, ControlKind::Static, "Вы действительно хотите завершить текущую игру?", 8, 8, 124, 20},
};

// The three demo results have no button, so closing them falls to the code that shows them. They
// also have no title: their rows in Templates pass nullptr and a thin border in place of the
// caption.
const ControlTemplate DemoDraw[] = {
    {1001, ControlKind::StaticSunken, "Демонстрация игры окончена:\n\rПобедителя нет.", 4, 4, 108,
     26},
};

const ControlTemplate DemoCrosses[] = {
    {1001, ControlKind::StaticSunken, "Демонстрация игры окончена:\n\rПобедили \"крестики\".", 4, 4,
     108, 26},
};

const ControlTemplate DemoNoughts[] = {
    {1001, ControlKind::StaticSunken, "Демонстрация игры окончена:\n\rПобедили \"нолики\".", 4, 4,
     108, 26},
};

// No row states how many controls it has; the count comes from the array's type, so a control can
// be added without touching this table. The order of rows is free, but an id must be unique across
// all the sets, since a search stops at the first match.
const DialogTemplate Templates[] = {
    {7501, "О программе", 142, 73, 0, 0, "Arial", 10, Captioned, About},
    {7502, Program, 118, 78, 0, 0, "Arial", 10, Captioned, SettingsUnreadable},
    {7503, Program, 118, 66, 0, 0, "Arial", 10, Captioned, OptionsRejected},
    {7504, GameOver, 121, 65, 0, 0, "Arial", 10, Captioned, NoWinner},
    {7505, GameOver, 121, 65, 0, 0, "Arial", 10, Captioned, ComputerWon},
    {7506, Program, 142, 57, 0, 0, "Arial", 10, Captioned, ExitQuestion},
    {7507, Program, 142, 57, 0, 0, "Arial", 10, Captioned, EndGameQuestion},
    {7508, Program, 118, 66, 0, 0, "Arial", 10, Captioned, GameNotSaved},
    {7509, Program, 118, 66, 0, 0, "Arial", 10, Captioned, OptionsNotStored},
    {7510, Program, 118, 66, 0, 0, "Arial", 10, Captioned, RecordNotSaved},
    {7511, Program, 118, 78, 0, 0, "Arial", 10, Captioned, RecordNotPsq},
    {7512, Program, 140, 86, 0, 0, "Arial", 10, Captioned, RecordUnreadable},
    {7513, Program, 118, 66, 0, 0, "Arial", 10, Captioned, TablesNotSaved},
    {7561, nullptr, 116, 35, 0, 0, "Arial", 10, dsThinBorder, DemoDraw},
    {7562, nullptr, 116, 35, 0, 0, "Arial", 10, dsThinBorder, DemoCrosses},
    {7563, nullptr, 116, 35, 0, 0, "Arial", 10, dsThinBorder, DemoNoughts},
};

} // namespace

std::span<const DialogTemplate> MessageTemplates() {
    return Templates;
}
