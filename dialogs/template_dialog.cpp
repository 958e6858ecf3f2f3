/*
 * Builds a modal dialog from a template looked up by number and runs it. The constructor turns
 * each control record into a Qt widget, kept by id, and scales its place from dialog units. The
 * Add...Transfer calls then describe a packed buffer: exec loads it into the controls before
 * showing the dialog, and an accepted close writes it back. Button clicks, Enter and Escape meet
 * in ButtonPressed, where 1 accepts, 2 cancels and other ids go to Command. Cancelling leaves the
 * buffer as it was.
 */
#include "template_dialog.h"
#include "owner_focus.h"
#include "whole_area_button.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <qdrawutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The code page of the transfer buffer's texts; the template's own texts are UTF-8.
const char* const TextCodec = "windows-1251";

// Accepts null because the constructor measures the font before it can turn away an unknown
// template.
QFont FontOf(const DialogTemplate* t) {
    return t ? DialogUnits::TemplateFont(t->FontFace, t->PointSize) : QFont();
}

// The dialog text as shown: the template's line break (line feed, carriage return) and a
// lone carriage return become one line break.
QString Displayed(const char* text) {
    QString s = QString::fromUtf8(text);
    // The pairs go before the lone carriage return, which would otherwise turn each pair into two
    // breaks.
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// Units is measured from Template's font, so Template has to be declared before it in the class:
// members are initialised in that order.
TemplateDialog::TemplateDialog(QWidget* parent, int templateId)
    : QDialog(parent), TemplateId(templateId), Template(FindDialogTemplate(templateId)),
      Units(FontOf(Template)) {
    // Set ahead of the template check, so that a dialog without a template can still be told by
    // its number.
    setProperty(TemplateIdProperty, templateId);
    setObjectName(QStringLiteral("dialog%1").arg(templateId));
    if (!Template) {
        return;
    }
    setFont(FontOf(Template));

    Qt::WindowFlags flags = Qt::Dialog;
    // A thin-bordered dialog has no window frame; paintEvent draws its edge inside the window, in
    // the Border pixels by which the size grows and the controls shift.
    if (Template->Style & dsThinBorder) {
        flags |= Qt::FramelessWindowHint;
        Border = 2;
    } else {
        // CustomizeWindowHint drops Qt's default title bar buttons, so a close button appears only
        // with the system menu style.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (Template->Style & dsSystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
    }
    setWindowFlags(flags);
    if (Template->Caption) {
        setWindowTitle(QString::fromUtf8(Template->Caption));
    }
    setFixedSize(Units.ToPixelsX(Template->Width) + 2 * Border,
                 Units.ToPixelsY(Template->Height) + 2 * Border);
    BuildControls();
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::BuildControls() {
    int group = 0;
    for (const ControlTemplate& c : Template->Controls) {
        // A flagged control opens a group that runs until the next flagged one: with flags on the
        // first and fourth of five radio buttons, they split into three and two.
        if (c.Style & csGroup) {
            ++group;
        }
        QWidget* w = MakeControl(c, group);
        w->setProperty(ControlIdProperty, c.Id);
        w->setGeometry(Units.ToPixels(c.X, c.Y, c.Width, c.Height).translated(Border, Border));
        Controls.emplace(c.Id, w);
    }
}

QWidget* TemplateDialog::MakeControl(const ControlTemplate& c, int group) {
    const QString text = Displayed(c.Text);
    // Without the tab stop style a control takes the focus by mouse but is passed over by the Tab
    // key.
    const Qt::FocusPolicy focus = (c.Style & csTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    switch (c.Kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(true);
        b->setDefault(c.Kind == ControlKind::DefPushButton);
        b->setFocusPolicy(focus);
        const int id = c.Id;
        connect(b, &QPushButton::clicked, this, [this, id] { ButtonPressed(id); });
        return b;
    }
    case ControlKind::Static:
    case ControlKind::StaticSunken: {
        auto* l = new QLabel(text, this);
        // Keeps QLabel from reading a text that looks like markup as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        if (c.Kind == ControlKind::StaticSunken) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setLineWidth(1);
        }
        return l;
    }
    case ControlKind::EtchedFrame: {
        auto* f = new QFrame(this);
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        f->setLineWidth(1);
        return f;
    }
    case ControlKind::GroupBox: {
        // The frame's top edge runs through the middle of the title, as a group box has it.
        auto* g = new QGroupBox(text, this);
        const int half = Units.GetBaseY() / 2;
        g->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: "
                                        "%1px; } QGroupBox::title { subcontrol-origin: margin; "
                                        "left: %2px; padding: 0px 2px; }")
                             .arg(half)
                             .arg(Units.ToPixelsX(3)));
        return g;
    }
    case ControlKind::RadioButton: {
        auto* r = new WholeAreaButton<QRadioButton>(text, this);
        r->setFocusPolicy(focus);
        // A reference into the map: the first radio button of a group finds null there and stores
        // the new button group for those that follow.
        auto*& g = GroupsByIndex[group];
        if (!g) {
            g = new QButtonGroup(this);
        }
        g->addButton(r);
        RadioGroups[c.Id] = g;
        return r;
    }
    case ControlKind::CheckBox: {
        auto* b = new WholeAreaButton<QCheckBox>(text, this);
        b->setFocusPolicy(focus);
        return b;
    }
    case ControlKind::Edit: {
        auto* e = new QLineEdit(text, this);
        e->setFocusPolicy(focus);
        if (c.Style & csNumber) {
            // Limits what is typed, not what SetItemText puts in; an empty field passes too.
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        }
        e->setReadOnly((c.Style & csReadOnly) != 0);
        if (c.Style & csCentred) {
            e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        return e;
    }
    }
    // A kind not handled above still gets a plain widget, since BuildControls uses the result
    // without a check.
    return new QWidget(this);
}

