// stavorin-help FILE N: shows topic N of the help file FILE.

#include "help_viewer.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stavorin-help"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fputs("usage: stavorin-help FILE [N]\n", stderr);
        return 2;
    }
    HelpViewer viewer(arguments.at(1),
                      arguments.size() == 3 ? arguments.at(2) : QStringLiteral("1"));
    viewer.show();
    return QApplication::exec();
}
