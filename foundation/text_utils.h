#pragma once

#include <QString>

namespace cardo {

// Text helpers with the system's conventions: positions are 1-based, a character is one UTF-16
// code unit, and trimming removes every character whose code is 32 or less from both ends.

// The text without the blanks and control characters (codes 0-32) at both ends.
QString trimControls(const QString &text);

bool textoLleno(const QString &text);
bool textoVacio(const QString &text);

// The trimmed text read as a 32-bit integer (optional sign, decimal digits, or hexadecimal
// with "$" or "0x"); 0 when it is not one.
int textoAEntero(const QString &text);
// As textoAEntero, telling whether the text was an integer.
bool tryTextoAEntero(const QString &text, int &value);

// The decimal text of the integer with the fill prepended while shorter than n. A fill made of
// zeros goes after the minus sign ("-05"); any other fill goes before it. An empty fill adds
// nothing.
QString rellenaNumeroIzq(qint64 value, int n, const QString &fill);
QString numeroConCeros(qint64 value, int n);

// The 27 signs of the system's sign set: ! " # $ % & ' ( ) * , . / : ; < > ? @ [ \ ] ^ _ ` | ¿
bool esSigno(QChar c);
QString quitaSignos(const QString &text);
bool tieneSignos(const QString &text);

} // namespace cardo
