/*
 * Writes a report definition as sectioned key=value text in Windows-1252 and reads it back.
 * escribe puts out the general data, the header, one section per item and a closing count. For
 * reading, lineas decodes and checks the whole file, sinTotal drops the closing count,
 * inicioReporte finds the header, and leeSeccion then fills one row per call while moving a shared
 * line index on. The writing and reading halves must stay in step, since leeSeccion undoes by
 * field type the quoting and date format that valor applies.
 */
#include "reportes/catalogo/archivo_definicion.h"

#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/field.h"

#include <QDate>
#include <QRegularExpression>

namespace cardo {

namespace {

bool adEsTexto(FieldType tipo)
{
    return tipo == FieldType::String || tipo == FieldType::FixedChar;
}

bool adEsFecha(FieldType tipo)
{
    return tipo == FieldType::Date || tipo == FieldType::DateTime || tipo == FieldType::TimeStamp;
}

bool adEsNumero(FieldType tipo)
{
    switch (tipo) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::AutoInc:
    case FieldType::LargeInt:
    case FieldType::FMTBcd:
        return true;
    default:
        return false;
    }
}

// leeSeccion makes the same two tests, so a field left out here is not stored on import either.
bool adEscribe(const Field &f)
{
    return f.fieldKind() == FieldKind::Data && !f.isReadOnly();
}

void adLinea(QString &texto, const QString &llave, const QString &valor)
{
    // An empty value drops the "=" as well. leeSeccion reads such a line as a key with an empty
    // value, and valorDe skips it and ends up with empty text too.
    texto += valor.isEmpty() ? llave : llave + QLatin1Char('=') + valor;
    texto += QStringLiteral("\r\n");
}

void adSeccion(QString &texto, ClientDataSet &fila)
{
    for (int i = 0; i < fila.fieldCount(); ++i) {
        if (adEscribe(fila.fieldAt(i))) {
            adLinea(texto, fila.fieldAt(i).fieldName(), ArchivoDefinicion::valor(fila, i));
        }
    }
}

// "mm/dd/yyyy", whatever separator the exporting machine used.
bool adLeeFecha(const QString &texto, DateTime &fecha)
{
    static const QRegularExpression patron(QStringLiteral("^\\s*(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch()) {
        return false;
    }
    // The captures are month, day, year: "03-07-2020" is 7 March. "13/01/2020" fails the validity
    // check instead of being read day first.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) {
        return false;
    }
    fecha = DateTime::fromQDate(d);
    return true;
}

} // namespace

QString ArchivoDefinicion::mensajeInvalido()
{
    return QString::fromUtf8("El archivo de importación no es válido");
}

