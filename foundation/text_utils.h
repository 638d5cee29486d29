#pragma once

#include <QString>
#include <QStringList>

#include <bitset>
#include <exception>

namespace cardo {

// Text helpers with the system's conventions: positions are 1-based, a character is one UTF-16
// code unit, and trimming removes every character whose code is 32 or less from both ends.

// The text without the blanks and control characters (codes 0-32) at both ends.
QString trimControls(const QString &text);

bool textoLleno(const QString &text);
bool textoVacio(const QString &text);
// The default when the text is empty or blank, else the text unchanged (not trimmed).
QString textoODefault(const QString &text, const QString &defaultText);

// Pieces and repetition. n <= 0 gives the empty text.
QString izquierdaTexto(const QString &text, int n);
QString derechaTexto(const QString &text, int n);
QString quitaUltimoCaracter(const QString &text);
QString repiteTexto(const QString &text, quint16 count);
QString espacios(int count);
// 1-based position of the last occurrence of sub in text; 0 when there is none or sub is empty.
int ultimaPosicion(const QString &sub, const QString &text);

// Filling to the width n: a shorter text gets the fill, a longer one is cut (rellenaDerecha keeps
// the first n characters, rellenaIzquierda the last n, rellenaCentro the middle).
QString rellenaDerecha(const QString &text, int n, QChar fill);
QString rellenaIzquierda(const QString &text, int n, QChar fill);
QString rellenaDerEspacios(const QString &text, int n);
QString rellenaIzqEspacios(const QString &text, int n);
QString rellenaCentro(const QString &text, int n, QChar fill);
QString centraTexto(const QString &text, int n);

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
// The trimmed text with "0" prepended while shorter than n; never cut.
QString rellenaCeros(const QString &text, int n);
QString quitaCerosIzquierda(const QString &text);

// Case-insensitive equality of the system: letters fold their case, accents count (Ñ equals ñ,
// á differs from a).
bool textosIguales(const QString &a, const QString &b);
// Spanish ordering ignoring case (avena, Ávila, Munoz, Muñoz, Nava, Nuñez, ñandú, Olvera):
// negative, 0 or positive as a sorts before, with or after b. Independent of the process locale.
int comparaTextos(const QString &a, const QString &b);
// Upper case one character for one: á becomes Á, ñ Ñ, ü Ü; a Latin-1 character never leaves
// Latin-1 (ß, µ and ÿ stay as they are), and the length never changes.
QString upperLatin(const QString &text);
QChar upperLatin(QChar c);

// Replacement and cleaning.
// The first occurrence of searched, found ignoring case, replaced by newText; the text unchanged
// when searched and newText are equal ignoring case, or searched is empty or absent.
QString cambiaPrimerTexto(const QString &text, const QString &searched, const QString &newText);
// Every non-overlapping occurrence of searched, left to right, replaced by newText.
QString reemplazaTexto(const QString &text, const QString &searched, const QString &newText, bool ignoreCase);
// Every carriage return and every line feed becomes one blank.
QString quitaSaltosLinea(const QString &text);
// The separator appended unless the text is blank or already ends with it.
QString agregaSeparador(const QString &text, QChar separator);
QString agregaDiagonal(const QString &text);
// ¡ ¿ Ñ á é í ñ ó ú ü become ! ? N a e i n o u u; every other character stays.
QString quitaAcentos(const QString &text);
// Proper-name capitalisation of a trimmed text: the first letter after each blank in upper case,
// every other letter in lower case, accented letters included («MARÍA» gives «María»,
// «ÁNGEL» «Ángel»). Inner blanks stay.
QString nombrePropio(const QString &text);
// One character per item of a comma list of codes (27,15 for printer control sequences); an
// item that is not an integer from 0 to 65535 gives the character 0.
QString caracteresDeCodigos(const QString &codes);

// The 27 signs of the system's sign set: ! " # $ % & ' ( ) * , . / : ; < > ? @ [ \ ] ^ _ ` | ¿
bool esSigno(QChar c);
QString quitaSignos(const QString &text);
bool tieneSignos(const QString &text);

// A set of the character codes 0 to 255; a character above 255 is never a member.
using ConjuntoCaracteres = std::bitset<256>;
// The set of the characters of the text (those above 255 are left out).
ConjuntoCaracteres conjuntoDe(const QString &characters);
QString quitaCaracteresDeConjunto(const QString &text, const ConjuntoCaracteres &set);
bool tieneCaracteresDeConjunto(const QString &text, const ConjuntoCaracteres &set);

// Single characters, only the basic Latin letters and digits.
bool esDigito(QChar c);
bool esMinuscula(QChar c);
bool esMayuscula(QChar c);
bool esLetra(QChar c);
// The code minus 32 as an unsigned 16-bit value (meant for small letters).
quint16 aMayuscula(quint16 code);

// Bits of a byte, numbered 0 to 7; another bit number reads as clear and changes nothing.
bool bitEncendido(quint8 value, int bit);
quint8 enciendeBit(quint8 value, int bit);
quint8 apagaBit(quint8 value, int bit);
// True when bit (0-31) is set in the 32-bit number the text writes in hexadecimal; false for an
// empty text, one that is not hexadecimal, or one whose value needs more than 32 bits.
bool bitActivoEnHexa(int bit, const QString &hexText);

// The items of a comma text by the rule of the platform's string lists: items are separated by
// commas and by blanks (codes 0-32), an item in double quotes may hold both (a doubled quote
// inside stands for one), and a comma with nothing before it or after it gives an empty item.
QStringList splitCommaText(const QString &text);
// True for a blank list, or when every item reads as a 32-bit integer.
bool listaEnterosValida(const QString &list);
// True when either list is blank (no restriction), or some item of a equals one of b ignoring
// case.
bool listasSeIntersectan(const QString &a, const QString &b);

// The message of the exception: the Spanish text of the system's errors, else what() read as
// UTF-8.
QString mensajeError(const std::exception &error);
// True when the text has the form of an e-mail address: a local part of dotted words or quoted
// texts, an at sign, and a domain of at least two labels.
bool validaEmail(const QString &text);

} // namespace cardo
