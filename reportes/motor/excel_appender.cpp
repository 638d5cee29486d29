/*
 * Fills sheets of a workbook template with records by editing the XML of its parts as text and
 * saving a changed copy. abreArchivoBase maps sheet names to parts, vaciaDSWorkSheet builds a
 * sheet's new XML, and showExcelApp saves, after refresca has edited the workbook and pivot cache
 * parts if that was asked for. The edits gather in m_partes until the copy is written. The calls
 * must come in that order, and m_ok ties them together: once a step sets it to false, the later
 * ones refuse until a workbook is opened successfully.
 */
#include "reportes/motor/excel_appender.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/zip_partes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace cardo {

static const QString kExcelCaptionAviso = QStringLiteral("Mail Merge - Microsoft Excel");
static const QString kExcelLibro = QStringLiteral("xl/workbook.xml");
static const QString kExcelRelaciones = QStringLiteral("xl/_rels/workbook.xml.rels");
static const QString kExcelEstilos = QStringLiteral("xl/styles.xml");

// "A", "Z", "AA" ... for a column counted from 1.
static QByteArray excelColumna(int columna)
{
    // Column letters have no digit for zero, hence the n - 1 in each step. 28 gives B from 27 % 26
    // = 1, then n = 27 / 26 = 1 gives A, so the result is AB; the last column, 16384, gives XFD.
    QByteArray letras;
    for (int n = columna; n > 0; n = (n - 1) / 26) {
        letras.prepend(char('A' + (n - 1) % 26));
    }
    return letras;
}

// The text escaped for XML, without the characters that XML 1.0 cannot hold.
static void excelAgregaTexto(QByteArray &out, const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    for (const char b : utf8) {
        // The bytes of a multi-byte UTF-8 character are all 0x80 or more. Where char is signed
        // they would be negative, and the test below would drop them as control characters.
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) {
            continue;
        }
        switch (u) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // An XML parser turns a bare carriage return into a line feed, so it is written as a
        // character reference to survive.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += b;
        }
    }
}

// Appends the start of a cell: <c r="B12"
static void excelAgregaCelda(QByteArray &out, const QByteArray &columna, const QByteArray &renglon)
{
    // The tag is left open: the caller adds the type or style, closes it and writes the value.
    out += "<c r=\"";
    out += columna;
    out += renglon;
    out += '"';
}

// Gives the name under which the package holds the part, with no leading slash:
// worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml, and cleanPath resolves any "../" in the
// target.
static QString excelRutaParte(const QString &target)
{
    // Targets are relative to xl/, or absolute from the package root.
    if (target.startsWith(QLatin1Char('/'))) {
        return target.mid(1);
    }
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// Starts over with each workbook: the sheets, the edited parts and the refresh mark of an earlier
// one are dropped, so refrescarWorkBook has to be called after this.
bool ExcelAppender::abreArchivoBase(const QString &archivo)
{
    m_fileName = archivo;
    m_hojas.clear();
    m_partesHoja.clear();
    m_partes.clear();
    m_refrescar = false;
    m_ok = QFileInfo(archivo).isFile();
    m_errorMessage = m_ok ? QString() : QStringLiteral("El Documento %1 No Ha Sido Encontrado").arg(archivo);
    if (!m_ok) {
        return false;
    }
    const QString extension = QFileInfo(archivo).suffix().toLower();
    // .xls is a binary format and not a ZIP package of XML parts, so it is refused by its
    // extension, with a message that tells the user what to do.
    if (extension == QStringLiteral("xls")) {
        m_errorMessage =
            QString::fromUtf8("El libro %1 es de formato .xls, que no se puede escribir. Guárdelo como "
                              ".xlsx o .xlsm e intente de nuevo")
                .arg(archivo);
        m_ok = false;
        return false;
    }
    PaqueteZip paquete;
    const std::optional<QByteArray> libro = paquete.abre(archivo) ? paquete.parte(kExcelLibro) : std::nullopt;
    const std::optional<QByteArray> relaciones = paquete.parte(kExcelRelaciones);
    // Both parts are needed: the workbook names the sheets, and the relationships tell which part
    // holds each one.
    if (!libro || !relaciones) {
        m_errorMessage = QStringLiteral("Error al abrir archivo Excel");
        m_ok = false;
        return false;
    }
    // Relationship id to part name. It is filled before the sheets are read, because a sheet
    // refers to its part just by that id.
    QHash<QString, QString> destinos;
    QXmlStreamReader rels(*relaciones);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QStringLiteral("Relationship")) {
            destinos.insert(rels.attributes().value(QStringLiteral("Id")).toString(),
                            excelRutaParte(rels.attributes().value(QStringLiteral("Target")).toString()));
        }
    }
    QXmlStreamReader wb(*libro);
    while (!wb.atEnd()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == QStringLiteral("sheet")) {
            QString id;
            for (const QXmlStreamAttribute &a : wb.attributes()) {
                // name() leaves out the namespace prefix, so r:id is found whatever prefix the
                // workbook uses, while sheetId does not match.
                if (a.name() == QStringLiteral("id")) {
                    id = a.value().toString();
                }
            }
            const QString nombre = wb.attributes().value(QStringLiteral("name")).toString();
            m_hojas << nombre;
            m_partesHoja.insert(nombre, destinos.value(id));
        }
    }
    // Malformed XML ends either loop early without an exception, so the errors are looked at once
    // both are done.
    if (rels.hasError() || wb.hasError()) {
        m_errorMessage = QStringLiteral("Error al abrir archivo Excel");
        m_ok = false;
    }
    return m_ok;
}

