/*
 * Shows the record tables in a grid of text fields and lets the user switch or clear them. Command
 * turns a button id into ShowByMoves, ShowByTime or ClearTables; the two show methods hand one
 * table to ShowTable, which fills the fields. Shown remembers the table in view and decides what
 * opens, which box the clear question ticks and what is redrawn after a clearing. After
 * construction the file is written only by SaveTables and by a clearing the user confirmed.
 */
#include "tkv_hst.h"
#include "tkv_del.h"
#include "tkv_msg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringDecoder>

#include <cstring>

namespace {

const int ByMovesButton = 11;
const int ByTimeButton = 12;
const int ClearButton = 7;
// The message that the tables could not be written to their file.
const int NotSavedMessage = 7513;

// The first control of each grid column; place i is the control + i.
const int PlaceColumn = 1501;
const int NameColumn = 1511;
const int SymbolColumn = 1521;
const int MovesColumn = 1531;
const int TimeColumn = 1541;
const int HintsColumn = 1551;

// The length is bounded by the field, so a name that fills it without a terminating zero is not
// read past its end.
QString NameText(const RecordEntry& entry) {
    QStringDecoder decode("windows-1251");
    const std::size_t length = strnlen(entry.Name, sizeof entry.Name);
    return decode(QByteArrayView(entry.Name, static_cast<qsizetype>(length)));
}

} // namespace

// Shown is taken from Tables, so Tables must stay declared before it in the class.
TkvHst::TkvHst(QWidget* parent, const RecordFileDesc* desc)
    : TemplateDialog(parent, TemplateId), Tables(desc),
      Shown(static_cast<std::int8_t>(Tables.GetFirstTable())) {
    // The radio buttons speak as soon as they are clicked, as push buttons do.
    for (int id : {ByMovesButton, ByTimeButton}) {
        if (auto* button = ControlAs<QAbstractButton>(id)) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
        }
    }
}

TkvHst::~TkvHst() = default;

void TkvHst::LoadTables() {
    Tables.LoadTables();
}

bool TkvHst::SaveTables() {
    return Tables.SaveTables();
}

// The grid is not redrawn here; an added result appears when a table is next shown.
void TkvHst::AddResult(RecordEntry entry) {
    Tables.AddResult(entry);
}

void TkvHst::ClearTables(int which) {
    const bool ask = which == 0;
    if (ask) {
        ClearChoice choice;
        choice.ByMoves = Shown == 0 ? 1 : 0;
        choice.ByTime = Shown == 0 ? 0 : 1;
        if (TkvDel(this, choice).Execute() != 1) {
            return;
        }
        // Box 12 alone gives 0 | 2 = 2, both boxes give 1 | 2 = 3.
        which = (choice.ByMoves != 0 ? 1 : 0) | (choice.ByTime != 0 ? 2 : 0);
    }
    Tables.ClearTables(which);
    // Here which no longer tells whether the question was asked, hence ask. A failed save is
    // reported, but the tables stay cleared in memory.
    if (ask && !Tables.SaveTables()) {
        TkvMsg(this, NotSavedMessage).Execute();
    }
    if (Shown == 0) {
        ShowByMoves();
    } else {
        ShowByTime();
    }
}

void TkvHst::SetupWindow() {
    TemplateDialog::SetupWindow();
    SetChecked(ByMovesButton, Shown == 0);
    SetChecked(ByTimeButton, Shown != 0);
    // OK, the first control with a tab stop, takes the focus.
    if (QWidget* ok = Control(1)) {
        ok->setFocus(Qt::OtherFocusReason);
    }
    if (Shown == 0) {
        ShowByMoves();
    } else {
        ShowByTime();
    }
}

void TkvHst::Command(int id) {
    if (id == ByMovesButton) {
        ShowByMoves();
    } else if (id == ByTimeButton) {
        ShowByTime();
    } else if (id == ClearButton) {
        ClearTables(0);
    }
}

void TkvHst::ShowByMoves() {
    Shown = 0;
    ShowTable(Tables.GetByMoves());
}

void TkvHst::ShowByTime() {
    Shown = 1;
    ShowTable(Tables.GetByTime());
}

QString TkvHst::SymbolText(int symbol) {
    switch (symbol) {
    case 0:
        return QStringLiteral("\"Пробел\"");
    case 1:
        return QStringLiteral("\"Крестик\"");
    case 2:
        return QStringLiteral("\"Нолик\"");
    default:
        // Only a damaged record file holds another value.
        return QStringLiteral("?");
    }
}

void TkvHst::ShowTable(const RecordTables::Table& table) {
    for (int i = 0; i < RecordTables::Places; ++i) {
        const RecordEntry& entry = table[static_cast<std::size_t>(i)];
        // Tenths of a second: 1234 is shown as 123.4. The long type matches %ld.
        const long time = entry.Time;
        const QString texts[] = {
            QStringLiteral("%1.").arg(i + 1),
            NameText(entry),
            SymbolText(entry.Symbol),
            QString::number(entry.Moves),
            QString::asprintf("%ld.%ld", time / 10, time % 10),
            QString::number(entry.Hints),
        };
        const int columns[] = {PlaceColumn, NameColumn, SymbolColumn,
                               MovesColumn, TimeColumn, HintsColumn};
        for (int c = 0; c < 6; ++c) {
            // The third place (i = 2) has its moves in control 1531 + 2 = 1533.
            const int id = columns[c] + i;
            SetItemText(id, texts[c]);
            // A name wider than its field shows its beginning.
            if (auto* field = ControlAs<QLineEdit>(id)) {
                field->setCursorPosition(0);
            }
        }
    }
}
