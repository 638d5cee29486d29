/*
 * Serves the client's operations on payrolls: reading a payroll's header, amounts, absences and
 * movements, saving edits to them, deleting a period's payrolls and answering small questions
 * about dates, shifts and payroll types. Free functions build the table definitions; a handler
 * class keeps one copy of each for its lifetime and passes them to the generic reader and to the
 * delta code. Reads use the company's read-only connection, while saves check the rights for the
 * kinds of change in the delta and then judge it row by row against the status of the period and
 * the payroll. Absences and movements are saved by SQL built here, because a repeated key can be
 * kept, added to or replaced; the other two saves go through the generic delta code. The static
 * members at the end hold the concept limit check, the marking of calculated payrolls and the
 * table of operations with their rights.
 */
#include "appserver/nomina/nomina_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/nomina/calculo_nomina.h"
#include "foundation/currency.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace cardo {

namespace {

// Status from which rechazoAfectada refuses to write a row. The limit is one higher than the 5
// used elsewhere here: at status 5 an existing payroll's movements, absences and attendance cards
// can still be edited, but payrolls can no longer be added, removed or marked as calculated.
constexpr int kNomStatusAfectadaTotal = 6;

// The key order is relied on by position: llaveDe copies it, and grabaConOperacion reads the
// employee at index 3, the date at 4, FA_DIA_HOR at 5 and FA_MOTIVO at 6. Moving a key column
// means changing those indexes too. OPERACION is no stored column, since its source is NULL; it
// gives the packet a field in which a row can carry its own answer to a repeated key.
TableDef nomFaltasDef()
{
    TableDef def = tablaDef(
        "FALTAS",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true),
         columna("CB_CODIGO", FieldType::Integer, 0, true), columna("FA_FEC_INI", FieldType::Date, 0, true),
         columna("FA_DIA_HOR", FieldType::String, 1, true),
         columna("FA_MOTIVO", FieldType::SmallInt, 0, true), columna("FA_DIAS", FieldType::Float),
         columna("FA_HORAS", FieldType::Float), columna("US_CODIGO", FieldType::Integer),
         columna("OPERACION", FieldType::SmallInt, 0, false, QStringLiteral("NULL"))},
        {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
         QStringLiteral("CB_CODIGO"), QStringLiteral("FA_FEC_INI"), QStringLiteral("FA_DIA_HOR"),
         QStringLiteral("FA_MOTIVO")});
    def.orderBy = QStringLiteral("FA_FEC_INI, FA_DIA_HOR, FA_MOTIVO");
    return def;
}

// As with the absences, the key order matters: index 3 is the employee, 4 the concept and 5 the
// reference, and the limit check and the error rows read them by those positions. One concept may
// appear several times in a payroll as long as the references differ. OPERACION is again a NULL
// source that only travels in the packet.
TableDef nomMovimienDef()
{
    TableDef def = tablaDef(
        "MOVIMIEN",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true),
         columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CO_NUMERO", FieldType::Integer, 0, true),
         columna("MO_REFEREN", FieldType::String, 8, true), columna("MO_ACTIVO", FieldType::String, 1),
         columna("MO_PER_CAL", FieldType::String, 1), columna("MO_PERCEPC", FieldType::Currency),
         columna("MO_DEDUCCI", FieldType::Currency), columna("MO_X_ISPT", FieldType::Currency),
         columna("MO_IMP_CAL", FieldType::Currency), columna("US_CODIGO", FieldType::Integer),
         columna("OPERACION", FieldType::SmallInt, 0, false, QStringLiteral("NULL"))},
        {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
         QStringLiteral("CB_CODIGO"), QStringLiteral("CO_NUMERO"), QStringLiteral("MO_REFEREN")});
    def.orderBy = QStringLiteral("CO_NUMERO, MO_REFEREN");
    return def;
}

// The four columns that identify a payroll. They must stay the same four as in nomLlaveNomina,
// since the definitions that start from this list use that one as their key.
std::vector<TableColumn> nomColumnasLlave()
{
    return {columna("PE_YEAR", FieldType::SmallInt, 0, true),
            columna("PE_TIPO", FieldType::SmallInt, 0, true),
            columna("PE_NUMERO", FieldType::SmallInt, 0, true),
            columna("CB_CODIGO", FieldType::Integer, 0, true)};
}

QStringList nomLlaveNomina()
{
    return {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
            QStringLiteral("CB_CODIGO")};
}

// The payroll header: days, hours, shift and status of the employee's payroll.
TableDef nomDatosNominaDef()
{
    std::vector<TableColumn> c = nomColumnasLlave();
    for (const char *dias :
         {"NO_DIAS",    "NO_DIAS_AS", "NO_DIAS_FI", "NO_DIAS_FJ", "NO_DIAS_IN", "NO_DIAS_VA",
          "NO_DIAS_AG", "NO_DIAS_AJ", "NO_DIAS_RE", "NO_DIAS_SS", "NO_DIAS_EM", "NO_HORAS",
          "NO_EXTRAS",  "NO_DOBLES",  "NO_TRIPLES", "NO_TARDES",  "NO_DES_TRA", "NO_HORA_PD",
          "NO_FES_TRA", "NO_HORA_CG", "NO_HORA_SG", "NO_D_TURNO", "NO_JORNADA"}) {
        c.push_back(columna(dias, FieldType::Float));
    }
    c.push_back(columna("CB_TURNO", FieldType::String, 6));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    c.push_back(columna("NO_USER_RJ", FieldType::Integer));
    c.push_back(columna("NO_STATUS", FieldType::SmallInt));
    c.push_back(columna("NO_OBSERVA", FieldType::String, 100));
    c.push_back(columna("NO_PAGO", FieldType::SmallInt));
    TableDef def = tablaDef("NOMINA_DATOS", std::move(c), nomLlaveNomina());
    // The definition has a name of its own, so the table it reads must be given apart. Several
    // definitions here are different views of NOMINA.
    def.from = QStringLiteral("NOMINA");
    return def;
}

// The payroll record as its amounts screen shows it: salary, totals and status.
TableDef nomMontosDef()
{
    TableDef def = tablaDef(
        "NOMINA_MONTOS",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true),
         columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CB_SALARIO", FieldType::Currency),
         columna("CB_SAL_INT", FieldType::Currency), columna("NO_PERCEPC", FieldType::Currency),
         columna("NO_DEDUCCI", FieldType::Currency), columna("NO_NETO", FieldType::Currency),
         columna("NO_DIAS", FieldType::Float), columna("NO_HORAS", FieldType::Float),
         columna("NO_EXTRAS", FieldType::Float), columna("NO_STATUS", FieldType::SmallInt),
         columna("NO_LIQUIDA", FieldType::SmallInt), columna("NO_APROBA", FieldType::SmallInt),
         columna("NO_GLOBAL", FieldType::String, 1), columna("US_CODIGO", FieldType::Integer),
         columna("NO_FUERA", FieldType::String, 1), columna("NO_OBSERVA", FieldType::String, 100)},
        nomLlaveNomina());
    // The header's tabs: the taxable and exempt amounts, the days and the hours of each kind.
    for (const char *monto : {"NO_PER_MEN", "NO_PER_CAL", "NO_TOT_PRE", "NO_PER_ISN", "NO_X_ISPT",
                              "NO_X_MENS", "NO_X_CAL", "NO_IMP_CAL"}) {
        def.columns.push_back(columna(monto, FieldType::Currency));
    }
    for (const char *cantidad :
         {"NO_DIAS_AS", "NO_DIAS_NT", "NO_DIAS_SU", "NO_DIAS_IN", "NO_DIAS_SG", "NO_DIAS_CG", "NO_DIAS_OT",
          "NO_DIAS_AJ", "NO_DIAS_RE", "NO_DIAS_SS", "NO_DIAS_EM", "NO_DIAS_FI", "NO_DIAS_FJ", "NO_DIAS_FV",
          "NO_DIAS_VA", "NO_DIAS_AG", "NO_DOBLES",  "NO_TRIPLES", "NO_TARDES",  "NO_ADICION", "NO_HORA_PD",
          "NO_DES_TRA", "NO_FES_TRA", "NO_VAC_TRA", "NO_HORA_CG", "NO_HORA_SG", "NO_FES_PAG"}) {
        def.columns.push_back(columna(cantidad, FieldType::Float));
    }
    def.from = QStringLiteral("NOMINA");
    return def;
}

