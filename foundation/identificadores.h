#pragma once

#include "foundation/date_time.h"

#include <QChar>
#include <QString>

namespace cardo {

// The Mexican personal identifiers with the system's own rules: the RFC (federal taxpayer code)
// and the CURP (population registry key) computed from a person's data, and the check digits of
// the IMSS social-security number (NSS) and of the Infonavit credit number.
//
// Names come as paternal surname, maternal surname and given names; the sex is "M" (male) or
// "F" (female); the state is the two-letter CURP code of the state of birth.

// The RFC (13 characters), or the empty text when the given names are empty after trimming or
// made only of signs and blanks, or when the birth date is empty.
QString calculaRFC(const QString &paterno, const QString &materno, const QString &nombres,
                   DateTime nacimiento);

// The CURP (18 characters), or the empty text when the given names, the sex or the state is
// empty after trimming, or the birth date is empty. Raises a ConversionError when a character of
// the key is not one the check digit can weigh (see digitoVerificadorCURP).
QString calculaCURP(const QString &paterno, const QString &materno, const QString &nombres,
                    DateTime nacimiento, const QString &sexo, const QString &estado);

// The NSS check digit over the first ten characters (alternate weights 1 and 2 from the left, a
// product of 10 or more less 9). Raises a ConversionError when one of them is missing or is not
// a digit 0-9.
QString calculaDigitoNSS(const QString &nss);
// Whether character 11 is the check digit of the first ten; false for a text that is not of 11
// characters or whose first ten characters are not all digits.
bool validaDigitoNSS(const QString &nss);

// The Infonavit credit number check digit over the first nine characters. Raises a
// ConversionError when one of them is missing or is not a digit 0-9.
QString calculaDigitoCredito(const QString &credito);
// Checks a credit number: trimmed and filled with zeros on the left to 10 characters, it must be
// made of digits, not all zeros, no longer than 10 and end with its check digit. The message tells
// the first rule broken ("Contiene Caracteres Inválidos", "VACIO o con CEROS", "Más de 10 Dígitos",
// "Dígito Verificador"), and stays empty exactly when the answer is true.
bool validaNumeroCredito(const QString &credito, QString &mensaje);

// The steps of the computations, also used on their own.

// Accented vowels to plain ones, dots removed, trimmed and upper-cased one character for one.
QString normalizaNombre(const QString &texto);
// The normalised text without its particles (DE, LA, LOS, DEL, LAS, Y; for the CURP also MC,
// MAC, VON, VAN), the last word always kept; the words joined with single blanks.
QString quitaParticulasRFC(const QString &texto);
QString quitaParticulasCURP(const QString &texto);
// The normalised first given name, skipping a leading JOSE, MARIA or MA when more names follow.
QString primerNombre(const QString &nombres);
// The first character of primerNombre, or the character with code 0 when there is none.
QChar inicialPrimerNombre(const QString &nombres);
// The first character and the first vowel after it; without a vowel, the first two characters.
QString letraYVocalInterna(const QString &palabra);
// The first non-vowel after the first character of a word longer than two characters; "X" when
// there is none, when it is Ñ or a sign.
QChar consonanteInterna(const QString &palabra);
// "H" for "M", "M" for "F", "X" for anything else.
QString sexoCURP(const QString &sexo);
// The first ten CURP characters: the four name letters and the birth date as yymmdd.
QString claveNombreFechaCURP(const QString &paterno, const QString &materno, const QString &nombres,
                             DateTime nacimiento);
// The two-character homonymy key of a full name text. Characters without a value of their own
// (hyphens, letters such as Ç) count as a blank; lower-case letters count as their capitals.
QString calculaHomoclave(const QString &nombreCompleto);
// The homonymy key followed by the RFC check digit over the first ten characters and the key.
QString agregaDigitoRFC(const QString &primerosDiez, const QString &homoclave);
// The CURP check digit over the first 17 characters; "0" for a shorter text. Raises a
// ConversionError for a character that is neither a digit nor a letter (a blank, the character
// with code 0, "&").
QString digitoVerificadorCURP(const QString &primeros17);

// The value tables.
// The tax authority's RFC check-digit values: 0-9, A-N 10-23, "&" 24, O-Z 25-36, blank 37,
// Ñ 38; any other character 0.
int valorDigitoRFC(QChar c);
// The homonymy value of a character (blank and 0 give 0, ..., Z 39).
int valorHomonimia(QChar c);
// The key character of 0-33 (1-9, then A-Z without O); a blank for any other number.
QChar caracterHomoclave(int n);

} // namespace cardo
