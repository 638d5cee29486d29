#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

// The terminals import file: one scrambled record a line (descifraClave), whose plain text is a
// list of fields separated by "|" and numbered from 0. Only "|" separates fields: blanks are part
// of a field, and a field wholly inside double quotes loses them ("" within stands for one
// quote). A record counts when it has three fields or more, field 2 trimmed is "1" and field 1
// trimmed is not empty; its entry is field 1 trimmed, with "|" and field 3 trimmed when there is a
// fourth field. The entries are joined with ",".
struct LecturaTerminales final
{
    QString lista;
    // One text per line left out because it is no scrambled text ("Renglón N: ...").
    QStringList omitidos;
};

class ListaTerminales final
{
public:
    // The fields of a plain record.
    static QStringList campos(const QString &registro);
    // The entry of a plain record; empty when the record does not count.
    static QString entrada(const QString &registro);
    // Whether a trimmed line is a scrambled text: an even number of hexadecimal digits, the seed
    // and at least one character.
    static bool esCifrado(const QString &linea);
    // The entries of the file's lines in file order; blank lines are passed over and lines that
    // are no scrambled text are left out with their line number.
    static LecturaTerminales lee(const QStringList &lineas);
    // The lines of a file as text lines (CR LF, LF or CR); an empty list when it cannot be read.
    static QStringList lineasArchivo(const QString &archivo);
};

} // namespace cardo