// The payroll record as the classification dialog edits it.
TableDef nomClasifiDef()
{
    // This definition does three jobs: it is what the classification dialog reads, what its save
    // writes, and what the filters of borraNomina and marcaCalculadas are parsed against. A change
    // to its columns therefore also bears on the filters of a deletion or a calculation.
    std::vector<TableColumn> c = nomColumnasLlave();
    for (const char *texto : {"CB_ZONA_GE", "CB_TURNO", "CB_PUESTO", "CB_CLASIFI", "CB_PATRON", "CB_TABLASS",
                              "CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5", "CB_NIVEL6",
                              "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9"}) {
        c.push_back(columna(texto, FieldType::String, 6));
    }
    c.push_back(columna("CB_SALARIO", FieldType::Currency));
    c.push_back(columna("CB_SAL_INT", FieldType::Currency));
    c.push_back(columna("NO_JORNADA", FieldType::Float));
    c.push_back(columna("NO_D_TURNO", FieldType::Float));
    c.push_back(columna("NO_STATUS", FieldType::SmallInt));
    c.push_back(columna("NO_LIQUIDA", FieldType::SmallInt));
    c.push_back(columna("NO_APROBA", FieldType::SmallInt));
    c.push_back(columna("NO_GLOBAL", FieldType::String, 1));
    c.push_back(columna("NO_FUERA", FieldType::String, 1));
    c.push_back(columna("NO_PAGO", FieldType::SmallInt));
    c.push_back(columna("CB_BAN_ELE", FieldType::String, 30));
    // The employee's fuel and grocery card accounts, shown beside the payroll's data.
    for (const char *cuenta : {"CB_CTA_GAS", "CB_CTA_VAL"}) {
        // The sub-select names NOMINA.CB_CODIGO of the outer query, so it works only while the
        // definition reads NOMINA under that very name. The accounts belong to the employee and
        // not to the payroll, so an old payroll shows the account that the employee has now.
        c.push_back(
            columna(cuenta, FieldType::String, 30, false,
                    QStringLiteral("(SELECT E.%1 FROM EMPLEADO E WHERE E.CB_CODIGO = NOMINA.CB_CODIGO)")
                        .arg(QLatin1String(cuenta)),
                    true));
    }
    for (const char *folio : {"NO_FOLIO_1", "NO_FOLIO_2", "NO_FOLIO_3", "NO_FOLIO_4", "NO_FOLIO_5"}) {
        c.push_back(columna(folio, FieldType::Integer));
    }
    c.push_back(columna("NO_FEC_PAG", FieldType::Date));
    c.push_back(columna("NO_USR_PAG", FieldType::Integer));
    c.push_back(columna("NO_OBSERVA", FieldType::String, 100));
    c.push_back(columna("NO_TIM_CHK", FieldType::String, 1));
    c.push_back(columna("NO_TIMBRO", FieldType::SmallInt));
    c.push_back(columna("NO_FACUUID", FieldType::String, 40));
    c.push_back(columna("NO_NOTAS", FieldType::Memo));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    c.push_back(columna("US_FEC_MOD", FieldType::DateTime));
    TableDef def = tablaDef("NOMINA", std::move(c), nomLlaveNomina());
    return def;
}

// The attendance cards that the pre-payroll screen edits, one per employee and date. The key holds
// no period, which is why grabaPrenomina has to take the period from the request's parameters.
TableDef nomTarjetasDef()
{
    std::vector<TableColumn> c = {
        columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AU_FECHA", FieldType::Date, 0, true),
        columna("AU_POSICIO", FieldType::SmallInt),        columna("AU_STATUS", FieldType::SmallInt),
        columna("AU_TIPODIA", FieldType::SmallInt),        columna("AU_TIPO", FieldType::String, 3),
        columna("HO_CODIGO", FieldType::String, 6),        columna("AU_HOR_MAN", FieldType::String, 1),
        columna("CB_TURNO", FieldType::String, 6)};
    for (const char *horas : {"AU_HORASCK", "AU_HORAS", "AU_EXTRAS", "AU_DOBLES", "AU_TRIPLES", "AU_TARDES",
                              "AU_PER_CG", "AU_PER_SG", "AU_DES_TRA", "AU_HORASNT", "AU_NUM_EXT"}) {
        c.push_back(columna(horas, FieldType::Float));
    }
    // The day's first four punches (the adjusted hour where it holds one), read only.
    for (int i = 0; i < 4; ++i) {
        // Column i + 1 takes the punch at offset i, so CHECADA1 is OFFSET 0, and a day with two
        // punches leaves CHECADA3 and CHECADA4 null. The order is by the real hour even where the
        // adjusted one is shown: a punch at 0655 adjusted to 0700 shows 0700 but is placed by
        // 0655. The text '----' means that there is no adjusted hour.
        c.push_back(TableColumn::of(
            QStringLiteral("CHECADA%1").arg(i + 1), FieldType::String, 4, false,
            QStringLiteral(
                "(SELECT CASE WHEN C.CH_H_AJUS = '----' THEN C.CH_H_REAL ELSE C.CH_H_AJUS END FROM "
                "CHECADAS C WHERE C.CB_CODIGO = AUSENCIA_NOM.CB_CODIGO AND C.AU_FECHA = "
                "AUSENCIA_NOM.AU_FECHA AND C.CH_TIPO < 5 ORDER BY C.CH_H_REAL LIMIT 1 OFFSET %1)")
                .arg(i),
            true));
    }
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    TableDef def =
        tablaDef("AUSENCIA_NOM", std::move(c), {QStringLiteral("CB_CODIGO"), QStringLiteral("AU_FECHA")});
    def.orderBy = QStringLiteral("AU_FECHA");
    return def;
}

// The period's definition and totals; the totals of one confidentiality level are summed from
// its employees' payrolls.
TableDef nomTotalesDef()
{
    std::vector<TableColumn> c = {columna("PE_YEAR", FieldType::SmallInt, 0, true),
                                  columna("PE_TIPO", FieldType::SmallInt, 0, true),
                                  columna("PE_NUMERO", FieldType::SmallInt, 0, true),
                                  columna("PE_DESCRIP", FieldType::String, 30),
                                  columna("PE_USO", FieldType::SmallInt),
                                  columna("PE_STATUS", FieldType::SmallInt),
                                  columna("PE_TIMBRO", FieldType::SmallInt),
                                  columna("PE_POS_MES", FieldType::SmallInt),
                                  columna("PE_PER_MES", FieldType::SmallInt),
                                  columna("PE_PER_TOT", FieldType::SmallInt),
                                  columna("PE_MES", FieldType::SmallInt),
                                  columna("PE_DIAS", FieldType::SmallInt),
                                  columna("PE_DIAS_AC", FieldType::SmallInt),
                                  columna("PE_DIA_MES", FieldType::SmallInt),
                                  columna("PE_ASI_INI", FieldType::Date),
                                  columna("PE_ASI_FIN", FieldType::Date),
                                  columna("PE_FEC_INI", FieldType::Date),
                                  columna("PE_FEC_FIN", FieldType::Date),
                                  columna("PE_FEC_PAG", FieldType::Date),
                                  columna("PE_MES_FON", FieldType::SmallInt),
                                  columna("PE_AHORRO", FieldType::String, 1),
                                  columna("PE_PRESTAM", FieldType::String, 1),
                                  columna("PE_SOLO_EX", FieldType::String, 1),
                                  columna("PE_INC_BAJ", FieldType::String, 1),
                                  columna("PE_TIM_CHK", FieldType::String, 1)};
    // Shared tail of the total sub-selects: each column puts its aggregate before it and closes
    // the parenthesis after it. The last condition, with its two question marks, is a marker that
    // getDatosTotales finds by its exact text and replaces. If one side is reworded without the
    // other, the markers stay in the SQL with nothing bound to them.
    const QString deNivel = QStringLiteral(
        " FROM NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = PERIODO.PE_YEAR AND "
        "N.PE_TIPO = PERIODO.PE_TIPO AND N.PE_NUMERO = PERIODO.PE_NUMERO AND (? = '' OR E.CB_NIVEL0 = ?)");
    c.push_back(columna(QStringLiteral("PE_NUM_EMP"), FieldType::Integer, 0, false,
                        QStringLiteral("(SELECT COUNT(*)") + deNivel + QStringLiteral(")")));
    c.push_back(
        columna(QStringLiteral("PE_TOT_PER"), FieldType::Currency, 0, false,
                QStringLiteral("(SELECT COALESCE(SUM(N.NO_PERCEPC), 0)") + deNivel + QStringLiteral(")")));
    c.push_back(
        columna(QStringLiteral("PE_TOT_DED"), FieldType::Currency, 0, false,
                QStringLiteral("(SELECT COALESCE(SUM(N.NO_DEDUCCI), 0)") + deNivel + QStringLiteral(")")));
    c.push_back(
        columna(QStringLiteral("PE_TOT_NET"), FieldType::Currency, 0, false,
                QStringLiteral("(SELECT COALESCE(SUM(N.NO_NETO), 0)") + deNivel + QStringLiteral(")")));
    // The receipts by stamping status as the stamping screens count them: stamped (also those
    // whose cancellation is pending), not stamped, and those of the tests or not to be stamped.
    c.push_back(columna(QStringLiteral("PE_TOT_TIM"), FieldType::Integer, 0, false,
                        QStringLiteral("(SELECT COUNT(*)") + deNivel +
                            QStringLiteral(" AND N.NO_TIMBRO IN (2, 4, 6))")));
    // Statuses 8, 9 and 10 are left out here and counted by neither of the other two totals, so
    // the three counts need not add up to PE_NUM_EMP.
    c.push_back(columna(QStringLiteral("PE_TOT_PTI"), FieldType::Integer, 0, false,
                        QStringLiteral("(SELECT COUNT(*)") + deNivel +
                            QStringLiteral(" AND N.NO_TIMBRO NOT IN (2, 4, 6, 7, 8, 9, 10))")));
    c.push_back(
        columna(QStringLiteral("PE_TOT_NTI"), FieldType::Integer, 0, false,
                QStringLiteral("(SELECT COUNT(*)") + deNivel + QStringLiteral(" AND N.NO_TIMBRO = 7)")));
    c.push_back(columna("PE_FEC_MOD", FieldType::DateTime));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    c.push_back(columna("PE_NOTAS", FieldType::Memo));
    TableDef def =
        tablaDef("PERIODO_TOTALES", std::move(c),
                 {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO")});
    // The sub-selects above refer to PERIODO.PE_YEAR, PE_TIPO and PE_NUMERO, so the outer table
    // must be PERIODO under its own name.
    def.from = QStringLiteral("PERIODO");
    return def;
}

TableDef nomDeclaracionesDef()
{
    return tablaDef("DECLARA_ANUAL",
                    {columna("TD_YEAR", FieldType::SmallInt, 0, true),
                     columna("TD_STATUS", FieldType::SmallInt), columna("TD_DESCRIP", FieldType::String, 40),
                     columna("US_CODIGO", FieldType::Integer), columna("TD_FEC_MOD", FieldType::DateTime)},
                    {QStringLiteral("TD_YEAR")});
}

TableDef nomDetalleImportacionDef()
{
    TableDef def = tablaDef(
        "FON_IMPORTA_DET",
        {columna("FI_FOLIO", FieldType::Integer, 0, true), columna("FD_RENGLON", FieldType::Integer, 0, true),
         columna("NFonacot", FieldType::String, 30), columna("Credito", FieldType::String, 30),
         columna("RFC", FieldType::String, 30), columna("Nombre", FieldType::String, 100)},
        {QStringLiteral("FI_FOLIO"), QStringLiteral("FD_RENGLON")});
    return def;
}

// The definitions given to DeltaRequest::apply and published through NominaHandlers::catalogo. The
// views with other names, such as NOMINA_DATOS and PERIODO_TOTALES, are only read here and are not
// part of it.
TableCatalog nomCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(nomFaltasDef());
    catalog.add(nomMovimienDef());
    catalog.add(nomTarjetasDef());
    catalog.add(nomClasifiDef());
    return catalog;
}

// What a save works with: the period and employee of a row, and the row's key beyond them.
struct NomFila
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
    // Left at 0 where only the period matters, as in borraNomina; statusPeriodo does not look at
    // it.
    int empleado = 0;
};

