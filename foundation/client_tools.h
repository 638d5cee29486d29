#pragma once

#include "foundation/date_time.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace cardo {

// Stateless routines that the screens, wizards and data modules of the client share: start-up,
// the program's version texts, process titles, elapsed-time texts, filter texts, the percentage
// choices and seniority dates.

// COM start-up and shutdown of a thread. This platform has no COM, so both do nothing; they are
// kept so that the program body and the background threads have one place to prepare a thread.
void inicializaCOM();
void finalizaCOM();

// The program's version: four 16-bit numbers.
struct VersionArchivo final
{
    quint16 major = 0;
    quint16 minor = 0;
    quint16 release = 0;
    quint16 build = 0;

    friend bool operator==(const VersionArchivo &, const VersionArchivo &) = default;
};

// The version text "major.minor.release.build" read as a record. Missing trailing parts count 0;
// a text with more than four parts, or a part that is not a number from 0 to 65535, gives all
// zeros, as a program without version information does.
VersionArchivo leeVersionArchivo(const QString &texto);
// The running program's version: the application version that the program sets at start-up
// (QCoreApplication::applicationVersion), read by leeVersionArchivo; zeros when none is set.
VersionArchivo versionArchivo();
// "Versión " + major + "." + minor + "." + release.
QString versionTexto();
// "Build major.minor.release.build".
QString buildTexto();
// A text of the program's version information by its key: "ProductVersion" and "FileVersion"
// give the application version, "ProductName" and "FileDescription" the application name,
// "CompanyName" the organisation name; any other key, or a value not set, gives an empty text.
QString infoVersion(const QString &clave);
// The product version up to, not including, its first "."; the whole text when it has none.
QString versionProducto();

// The result of a server process as the process log keeps it.
enum class EProcessStatus : quint8 { epsEjecutando, epsOK, epsCancelado, epsError, epsCatastrofico };

// The title of a server process: its element of the fixed list of process titles ("Recursos -
// Salario Integrado" for 1). A number outside the list gives the list's undefined-element text.
QString nombreProceso(int proceso);
// The plural noun of what a process handles ("Tarjetas", "Ahorros", ...; "Empleados" for most).
QString objetoDeProceso(int proceso);
// The status letter of the process log: "A" running, "N" OK, "C" cancelled; anything else
// (small letters too) an error.
EProcessStatus statusProcesoDeLetra(const QString &letra);

// fin - inicio when fin is later, else the empty date.
DateTime duracionEntre(DateTime fin, DateTime inicio);
// The date plus the time read from a text "hh:mm:ss" (characters 1-2, 4-5 and 7-8; a part that is
// not a number counts 0). Hours above 23 or minutes or seconds above 59 (or negative) raise the
// conversion error of a time that does not exist.
DateTime sumaHoraTexto(DateTime fecha, const QString &hora);
// texto unchanged for a quantity of 0 or less; otherwise texto followed by formato (a pattern
// with one "%d") filled with the quantity, and an "s" after it when the quantity is above 1.
QString agregaCantidadPlural(const QString &texto, const QString &formato, int cantidad);
// " 1 Día 2 Horas 5 Segundos": the days, hours, minutes and seconds of a duration, leaving out
// the parts that are 0; empty for the empty date. The time is taken to the nearest millisecond.
QString tiempoTranscurridoTexto(DateTime duracion);

// Filter texts for data sets. Field names and values are used as given (the caller quotes text
// values); a value or list counts as given when it is not blank.
// "(F>= low) AND (F<= high)", or the half whose bound is given, or an empty text.
QString filtroRangoParentesis(const QString &campo, const QString &desde, const QString &hasta);
// "(F in ( list ))", or an empty text when the field or the list is blank.
QString filtroLista(const QString &campo, const QString &lista);

// The values of the percentage choice list, in order: "Ninguna" stands for 0.
QStringList opcionesPorcentaje();
// True when the value is 0 or lies within a cent of one of the choices (0, 20, 25, 30), both
// rounded to ten-thousandths first. A value that is not a finite amount is none of them.
bool esValorPredefinido(double valor);

// Clears the list, splits the text into it as a delimited text (the delimiter and blanks
// separate items, double quotes group them and a doubled quote inside them is one quote, an
// empty item stands between two delimiters) and tells whether every item is an integer. Never
// raises.
bool listaEnterosDelimitada(QChar delimitador, const QString &texto, QStringList &lista);

// The date of a seniority of years and months: hoy minus round(anios × 365.25 + meses × 30.4375)
// days (halves to the even day), without time. The overloads without hoy take today's date.
DateTime fechaPorAntiguedad(int anios, int meses, DateTime hoy);
DateTime fechaPorAntiguedad(int anios, int meses);
// The seniority of a date: with d = hoy - fecha + 1 days, anios = trunc(d / 365.25) and meses =
// (d modulo 365.25) / 30.4375 rounded half away from zero to one decimal; returns meses. A date
// or day count that is not finite raises an ArithmeticError.
double antiguedadAniosMeses(DateTime fecha, int &anios, double &meses, DateTime hoy);
double antiguedadAniosMeses(DateTime fecha, int &anios, double &meses);

// Today's date without time.
DateTime fechaHoy();

} // namespace cardo
