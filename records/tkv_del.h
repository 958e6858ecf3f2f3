#pragma once

#include "template_dialog.h"

#include <cstdint>

// The clear question's record: which tables to clear, 1 ticked, 0 not.
struct ClearChoice {
    std::uint16_t ByMoves = 0; // check box 11
    std::uint16_t ByTime = 0;  // check box 12
};

// The question before record tables are cleared (template 7521), with a check box for
// each table. "Да" (1) copies the boxes into the caller's ClearChoice; "Нет" (2) and
// Escape leave it as it was.
class TkvDel : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 7521;

    TkvDel(QWidget* parent, ClearChoice& choice);
};
