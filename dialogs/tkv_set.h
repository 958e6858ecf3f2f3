#pragma once

#include "option_transfer.h"
#include "template_dialog.h"

#include <functional>

// The options dialog (template 7541). It edits the caller's OptionsTransfer and nothing
// else: the record is copied into the controls when the dialog opens and back when it
// closes with OK (1); Cancel (2) and Escape leave it as it was.
class TkvSet : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 7541;
    static constexpr int HelpTopic = 14;

    // Opens a help topic for an owner window (the dialog).
    using HelpCall = std::function<void(QWidget* owner, int topic)>;

    // The help button calls help, if given.
    TkvSet(QWidget* parent, OptionsTransfer& transfer, HelpCall help = {});

    // Button 7: the default options in the controls; nothing is applied before OK.
    void CmDefaults();
    // Button 9: the help topic on the options.
    void CmHelp();

protected:
    void Command(int id) override;

private:
    HelpCall Help;
};
