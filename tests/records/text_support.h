#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QWidget>

#include <string>

// Code page 1251 bytes of a UTF-8 text, and back, for comparing with the bytes the
// dialogs and the record file keep.
inline std::string Cp1251(const char* utf8) {
    QStringEncoder encode("windows-1251");
    const QByteArray bytes = encode(QString::fromUtf8(utf8));
    return bytes.toStdString();
}

inline QString FromCp1251(const std::string& bytes) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Types text into a widget one character at a time, as key presses that carry the
// character (QTest's own typing knows only ASCII keys).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    }
}
