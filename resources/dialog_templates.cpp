/*
 * Finds a dialog template by id across the three sets; the pointer refers to static tables, and
 * null means no match.
 */
#include "dialog_template.h"
#include "template_sets.h"

const DialogTemplate* FindDialogTemplate(int id) {
    for (auto set : {MessageTemplates(), OptionsTemplates(), RecordTemplates()}) {
        for (const DialogTemplate& t : set) {
            if (t.Id == id) {
                return &t;
            }
        }
    }
    return nullptr;
}
