#include "tkv_end.h"
#include "name_validator.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const int FieldIds[] = {1501, 1502, 1503, 1504, 1505};

// The length of a text field that may lack its terminator.
std::size_t TextLength(const char* text, std::size_t size) {
    const void* end = std::memchr(text, 0, size);
    return end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : size;
}

} // namespace

// The transfer copies the five texts one after another without gaps.
static_assert(offsetof(Scoreline, Side) == 60);
static_assert(offsetof(Scoreline, Moves) == 72);
static_assert(offsetof(Scoreline, Time) == 84);

TkvEnd::TkvEnd(QWidget* parent, Scoreline& scoreline) : TemplateDialog(parent, TemplateId) {
    AddEditTransfer(1501, sizeof scoreline.Name);
    AddEditTransfer(1502, sizeof scoreline.Side);
    AddEditTransfer(1503, sizeof scoreline.Moves);
    AddEditTransfer(1504, sizeof scoreline.Time);
    AddEditTransfer(1505, sizeof scoreline.Hints);
    SetTransferRecord(scoreline);
    if (auto* name = ControlAs<QLineEdit>(1501)) {
        name->setValidator(new NameValidator(name));
    }
}

void TkvEnd::SetupWindow() {
    TemplateDialog::SetupWindow();
    // Each field shows the start of its text.
    for (int id : FieldIds) {
        if (auto* field = ControlAs<QLineEdit>(id)) {
            field->setCursorPosition(0);
        }
    }
    // OK, the first control with a tab stop, takes the focus, so that Enter at once keeps
    // the name as it is.
    if (QWidget* ok = Control(1)) {
        ok->setFocus(Qt::OtherFocusReason);
    }
}

RecordEntry WinnerEntry(const Scoreline& line, int side, std::int32_t moves, std::int32_t clock) {
    RecordEntry entry;
    const std::size_t nameLength =
        std::min(TextLength(line.Name, sizeof line.Name), RecordEntry::NameSize - 1);
    std::memset(entry.Name, 0, sizeof entry.Name);
    std::memcpy(entry.Name, line.Name, nameLength);
    entry.Symbol = static_cast<std::int8_t>(side);
    entry.Moves = moves;
    entry.Time = clock;

    char hints[sizeof line.Hints + 1]{};
    std::memcpy(hints, line.Hints, TextLength(line.Hints, sizeof line.Hints));
    const long value = std::strtol(hints, nullptr, 10);
    entry.Hints = static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
    return entry;
}
