#pragma once

#include "option_transfer.h"
#include "record_entry.h"
#include "template_dialog.h"

#include <cstdint>

// The winner dialog (template 7542): the name to keep a won game under, typed over
// "Неизвестный", and the side, moves, time and hints of the game, which cannot be
// changed. It edits the caller's scoreline: the five texts are copied into the fields
// when the dialog opens and back, each cut to its field, only when it closes with OK.
// Escape leaves the scoreline as it was.
//
// The name takes at most 59 characters, each one that code page 1251 holds.
class TkvEnd : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 7542;

    TkvEnd(QWidget* parent, Scoreline& scoreline);

protected:
    void SetupWindow() override;
};

// The record entry of a won game: the name and the hints from the scoreline as the winner
// dialog left it, the side (1 crosses, 2 noughts), the moves and the clock (tenths of a
// second) from the game record. The hints text is read as a decimal number; no digits
// give 0.
RecordEntry WinnerEntry(const Scoreline& line, int side, std::int32_t moves, std::int32_t clock);