// The new part is the text before the cells, the new rows and the text after them. Captions and
// fields are paired by position, not by name. Every failure returns before m_partes is touched and
// clears m_ok, which also stops showExcelApp.
bool ExcelAppender::vaciaDSWorkSheet(ClientDataSet &dataSet, const QString &hoja, int renglon, int columna,
                                     const QStringList &campos, bool formatCelda)
{
    Q_UNUSED(formatCelda);
    if (!m_ok) {
        return false;
    }
    const QString parte = m_partesHoja.value(hoja);
    PaqueteZip paquete;
    // The sheet is read from the template and not from m_partes, so filling the same sheet twice
    // keeps only the last data set.
    const std::optional<QByteArray> xml =
        m_partesHoja.contains(hoja) && paquete.abre(m_fileName) ? paquete.parte(parte) : std::nullopt;
    if (!m_partesHoja.contains(hoja) || !xml) {
        m_errorMessage = QStringLiteral("La hoja \"%1\" no existe").arg(hoja);
        return m_ok = false;
    }
    // Accepts both an empty element and one with rows; the lazy match ends at the first closing
    // tag. The character required after the name keeps out elements whose names merely begin the
    // same way.
    static const QRegularExpression sheetData(
        QStringLiteral("<sheetData\\s*/>|<sheetData[\\s>][\\s\\S]*?</sheetData>"));
    // The match positions count UTF-16 units of this string, so the part is cut here and converted
    // back to UTF-8; they would not fit the bytes in xml.
    const QString texto = QString::fromUtf8(*xml);
    const QRegularExpressionMatch m = sheetData.match(texto);
    if (!m.hasMatch()) {
        m_errorMessage = QStringLiteral("Error al abrir archivo Excel");
        return m_ok = false;
    }
    renglon = qMax(1, renglon);
    columna = qMax(1, columna);

    // The sheet's limits; declining a warning writes nothing.
    int registros = dataSet.isActive() ? dataSet.recordCount() : 0;
    int columnas = int(campos.size());
    // One row goes to the captions: starting at row 1 leaves 1048575 rows for records. Columns
    // lose nothing, so starting at column 2 leaves 16383.
    const int caben = kMaxRenglones - renglon;
    const int cabenColumnas = kMaxColumnas - columna + 1;
    // With no callback set the answer counts as a refusal. Accepting cuts the records to those
    // that fit.
    if (registros > caben) {
        if (!m_confirma ||
            !m_confirma(kExcelCaptionAviso,
                        QString::fromUtf8("El numero de registros excede el límite de renglones, "
                                          "¿Desea continuar con la exportación?"))) {
            m_errorMessage =
                QString::fromUtf8("La exportación fue cancelada: no se escribió ningún registro");
            return m_ok = false;
        }
        registros = caben;
    }
    if (columnas > cabenColumnas) {
        if (!m_confirma ||
            !m_confirma(
                kExcelCaptionAviso,
                QString::fromUtf8(
                    "El numero de columnas excede el límite, ¿Desea continuar con la exportación?"))) {
            m_errorMessage =
                QString::fromUtf8("La exportación fue cancelada: no se escribió ningún registro");
            return m_ok = false;
        }
        columnas = cabenColumnas;
    }
    // Captions beyond the last field get a heading with no cells under it, and fields beyond the
    // last caption are not written.
    columnas = qMin(columnas, dataSet.fieldCount());

    // Worked out once, since the same letters return in every row. The list covers each caption
    // that fits, so it is long enough for both the heading and the record loops.
    QList<QByteArray> letras;
    for (int j = 0; j < int(campos.size()) && j < cabenColumnas; ++j) {
        letras << excelColumna(columna + j);
    }
    // -1 means that no date cell has been written; later this holds the index of the cell format
    // for dates.
    int estiloFecha = -1;
    // The new sheet: its part up to the cells, the cells, and the rest of the part.
    QByteArray datos = texto.left(m.capturedStart()).toUtf8();
    // An estimate of 48 bytes a cell, to avoid growing a large array many times: 1000 records of
    // 10 columns count as 1001 * 10 * 48 = 480480 bytes.
    datos.reserve(datos.size() + qsizetype(registros + 1) * qMax(1, columnas) * 48 + texto.size());
    datos += "<sheetData>";
    if (registros > 0) {
        datos += "<row r=\"" + QByteArray::number(renglon) + "\">";
        for (int j = 0; j < qMin(int(campos.size()), cabenColumnas); ++j) {
            datos += "<c r=\"" + letras.at(j) + QByteArray::number(renglon) +
                     "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            excelAgregaTexto(datos, campos.at(j));
            datos += "</t></is></c>";
        }
        datos += "</row>";
        dataSet.first();
        // With the captions in row 3, the first record goes to row 4. eof() also ends the loop
        // should the data set yield fewer records than it counted. The data set's position is
        // moved and not restored.
        for (int r = 1; r <= registros && !dataSet.eof(); ++r, dataSet.next()) {
            const QByteArray numero = QByteArray::number(renglon + r);
            datos += "<row r=\"" + numero + "\">";
            for (int j = 0; j < columnas; ++j) {
                const Field &f = dataSet.fieldAt(j);
                switch (f.dataType()) {
                case FieldType::String:
                case FieldType::FixedChar:
                case FieldType::WideString:
                case FieldType::Memo:
                case FieldType::FmtMemo:
                    // A null or empty text writes no cell at all, whereas null dates, booleans and
                    // numbers are written as 0.
                    if (!f.isNull()) {
                        const QString valor = f.asString();
                        if (!valor.isEmpty()) {
                            excelAgregaCelda(datos, letras.at(j), numero);
                            // Blanks at either end are kept only when the text says so.
                            datos += valor.front().isSpace() || valor.back().isSpace()
                                         ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                         : " t=\"inlineStr\"><is><t>";
                            excelAgregaTexto(datos, valor);
                            datos += "</t></is></c>";
                        }
                    }
                    break;
                case FieldType::Date:
                case FieldType::Time:
                case FieldType::DateTime:
                case FieldType::TimeStamp:
                    estiloFecha = 0;
                    excelAgregaCelda(datos, letras.at(j), numero);
                    // The index of the date format is known only after the styles are read, so a
                    // marker holds its place until all the rows are built.
                    datos += " s=\"@FECHA@\"><v>";
                    // A date is stored as a plain number of days, here with up to 15 significant
                    // digits; the cell's format is what makes it show as a date.
                    datos += QByteArray::number(f.isNull() ? 0.0 : f.asDateTime().days(), 'g', 15);
                    datos += "</v></c>";
                    break;
                case FieldType::Boolean:
                    excelAgregaCelda(datos, letras.at(j), numero);
                    datos +=
                        !f.isNull() && f.asInteger() != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
                    break;
                default:
                    excelAgregaCelda(datos, letras.at(j), numero);
                    datos += "><v>";
                    // The shortest text that reads back as the same number: 98765.43, not the
                    // 98765.429999999993 of seventeen digits, which the workbook's compression
                    // pays for in every cell.
                    datos += QByteArray::number(f.isNull() ? 0.0 : f.asFloat(), 'g',
                                                QLocale::FloatingPointShortest);
                    datos += "</v></c>";
                }
            }
            datos += "</row>";
        }
    }
    datos += "</sheetData>";

    if (estiloFecha >= 0) {
        // Dates need a cell format with the built-in date number format.
        const std::optional<QByteArray> estilos = paquete.parte(kExcelEstilos);
        static const QRegularExpression xfs(
            QStringLiteral("<cellXfs\\s+count=\"(\\d+)\"\\s*>([\\s\\S]*?)</cellXfs>"));
        const QString textoEstilos = estilos ? QString::fromUtf8(*estilos) : QString();
        const QRegularExpressionMatch x = xfs.match(textoEstilos);
        if (x.hasMatch()) {
            // The xf elements themselves are counted, not the count attribute. Indexes start at 0,
            // so after 5 formats the new one is number 5 and the count becomes 6. Adding it last
            // keeps the indexes that other cells already use.
            estiloFecha = x.captured(2).count(QStringLiteral("<xf "));
            QString nuevo = textoEstilos;
            // The captured list is put in by the last arg(), so a percent sign inside it is not
            // taken for a place marker.
            nuevo.replace(
                x.capturedStart(), x.capturedLength(),
                QStringLiteral("<cellXfs count=\"%1\">%2<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" "
                               "borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>")
                    .arg(estiloFecha + 1)
                    .arg(x.captured(2)));
            // Built from the template's styles each time, so several sheets with dates arrive at
            // the same part and the same index.
            m_partes.insert(kExcelEstilos, nuevo.toUtf8());
        } else {
            // With no list of formats that the pattern recognizes, the date cells use format 0.
            estiloFecha = 0;
        }
        datos.replace("@FECHA@", QByteArray::number(estiloFecha));
    }

    datos += QStringView(texto).mid(m.capturedEnd()).toUtf8();
    m_partes.insert(parte, datos);
    return true;
}

