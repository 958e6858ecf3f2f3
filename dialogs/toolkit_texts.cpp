/*
 * Sets the default locale before the translation is looked for, so the locale holds on both return
 * paths.
 */
#include "toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool UseRussianToolkitTexts(QCoreApplication& application) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* toolkit = new QTranslator(&application);
    if (!toolkit->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete toolkit;
        return false;
    }
    // Installing takes no ownership; the application frees the translator as its child.
    QCoreApplication::installTranslator(toolkit);
    return true;
}
