#pragma once

#include "template_dialog.h"

#include <QBasicTimer>

// The notice that a demonstration game has ended (templates 7561 to 7563). It closes
// itself with 2 after 1.5 seconds; Escape closes it earlier with 2, Enter with 1.
class TkvFdm : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TimerPeriod = 1500; // milliseconds

    TkvFdm(QWidget* parent, int templateId) : TemplateDialog(parent, templateId) {}

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer Timer; // the notice's timer 7002
};