QString ArchivoDefinicion::valor(const ClientDataSet &fila, int campo)
{
    const Field &f = fila.fieldAt(campo);
    if (adEsTexto(f.dataType())) {
        QString t = f.asString();
        // The file is read line by line, so a break inside a value would turn its rest into a
        // false key. "A", CR, LF, "B" comes out as A and B with two blanks between.
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    if (adEsFecha(f.dataType())) {
        if (f.isNull() || f.asDateTime().isEmpty()) {
            return QString();
        }
        return f.asDateTime().toQDate().toString(QStringLiteral("MM/dd/yyyy"));
    }
    return f.isNull() ? QString() : f.asString();
}

QByteArray ArchivoDefinicion::escribe(const GeneralesDefinicion &g, ClientDataSet &encabezado,
                                      ClientDataSet &campos)
{
    QString texto;
    texto += QStringLiteral("[GENERALES]\r\n");
    adLinea(texto, QStringLiteral("EMPRESA"), g.empresa);
    adLinea(texto, QStringLiteral("USUARIO"), g.usuario);
    adLinea(texto, QStringLiteral("NOMBRE"), g.nombre);
    adLinea(texto, QStringLiteral("TIPO"), QString::number(g.tipo));
    adLinea(texto, QStringLiteral("TABLA"), QString::number(g.tabla));
    adLinea(texto, QStringLiteral("FECHA"), g.fecha);
    adLinea(texto, QStringLiteral("PLANTILLA"), g.plantilla);
    texto += QStringLiteral("[REPORTE]\r\n");
    adSeccion(texto, encabezado);
    int total = 0;
    // Moves the cursor of campos and leaves it at the end.
    for (campos.first(); !campos.eof(); campos.next()) {
        ++total;
        // The number has five digits and wraps, item 7 being [DETALLE00007] and item 100000
        // [DETALLE00000]; TOTAL still holds the full count.
        texto += QStringLiteral("[DETALLE%1]\r\n").arg(QString::number(total % 100000), 5, QLatin1Char('0'));
        adSeccion(texto, campos);
    }
    texto += QStringLiteral("[TOTAL_DETALLE]\r\n");
    adLinea(texto, QStringLiteral("TOTAL"), QString::number(total));
    return encodeCodePage(texto, CodePage::Windows1252);
}

QStringList ArchivoDefinicion::lineas(QByteArrayView bytes, QString &error)
{
    error.clear();
    // A text file holds no NUL and no other control byte but tabs and line breaks.
    for (const char c : bytes) {
        // Where char is signed, an accented letter's byte is negative and would pass for a control
        // byte without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n') {
            error = mensajeInvalido();
            return {};
        }
    }
    const QString texto = decodeCodePage(bytes, CodePage::Windows1252);
    // "\r\n" stands first in the pattern so that it counts as one break and not two.
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The break after the last line yields one extra empty entry; only that one is dropped.
    if (!lineas.isEmpty() && lineas.last().isEmpty() &&
        (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))) {
        lineas.removeLast();
    }
    if (inicioReporte(lineas) < 0) {
        error = mensajeInvalido();
        return {};
    }
    // The item count at the end tells a whole file from one cut short.
    int detalles = 0;
    // -1 can never equal the number of items, so a missing or unreadable total refuses the file
    // even when it has no items.
    int total = -1;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString l = lineas[i].trimmed();
        // The opening bracket is part of the test, which keeps [TOTAL_DETALLE] from being counted
        // as an item.
        if (l.startsWith(QStringLiteral("[DETALLE"), Qt::CaseInsensitive)) {
            ++detalles;
        } else if (l.compare(QStringLiteral("[TOTAL_DETALLE]"), Qt::CaseInsensitive) == 0 &&
                   i + 1 < lineas.size()) {
            const QString siguiente = lineas[i + 1].trimmed();
            if (siguiente.startsWith(QStringLiteral("TOTAL="), Qt::CaseInsensitive)) {
                bool ok = false;
                total = siguiente.mid(6).trimmed().toInt(&ok);
                if (!ok) {
                    total = -1;
                }
            }
        }
    }
    if (total != detalles) {
        error = mensajeInvalido();
        return {};
    }
    return lineas;
}

QStringList ArchivoDefinicion::sinTotal(QStringList lineas)
{
    // Without this, code that walks the sections would meet the closing count as one more item.
    // Only the very last lines are looked at.
    if (!lineas.isEmpty() && lineas.last().toUpper().contains(QStringLiteral("TOTAL="))) {
        lineas.removeLast();
        if (!lineas.isEmpty() && lineas.last().toUpper().contains(QStringLiteral("[TOTAL_DETALLE]"))) {
            lineas.removeLast();
        }
    }
    return lineas;
}

int ArchivoDefinicion::inicioReporte(const QStringList &lineas)
{
    return int(lineas.indexOf(QStringLiteral("[REPORTE]")));
}

