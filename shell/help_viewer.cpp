/*
 * Shows one element of an HTML file at a time, cut out of the file's text with regular
 * expressions. The constructor reads the file once, so later changes to it are not seen. Requests
 * arrive as text, as clicked links or from the toolbar, and end in ShowTopic or ShowMessage, which
 * set the page and the title and then call UpdateActions. They share Current and History: Current
 * is -1 while a message is shown, and only topic numbers enter History.
 */
#include "help_viewer.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace {

const QString ProgramTitle = QStringLiteral("Справка «Ставорин»");

// The element with id "topic-N", tags included, or an empty string. Topic elements are
// not nested in elements of their own kind, so the first closing tag of that kind ends it.
QString TopicElement(const QString& document, int n) {
    // The quote after the number keeps topic-1 from matching topic-12. The captured tag name tells
    // which closing tag to look for.
    const QRegularExpression open(
        QStringLiteral(R"(<([A-Za-z][A-Za-z0-9]*)\b[^>]*\bid\s*=\s*["']topic-%1["'][^>]*>)").arg(n),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = open.match(document);
    if (!start.hasMatch()) {
        return {};
    }
    const QString closing = QStringLiteral("</") + start.captured(1);
    const qsizetype end = document.indexOf(closing, start.capturedEnd(), Qt::CaseInsensitive);
    // An element that is never closed runs to the end of the document.
    if (end < 0) {
        return document.mid(start.capturedStart());
    }
    const qsizetype after = document.indexOf(QLatin1Char('>'), end);
    return document.mid(start.capturedStart(),
                        (after < 0 ? document.size() : after + 1) - start.capturedStart());
}