// Reads one field of a delta row by name. With final set, it gives the value the row will have
// after the save, so a field that the client left untouched in a modified row comes from the
// original record; without it, it gives what the slot itself holds. A field that the packet lacks
// gives an invalid value, which callers turn into 0 or an empty text.
QVariant nomValor(const PacketContent &delta, const char *campo, ColumnStore::Slot slot, bool final)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return final ? valorFinalDelPaquete(delta, i, slot) : valorDelPaquete(delta, i, slot);
}

// Callers pass the original's slot with final false to learn which payroll a row leaves, and the
// row's own slot with final true to learn which one it goes to. A field missing from the packet
// becomes 0, a period that the status checks will not find unless it is stored.
NomFila nomFila(const PacketContent &delta, ColumnStore::Slot slot, bool final)
{
    return {nomValor(delta, "PE_YEAR", slot, final).toInt(), nomValor(delta, "PE_TIPO", slot, final).toInt(),
            nomValor(delta, "PE_NUMERO", slot, final).toInt(),
            nomValor(delta, "CB_CODIGO", slot, final).toInt()};
}

// The money counterpart of nomValor, which keeps the amount as Currency instead of passing it
// through a double. A missing field, or one without a value, counts as zero.
Currency nomMoneda(const PacketContent &delta, const char *campo, ColumnStore::Slot slot, bool final)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return Currency();
    }
    // In a modified row a null means that the client did not change the field, and the slot just
    // before holds the original record. If only MO_ACTIVO was edited in a movement of 500.00,
    // MO_PERCEPC is null in this slot and 500.00 is taken from slot - 1. Without this step such an
    // edit would write the amount as zero.
    if (final && delta.status[slot] == DeltaStatus::Modified && delta.rows.isNull(i, slot) && slot > 0) {
        return monedaDelPaquete(delta, i, slot - 1).value_or(Currency());
    }
    return monedaDelPaquete(delta, i, slot).value_or(Currency());
}

// With nomDeColumna below, the passage between Currency and the double that a column holds; a
// value that cannot be converted becomes zero in either direction.
double nomColumna(Currency c)
{
    return monedaEnColumna(c).value_or(0.0);
}

Currency nomDeColumna(const QVariant &v)
{
    return monedaDeColumna(v.toDouble()).value_or(Currency());
}

// The text of SQL Server's duplicate key error for the table, sent as the reason when a repeated
// row has no operation that settles it. One arg call fills both places, so FALTAS gives PK_FALTAS
// and dbo.FALTAS.
QString nomPk(const QString &tabla)
{
    return QStringLiteral(
               "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object "
               "'dbo.%1'.")
        .arg(tabla);
}

// One instance serves all the operations registered in operaciones. Its definitions and catalogue
// are const and shared between calls, so a handler that needs a variant of one must work on a
// copy, as getDatosTotales does. It holds references to the storage and the rights table, which
// must outlive it.
class NominaHandlerSet final
{
public:
    NominaHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_faltas(nomFaltasDef())
        , m_movimien(nomMovimienDef())
        , m_datosNomina(nomDatosNominaDef())
        , m_montos(nomMontosDef())
        , m_clasifi(nomClasifiDef())
        , m_tarjetas(nomTarjetasDef())
        , m_totales(nomTotalesDef())
        , m_declaraciones(nomDeclaracionesDef())
        , m_detalleImportacion(nomDetalleImportacionDef())
    {}

    // ---- Reads ----

    void getDatosNomina(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(out, leeNomina(call, m_datosNomina, r));
    }

