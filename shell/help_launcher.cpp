#include "help_launcher.h"

#include "data_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QWindow>

#include <utility>

HelpLauncher::HelpLauncher(Starter starter) : Start(std::move(starter)) {
    if (!Start) {
        Start = &HelpLauncher::StartDetached;
    }
}

bool HelpLauncher::Open(int context) const {
    return Start(ViewerProgram(), ViewerArguments(context));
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

QStringList HelpLauncher::ViewerArguments(int context) {
    const QString name = QString::fromLatin1(HelpFileName);
    const QString found = FindDataFile(name);
    return {found.isEmpty() ? name : found, QString::number(context)};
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
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(OwnerVariable), QString::number(owner->winId()));
            process.setProcessEnvironment(environment);
        }
    }
    return process.startDetached();
}