// Only adds edited parts to m_partes; showExcelApp saves them. The old value of each attribute is
// removed before the new one is added, because XML allows an attribute just once in a tag.
void ExcelAppender::refresca()
{
    PaqueteZip paquete;
    if (!paquete.abre(m_fileName)) {
        return;
    }
    // Recalculation on load in the workbook, and refresh on load for every pivot cache.
    QString libro =
        QString::fromUtf8(m_partes.value(kExcelLibro, paquete.parte(kExcelLibro).value_or(QByteArray())));
    // The lazy first group leaves a closing slash to the second, so a self-closed tag is rebuilt
    // as one with the new attribute before the slash.
    static const QRegularExpression calcPr(QStringLiteral("<calcPr\\b([^>]*?)(/?)>"));
    const QRegularExpressionMatch c = calcPr.match(libro);
    if (c.hasMatch()) {
        QString atributos = c.captured(1);
        atributos.remove(QRegularExpression(QStringLiteral("\\s+fullCalcOnLoad=\"[^\"]*\"")));
        libro.replace(c.capturedStart(), c.capturedLength(),
                      QStringLiteral("<calcPr%1 fullCalcOnLoad=\"1\"%2>").arg(atributos, c.captured(2)));
    } else {
        libro.replace(QStringLiteral("</workbook>"),
                      QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/></workbook>"));
    }
    m_partes.insert(kExcelLibro, libro.toUtf8());
    static const QRegularExpression definicion(QStringLiteral("<pivotCacheDefinition\\b([^>]*)>"));
    // Names are tried upward from 1 until one is not in the package, so a workbook with no pivot
    // cache costs a single lookup.
    for (int i = 1;; ++i) {
        const QString nombre = QStringLiteral("xl/pivotCache/pivotCacheDefinition%1.xml").arg(i);
        const std::optional<QByteArray> bytes = paquete.parte(nombre);
        if (!bytes) {
            break;
        }
        QString xml = QString::fromUtf8(*bytes);
        const QRegularExpressionMatch d = definicion.match(xml);
        if (!d.hasMatch()) {
            continue;
        }
        QString atributos = d.captured(1);
        atributos.remove(QRegularExpression(QStringLiteral("\\s+refreshOnLoad=\"[^\"]*\"")));
        // Unlike the calcPr pattern, this one takes the slash of a self-closed tag into the
        // attributes, so it is cut off and put back after the new attribute.
        const bool cerrado = atributos.endsWith(QLatin1Char('/'));
        if (cerrado) {
            atributos.chop(1);
        }
        xml.replace(d.capturedStart(), d.capturedLength(),
                    QStringLiteral("<pivotCacheDefinition%1 refreshOnLoad=\"1\"%2>")
                        .arg(atributos, cerrado ? QStringLiteral("/") : QString()));
        m_partes.insert(nombre, xml.toUtf8());
    }
}

bool ExcelAppender::showExcelApp()
{
    if (!m_ok) {
        return false;
    }
    if (m_refrescar) {
        refresca();
    }
    if (m_destino.isEmpty()) {
        // The name stays in m_destino, so destino() can report it and a later call writes to the
        // same path. The template's extension is kept because .xlsx and .xlsm are different
        // document types.
        m_destino = archivoTemporalReportes(QStringLiteral("Libro"),
                                            QLatin1Char('.') + QFileInfo(m_fileName).suffix().toLower());
    }
    try {
        // Failure to write arrives as an Error exception, which is turned into errorMessage() so
        // that callers deal with return values alone.
        escribeCopiaZip(m_fileName, m_destino, m_partes,
                        QString::fromUtf8("No se pudo guardar el libro ") + m_destino);
    } catch (const Error &e) {
        m_errorMessage = e.message();
        return m_ok = false;
    }
    // Opening is optional: with no callback the saved workbook still counts as success.
    if (m_abre) {
        m_abre(m_destino);
    }
    return true;
}

} // namespace cardo