    void getMontos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(out, leeNomina(call, m_montos, r));
    }

    void getEmpleadoClasifi(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(out, leeNomina(call, m_clasifi, r));
    }

    void getFaltas(OperationCall &call, JsonWriter &out)
    {
        // The header comes from the days and hours view, while getMovMontos pairs its rows with
        // the amounts view; both are read for the same payroll by conEncabezado.
        conEncabezado(call, out, m_datosNomina, m_faltas);
    }

    void getMovMontos(OperationCall &call, JsonWriter &out)
    {
        conEncabezado(call, out, m_montos, m_movimien);
    }

    // Answers the period's record with totals computed from the payrolls at the moment of reading,
    // not the totals stored in PERIODO. An empty sConfiden covers every employee; otherwise only
    // those of that level are counted and summed.
    void getDatosTotales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString nivel = r.text(QLatin1String("sConfiden")).trimmed();
        // The level is bound into each total's sub-select: the definition's text has its "?".
        TableDef def = m_totales;
        // Every marker becomes either a condition that is always true or a comparison with a "%1"
        // still to be filled. For the level "A1" the text ends up as E.CB_NIVEL0 = 'A1'. Columns
        // whose source lacks the marker stay as they are.
        for (TableColumn &c : def.columns) {
            c.source.replace(QStringLiteral("(? = '' OR E.CB_NIVEL0 = ?)"),
                             nivel.isEmpty() ? QStringLiteral("(1 = 1)")
                                             : QStringLiteral("(E.CB_NIVEL0 = %1)"));
        }
        if (!nivel.isEmpty()) {
            // Looked up once and put into all the columns, so the totals of one answer use the
            // same level text.
            const QString literal = nivelLiteral(call, nivel);
            for (TableColumn &c : def.columns) {
                c.source.replace(QStringLiteral("%1"), literal);
            }
        }
        TableRead read;
        read.equals = {{QStringLiteral("PE_YEAR"), r.integer(QLatin1String("iYear"))},
                       {QStringLiteral("PE_TIPO"), r.integer(QLatin1String("iTipo"))},
                       {QStringLiteral("PE_NUMERO"), r.integer(QLatin1String("iPeriodo"))}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read));
    }

    // Answers two packets: the employee's cards in "Tarjetas" and the payroll header in "Result".
    // The request is a parameter list instead of separate fields, and a name missing from it gives
    // an empty value.
    void getNomDatosAsist(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i >= 0 ? p.at(i).value : OleVariant();
        };
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int empleado = valor("Empleado").toInt();
        TableRead read;
        read.equals = {{QStringLiteral("PE_YEAR"), valor("Year").toInt()},
                       {QStringLiteral("PE_TIPO"), valor("Tipo").toInt()},
                       {QStringLiteral("PE_NUMERO"), valor("Numero").toInt()},
                       {QStringLiteral("CB_CODIGO"), empleado}};
        read.operationName = call.operationName;
        out.beginObject();
        out.name(QLatin1String("Tarjetas"));
        TableRead tarjetas;
        tarjetas.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        tarjetas.operationName = call.operationName;
        const QDate inicio = valor("FechaIni").toDateTime().toQDate();
        const QDate fin = valor("FechaFin").toDateTime().toQDate();
        // The cards are limited to the span only when both dates are valid; if either one is
        // missing, all the employee's cards are returned. The dates are written out again in ISO
        // form, in which the order of the text is the order of the days.
        if (inicio.isValid() && fin.isValid()) {
            tarjetas.filter = QStringLiteral("AU_FECHA >= '%1' AND AU_FECHA <= '%2'")
                                  .arg(inicio.toString(Qt::ISODate), fin.toString(Qt::ISODate));
        }
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, m_tarjetas, tarjetas));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, m_datosNomina, read));
        out.endObject();
    }

    // Every yearly declaration of the company, oldest first.
    void getDeclaracion(OperationCall &call, JsonWriter &out)
    {
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_declaraciones));
    }

    // The rows that the company's last Fonacot schedule import left unprocessed, and its summary
    // text in "Detalle" (empty, with no rows, when nothing was imported yet).
    void getDetalleImportacion(OperationCall &call, JsonWriter &out)
    {
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral("SELECT FI_FOLIO, FI_DETALLE FROM FON_IMPORTA ORDER BY FI_FOLIO DESC LIMIT 1"));
        // Folio 0 stands for a company without imports. The detail read below runs with it all the
        // same, so the answer has the same shape in both cases.
        const int folio = q.next() ? q.value(0).toInt() : 0;
        const QString detalle = folio > 0 ? q.value(1).toString() : QString();
        TableRead read;
        read.equals = {{QStringLiteral("FI_FOLIO"), folio}};
        read.operationName = call.operationName;
        out.beginObject();
        out.name(QLatin1String("Detalle")).string(detalle);
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, m_detalleImportacion, read));
        out.endObject();
    }

    // Whether the periods from iInicial to iFinal of the year and payroll type hold a payroll whose
    // receipt is stamped (stamped, or stamped with its cancellation pending).
    void validaPeriodoActivo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int inicial = r.integer(QLatin1String("iInicial"));
        const int final_ = r.integer(QLatin1String("iFinal"));
        // The limits may come in either order. BETWEEN finds nothing when the lower limit comes
        // second, so a request from 12 to 10 is turned into 10 to 12 before it is bound.
        const bool hay =
            sqlScalar(m_storage.empresaSoloLectura(call.empresa),
                      QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                     "PE_NUMERO BETWEEN ? AND ? AND NO_TIMBRO IN (2, 4, 6)"),
                      {r.integer(QLatin1String("iYear")), r.integer(QLatin1String("iTipo")),
                       std::min(inicial, final_), std::max(inicial, final_)})
                .toInt() > 0;
        out.beginObject();
        out.name(QLatin1String("Result")).boolean(hay);
        out.endObject();
    }

    // The payroll type the employee had on a date: that of the latest kardex movement on or before
    // it, or the type in the employee's record when there is no such movement. An employee found
    // in neither place gives 0.
    void getTNomEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int empleado = r.integer(QLatin1String("iEmpleado"));
        const QDate fecha = r.date(QLatin1String("dFecha")).toQDate();
        QVariant tipo =
            sqlScalar(db,
                      QStringLiteral("SELECT CB_NOMINA FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA <= ? "
                                     "ORDER BY CB_FECHA DESC LIMIT 1"),
                      {empleado, fecha.toString(Qt::ISODate)});
        if (!tipo.isValid()) {
            tipo = sqlScalar(db, QStringLiteral("SELECT CB_NOMINA FROM EMPLEADO WHERE CB_CODIGO = ?"),
                             {empleado});
        }
        out.beginObject();
        out.name(QLatin1String("Result")).number(tipo.toInt());
        out.endObject();
    }

    // Answers the date since which the employee has had the payroll type in force on dFecha.
    void getFecCambioTNom(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int empleado = r.integer(QLatin1String("iEmpleado"));
        const QDate fecha = r.date(QLatin1String("dFecha")).toQDate();
        // The last kardex movement up to the date whose payroll type differs from the one before it.
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("SELECT CB_FECHA, CB_NOMINA FROM KARDEX WHERE CB_CODIGO = ? AND "
                                             "CB_FECHA <= ? ORDER BY CB_FECHA"),
                              {empleado, fecha.toString(Qt::ISODate)});
        QDate cambio;
        std::optional<int> anterior;
        // Goes through the movements from the oldest on and keeps the date of each change, so the
        // last change remains at the end. The first movement always counts, since there is nothing
        // before it. With type 1 in January, type 1 in March and type 2 in May the answer is the
        // May date; with type 1 throughout it is the January date.
        while (q.next()) {
            const int tipo = q.value(1).toInt();
            if (!anterior || *anterior != tipo) {
                // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a stored time
                // after the date does no harm.
                cambio = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
            }
            anterior = tipo;
        }
        // Without any movement up to the date, the type is taken to run from the day the employee
        // was hired.
        if (!cambio.isValid()) {
            cambio = QDate::fromString(
                sqlScalar(db, QStringLiteral("SELECT CB_FEC_ING FROM EMPLEADO WHERE CB_CODIGO = ?"),
                          {empleado})
                    .toString()
                    .left(10),
                Qt::ISODate);
        }
        out.beginObject();
        out.name(QLatin1String("Result")).string(dateToJson(DateTime::fromQDate(cambio)));
        out.endObject();
    }

    // Answers an array of two numbers: the hours of one working day of the shift, and the working
    // days that fall in the span. An unknown shift gives 0 for both.
    void getDatosJornada(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const QString turno = r.text(QLatin1String("Turno")).trimmed();
        const QDate inicio = r.date(QLatin1String("FechaInicial")).toQDate();
        const QDate fin = r.date(QLatin1String("FechaFinal")).toQDate();
        QSqlQuery q =
            sqlExec(db, QStringLiteral("SELECT TU_JORNADA, TU_DIAS FROM TURNO WHERE TU_CODIGO = ?"), {turno});
        double jornada = 0;
        double dias = 0;
        if (q.next()) {
            // The shift's week, in proportion to the days of the span.
            const double semanas =
                inicio.isValid() && fin.isValid() ? double(inicio.daysTo(fin) + 1) / 7.0 : 1.0;
            // TU_JORNADA is divided by TU_DIAS to give the hours of a day, and the days grow with
            // the span. A shift of 48 hours in 6 days over the 1st to the 15th gives 15 / 7 = 2.14
            // weeks, 12.86 days and 8 hours a day. Both ends count, hence the + 1 above; without
            // two valid dates the span is one week. A shift of 0 days gives 0 hours, which avoids
            // the division.
            dias = q.value(1).toDouble() * semanas;
            jornada = q.value(1).toInt() > 0 ? q.value(0).toDouble() / q.value(1).toDouble() : 0.0;
        }
        // The bounds are inclusive, so this makes two elements. The client reads them by position:
        // the hours first, the days second.
        OleVariant resultado = OleVariant::createArray(0, 1);
        resultado.setAt(0, OleVariant(jornada));
        resultado.setAt(1, OleVariant(dias));
        oleVariantToJson(out, resultado);
    }

    // ---- Writes ----

    void grabaFaltas(OperationCall &call, JsonWriter &out) { grabaConOperacion(call, out, m_faltas, false); }

    // The flag true selects the amount columns, the movements' right and the check of the concept
    // limits; grabaFaltas passes false for the days and hours.
    void grabaMovMontos(OperationCall &call, JsonWriter &out)
    {
        grabaConOperacion(call, out, m_movimien, true);
    }

    // Saves the payroll record through the generic delta code, with a check of its own for rows
    // that are added or deleted. Edits to an existing payroll are not held back here by its
    // status.
    void grabaEmpleadoClasifi(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // The right is checked for the kinds of change that the delta really holds and before the
        // writable connection is asked for, so a request without the right changes nothing.
        exigeBits(call, NominaHandlers::kDerechoClasifi, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // A delta without fields has no rows to judge. It goes straight to apply, so the client
        // still receives a reconcile packet.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, m_catalogo, m_clasifi, delta, options));
            return;
        }
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        // The first function gives the reason to refuse a row, with an empty text letting it pass;
        // the second applies the part that is left. A refused row therefore does not stop the
        // others.
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                // A payroll is added to or taken from a period only while it is not posted.
                if (delta.status[slot] == DeltaStatus::Modified) {
                    return QString();
                }
                const NomFila fila = nomFila(delta, slot, true);
                // Both statuses are -1 when there is no such record. A new payroll has no NOMINA
                // row yet, so in practice the period's status decides for an insert, while for a
                // deletion the employee's own payroll can also block it.
                if (statusPeriodo(db, fila) >= 5 || statusNomina(db, fila) >= 5) {
                    return delta.status[slot] == DeltaStatus::Inserted
                               ? QStringLiteral("No Se Puede Agregar A Una Nómina Ya Afectada")
                               : QStringLiteral("No Se Puede Borrar Una Nómina Ya Afectada");
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, m_catalogo, m_clasifi, parte, options);
            });
        DeltaRequest::writeReconcile(out, result);
    }

    // Saves edits to the attendance cards. The period in "Parametros" is used only to decide
    // whether the employee's payroll is still open; the cards themselves are found by employee and
    // date.
    void grabaPrenomina(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBits(call, NominaHandlers::kDerechoPrenomina, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out,
                                         DeltaRequest::apply(db, m_catalogo, m_tarjetas, delta, options));
            return;
        }
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i >= 0 ? p.at(i).value.toInt() : 0;
        };
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                // Added and deleted cards are refused one by one, so the modified cards of the
                // same packet are still saved.
                if (delta.status[slot] != DeltaStatus::Modified) {
                    return QStringLiteral("Las tarjetas de la pre-nómina sólo se modifican");
                }
                // Only the employee comes from the row. The three period values are the same for
                // every row, because the card has no columns for them.
                NomFila fila{valor("Year"), valor("Tipo"), valor("Numero"),
                             nomValor(delta, "CB_CODIGO", slot, true).toInt()};
                return rechazoAfectada(db, fila);
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, m_catalogo, m_tarjetas, parte, options);
            });
        DeltaRequest::writeReconcile(out, result);
    }

    // Deletes a period's payrolls with their absences and movements. A filter limits it to the
    // payrolls it selects and leaves the period in place. Without a filter the period's record is
    // deleted too, or, with BorraRegistros, kept and put back to its initial state.
    void borraNomina(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // iUsuario and dFecha are read but their values are not used; the user written into a
        // period that is put back is the session's.
        r.integer(QLatin1String("iUsuario"));
        r.date(QLatin1String("dFecha"));
        const int year = r.integer(QLatin1String("iYear"));
        const int tipo = r.integer(QLatin1String("iTipo"));
        const int numero = r.integer(QLatin1String("iPeriodo"));
        const bool soloRegistros = r.boolean(QLatin1String("BorraRegistros"));
        const QString filtro = r.text(QLatin1String("Filtro"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        const NomFila periodo{year, tipo, numero, 0};
        const int status = statusPeriodo(db, periodo);
        if (status < 0) {
            throw Error(QStringLiteral("No existe el período %1 de %2").arg(numero).arg(year));
        }
        if (status >= 5) {
            throw Error(QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Borrar"));
        }
        // Parsed before the transaction starts, so a filter that is not accepted ends the request
        // before any row is deleted. The result is a piece of SQL with question marks and the
        // values to bind to them, and it is used in all three deletions.
        const SqlCondition condicion = SqlFilter::parse(filtro, m_clasifi, call.operationName);
        SqlTransaction transaction(db);
        const QString dePeriodo = QStringLiteral("PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?");
        QString empleados = QStringLiteral("SELECT CB_CODIGO FROM NOMINA WHERE ") + dePeriodo;
        if (!condicion.isEmpty()) {
            empleados += QStringLiteral(" AND ") + condicion.sql;
        }
        // The absences and movements go first because their employees are found through NOMINA. If
        // the payrolls were deleted before them, the sub-select would return nobody and these rows
        // would stay behind without a payroll.
        for (const char *tabla : {"FALTAS", "MOVIMIEN"}) {
            QSqlQuery q = sqlPrepare(db, QStringLiteral("DELETE FROM %1 WHERE %2 AND CB_CODIGO IN (%3)")
                                             .arg(QLatin1String(tabla), dePeriodo, empleados));
            // The period appears twice in the statement, in the outer WHERE and again in the
            // sub-select, so its three values are bound twice. The filter's values follow, since
            // its condition stands at the very end.
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                q.addBindValue(year);
                q.addBindValue(tipo);
                q.addBindValue(numero);
            }
            for (const QVariant &v : condicion.values) {
                q.addBindValue(v);
            }
            sqlRun(q);
        }
        QSqlQuery nomina =
            sqlPrepare(db, QStringLiteral("DELETE FROM NOMINA WHERE ") + dePeriodo +
                               (condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion.sql));
        nomina.addBindValue(year);
        nomina.addBindValue(tipo);
        nomina.addBindValue(numero);
        for (const QVariant &v : condicion.values) {
            nomina.addBindValue(v);
        }
        sqlRun(nomina);
        if (!condicion.isEmpty()) {
            // A filtered deletion takes only its payrolls: the period keeps its status and the
            // totals of the payrolls left.
            CalculoNomina::guardaTotales(db, year, tipo, numero);
        } else if (!soloRegistros) {
            // Reached only without a filter, when no payroll of the period is left.
            sqlExec(db, QStringLiteral("DELETE FROM PERIODO WHERE ") + dePeriodo, {year, tipo, numero});
        } else {
            // The period stays as a definition that can be calculated again: status 0 and zero
            // totals, as the records they came from are gone.
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE PERIODO SET PE_STATUS = 0, PE_NUM_EMP = 0, PE_TOT_PER = 0, PE_TOT_DED = 0, "
                        "PE_TOT_NET = 0, US_CODIGO = ? WHERE ") +
                        dePeriodo,
                    {call.session->usuario, year, tipo, numero});
        }
        transaction.commit();
        oleVariantToJson(out, OleVariant(true));
    }

