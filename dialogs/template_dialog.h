#pragma once

#include "dialog_template.h"
#include "dialog_units.h"

#include <QDialog>

#include <cstddef>
#include <map>
#include <type_traits>
#include <vector>

class QButtonGroup;

// A modal dialog built from a dialog template: its controls are made from the template in
// tab order and placed at the template's rectangles, converted from dialog units of the
// template's font. Each control carries its id in the property "controlId", the dialog its
// template id in "templateId".
//
// A transfer record, a plain byte-packed record with one field per transfer control, is
// copied into the controls when the dialog is set up and back only when it closes with OK.
// Check boxes and radio buttons take a 16-bit field (1 checked, 0 not), edit fields a
// zero-terminated code page 1251 text of their text limit.
//
// Execute runs the dialog and answers the id of the button that closed it: OK (1) copies
// the controls back into the record, Cancel (2) and the Escape key leave it alone. Enter
// presses the focused push button, else the default push button, else acts as OK. Other
// buttons reach Command. A template that does not exist gives an empty dialog whose
// Execute answers -1 at once.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* TemplateIdProperty = "templateId";
    static constexpr const char* ControlIdProperty = "controlId";

    TemplateDialog(QWidget* parent, int templateId);
    ~TemplateDialog() override;

    // Sets the dialog up, places it at the template's position relative to the owner's
    // client area, runs it modally and cleans up; answers the closing button's id.
    int Execute() { return exec(); }
    int exec() override;

    int GetTemplateId() const { return TemplateId; }
    bool IsValid() const { return Template != nullptr; }
    const DialogUnits& GetUnits() const { return Units; }

    // The control with this id, or nullptr.
    QWidget* Control(int id) const;
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }

    // Texts and check states of controls by id (text of a button, static or edit).
    void SetItemText(int id, const QString& text);
    QString GetItemText(int id) const;
    // Checks or clears a check box or radio button; other radio buttons of its group keep
    // their states, as with a direct check of one button.
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;

    // The record the transfer controls exchange data with; it must outlive Execute.
    template <class Record> void SetTransferRecord(Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        SetTransferBuffer(&record, sizeof record);
    }
    void SetTransferBuffer(void* buffer, std::size_t size);
    bool ShowBuffer(void* buffer, std::size_t size);

    // Copies the record into the controls (toControls) or back. Does nothing and answers
    // false without a record, or when the record is smaller than the transfer fields.
    bool TransferData(bool toControls);
    // Shows another record of the transfer's layout in the controls; the dialog's own
    // record stays its record.
    template <class Record> bool ShowRecord(Record record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        return ShowBuffer(&record, sizeof record);
    }

protected:
    // Transfer controls in the order of the record's fields.
    void AddCheckTransfer(int id);
    // textLimit counts the terminating zero: the field takes textLimit - 1 characters.
    void AddEditTransfer(int id, int textLimit);

    // Called before the dialog is shown: copies the record into the controls.
    virtual void SetupWindow();
    // Called after the dialog has closed.
    virtual void CleanupWindow() {}
    // A push button other than OK and Cancel was pressed.
    virtual void Command(int id);
    // Whether OK may close the dialog.
    virtual bool CanClose() { return true; }

    // Copies the controls into the record and ends the dialog with result.
    void CloseWindow(int result);
    // Ends the dialog with result and leaves the record alone.
    void Destroy(int result);

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public slots:
    void accept() override;
    void reject() override;

private:
    enum class TransferKind { Check, Edit };
    struct TransferField {
        int Id;
        TransferKind Kind;
        int Size;
    };

    void BuildControls();
    QWidget* MakeControl(const ControlTemplate& control, int group);
    void ButtonPressed(int id);
    void PlaceAtOwner();

    int TemplateId;
    const DialogTemplate* Template;
    DialogUnits Units;
    int Border = 0; // pixels of the drawn thin border around the client area
    std::map<int, QWidget*> Controls;
    std::map<int, QButtonGroup*> GroupsByIndex; // radio groups in template order
    std::map<int, QButtonGroup*> RadioGroups;   // each radio button's group, by control id
    std::vector<TransferField> Transfer;
    void* TransferBuffer = nullptr;
    std::size_t TransferSize = 0;
};
