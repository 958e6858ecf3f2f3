#include "tkv_set.h"

#include <cstddef>
#include <utility>

// The transfer copies the fields one after another without gaps: nine 16-bit flags, then
// the three characters of the winning length.
static_assert(offsetof(OptionsTransfer, SaveOnOk) == 16);
static_assert(offsetof(OptionsTransfer, WinLengthText) == 18);

TkvSet::TkvSet(QWidget* parent, OptionsTransfer& transfer, HelpCall help)
    : TemplateDialog(parent, TemplateId), Help(std::move(help)) {
    for (int id : {11, 12, 13, 21, 22, 31, 32, 33, 41}) {
        AddCheckTransfer(id);
    }
    AddEditTransfer(1501, sizeof transfer.WinLengthText);
    SetTransferRecord(transfer);
}

void TkvSet::Command(int id) {
    if (id == 7) {
        CmDefaults();
    } else if (id == 9) {
        CmHelp();
    }
}

void TkvSet::CmDefaults() {
    SetChecked(11, true);
    SetChecked(12, false);
    SetChecked(13, false);
    SetChecked(21, true);
    SetChecked(22, false);
    SetChecked(31, true);
    SetChecked(32, false);
    SetChecked(33, false);
    SetChecked(41, false);
    SetItemText(1501, QStringLiteral("5"));
}

void TkvSet::CmHelp() {
    if (Help) {
        Help(this, HelpTopic);
    }
}
