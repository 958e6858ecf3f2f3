/*
 * Ties check boxes 11 and 12 to the caller's record, in its field order.
 */
#include "tkv_del.h"

#include <cstddef>

static_assert(sizeof(ClearChoice) == 4);
static_assert(offsetof(ClearChoice, ByTime) == 2);

TkvDel::TkvDel(QWidget* parent, ClearChoice& choice) : TemplateDialog(parent, TemplateId) {
    AddCheckTransfer(11);
    AddCheckTransfer(12);
    SetTransferRecord(choice);
}