private:
    // The rows of the employee's payroll and, in "oTotales", its header.
    void conEncabezado(OperationCall &call, JsonWriter &out, const TableDef &encabezado,
                       const TableDef &filas)
    {
        // Both packets come from the same request fields, so header and rows belong to the same
        // payroll. They are two separate reads and not one joined query.
        const RequestReader r(call.request, call.operationName);
        out.beginObject();
        out.name(QLatin1String("oTotales"));
        DeltaRequest::writePacket(out, leeNomina(call, encabezado, r));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, leeNomina(call, filas, r));
        out.endObject();
    }

    // Reads any definition that has the four payroll key columns. For the NOMINA views that is one
    // row at most, for absences and movements as many as the payroll has.
    QByteArray leeNomina(OperationCall &call, const TableDef &def, const RequestReader &r)
    {
        TableRead read;
        read.equals = {{QStringLiteral("PE_YEAR"), r.integer(QLatin1String("iYear"))},
                       {QStringLiteral("PE_TIPO"), r.integer(QLatin1String("iTipo"))},
                       {QStringLiteral("PE_NUMERO"), r.integer(QLatin1String("iPeriodo"))},
                       {QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("iEmpleado"))}};
        read.operationName = call.operationName;
        return DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read);
    }

    // A confidentiality level as the SQL text of a code that the company's employees hold, read
    // back from the database by a bound lookup; a level that no employee holds selects nobody.
    QString nivelLiteral(OperationCall &call, const QString &nivel)
    {
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const QVariant guardado =
            sqlScalar(db, QStringLiteral("SELECT MIN(CB_NIVEL0) FROM EMPLEADO WHERE CB_NIVEL0 = ?"), {nivel});
        // The code goes into the SQL between quotes, so it must consist of 1 to 6 letters, digits
        // or underscores, none of which has a meaning inside a quoted text.
        static const QRegularExpression kCodigo(QStringLiteral("^[A-Za-z0-9_]{1,6}$"));
        // MIN answers one row even when nobody holds the level, with a null in it. The text NULL
        // then gives E.CB_NIVEL0 = NULL, which is true for no row, so counts and sums are 0. A
        // stored code that does not fit the pattern ends the same way.
        if (!guardado.isValid() || guardado.isNull() || !kCodigo.match(guardado.toString()).hasMatch()) {
            return QStringLiteral("NULL");
        }
        return QStringLiteral("'%1'").arg(guardado.toString());
    }

    void exigeBits(OperationCall &call, int derecho, int bits)
    {
        exigeBitsGrabar(m_rights, call, derecho, bits);
    }

    // Answers -1 for a period that does not exist. That passes a test such as status >= 5, so a
    // caller that needs the period to exist must test for a negative value as well.
    static int statusPeriodo(const QSqlDatabase &db, const NomFila &f)
    {
        const QVariant v = sqlScalar(
            db,
            QStringLiteral(
                "SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {f.year, f.tipo, f.numero});
        return v.isValid() ? v.toInt() : -1;
    }

    // Answers -1 when the employee has no payroll in the period, which every caller here treats as
    // not posted.
    static int statusNomina(const QSqlDatabase &db, const NomFila &f)
    {
        const QVariant v =
            sqlScalar(db,
                      QStringLiteral("SELECT NO_STATUS FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                     "AND PE_NUMERO = ? AND CB_CODIGO = ?"),
                      {f.year, f.tipo, f.numero, f.empleado});
        return v.isValid() ? v.toInt() : -1;
    }

    // Why a row of this period and employee may not be written; empty when it may.
    static QString rechazoAfectada(const QSqlDatabase &db, const NomFila &f)
    {
        // The period is checked first, then the employee's payroll and last the employee, so the
        // message names the widest reason. All the row saves with a posting check, except that of
        // the classification, go through here.
        const int periodo = statusPeriodo(db, f);
        if (periodo < 0) {
            return QStringLiteral("No existe el período %1 de %2").arg(f.numero).arg(f.year);
        }
        if (periodo >= kNomStatusAfectadaTotal) {
            return QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Modificar");
        }
        // An employee without a payroll in the period gives -1 and passes, so an absence or a
        // movement can be captured before the payroll record exists.
        if (statusNomina(db, f) >= kNomStatusAfectadaTotal) {
            return QStringLiteral("La nómina del empleado %1 ya está afectada en el período").arg(f.empleado);
        }
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {f.empleado})
                 .isValid()) {
            return QStringLiteral("No Existe El Empleado #%1").arg(f.empleado);
        }
        return QString();
    }

    static QString fueraDeLimite(const QSqlDatabase &db, int concepto, Currency monto)
    {
        return NominaHandlers::fueraDeLimite(db, concepto, monto);
    }

    // The key columns of a row beyond the payroll's, with their values in the row.
    struct Llave
    {
        // In practice the whole key of the definition is held, the payroll's four columns
        // included, in the definition's order. The two lists run in parallel: donde writes the
        // conditions from columnas and preparaConLlave binds valores, so an element added to one
        // needs its pair in the other.
        QStringList columnas;
        std::vector<QVariant> valores;
    };

    // Takes the key from the row as it will be (final true) or from the original record (final
    // false). Comparing the two results tells grabaConOperacion whether an edit moved the row to
    // another key. References are trimmed, so "A1" and "A1 " are one key.
    Llave llaveDe(const TableDef &def, const PacketContent &delta, ColumnStore::Slot slot, bool final) const
    {
        Llave llave;
        for (const QString &c : def.key) {
            llave.columnas.append(c);
            QVariant v = nomValor(delta, c.toLatin1().constData(), slot, final);
            if (c == QLatin1String("MO_REFEREN")) {
                // No reference is the empty one, never a null that the key cannot hold.
                QString referencia = v.toString().trimmed();
                if (referencia.isNull()) {
                    referencia = QStringLiteral("");
                }
                v = referencia;
            }
            // Dates are compared and bound as ISO text, the form this code uses for them in its
            // queries. A missing date becomes an empty text, which grabaConOperacion refuses for
            // an absence.
            if (v.typeId() == QMetaType::QDate) {
                v = v.toDate().toString(Qt::ISODate);
            }
            llave.valores.push_back(v);
        }
        return llave;
    }

    static QString donde(const Llave &llave)
    {
        QStringList partes;
        for (const QString &c : llave.columnas) {
            partes.append(c + QStringLiteral(" = ?"));
        }
        return partes.join(QStringLiteral(" AND "));
    }

    // Binds the values of the text before the WHERE first and then the key, in the order of the
    // question marks. The query comes back prepared but not run; the caller passes it to sqlRun.
    static QSqlQuery preparaConLlave(const QSqlDatabase &db, const QString &sql,
                                     const std::vector<QVariant> &antes, const Llave &llave)
    {
        QSqlQuery q = sqlPrepare(db, sql);
        for (const QVariant &v : antes) {
            q.addBindValue(v);
        }
        for (const QVariant &v : llave.valores) {
            q.addBindValue(v);
        }
        return q;
    }

    // The values that a row writes besides its key: amounts or days and hours.
    struct Valores
    {
        Currency percepc;
        Currency deducci;
        Currency exento;
        Currency impuesto;
        QString activo;
        QString perCal;
        double dias = 0;
        double horas = 0;
    };

    // Collects the row's final values, so that an edit which touches one field keeps the others.
    // Only the members for the kind of row asked for are filled; the rest keep their defaults and
    // are not written.
    Valores valoresDe(bool montos, const PacketContent &delta, ColumnStore::Slot slot) const
    {
        Valores v;
        if (montos) {
            v.percepc = nomMoneda(delta, "MO_PERCEPC", slot, true);
            v.deducci = nomMoneda(delta, "MO_DEDUCCI", slot, true);
            v.exento = nomMoneda(delta, "MO_X_ISPT", slot, true);
            v.impuesto = nomMoneda(delta, "MO_IMP_CAL", slot, true);
            v.activo = nomValor(delta, "MO_ACTIVO", slot, true).toString();
            v.perCal = nomValor(delta, "MO_PER_CAL", slot, true).toString();
            // A movement without these flags is stored as active ("S") and with MO_PER_CAL "N", so
            // a client that does not send the fields still writes complete rows.
            if (v.activo.isEmpty()) {
                v.activo = QStringLiteral("S");
            }
            if (v.perCal.isEmpty()) {
                v.perCal = QStringLiteral("N");
            }
        } else {
            v.dias = nomValor(delta, "FA_DIAS", slot, true).toDouble();
            v.horas = nomValor(delta, "FA_HORAS", slot, true).toDouble();
        }
        return v;
    }

    // Column names and values are added in the same order in each branch, with the user last, and
    // there must be as many of one as of the other. A movement binds 6 key values, 6 others and
    // the user, 13 in all; an absence binds 7, 2 and the user, 10 in all.
    void inserta(const QSqlDatabase &db, bool montos, const TableDef &def, const Llave &llave,
                 const Valores &v, int usuario)
    {
        QStringList columnas = llave.columnas;
        std::vector<QVariant> valores = llave.valores;
        if (montos) {
            columnas << QStringLiteral("MO_ACTIVO") << QStringLiteral("MO_PER_CAL")
                     << QStringLiteral("MO_PERCEPC") << QStringLiteral("MO_DEDUCCI")
                     << QStringLiteral("MO_X_ISPT") << QStringLiteral("MO_IMP_CAL");
            valores.insert(valores.end(), {v.activo, v.perCal, nomColumna(v.percepc), nomColumna(v.deducci),
                                           nomColumna(v.exento), nomColumna(v.impuesto)});
        } else {
            columnas << QStringLiteral("FA_DIAS") << QStringLiteral("FA_HORAS");
            valores.insert(valores.end(), {v.dias, v.horas});
        }
        columnas << QStringLiteral("US_CODIGO");
        valores.emplace_back(usuario);
        QStringList marcas;
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            marcas.append(QStringLiteral("?"));
        }
        QSqlQuery q = sqlPrepare(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(def.tablaBase(), columnas.join(QStringLiteral(", ")),
                                              marcas.join(QStringLiteral(", "))));
        for (const QVariant &x : valores) {
            q.addBindValue(x);
        }
        sqlRun(q);
    }

    // Overwrites the stored row, or adds to it when suma is set. With 100.00 stored and 50.00 in
    // the row the result is 50.00 or 150.00. Only amounts, days and hours are added; the flags and
    // the user are replaced in both cases.
    void actualiza(const QSqlDatabase &db, bool montos, const TableDef &def, const Llave &llave,
                   const Valores &v, bool suma, int usuario)
    {
        // Both forms hold exactly one question mark, so the values are bound in the same order
        // whether the row is added or replaced.
        const auto mas = [suma](const char *columna) {
            return suma ? QStringLiteral("%1 + ?").arg(QLatin1String(columna)) : QStringLiteral("?");
        };
        QString sql;
        std::vector<QVariant> valores;
        if (montos) {
            sql = QStringLiteral(
                      "UPDATE %1 SET MO_PERCEPC = %2, MO_DEDUCCI = %3, MO_X_ISPT = %4, MO_IMP_CAL = %5, "
                      "MO_ACTIVO = ?, MO_PER_CAL = ?, US_CODIGO = ? WHERE ")
                      .arg(def.tablaBase(), mas("MO_PERCEPC"), mas("MO_DEDUCCI"), mas("MO_X_ISPT"),
                           mas("MO_IMP_CAL"));
            valores = {nomColumna(v.percepc),
                       nomColumna(v.deducci),
                       nomColumna(v.exento),
                       nomColumna(v.impuesto),
                       v.activo,
                       v.perCal,
                       usuario};
        } else {
            sql = QStringLiteral("UPDATE %1 SET FA_DIAS = %2, FA_HORAS = %3, US_CODIGO = ? WHERE ")
                      .arg(def.tablaBase(), mas("FA_DIAS"), mas("FA_HORAS"));
            valores = {v.dias, v.horas, usuario};
        }
        QSqlQuery q = preparaConLlave(db, sql + donde(llave), valores, llave);
        sqlRun(q);
    }

    // The stored value of a row whose key repeats, as ErrorData gives it: the amount, or the days
    // and hours.
    Currency guardado(const QSqlDatabase &db, bool montos, const TableDef &def, const Llave &llave)
    {
        // A movement's amount is its perception plus its deduction, the same sum that
        // grabaConOperacion uses for the row being saved, so the two can be compared and added. A
        // key that is not stored gives zero.
        QSqlQuery q = preparaConLlave(db,
                                      QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                              .arg(montos ? QStringLiteral("MO_PERCEPC + MO_DEDUCCI")
                                                          : QStringLiteral("FA_DIAS + FA_HORAS"),
                                                   def.tablaBase()) +
                                          donde(llave),
                                      {}, llave);
        sqlRun(q);
        return q.next() ? nomDeColumna(q.value(0)) : Currency();
    }

    bool existe(const QSqlDatabase &db, const TableDef &def, const Llave &llave)
    {
        QSqlQuery q = preparaConLlave(
            db, QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(def.tablaBase()) + donde(llave), {}, llave);
        sqlRun(q);
        return q.next();
    }

    // Saves absences or movements row by row in one transaction. Where a row's key is already
    // stored, the operation decides: 1 keeps the stored row, 2 adds to it, 3 replaces it, and any
    // other value refuses the row and reports it in ErrorData. Refused rows are collected while
    // the others go on, so one packet can be saved in part.
    void grabaConOperacion(OperationCall &call, JsonWriter &out, const TableDef &def, bool montos)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams parametros;
        parametros.setVarValues(r.variant(QLatin1String("Parametros")));
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const int derecho = montos ? NominaHandlers::kDerechoMontos : NominaHandlers::kDerechoDiasHoras;
        exigeBits(call, derecho, DataSetOperations::bitsNeeded(delta));
        const auto parametro = [&parametros](const char *nombre) {
            const int i = parametros.indexOf(QString::fromLatin1(nombre));
            return i >= 0 ? parametros.at(i).value : OleVariant();
        };
        // The answer for the whole packet; a row whose OPERACION field has a value uses that one
        // instead.
        const int operacionGeneral = parametro("Operacion").toInt();
        // The override counts only for a group that holds it.
        const bool excede = montos && parametro("ExcederLimites").toBool() &&
                            m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                  NominaHandlers::kDerechoExcederLimites, DerechoConsulta);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        std::vector<FieldDef> camposError;
        // The columns of ErrorData, which differ for the two kinds. The rows built further down
        // must give their values in this same order.
        if (montos) {
            camposError = {{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                           {QStringLiteral("CO_NUMERO"), FieldType::Integer, 0},
                           {QStringLiteral("MO_REFEREN"), FieldType::String, 8},
                           {QStringLiteral("MO_MONTO"), FieldType::Currency, 0}};
        } else {
            camposError = {{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                           {QStringLiteral("FA_FEC_INI"), FieldType::Date, 0},
                           {QStringLiteral("FA_DIA_HOR"), FieldType::String, 1},
                           {QStringLiteral("FA_MOTIVO"), FieldType::SmallInt, 0},
                           {QStringLiteral("FA_VALOR"), FieldType::Currency, 0}};
        }
        DataPacketWriter errores(camposError);
        std::vector<ReconcileEntry> refused;
        if (!delta.fields.empty()) {
            DeltaRequest::marcaUsuario(delta, call.session->usuario);
            const int usuario = call.session->usuario;
            const int campoOperacion = campoDelPaquete(delta, "OPERACION");
            SqlTransaction transaction(db);
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                // Other slots are passed over, among them the original record that comes before
                // each modified one and is read through that one.
                if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified &&
                    status != DeltaStatus::Deleted) {
                    continue;
                }
                // An edit takes two neighbouring slots, the original and then the changes, so the
                // previous slot shows where the row was. An added or deleted row has a single
                // slot.
                const ColumnStore::Slot original = status == DeltaStatus::Modified ? slot - 1 : slot;
                // The record's id goes with the message, so that the client can tie the refusal to
                // its own row.
                const auto rechaza = [&](const QString &mensaje) {
                    refused.push_back({status, delta.recordIds[slot], mensaje, QString()});
                };
                // Both the row that is replaced and the row that it becomes must be writable.
                QString motivo;
                // The original is checked too, or a movement could be taken out of a posted
                // payroll by changing its period or employee.
                if (status != DeltaStatus::Inserted) {
                    motivo = rechazoAfectada(db, nomFila(delta, original, false));
                }
                if (motivo.isEmpty() && status != DeltaStatus::Deleted) {
                    motivo = rechazoAfectada(db, nomFila(delta, slot, true));
                }
                if (!motivo.isEmpty()) {
                    rechaza(motivo);
                    continue;
                }
                if (status == DeltaStatus::Deleted) {
                    // The key comes from the record as the client received it. The number of rows
                    // deleted is not looked at, so a row that is already gone counts as deleted.
                    const Llave llave = llaveDe(def, delta, slot, false);
                    QSqlQuery q = preparaConLlave(
                        db, QStringLiteral("DELETE FROM %1 WHERE ").arg(def.tablaBase()) + donde(llave), {},
                        llave);
                    sqlRun(q);
                    continue;
                }
                Valores valores = valoresDe(montos, delta, slot);
                const Llave llave = llaveDe(def, delta, slot, true);
                // Index 4 is FA_FEC_INI in the absences' key; for movements the same position
                // holds the concept, hence the condition.
                if (!montos && llave.valores[4].toString().isEmpty()) {
                    rechaza(QStringLiteral("Fecha No Puede Quedar Vacía Para Este Tipo de Falta"));
                    continue;
                }
                int operacion = operacionGeneral;
                if (campoOperacion >= 0 && !delta.rows.isNull(campoOperacion, slot)) {
                    operacion = valorDelPaquete(delta, campoOperacion, slot).toInt();
                }
                // An edit that leaves the key alone will find its own record stored, which is no
                // repetition. It is therefore excluded from the search for a repeated key.
                const bool mismaLlave = status == DeltaStatus::Modified &&
                                        llaveDe(def, delta, original, false).valores == llave.valores;
                const bool repetida = !mismaLlave && existe(db, def, llave);
                Currency total = valores.percepc + valores.deducci;
                // When amounts are added, the limit applies to the result. With 400.00 stored,
                // 200.00 in the row and a maximum of 500.00, the row alone would pass but the
                // total of 600.00 is refused. Other cases are judged by the row's own amount.
                if (repetida && operacion == 2 && montos) {
                    total = total + guardado(db, montos, def, llave);
                }
                // With operation 1 a repeated row writes nothing, so there is no amount to judge.
                // The check comes before the answer to a repeated key: a row outside the limits is
                // refused for that reason and does not appear in ErrorData.
                if (montos && !excede && !(repetida && operacion == 1)) {
                    const QString limite = fueraDeLimite(db, llave.valores[4].toInt(), total);
                    if (!limite.isEmpty()) {
                        rechaza(limite);
                        continue;
                    }
                }
                if (repetida) {
                    // No usable operation was given: the row is refused with the duplicate key
                    // text, and ErrorData carries its key with the value already stored, so the
                    // client can show both.
                    if (operacion <= 0 || operacion > 3) {
                        std::vector<QVariant> fila;
                        fila.emplace_back(llave.valores[3]);
                        if (montos) {
                            fila.insert(fila.end(), {llave.valores[4], llave.valores[5]});
                        } else {
                            // The packet's date field takes a day number, so the ISO text in the
                            // key is turned back into a date first.
                            fila.insert(fila.end(),
                                        {DateTime::fromQDate(
                                             QDate::fromString(llave.valores[4].toString(), Qt::ISODate))
                                             .days(),
                                         llave.valores[5], llave.valores[6]});
                        }
                        fila.emplace_back(guardado(db, montos, def, llave).toDouble());
                        errores.addRow(fila);
                        rechaza(nomPk(def.tablaBase()));
                        continue;
                    }
                    // Operation 1 leaves the stored row as it is and does not count as an error.
                    if (operacion != 1) {
                        actualiza(db, montos, def, llave, valores, operacion == 2, usuario);
                    }
                } else if (mismaLlave) {
                    // The row is edited in place, so its new values replace the old ones whatever
                    // the operation. Adding here would count the old amount twice: 100.00
                    // corrected to 120.00 would become 220.00.
                    actualiza(db, montos, def, llave, valores, false, usuario);
                } else {
                    inserta(db, montos, def, llave, valores, usuario);
                }
                // The row now belongs to another key, so its old record is removed last. Doing it
                // after the refusals above matters, because a row refused under its new key must
                // keep the old one.
                if (status == DeltaStatus::Modified && !mismaLlave) {
                    const Llave antes = llaveDe(def, delta, original, false);
                    QSqlQuery q = preparaConLlave(
                        db, QStringLiteral("DELETE FROM %1 WHERE ").arg(def.tablaBase()) + donde(antes), {},
                        antes);
                    sqlRun(q);
                }
            }
            // The accepted rows are made final together; the refused ones do not cancel them.
            transaction.commit();
        }
        out.beginObject();
        // ErrorCount and the reconcile packet in Result cover every refused row, while ErrorData
        // has only the repeated keys. ErrorCount can therefore be greater than the number of rows
        // in ErrorData.
        out.name(QLatin1String("ErrorCount")).number(int(refused.size()));
        out.name(QLatin1String("ErrorData"));
        DeltaRequest::writePacket(out, errores.packet());
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, DataPacket::encodeReconcile(delta.fields, refused));
        out.endObject();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableDef m_faltas;
    const TableDef m_movimien;
    const TableDef m_datosNomina;
    const TableDef m_montos;
    const TableDef m_clasifi;
    const TableDef m_tarjetas;
    const TableDef m_totales;
    const TableDef m_declaraciones;
    const TableDef m_detalleImportacion;
    const TableCatalog m_catalogo = nomCreaCatalogo();
};

} // namespace

