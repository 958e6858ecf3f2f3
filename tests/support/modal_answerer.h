#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

// Answers the modal dialogs that appear while it lives. Arm it before the call that runs
// the dialog:
//
//     ModalAnswerer answer(7507, 1);   // press button 1 of dialog 7507
//     app.CmEndGame();
//     EXPECT_EQ(answer.Seen(), std::vector<int>{7507});
//
// Every 10 ms it looks at QApplication::activeModalWidget(). The dialog's template id is
// its "templateId" property (0 for a dialog without one). Each step names the dialog it
// expects (or AnyDialog), an optional action on the dialog (typing, checking) and how to
// answer: a button id, found by its "controlId" property, or the Escape or Enter key. A
// step may leave its dialog open for the next step (a button that does not close it), or
// leave it alone until it closes by itself (LeaveOpen).
// A dialog that is not the expected one, or that is still open when every step is done,
// is noted in Errors and closed as with Escape, so that a test never hangs on it.
class ModalAnswerer : public QObject {
    Q_OBJECT

public:
    static constexpr int AnyDialog = 0;
    static constexpr int PressEscape = -1;
    static constexpr int PressEnter = -2;
    static constexpr int LeaveOpen = -3; // press nothing; wait until the dialog closes itself

    using Action = std::function<void(QWidget* dialog)>;
    struct Step {
        int TemplateId;
        int Answer; // button id, PressEscape, PressEnter or LeaveOpen
        Action Act = {};
    };

    ModalAnswerer(int templateId, int answer, Action act = {});
    explicit ModalAnswerer(std::vector<Step> steps);
    ~ModalAnswerer() override;

    // Template ids of the dialogs that appeared, in order, each once per showing.
    const std::vector<int>& Seen() const { return SeenIds; }
    // Whether every step has been carried out.
    bool Finished() const { return Next == Steps.size(); }
    const QStringList& Errors() const { return Problems; }

    // The template id of a dialog: its "templateId" property, or 0.
    static int TemplateIdOf(const QWidget* dialog);
    // The control of a dialog with this id (its "controlId" property), or nullptr.
    static QWidget* ControlOf(const QWidget* dialog, int id);

private:
    void Tick();
    void Answer(QWidget* dialog, int answer);
    void Dismiss(QWidget* dialog);

    std::vector<Step> Steps;
    std::size_t Next = 0;
    std::vector<int> SeenIds;
    QStringList Problems;
    QPointer<QWidget> Last;    // the dialog seen last, while it stays shown
    bool Pending = false;      // an answer has been queued and not yet carried out
    QPointer<QWidget> Waiting; // a dialog left open to close by itself
    QTimer Timer;
};
