/*
 * Refuses an edit outright when its text would not convert to exactly one code page 1251 byte per
 * character.
 */
#include "name_validator.h"

#include <QStringEncoder>

NameValidator::NameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NameValidator::validate(QString& input, int&) const {
    return IsKeepable(input) ? Acceptable : Invalid;
}

bool NameValidator::IsKeepable(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return false;
        }
    }
    QStringEncoder encode("windows-1251");
    // Without a converter for the code page even an empty text is refused.
    if (!encode.isValid()) {
        return false;
    }
    // The conversion itself tells whether the code page lacks a character.
    const QByteArray bytes = encode(text);
    return !encode.hasError() && bytes.size() == text.size();
}