// Gives the reason why an amount is not allowed for a concept, or an empty text when it is. An
// unknown concept is itself a reason. The caller must pass the amount that will be stored: for an
// addition that is the total and not the part added.
QString NominaHandlers::fueraDeLimite(const QSqlDatabase &db, int concepto, Currency monto)
{
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT CO_VER_INF, CO_LIM_INF, CO_VER_SUP, CO_LIM_SUP FROM CONCEPTO "
                               "WHERE CO_NUMERO = ?"),
                {concepto});
    if (!q.next()) {
        return QStringLiteral("No Existe el Concepto de Nómina #%1").arg(concepto);
    }
    const Currency minimo = nomDeColumna(q.value(1));
    const Currency maximo = nomDeColumna(q.value(3));
    // Each limit counts only when its flag is "S", and the limits themselves are allowed: with a
    // maximum of 500.00, an amount of 500.00 passes and 500.01 does not.
    if (q.value(0).toString() == QLatin1String("S") && monto < minimo) {
        return QStringLiteral("El monto mínimo permitido para el concepto #%1 es: %2")
            .arg(concepto)
            .arg(minimo.toDouble(), 0, 'f', 2);
    }
    if (q.value(2).toString() == QLatin1String("S") && monto > maximo) {
        return QStringLiteral("El monto máximo permitido para el concepto #%1 es: %2")
            .arg(concepto)
            .arg(maximo.toDouble(), 0, 'f', 2);
    }
    return QString();
}