// Null for an unknown id; the callers' qobject_cast passes null on, so such an id is ignored or
// reads as empty or unchecked.
QWidget* TemplateDialog::Control(int id) const {
    const auto it = Controls.find(id);
    return it == Controls.end() ? nullptr : it->second;
}

void TemplateDialog::SetItemText(int id, const QString& text) {
    QWidget* w = Control(id);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    }
}

QString TemplateDialog::GetItemText(int id) const {
    QWidget* w = Control(id);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        return b->text();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        return g->title();
    }
    return {};
}

void TemplateDialog::SetChecked(int id, bool checked) {
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    if (!b || !b->isCheckable()) {
        return;
    }
    // An exclusive group refuses to clear its checked button; lift that for the change.
    const auto it = RadioGroups.find(id);
    QButtonGroup* g = it == RadioGroups.end() ? nullptr : it->second;
    if (g) {
        g->setExclusive(false);
    }
    // With the exclusivity lifted, checking one radio button does not clear the others of its
    // group; each has to be set for itself.
    b->setChecked(checked);
    if (g) {
        g->setExclusive(true);
    }
}

bool TemplateDialog::IsChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    return b && b->isChecked();
}

// Keeps only the pointer: the buffer stays the caller's and has to outlive the transfers made with
// it.
void TemplateDialog::SetTransferBuffer(void* buffer, std::size_t size) {
    TransferBuffer = buffer;
    TransferSize = size;
}

// Loads another buffer of the same layout into the controls, then restores the dialog's own, so
// that accepting still writes there.
bool TemplateDialog::ShowBuffer(void* buffer, std::size_t size) {
    void* const own = TransferBuffer;
    const std::size_t ownSize = TransferSize;
    SetTransferBuffer(buffer, size);
    const bool shown = TransferData(true);
    SetTransferBuffer(own, ownSize);
    return shown;
}

// The order of the Add calls is the order of the fields in the buffer.
void TemplateDialog::AddCheckTransfer(int id) {
    Transfer.push_back({id, TransferKind::Check, int{sizeof(std::uint16_t)}});
}

// The limit counts the terminating zero: 11 takes 11 bytes and lets 10 characters be typed.
void TemplateDialog::AddEditTransfer(int id, int textLimit) {
    textLimit = std::max(textLimit, 1);
    Transfer.push_back({id, TransferKind::Edit, textLimit});
    if (auto* e = ControlAs<QLineEdit>(id)) {
        e->setMaxLength(std::max(textLimit - 1, 1));
    }
}

