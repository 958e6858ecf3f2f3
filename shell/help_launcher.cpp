/*
 * Turns a context number into a running viewer process. Open takes the frame of the focused
 * window, ViewerProgram and ViewerArguments settle the command line, and Start runs it. The
 * focused window is looked up again in StartDetached, which passes its id in the environment, so
 * another starter gets only the program and arguments. ParseOver reads back the rectangle text
 * that ViewerArguments writes; change the two together.
 */
#include "help_launcher.h"

#include "data_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>

#include <utility>

HelpLauncher::HelpLauncher(Starter starter) : Start(std::move(starter)) {
    if (!Start) {
        Start = &HelpLauncher::StartDetached;
    }
}

bool HelpLauncher::Open(int context) const {
    QRect area;
    // Without a GUI application there is no focus window to ask for; area then stays invalid and
    // no --over is passed.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QWindow* window = QGuiApplication::focusWindow(); window != nullptr) {
            area = window->frameGeometry();
        }
    }
    return Start(ViewerProgram(), ViewerArguments(context, area));
}

QString HelpLauncher::ViewerProgram() {
    const QString name = QString::fromLatin1(ViewerName);
    if (QCoreApplication::instance() != nullptr) {
        const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
        if (beside.isFile() && beside.isExecutable()) {
            return beside.absoluteFilePath();
        }
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? name : onPath;
}

QStringList HelpLauncher::ViewerArguments(int context, const QRect& area) {
    const QString name = QString::fromLatin1(HelpFileName);
    const QString found = FindDataFile(name);
    QStringList arguments{found.isEmpty() ? name : found, QString::number(context)};
    // Goes in front because the viewer's main looks for --over only as the first argument. A
    // 640x480 area at (-10, 25) gives --over=640x480-10+25.
    if (area.isValid()) {
        arguments.prepend(
            QStringLiteral("--over=%1x%2%3%4")
                .arg(area.width())
                .arg(area.height())
                .arg(area.x() < 0 ? QString::number(area.x()) : QStringLiteral("+%1").arg(area.x()))
                .arg(area.y() < 0 ? QString::number(area.y())
                                  : QStringLiteral("+%1").arg(area.y())));
    }
    return arguments;
}

QRect HelpLauncher::ParseOver(const QString& value) {
    // The size comes first in the text but last in QRect's constructor, hence the order of
    // captures below. Five digits at most keep toInt from overflowing; a zero width or height
    // matches, yet gives an invalid rectangle.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{1,5})x(\d{1,5})([+-]\d{1,5})([+-]\d{1,5})$)"));
    const QRegularExpressionMatch found = form.match(value);
    if (!found.hasMatch()) {
        return {};
    }
    return {found.captured(3).toInt(), found.captured(4).toInt(), found.captured(1).toInt(),
            found.captured(2).toInt()};
}

bool HelpLauncher::StartDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The viewer hands the keyboard focus back to the window that asked for it.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QWindow* owner = QGuiApplication::focusWindow(); owner != nullptr) {
            // The set environment replaces the inherited one, so it starts as a full copy with the
            // window's id added.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(OwnerVariable), QString::number(owner->winId()));
            process.setProcessEnvironment(environment);
        }
    }
    return process.startDetached();
}