// Sets status 4 on the payrolls that a calculation covered. Only the status changes; amounts and
// period totals are not touched here.
void NominaHandlers::marcaCalculadas(ServerStorage &storage, const QString &empresa,
                                     const OleVariant &parametros, const QString &operationName)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const auto valor = [&p](const char *nombre) {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i >= 0 ? p.at(i).value : OleVariant();
    };
    const int year = valor("Year").toInt();
    const int tipo = valor("Tipo").toInt();
    const int numero = valor("Numero").toInt();
    // Without a year or a period number there is nothing to mark. Parameters that are not an array
    // end here too, since the list stays empty and the values become 0.
    if (year == 0 || numero == 0) {
        return;
    }
    // Built at the first call and then kept, only to parse the filter against the columns of
    // NOMINA.
    static const TableDef nomina = nomClasifiDef();
    // The calculation of a severance simulation period goes through every simulation of the period,
    // of every payroll type, whatever employee the list names.
    const bool ciclo = valor("SimulacionCiclo").toString() == QLatin1String("S");
    const SqlCondition condicion =
        ciclo ? SqlCondition() : SqlFilter::parse(valor("Filtro").toString(), nomina, operationName);
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    // Payrolls at status 5 or above are left alone, so a new calculation never takes a posted
    // payroll back to 4. The type's condition is present only outside the cycle, and its value
    // must be bound under the same test and before those of the filter.
    QSqlQuery q = sqlPrepare(
        db, QStringLiteral(
                "UPDATE NOMINA SET NO_STATUS = 4 WHERE PE_YEAR = ? AND PE_NUMERO = ? AND NO_STATUS < 5") +
                (ciclo ? QString() : QStringLiteral(" AND PE_TIPO = ?")) +
                (condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion.sql));
    q.addBindValue(year);
    q.addBindValue(numero);
    if (!ciclo) {
        q.addBindValue(tipo);
    }
    for (const QVariant &v : condicion.values) {
        q.addBindValue(v);
    }
    sqlRun(q);
    transaction.commit();
}

