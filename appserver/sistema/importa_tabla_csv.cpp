/*
 * Turns the lines of a CSV file into a data packet of typed values, with the faults of each line
 * kept beside them, and only reads from the database. analiza first settles the columns: it reads
 * the table's metadata, reduces each declared type to an ItcClase and matches the chosen names
 * against it, and a mistake there throws before a line is read. Each line then goes through
 * separa, and its fields are converted by the class of the column at the same position. From there
 * on a bad value becomes text in the line's own row, not an exception.
 */
#include "appserver/sistema/importa_tabla_csv.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

namespace cardo {

namespace {

// The position in this list is the format code that leeFecha and analiza receive, from 0 for
// dd/MM/yy to 11 for yyyyMMdd, so reordering the entries changes the meaning of the codes callers
// send. Both bounds checks take the length from the array itself.
const char *const kItcFormatos[] = {"dd/MM/yy", "dd/MM/yyyy", "ddMMyy", "ddMMyyyy",
                                    "MM/dd/yy", "MM/dd/yyyy", "MMddyy", "MMddyyyy",
                                    "yy/MM/dd", "yyyy/MM/dd", "yyMMdd", "yyyyMMdd"};

enum class ItcClase { Entero, Numero, Texto, Fecha };

struct ItcColumna
{
    QString nombre;
    ItcClase clase = ItcClase::Texto;
    int ancho = 0;
    bool llave = false;
};

// The declared type is matched by how it begins, so INTEGER falls under INT and DATETIME under
// DATE. VARCHAR(30) gives Texto with width 30; anything not recognised stays Texto with width 0,
// which means that its length is not checked.
ItcColumna itcColumna(const QString &nombre, const QString &declarado, bool llave)
{
    ItcColumna c{nombre, ItcClase::Texto, 0, llave};
    const QString t = declarado.toUpper();
    static const QRegularExpression conAncho(QStringLiteral("^(VAR)?CHAR\\s*\\((\\d+)\\)"));
    if (const QRegularExpressionMatch m = conAncho.match(t); m.hasMatch()) {
        c.ancho = m.captured(2).toInt();
    } else if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("SMALLINT")) ||
               t.startsWith(QLatin1String("BIGINT"))) {
        c.clase = ItcClase::Entero;
    } else if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")) ||
               t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("FLOAT")) ||
               t.startsWith(QLatin1String("DOUBLE"))) {
        c.clase = ItcClase::Numero;
    } else if (t.startsWith(QLatin1String("DATE"))) {
        c.clase = ItcClase::Fecha;
    }
    return c;
}

FieldDef itcCampo(const ItcColumna &c)
{
    switch (c.clase) {
    case ItcClase::Entero:
        return {c.nombre, FieldType::Integer};
    case ItcClase::Numero:
        return {c.nombre, FieldType::Float};
    case ItcClase::Fecha:
        return {c.nombre, FieldType::Date};
    case ItcClase::Texto:
        break;
    }
    return {c.nombre, FieldType::String, c.ancho > 0 ? c.ancho : 4096};
}

} // namespace

std::optional<QDate> ImportaTablaCSV::leeFecha(const QString &texto, int formato)
{
    if (formato < 0 || formato >= int(std::size(kItcFormatos))) {
        return std::nullopt;
    }
    const QString patron = QLatin1String(kItcFormatos[formato]);
    QDate fecha = QDate::fromString(texto.trimmed(), patron);
    if (!fecha.isValid()) {
        return std::nullopt;
    }
    // Qt reads a yy year as 19yy, so years before 1950 move up a century: 15/03/24 with code 0 is
    // read as 1924 and becomes 2024, while 15/03/50 stays in 1950. Four-digit patterns skip this,
    // so a written 1949 is kept.
    if (!patron.contains(QLatin1String("yyyy")) && fecha.year() < 1950) {
        fecha = fecha.addYears(100);
    }
    return fecha;
}

// Walks the line once with a flag for being inside quotes. The line a,"b,""c""", gives three
// fields: a, then b,"c", and an empty one after the last comma.
std::optional<QStringList> ImportaTablaCSV::separa(const QString &linea)
{
    QStringList campos;
    QString actual;
    bool entreComillas = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            if (c == u'"') {
                // Two quotes in a row inside quotes stand for one; the extra ++i steps over the
                // second, which would otherwise be taken as the closing quote.
                if (i + 1 < linea.size() && linea.at(i + 1) == u'"') {
                    actual.append(u'"');
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                actual.append(c);
            }
        } else if (c == u'"') {
            // An opening quote is accepted at any point of the field and is not kept, so ab"c,d"
            // reads as abc,d.
            entreComillas = true;
        } else if (c == u',') {
            campos.append(actual);
            actual.clear();
        } else {
            actual.append(c);
        }
    }
    if (entreComillas) {
        return std::nullopt;
    }
    // The last field has no comma after it, so it is added here; an empty line therefore yields
    // one empty field, not an empty list.
    campos.append(actual);
    return campos;
}

QStringList ImportaTablaCSV::campos(const QString &texto)
{
    const std::optional<QStringList> partes = separa(texto);
    QStringList nombres;
    // An open quote yields no names at all, which analiza then reports as no fields selected;
    // blank names, as left by a trailing comma, are dropped.
    for (const QString &p : partes.value_or(QStringList{})) {
        if (!p.trimmed().isEmpty()) {
            nombres.append(p.trimmed());
        }
    }
    return nombres;
}

