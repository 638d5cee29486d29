/*
 * Converts a ClientDataSet to an XML data packet and back. On the way out, xdsCampos derives the
 * field declarations, xdsRecorre walks the cursor and xdsFila turns each current row into text,
 * which ends either in a packet in memory or directly on a device. On the way in, xmlADataSet
 * fills a separate data set and copies it over the caller's only when every value has been read.
 * One type table serves both directions, and the declared XML type, not the field's own, decides
 * the text form of a value.
 */
#include "foundation/xml_data_set.h"

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDateTime>
#include <QIODevice>

namespace cardo {

namespace {

struct XdsTipo
{
    FieldType tipo;
    const char *xml;
};

// Searched from the top in both directions, so order matters where several field types share an
// XML name: the first one listed is what a file reads back as. An AutoInc field is written as i4
// and returns as Integer; likewise r8 gives Float, fixed gives BCD and bin.hex gives Blob.
constexpr XdsTipo kXdsTipos[] = {
    {FieldType::SmallInt, "i2"},     {FieldType::Integer, "i4"},        {FieldType::AutoInc, "i4"},
    {FieldType::Word, "i4"},         {FieldType::LargeInt, "i8"},       {FieldType::Float, "r8"},
    {FieldType::Currency, "r8"},     {FieldType::BCD, "fixed"},         {FieldType::FMTBcd, "fixed"},
    {FieldType::Date, "date"},       {FieldType::DateTime, "dateTime"}, {FieldType::TimeStamp, "dateTime"},
    {FieldType::Time, "time"},       {FieldType::Boolean, "boolean"},   {FieldType::Blob, "bin.hex"},
    {FieldType::Graphic, "bin.hex"}, {FieldType::Bytes, "bin.hex"},     {FieldType::VarBytes, "bin.hex"},
};

// Field types outside the table are written as string, which is also how xdsEsTexto recognises
// text.
QString xdsTipoXml(FieldType tipo)
{
    for (const XdsTipo &t : kXdsTipos) {
        if (t.tipo == tipo) {
            return QLatin1String(t.xml);
        }
    }
    return QStringLiteral("string");
}

// Matches without case; a name that is not in the table becomes a String field.
FieldType xdsTipoCampo(const QString &xml)
{
    for (const XdsTipo &t : kXdsTipos) {
        if (xml.compare(QLatin1String(t.xml), Qt::CaseInsensitive) == 0) {
            return t.tipo;
        }
    }
    return FieldType::String;
}

// "yyyyMMdd" read digit by digit (the usual form of the files, without the general date parser);
// another shape goes to the parser.
QDate xdsFecha(const QString &texto, const QString &formato)
{
    // Eight characters are exactly the 4 + 2 + 2 digits read below, so the index stays in range.
    // 20240131 gives 2024, 1 and 31.
    if (texto.size() == 8) {
        int valores[3] = {0, 0, 0};
        const int anchos[3] = {4, 2, 2};
        qsizetype i = 0;
        bool digitos = true;
        for (int parte = 0; parte < 3 && digitos; ++parte) {
            for (int k = 0; k < anchos[parte]; ++k, ++i) {
                const char16_t c = texto.at(i).unicode();
                digitos = digitos && c >= u'0' && c <= u'9';
                // A character that is not a digit spoils this sum, but digitos is then false and
                // the numbers are not used.
                valores[parte] = valores[parte] * 10 + (c - u'0');
            }
        }
        if (digitos) {
            // Digits alone do not make a date: 20240231 gives an invalid QDate, which the caller
            // must test for.
            return QDate(valores[0], valores[1], valores[2]);
        }
    }
    return QDate::fromString(texto, formato);
}

bool xdsEsTexto(FieldType tipo)
{
    return xdsTipoXml(tipo) == QLatin1String("string");
}

} // namespace

namespace {

std::vector<XmlPacketField> xdsCampos(const ClientDataSet &ds)
{
    std::vector<XmlPacketField> campos;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field &f = ds.fieldAt(i);
        const bool texto = xdsEsTexto(f.dataType());
        // Text fields carry their size as the width, or 4096 when they report none; other types
        // get 0, which the writer leaves out of the file.
        campos.push_back(
            {f.fieldName(), xdsTipoXml(f.dataType()), texto ? (f.size() > 0 ? f.size() : 4096) : 0});
    }
    return campos;
}

// The current row's values in the packet's text forms.
std::vector<std::optional<QString>> xdsFila(const ClientDataSet &ds,
                                            const std::vector<XmlPacketField> &campos)
{
    std::vector<std::optional<QString>> fila;
    fila.reserve(std::size_t(ds.fieldCount()));
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field &f = ds.fieldAt(i);
        // Null is settled before any conversion, so that an empty field does not come out as a
        // zero or a blank text.
        if (f.isNull()) {
            fila.emplace_back(std::nullopt);
            continue;
        }
        // campos must be the list xdsCampos made from this same data set, since it is matched by
        // position. Going by the declared type keeps each value in the form its FIELD element
        // announces.
        const QString &tipo = campos[std::size_t(i)].type;
        if (tipo == QLatin1String("date")) {
            fila.emplace_back(f.asDateTime().toQDate().toString(QStringLiteral("yyyyMMdd")));
        } else if (tipo == QLatin1String("dateTime")) {
            // The quotes make T a literal character of the format: 31 January 2024 at half past
            // eight gives 20240131T08:30:00.
            fila.emplace_back(f.asDateTime().toQDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:ss")));
        } else if (tipo == QLatin1String("time")) {
            fila.emplace_back(f.asDateTime().toQDateTime().toString(QStringLiteral("HH:mm:ss")));
        } else if (tipo == QLatin1String("boolean")) {
            fila.emplace_back(f.asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (tipo == QLatin1String("r8") || tipo == QLatin1String("fixed")) {
            // Seventeen significant digits are enough for a double to read back as the same
            // double, at the price of longer text: 0.1 is written as 0.10000000000000001.
            fila.emplace_back(QString::number(f.asFloat(), 'g', 17));
        } else if (tipo == QLatin1String("bin.hex")) {
            // Two hexadecimal digits per byte, since raw bytes could include characters that XML
            // does not admit.
            fila.emplace_back(QString::fromLatin1(f.value().toByteArray().toHex()));
        } else if (tipo.startsWith(u'i')) {
            // Covers i2, i4 and i8 together; no other name in the table begins with that letter.
            fila.emplace_back(QString::number(f.asLargeInt()));
        } else {
            fila.emplace_back(f.asString());
        }
    }
    return fila;
}

// Walks the rows from the first and puts the current row back.
template <class PorFila> void xdsRecorre(ClientDataSet &ds, PorFila porFila)
{
    // The walk moves the data set's own cursor, and porFila reads whichever row is current, so the
    // position is noted first.
    const int actual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        porFila();
    }
    // With no positive record number, as there may be with no current row, there is nothing to go
    // back to.
    if (actual > 0) {
        ds.setRecNo(actual);
    }
}

} // namespace

XmlDataPacket xmlDeDataSet(ClientDataSet &ds)
{
    XmlDataPacket xml;
    // The fields must be in place before the walk, because the lambda hands them to xdsFila for
    // every row.
    xml.fields = xdsCampos(ds);
    xdsRecorre(ds, [&] { xml.rows.push_back(xdsFila(ds, xml.fields)); });
    return xml;
}

void escribeXmlDeDataSet(ClientDataSet &ds, QIODevice &destino)
{
    // The constructor writes the header at once, so the device already has content before the
    // first row is visited.
    XmlDataPacketWriter writer(destino, xdsCampos(ds));
    xdsRecorre(ds, [&] { writer.fila(xdsFila(ds, writer.fields())); });
    // Needed even when there are no rows: it closes the document and reports device errors.
    writer.termina();
}

void xmlADataSet(const XmlDataPacket &xml, ClientDataSet &ds)
{
    // How each field's values read, decided once per field rather than per value.
    enum class Lectura { Fecha, FechaHora, Booleano, Real, Entero, Hex, Texto };
    // Everything is built here, and ds is not touched until the copy at the end; a value refused
    // halfway therefore leaves the caller's data intact.
    ClientDataSet nuevo;
    std::vector<Lectura> lecturas;
    lecturas.reserve(xml.fields.size());
    for (const XmlPacketField &campo : xml.fields) {
        const FieldType tipo = xdsTipoCampo(campo.type);
        // A string field is given a width of at least 1, so a declaration without WIDTH still
        // produces a usable definition. Other types get size 0.
        nuevo.addFieldDef({campo.name, tipo, tipo == FieldType::String ? std::max(1, campo.width) : 0});
        const QString &t = campo.type;
        // One entry per field, in packet order, so lecturas[i] belongs to xml.fields[i]. Types not
        // tested here, time among them, are handed to the field as text.
        lecturas.push_back(t == QLatin1String("date")                                ? Lectura::Fecha
                           : t == QLatin1String("dateTime")                          ? Lectura::FechaHora
                           : t == QLatin1String("boolean")                           ? Lectura::Booleano
                           : t == QLatin1String("r8") || t == QLatin1String("fixed") ? Lectura::Real
                           : t.startsWith(u'i')                                      ? Lectura::Entero
                           : t == QLatin1String("bin.hex")                           ? Lectura::Hex
                                                                                     : Lectura::Texto);
    }
    nuevo.createDataSet();
    // The rows are the file's, not changes of the user: no change log is kept.
    nuevo.setLogChanges(false);
    // Both formats are made once, outside the callback that runs for each row.
    const QString formatoFecha = QStringLiteral("yyyyMMdd");
    const QString formatoFechaHora = QStringLiteral("yyyyMMdd'T'HH:mm:ss");
    const std::size_t columnas = std::min(xml.fields.size(), std::size_t(nuevo.fieldCount()));
    // The callback fills the record for row renglon, counted from 0; nuevoRegistro tells whether
    // it starts out empty.
    nuevo.appendRecords(qsizetype(xml.rows.size()), [&](qsizetype renglon, bool nuevoRegistro) {
        const auto &fila = xml.rows[std::size_t(renglon)];
        for (std::size_t i = 0; i < columnas; ++i) {
            Field &f = nuevo.fieldAt(int(i));
            // A row shorter than the field list is read as if the missing values were null.
            if (i >= fila.size() || !fila[i]) {
                // A record that starts as a copy of the one before loses the value copied.
                if (!nuevoRegistro && !f.isNull()) {
                    f.clear();
                }
                continue;
            }
            const QString &texto = *fila[i];
            // Stays true for the hexadecimal and text readings, which refuse nothing here; the
            // others set it to the outcome of their conversion.
            bool ok = true;
            switch (lecturas[i]) {
            case Lectura::Fecha: {
                const QDate d = xdsFecha(texto, formatoFecha);
                ok = d.isValid();
                if (ok) {
                    f.setAsDateTime(DateTime::fromQDate(d));
                }
                break;
            }
            case Lectura::FechaHora: {
                // The whole form is required: 20240131T08:30:00 is read, while 20240131 without a
                // time is refused.
                const QDateTime d = QDateTime::fromString(texto, formatoFechaHora);
                ok = d.isValid();
                if (ok) {
                    f.setAsDateTime(DateTime::fromQDateTime(d));
                }
                break;
            }
            case Lectura::Booleano: {
                // Two comparisons are needed so that anything other than TRUE or FALSE, such as 1
                // or an empty text, is an error and not taken for false.
                const bool verdadero = texto.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
                ok = verdadero || texto.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
                if (ok) {
                    f.setAsBoolean(verdadero);
                }
                break;
            }
            case Lectura::Real: {
                const double v = texto.toDouble(&ok);
                if (ok) {
                    f.setAsFloat(v);
                }
                break;
            }
            case Lectura::Entero: {
                // Whole numbers only: 12 is read, 12.0 is refused.
                const qint64 v = texto.toLongLong(&ok);
                if (ok) {
                    f.setAsLargeInt(v);
                }
                break;
            }
            case Lectura::Hex:
                f.setValue(OleVariant::fromByteArray(QByteArray::fromHex(texto.toLatin1())));
                break;
            case Lectura::Texto:
                f.setAsString(texto);
                break;
            }
            if (!ok) {
                // Rows are reported from 1, so index 0 is shown as row 1, and a long value is cut
                // to 40 characters. The value and the field name go in through a single arg call,
                // so a percent sign followed by a digit inside the value is not taken for a
                // placeholder.
                throw ValidationError(
                    QStringLiteral("Renglón %1: el valor '%2' no es válido para el campo %3")
                        .arg(renglon + 1)
                        .arg(texto.left(40), xml.fields[i].name));
            }
        }
    });
    // Column by column into the caller's data set, with no packet in between.
    ds.copiaDatos(nuevo);
}

} // namespace cardo