// Built once at the first call and valid until the program ends, so callers may keep the
// reference. It is a separate copy from the one in the handler class, made by the same function.
const TableCatalog &NominaHandlers::catalogo()
{
    static const TableCatalog catalog = nomCreaCatalogo();
    return catalog;
}

// Registers each operation with its access and its handler. All rows share one handler object
// through the shared pointer, which keeps it alive as long as any row needs it.
std::vector<OperationRow> NominaHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = NominaHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetDatosNomina", Acceso::ConDerecho, kDerechoDiasHoras, &H::getDatosNomina);
    filas.agrega("GetFaltas", Acceso::ConDerecho, kDerechoDiasHoras, &H::getFaltas);
    // The save is registered with the same right as its reads. The finer check, whether the group
    // may add, change or delete, is made in the handler by exigeBits once the delta has been read.
    filas.agrega("GrabaFaltas", Acceso::ConDerecho, kDerechoDiasHoras, &H::grabaFaltas);
    filas.agrega("GetMontos", Acceso::ConDerecho, kDerechoMontos, &H::getMontos);
    filas.agrega("GetMovMontos", Acceso::ConDerecho, kDerechoMontos, &H::getMovMontos);
    filas.agrega("GrabaMovMontos", Acceso::ConDerecho, kDerechoMontos, &H::grabaMovMontos);
    filas.agrega("GetDatosTotales", Acceso::ConDerecho, kDerechoTotales, &H::getDatosTotales);
    filas.agrega("GetEmpleadoClasifi", Acceso::ConDerecho, kDerechoClasifi, &H::getEmpleadoClasifi);
    filas.agrega("GrabaEmpleadoClasifi", Acceso::ConDerecho, kDerechoClasifi, &H::grabaEmpleadoClasifi);
    filas.agrega("GetNomDatosAsist", Acceso::ConDerecho, kDerechoPrenomina, &H::getNomDatosAsist);
    filas.agrega("GrabaPrenomina", Acceso::ConDerecho, kDerechoPrenomina, &H::grabaPrenomina);
    // These small lookups name no right; the 0 only fills the argument.
    filas.agrega("GetTNomEmpleado", Acceso::ConSesion, 0, &H::getTNomEmpleado);
    filas.agrega("GetFecCambioTNom", Acceso::ConSesion, 0, &H::getFecCambioTNom);
    filas.agrega("GetDatosJornada", Acceso::ConSesion, 0, &H::getDatosJornada);
    filas.agrega("GetDeclaracion", Acceso::ConSesion, 0, &H::getDeclaracion);
    filas.agrega("ValidaPeriodoActivo", Acceso::ConSesion, 0, &H::validaPeriodoActivo);
    // The creditors' names and RFCs of an import: only with the Fonacot entry's view right.
    filas.agrega("GetDetalleImportacion", Acceso::ConDerecho, kDerechoFonacot, &H::getDetalleImportacion);
    // The rows so far are taken before BorraNomina is added. The loop below puts the deletion mask
    // on every row that it receives, so an operation that must keep its own mask has to be added
    // above this line.
    std::vector<OperationRow> rows = filas.filas();
    // Deleting a period's payrolls needs the periods catalogue's deletion bit.
    filas.agrega("BorraNomina", Acceso::ConDerecho, kDerechoPeriodos, &H::borraNomina);
    for (OperationRow &row : filas.filas()) {
        // borraNomina does not call exigeBits, so this mask is the one place here where the
        // deletion bit is asked for.
        row.mascara = DerechoBaja;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace cardo