QStringList ArchivoDefinicion::generales(const QStringList &lineas)
{
    QStringList g;
    // Without a [REPORTE] line this is -1, the loop copies nothing and the result is just the
    // RE_CLASIFI line.
    const int fin = inicioReporte(lineas);
    for (int i = !lineas.isEmpty() && lineas.first() == QLatin1String("[GENERALES]") ? 1 : 0; i < fin; ++i) {
        g.append(lineas[i]);
    }
    // The classification is a header field, past the point where the loop stops, so it is searched
    // for in all the lines.
    g.append(QStringLiteral("RE_CLASIFI=") + valorDe(lineas, QStringLiteral("RE_CLASIFI")));
    return g;
}

QString ArchivoDefinicion::valorDe(const QStringList &lineas, const QString &llave)
{
    for (const QString &l : lineas) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        // The first match in any section wins, and the value comes back as written, with its
        // blanks and quotes.
        if (igual > 0 && l.left(igual).trimmed().compare(llave, Qt::CaseInsensitive) == 0) {
            return l.mid(igual + 1);
        }
    }
    return QString();
}

// On return linea stands on the next section's title or past the end, ready for the next call. No
// row is added, put into edit or posted here, so the caller does that around the call. False means
// at least one line was not stored; the remaining lines are still read.
bool ArchivoDefinicion::leeSeccion(const QStringList &lineas, int &linea, ClientDataSet &fila)
{
    if (linea < lineas.size() && lineas[linea].startsWith(QLatin1Char('['))) {
        ++linea;
    }
    bool completa = true;
    for (; linea < lineas.size() && !lineas[linea].startsWith(QLatin1Char('[')); ++linea) {
        const QString &l = lineas[linea];
        if (l.trimmed().isEmpty()) {
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        const QString llave = (igual < 0 ? l : l.left(igual)).trimmed();
        const QString valor = igual < 0 ? QString() : l.mid(igual + 1);
        Field *f = nullptr;
        for (int i = 0; i < fila.fieldCount(); ++i) {
            if (fila.fieldAt(i).fieldName().compare(llave, Qt::CaseInsensitive) == 0) {
                f = &fila.fieldAt(i);
                break;
            }
        }
        // An unknown key makes the result false, while a read-only field is passed over without
        // affecting it.
        if (f == nullptr || f->fieldKind() != FieldKind::Data) {
            completa = false;
            continue;
        }
        if (f->isReadOnly()) {
            continue; // what the server sends with a definition, never part of it
        }
        if (adEsFecha(f->dataType())) {
            DateTime fecha;
            if (valor.trimmed().isEmpty()) {
                f->setAsDateTime(DateTime());
            } else if (adLeeFecha(valor, fecha)) {
                f->setAsDateTime(fecha);
            } else {
                completa = false;
            }
        } else if (adEsNumero(f->dataType())) {
            bool ok = false;
            // The conversion is only a test. The text itself is stored, so long decimals are not
            // rounded here, and a blank number becomes 0 and not null.
            valor.trimmed().toDouble(&ok);
            if (valor.trimmed().isEmpty()) {
                f->setAsString(QStringLiteral("0"));
            } else if (ok) {
                f->setAsString(valor.trimmed());
            } else {
                completa = false;
            }
        } else {
            QString t = valor;
            // Takes at most one quote from each end, so quotes belonging to the value survive:
            // ''A'' becomes 'A'. Unquoted text is accepted as it is.
            if (t.startsWith(QLatin1Char('\''))) {
                t.remove(0, 1);
            }
            if (t.endsWith(QLatin1Char('\''))) {
                t.chop(1);
            }
            f->setAsString(t);
        }
    }
    return completa;
}

bool ArchivoDefinicion::esNombreSimple(const QString &nombre)
{
    // Dots are refused only when they are the whole name, so "v1..2" passes. Surrounding blanks
    // are ignored in the test, but nombre itself is not changed.
    const QString n = nombre.trimmed();
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.contains(QLatin1Char(':')) && n != QLatin1String("..") && n != QLatin1String(".") &&
           !n.contains(QChar(0));
}

} // namespace cardo
