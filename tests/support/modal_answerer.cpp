#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <QVariant>
#include <QWidget>

ModalAnswerer::ModalAnswerer(int templateId, int answer, Action act)
    : ModalAnswerer(std::vector<Step>{{templateId, answer, std::move(act)}}) {}

ModalAnswerer::ModalAnswerer(std::vector<Step> steps) : Steps(std::move(steps)) {
    Timer.setInterval(10);
    connect(&Timer, &QTimer::timeout, this, &ModalAnswerer::Tick);
    Timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

int ModalAnswerer::TemplateIdOf(const QWidget* dialog) {
    bool ok = false;
    const int id = dialog ? dialog->property("templateId").toInt(&ok) : 0;
    return ok ? id : 0;
}

QWidget* ModalAnswerer::ControlOf(const QWidget* dialog, int id) {
    if (!dialog) {
        return nullptr;
    }
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        bool ok = false;
        if (w->property("controlId").toInt(&ok) == id && ok) {
            return w;
        }
    }
    return nullptr;
}

void ModalAnswerer::Tick() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (Last && !Last->isVisible()) {
        Last = nullptr;
    }
    if (Waiting && !Waiting->isVisible()) {
        Waiting = nullptr;
    }
    if (Pending || !dialog || !dialog->isVisible() || dialog == Waiting) {
        return;
    }
    // A dialog is answered only from its own event loop. Right after a dialog opened from
    // it has closed, the closed one's loop may still be running with the owner active
    // again; the owner's code after that inner dialog has not run yet.
    const int level = QThread::currentThread()->loopLevel();
    const QVariant seenAt = dialog->property("modalAnswererLoopLevel");
    if (!seenAt.isValid()) {
        dialog->setProperty("modalAnswererLoopLevel", level);
    } else if (level > seenAt.toInt()) {
        return;
    }
    const int id = TemplateIdOf(dialog);
    if (dialog != Last) {
        SeenIds.push_back(id);
        Last = dialog;
    }
    if (Next == Steps.size()) {
        Problems << QStringLiteral("dialog %1 appeared after the last step").arg(id);
        Dismiss(dialog);
        return;
    }
    Step& step = Steps[Next];
    if (step.TemplateId != AnyDialog && step.TemplateId != id) {
        Problems << QStringLiteral("dialog %1 appeared where %2 was expected")
                        .arg(id)
                        .arg(step.TemplateId);
        Dismiss(dialog);
        return;
    }
    ++Next;
    if (step.Act) {
        step.Act(dialog);
    }
    if (step.Answer == LeaveOpen) {
        Waiting = dialog;
        return;
    }
    Answer(dialog, step.Answer);
}

// The answer is carried out from the event loop rather than from the timer's slot: a
// button that opens a further dialog then runs that dialog's loop with this timer free
// to fire again.
void ModalAnswerer::Answer(QWidget* dialog, int answer) {
    Pending = true;
    const QPointer<QWidget> target(dialog);
    QMetaObject::invokeMethod(
        this,
        [this, target, answer] {
            Pending = false;
            if (!target) {
                return;
            }
            if (answer == PressEscape || answer == PressEnter) {
                QWidget* focus = target->focusWidget() ? target->focusWidget() : target.data();
                QTest::keyClick(focus, answer == PressEscape ? Qt::Key_Escape : Qt::Key_Return);
                return;
            }
            auto* button = qobject_cast<QAbstractButton*>(ControlOf(target, answer));
            if (!button || !button->isEnabled()) {
                Problems << QStringLiteral("dialog %1 has no enabled button %2")
                                .arg(TemplateIdOf(target))
                                .arg(answer);
                return;
            }
            button->click();
        },
        Qt::QueuedConnection);
}

void ModalAnswerer::Dismiss(QWidget* dialog) {
    Pending = true;
    const QPointer<QWidget> target(dialog);
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            Pending = false;
            if (auto* d = qobject_cast<QDialog*>(target.data())) {
                d->reject();
            } else if (target) {
                target->close();
            }
        },
        Qt::QueuedConnection);
}
