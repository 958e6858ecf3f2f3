/*
 * Fills the grid from the caller's statistics and, once the user agrees, clears and saves them.
 * Counts and File are references, so both must outlive the dialog, and a clearing changes the
 * caller's own counts. Opening and clearing both draw through ShowCounts.
 */
#include "tkv_stt.h"

#include "tkv_msg.h"

#include <iterator>

namespace {

constexpr int ClearButton = 7;
// ShowCounts indexes this by the number of a GameOutcome, so the order must follow that
// enumeration.
constexpr int OutcomeColumns[] = {TkvStt::WonColumn, TkvStt::LostColumn, TkvStt::DrawnColumn,
                                  TkvStt::UnfinishedColumn};
static_assert(std::size(OutcomeColumns) == GameStatistics::Outcomes);

} // namespace

TkvStt::TkvStt(QWidget* parent, GameStatistics& counts, StatisticsFile& file)
    : TemplateDialog(parent, TemplateId), Counts(counts), File(file) {}

void TkvStt::SetupWindow() {
    TemplateDialog::SetupWindow();
    if (QWidget* ok = Control(1)) {
        ok->setFocus(Qt::OtherFocusReason);
    }
    ShowCounts();
}

void TkvStt::Command(int id) {
    if (id == ClearButton) {
        ClearCounts();
    }
}

void TkvStt::ShowCounts() {
    for (int o = 0; o < GameStatistics::Outcomes; ++o) {
        const auto outcome = static_cast<GameOutcome>(o);
        for (const Strength level : EveryStrength) {
            for (const Side side : BothSides) {
                SetItemText(OutcomeColumns[o] + GameStatistics::LineOf(level, side),
                            QString::number(Counts.Get(level, side, outcome)));
            }
        }
        SetItemText(OutcomeColumns[o] + TotalsRow, QString::number(Counts.Total(outcome)));
    }
}

void TkvStt::ClearCounts() {
    if (TkvMsg(this, ClearQuestionId).Execute() != 1) {
        return;
    }
    // The counts are cleared and shown before the save, so they stay zero in memory even when
    // writing fails.
    Counts.Clear();
    ShowCounts();
    if (!File.Save(Counts)) {
        TkvMsg(this, NotSavedId).Execute();
    }
}