QByteArray ImportaTablaCSV::analiza(const QSqlDatabase &db, const QString &tabla,
                                    const QString &camposElegidos, int formatoFecha,
                                    const QStringList &lineas, int &errores)
{
    if (formatoFecha < 0 || formatoFecha >= int(std::size(kItcFormatos))) {
        throw Error(QStringLiteral("El formato de fechas %1 no es válido").arg(formatoFecha));
    }
    std::vector<ItcColumna> tablaColumnas;
    {
        for (const SqlDialect::ColumnInfo &info : SqlDialect::columns(db, tabla)) {
            tablaColumnas.push_back(itcColumna(info.name, info.declaredType, info.keyPosition > 0));
        }
    }
    if (tablaColumnas.empty()) {
        throw Error(QStringLiteral("La tabla %1 no existe en la base de datos").arg(tabla.left(60)));
    }
    std::vector<ItcColumna> elegidas;
    for (const QString &nombre : campos(camposElegidos)) {
        // The match ignores case but the table's own spelling is what is kept, so the exact
        // comparison below also catches a column chosen once as codigo and once as CODIGO.
        const auto columna =
            std::find_if(tablaColumnas.begin(), tablaColumnas.end(), [&](const ItcColumna &c) {
                return c.nombre.compare(nombre, Qt::CaseInsensitive) == 0;
            });
        if (columna == tablaColumnas.end()) {
            throw Error(QStringLiteral("El campo %1 no existe en la tabla %2").arg(nombre.left(60), tabla));
        }
        if (std::any_of(elegidas.begin(), elegidas.end(),
                        [&](const ItcColumna &c) { return c.nombre == columna->nombre; })) {
            throw Error(QStringLiteral("El campo %1 está repetido").arg(columna->nombre));
        }
        elegidas.push_back(*columna);
    }
    if (elegidas.empty()) {
        throw Error(QStringLiteral("No ha seleccionado campos a importar"));
    }
    // The keys are collected over the whole table so that the message names the full key, not just
    // the column left out.
    QStringList llaves;
    bool faltaLlave = false;
    for (const ItcColumna &c : tablaColumnas) {
        if (c.llave) {
            llaves.append(c.nombre);
            faltaLlave =
                faltaLlave || std::none_of(elegidas.begin(), elegidas.end(),
                                           [&](const ItcColumna &e) { return e.nombre == c.nombre; });
        }
    }
    if (faltaLlave) {
        throw Error(QStringLiteral("Los campos llave: %1 deben incluirse en la importación")
                        .arg(llaves.join(QStringLiteral(", "))));
    }

    std::vector<FieldDef> definicion;
    for (const ItcColumna &c : elegidas) {
        definicion.push_back(itcCampo(c));
    }
    // These three follow the chosen columns, in the same order in which their values are pushed at
    // the end of each line.
    definicion.push_back({QStringLiteral("RENGLON"), FieldType::Integer});
    definicion.push_back({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    definicion.push_back({QStringLiteral("DESC_ERROR"), FieldType::String, 255});
    DataPacketWriter writer(definicion);
    errores = 0;
    int numero = 0;
    for (const QString &linea : lineas) {
        ++numero;
        // Starts as one null per chosen column, so a line that cannot be split or has the wrong
        // number of fields still gives a row, with its values null and its number kept.
        std::vector<QVariant> valores(elegidas.size());
        QStringList problemas;
        const std::optional<QStringList> partes = separa(linea);
        if (!partes) {
            problemas.append(QStringLiteral("Comillas sin cerrar"));
        } else if (partes->size() != qsizetype(elegidas.size())) {
            problemas.append(QStringLiteral("El renglón tiene %1 campos; se esperaban %2")
                                 .arg(partes->size())
                                 .arg(elegidas.size()));
        } else {
            for (std::size_t i = 0; i < elegidas.size(); ++i) {
                const ItcColumna &c = elegidas[i];
                const QString texto = partes->at(qsizetype(i)).trimmed();
                if (texto.isEmpty()) {
                    if (c.llave) {
                        problemas.append(
                            QStringLiteral("%1: el campo llave no puede quedar vacío").arg(c.nombre));
                    }
                    continue;
                }
                bool ok = true;
                switch (c.clase) {
                case ItcClase::Entero: {
                    const qlonglong v = texto.toLongLong(&ok);
                    valores[i] = ok ? QVariant(v) : QVariant();
                    break;
                }
                case ItcClase::Numero: {
                    const double v = texto.toDouble(&ok);
                    valores[i] = ok ? QVariant(v) : QVariant();
                    break;
                }
                case ItcClase::Fecha: {
                    const std::optional<QDate> f = leeFecha(texto, formatoFecha);
                    ok = f.has_value();
                    valores[i] = ok ? QVariant(DateTime::fromQDate(*f).days()) : QVariant();
                    break;
                }
                case ItcClase::Texto:
                    ok = c.ancho <= 0 || texto.size() <= c.ancho;
                    valores[i] = ok ? QVariant(texto) : QVariant();
                    break;
                }
                if (!ok) {
                    problemas.append(
                        QStringLiteral("%1: el valor '%2' no es válido").arg(c.nombre, texto.left(40)));
                }
            }
        }
        // errores counts lines while NUM_ERROR counts problems: a line with two bad values adds 1
        // to the first and carries 2 in the second.
        if (!problemas.isEmpty()) {
            ++errores;
        }
        valores.push_back(numero);
        valores.push_back(int(problemas.size()));
        valores.push_back(problemas.join(QStringLiteral("; ")).left(255));
        writer.addRow(valores);
    }
    return writer.packet();
}

} // namespace cardo
