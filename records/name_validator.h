#pragma once

#include <QValidator>

// Lets a name field take only what a code page 1251 name in the record file can hold:
// characters of that code page and no control characters (a zero would cut the name
// short, a line break has no place in one line). Text with any other character is
// refused as a whole, so a paste of it changes nothing.
class NameValidator : public QValidator {
    Q_OBJECT

public:
    explicit NameValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Whether every character of text can be kept in a name.
    static bool IsKeepable(const QString& text);
};
