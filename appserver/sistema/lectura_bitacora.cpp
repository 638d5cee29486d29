/*
 * Reads the entries of BITACORA between two dates and returns them as a data packet. The query
 * text and its list of bound values grow together, one condition and one value at a time. The
 * column definitions and the rows repeat the order of the SELECT, with two more columns at the end
 * when the log is Bitacora::Empresa, so a column added to one has to be added at the same place in
 * the others.
 */
#include "appserver/sistema/lectura_bitacora.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

namespace cardo {

QByteArray leeBitacora(const QSqlDatabase &db, Bitacora bitacora, const OleVariant &parametros,
                       const QString &operacion)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    // An absent or null parameter gives omision; below, that is the value that leaves the filter
    // out.
    const auto entero = [&p](const char *nombre, int omision) {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 || p.at(i).value.isNull() ? omision : p.at(i).value.toInt();
    };
    // Unlike the numbers, a date has no default: without a valid one the call ends in an Error.
    const auto fecha = [&p, &operacion](const char *nombre) {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        const QDate d = i < 0 ? QDate() : p.at(i).value.toDateTime().toQDate();
        if (!d.isValid()) {
            throw Error(QStringLiteral("%1: falta la fecha %2").arg(operacion, QLatin1String(nombre)));
        }
        return d;
    };
    const bool empresa = bitacora == Bitacora::Empresa;
    const int i = p.indexOf(QStringLiteral("FechaCaptura"));
    // Without FechaCaptura the range applies to BI_FECHA; when it is present and false, to
    // BI_FEC_MOV.
    const bool captura = i < 0 || p.at(i).value.toBool();
    QString sql =
        QStringLiteral("SELECT BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, BI_FEC_MOV, "
                       "BI_NUMERO, BI_DATA%1 FROM BITACORA WHERE %2 BETWEEN ? AND ?")
            .arg(empresa ? QStringLiteral(", CB_CODIGO, BI_PROC_ID") : QString(),
                 captura ? QStringLiteral("BI_FECHA") : QStringLiteral("BI_FEC_MOV"));
    // The dates fill the two marks of BETWEEN, both ends included, so they come first; filter
    // values follow in the order their conditions are added.
    QVariantList valores = {fecha("FechaInicial"), fecha("FechaFinal")};
    const struct
    {
        const char *parametro;
        const char *columna;
        // The value that means no filter. Tipo 0 does filter, since its mark is -1, while Clase 0
        // does not.
        int todos;
        bool soloEmpresa;
    } filtros[] = {{"Tipo", "BI_TIPO", -1, false},
                   {"Clase", "BI_CLASE", 0, false},
                   {"Usuario", "US_CODIGO", 0, false},
                   {"Empleado", "CB_CODIGO", 0, true},
                   {"NumProceso", "BI_PROC_ID", -1, true}};
    for (const auto &f : filtros) {
        const int valor = entero(f.parametro, f.todos);
        // CB_CODIGO and BI_PROC_ID are selected only for Empresa, so their filters are passed over
        // for other logs even when sent.
        if (valor != f.todos && (empresa || !f.soloEmpresa)) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(f.columna));
            valores.append(valor);
        }
    }
    sql += QStringLiteral(" ORDER BY BI_FECHA DESC, BI_HORA DESC");
    std::vector<FieldDef> columnas = {{QStringLiteral("BI_FECHA"), FieldType::Date},
                                      {QStringLiteral("BI_HORA"), FieldType::String, 8},
                                      {QStringLiteral("BI_TIPO"), FieldType::SmallInt},
                                      {QStringLiteral("BI_CLASE"), FieldType::SmallInt},
                                      {QStringLiteral("US_CODIGO"), FieldType::Integer},
                                      {QStringLiteral("BI_TEXTO"), FieldType::String, 255},
                                      {QStringLiteral("BI_FEC_MOV"), FieldType::Date},
                                      {QStringLiteral("BI_NUMERO"), FieldType::Integer},
                                      {QStringLiteral("BI_DATA"), FieldType::Memo}};
    if (empresa) {
        columnas.push_back({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        columnas.push_back({QStringLiteral("BI_PROC_ID"), FieldType::Integer});
    }
    DataPacketWriter writer(columnas, {});
    QSqlQuery q = sqlExec(db, sql, valores);
    // A date that is not valid becomes null; the others travel as a day count.
    const auto dia = [](const QVariant &v) {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(DateTime::fromQDate(d).days()) : QVariant();
    };
    while (q.next()) {
        std::vector<QVariant> fila = {dia(q.value(0)), q.value(1),      q.value(2), q.value(3), q.value(4),
                                      q.value(5),      dia(q.value(6)), q.value(7), q.value(8)};
        if (empresa) {
            fila.push_back(q.value(9));
            fila.push_back(q.value(10));
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

} // namespace cardo
