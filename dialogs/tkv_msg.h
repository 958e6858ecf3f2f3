#pragma once

#include "template_dialog.h"

// A fixed message or question from one of the templates 7501 to 7513. Execute answers 1
// for "OK" or "Да", 2 for "Нет" or the Escape key.
class TkvMsg : public TemplateDialog {
    Q_OBJECT

public:
    TkvMsg(QWidget* parent, int templateId) : TemplateDialog(parent, templateId) {}
};