// The text of the element's first heading, without markup.
QString Heading(const QString& element) {
    // The dot matches line breaks too, so a heading may span several lines; the lazy match stops
    // at the first closing heading tag.
    static const QRegularExpression heading(QStringLiteral(R"(<h[1-6]\b[^>]*>(.*?)</h[1-6]>)"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QRegularExpressionMatch found = heading.match(element);
    if (!found.hasMatch()) {
        return {};
    }
    QString text = found.captured(1);
    text.remove(tag);
    return text.simplified();
}

// Joins the style blocks found anywhere in the document, tags included. Each setHtml replaces the
// whole page, so ShowTopic has to put them in again every time.
QString StyleBlocks(const QString& document) {
    static const QRegularExpression style(QStringLiteral(R"(<style\b[^>]*>.*?</style>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QString blocks;
    for (const QRegularExpressionMatch& found : style.globalMatch(document)) {
        blocks += found.captured(0);
    }
    return blocks;
}

// "#topic-N" gives N; anything else -1.
int LinkedTopic(const QUrl& link) {
    static const QRegularExpression topic(QStringLiteral(R"(^topic-(\d{1,4})$)"));
    // A link with a scheme or a path leads to another document, so other.html#topic-2 gives -1
    // while #topic-2 gives 2.
    if (!link.scheme().isEmpty() || !link.path().isEmpty()) {
        return -1;
    }
    const QRegularExpressionMatch found = topic.match(link.fragment());
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

} // namespace

HelpViewer::HelpViewer(const QString& fileName, const QString& topic, QWidget* parent)
    : QMainWindow(parent), FileName(fileName), Browser(new QTextBrowser(this)) {
    // The browser must not load a link's target itself; clicks still arrive as anchorClicked, and
    // FollowLink decides.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    setCentralWidget(Browser);

    QToolBar* bar = addToolBar(QStringLiteral("Переходы"));
    bar->setMovable(false);
    BackAction = bar->addAction(QStringLiteral("Назад"), this, &HelpViewer::GoBack);
    BackAction->setShortcut(QKeySequence::Back);
    ContentsAction = bar->addAction(QStringLiteral("Содержание"), this, [this] {
        // Showing topic 1 over itself would put a second 1 into the history.
        if (Current != 1) {
            ShowTopic(1);
        }
    });
    // Esc and Ctrl+W close the viewer, as they close other viewers.
    auto* closing = new QAction(QStringLiteral("Закрыть"), this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closing->setShortcutContext(Qt::WindowShortcut);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    // This action sits in no toolbar, so the window has to own it for its shortcuts to work.
    addAction(closing);
    resize(640, 600);

    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        Document = QString::fromUtf8(file.readAll());
        FileRead = true;
        StyleSheet = StyleBlocks(Document);
    }

    // Comes last: it needs the file's text and, through UpdateActions, both toolbar actions, whose
    // pointers hold nothing usable until they are set above.
    ShowTopicText(topic);
}

void HelpViewer::ShowTopicText(const QString& topic) {
    bool isNumber = false;
    // Negative numbers are refused below because -1 in Current stands for a message page. Asking
    // for the topic already on screen changes neither the page nor the history.
    const int n = topic.trimmed().toInt(&isNumber);
    if (!FileRead) {
        ShowMessage(QStringLiteral("Файл справки не найден"),
                    QStringLiteral("Файл справки «%1» не найден или не читается.")
                        .arg(FileName.toHtmlEscaped()));
    } else if (!isNumber || n < 0) {
        ShowMessage(QStringLiteral("Раздел не найден"),
                    QStringLiteral("«%1» не номер раздела справки.").arg(topic.toHtmlEscaped()));
    } else if (n != Current) {
        ShowTopic(n);
    }
}

void HelpViewer::PlaceOver(const QRect& area) {
    if (!area.isValid()) {
        return;
    }
    // No screen holds the centre when the area lies outside the desktop; the primary screen is
    // used then, and with no screen at all the window is centred without limits.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    QRect frame(QPoint(0, 0), frameGeometry().size());
    frame.moveCenter(area.center());
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: with a room from 0 to 1919 and a frame
        // 640 wide, left is at most 1280. The max is applied last, so a frame larger than the room
        // keeps its left and top edges visible.
        frame.moveLeft(
            std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
        frame.moveTop(
            std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

void HelpViewer::Present() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

bool HelpViewer::ShowTopic(int n) {
    const QString element = FileRead ? TopicElement(Document, n) : QString();
    if (element.isEmpty()) {
        ShowMessage(QStringLiteral("Раздел не найден"),
                    QStringLiteral("В файле справки «%1» нет раздела %2.")
                        .arg(FileName.toHtmlEscaped())
                        .arg(n));
        return false;
    }
    // The topic being left is recorded before Current is overwritten; a message page, with -1, is
    // not. Callers compare with Current first, since this does not check for the same topic.
    if (Current >= 0) {
        History.push_back(Current);
    }
    Current = n;
    Browser->setHtml(QStringLiteral("<html><head>") + StyleSheet + QStringLiteral("</head><body>") +
                     element + QStringLiteral("</body></html>"));
    const QString heading = Heading(element);
    setWindowTitle((heading.isEmpty() ? QStringLiteral("Раздел %1").arg(n) : heading) +
                   QStringLiteral(" — ") + ProgramTitle);
    UpdateActions();
    return true;
}

void HelpViewer::ShowMessage(const QString& title, const QString& text) {
    // The topic that the message replaces goes into the history, so that Back returns to it. Title
    // and text go into the page as HTML, so callers escape file names and topics beforehand.
    if (Current >= 0) {
        History.push_back(Current);
    }
    Current = -1;
    QString page =
        QStringLiteral("<h2>") + title + QStringLiteral("</h2><p>") + text + QStringLiteral("</p>");
    // The link to the contents is offered only when topic 1 exists; otherwise it would lead to
    // another message.
    if (FileRead && !TopicElement(Document, 1).isEmpty()) {
        page += QStringLiteral("<p><a href=\"#topic-1\">Содержание справки</a></p>");
    }
    Browser->setHtml(page);
    setWindowTitle(title + QStringLiteral(" — ") + ProgramTitle);
    UpdateActions();
}

void HelpViewer::FollowLink(const QUrl& link) {
    const int n = LinkedTopic(link);
    if (n >= 0 && n != Current) {
        ShowTopic(n);
    }
}

void HelpViewer::GoBack() {
    if (History.empty()) {
        return;
    }
    // With a history of 1, 3 and topic 5 on screen, this takes 3 off, leaves 1 and shows 3. The
    // entry must go before ShowTopic, which updates the Back button from what remains.
    const int previous = History.back();
    History.pop_back();
    Current = -1; // a step back leaves no trace in the history
    ShowTopic(previous);
}

void HelpViewer::UpdateActions() {
    // Must run after both History and Current have changed. Contents stays enabled on a message
    // page if the file was read.
    BackAction->setEnabled(!History.empty());
    ContentsAction->setEnabled(FileRead && Current != 1);
}