// Fields lie end to end without padding: a check, an edit of 11 and a check start at 0, 2 and 13
// and need 15 bytes.
bool TemplateDialog::TransferData(bool toControls) {
    std::size_t total = 0;
    for (const TransferField& f : Transfer) {
        total += static_cast<std::size_t>(f.Size);
    }
    // Tested before anything is copied, so a buffer that is too small leaves both sides untouched.
    if (!TransferBuffer || total > TransferSize) {
        return false;
    }
    QStringDecoder decode(TextCodec);
    QStringEncoder encode(TextCodec);
    // Qt may be built without this code page.
    if (!decode.isValid() || !encode.isValid()) {
        return false;
    }

    auto* bytes = static_cast<char*>(TransferBuffer);
    for (const TransferField& f : Transfer) {
        if (f.Kind == TransferKind::Check) {
            std::uint16_t value = 0;
            if (toControls) {
                // Copied bytewise, as a check after an edit of odd size is not aligned.
                std::memcpy(&value, bytes, sizeof value);
                SetChecked(f.Id, value != 0);
            } else {
                value = IsChecked(f.Id) ? 1 : 0;
                std::memcpy(bytes, &value, sizeof value);
            }
        } else if (toControls) {
            // The search stops at the field's end; a text without a terminator fills the whole
            // field.
            const char* end = static_cast<const char*>(std::memchr(bytes, 0, f.Size));
            const qsizetype length = end ? end - bytes : f.Size;
            SetItemText(f.Id, decode(QByteArrayView(bytes, length)));
        } else {
            const QByteArray text = encode(GetItemText(f.Id));
            // One byte is kept for the terminator, and a cut cannot split a character, as this
            // code page has one byte for each.
            const std::size_t length = std::min(static_cast<std::size_t>(text.size()),
                                                static_cast<std::size_t>(f.Size - 1));
            std::memset(bytes, 0, f.Size);
            std::memcpy(bytes, text.constData(), length);
        }
        bytes += f.Size;
    }
    return true;
}

void TemplateDialog::SetupWindow() {
    // The result is dropped: without a buffer the dialog simply opens with its present texts.
    TransferData(true);
}

void TemplateDialog::Command(int) {}

int TemplateDialog::exec() {
    if (!Template) {
        return -1;
    }
    SetupWindow();
    PlaceAtOwner();
    // The dialog or its owner may be destroyed while the nested event loop runs; if the dialog is
    // gone, no member may be touched and the result is that of a cancel.
    const QPointer<TemplateDialog> self(this);
    const QPointer<QWidget> owner = parentWidget();
    const int result = QDialog::exec();
    ReturnFocusToOwner(owner);
    if (!self) {
        return 2;
    }
    CleanupWindow();
    return result;
}

void TemplateDialog::PlaceAtOwner() {
    QWidget* area = parentWidget();
    // In a main window the position counts from the central widget, below any menu and tool bars;
    // without a parent, from the screen's origin.
    if (auto* frame = qobject_cast<QMainWindow*>(area); frame && frame->centralWidget()) {
        area = frame->centralWidget();
    }
    const QPoint origin = area ? area->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    move(origin + QPoint(Units.ToPixelsX(Template->X), Units.ToPixelsY(Template->Y)));
}

void TemplateDialog::ButtonPressed(int id) {
    if (id == 1) {
        accept();
    } else if (id == 2) {
        reject();
    } else {
        Command(id);
    }
}

// Overridden so that an accept coming from Qt itself also passes CanClose and the transfer.
void TemplateDialog::accept() {
    CloseWindow(1);
}

// Closing from the title bar arrives here too; neither CanClose nor the transfer runs.
void TemplateDialog::reject() {
    Destroy(2);
}

void TemplateDialog::CloseWindow(int result) {
    // Asked before the transfer, so a refused close leaves the buffer unchanged.
    if (!CanClose()) {
        return;
    }
    TransferData(false);
    Destroy(result);
}

void TemplateDialog::Destroy(int result) {
    done(result);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the keypad carries the keypad modifier, so that one is let through.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Escape) {
        ButtonPressed(2);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter goes to the focused push button first, then to the default one, and counts as
        // button 1 when there is neither.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
            focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (const auto& [id, w] : Controls) {
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault()) {
                // A disabled default button still uses up the key, so Enter cannot accept the
                // dialog past it.
                if (b->isEnabled()) {
                    b->click();
                }
                return;
            }
        }
        ButtonPressed(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (Border > 0) {
        QPainter p(this);
        // A raised panel edge two pixels wide, the width set in Border.
        qDrawWinPanel(&p, rect(), palette(), false);
    }
}
