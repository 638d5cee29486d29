/*
 * Fills seven unrelated small catalogues with a single loop. Every row carries its own INSERT text
 * and its values, and the loop prepares the text, binds the values by position and runs it. Rows
 * are written in the order of the array, so receipt folios go in before the sort fields that refer
 * to them. Everything is committed together, and existing folios skip the other six catalogues as
 * well.
 */
#include "appserver/catalogos/demo_folios.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

// One row to insert. The number and order of the values must match the question marks of its
// statement, which the compiler can't check.
struct DemoFoliosFila
{
    const char *sql;
    // An initializer_list doesn't own its elements, and copying it doesn't copy them, so the rows
    // are built in place in the array and read from there.
    std::initializer_list<const char *> valores; // nullptr: NULL
};

} // namespace

void DemoFolios::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM FOLIO_REC")).toInt() > 0) {
        return;
    }
    // The two folios use ranges that don't overlap, 1 to 99999 and 100001 to 199999. The first
    // picks its employees by a condition code in QU_CODIGO, the second by a filter text in
    // FL_FILTRO.
    static const char *const kFolio =
        "INSERT INTO FOLIO_REC (FL_CODIGO, FL_DESCRIP, FL_MONTO, FL_REPITE, FL_MONEDA, FL_CEROS, FL_INICIAL, "
        "FL_FINAL, QU_CODIGO, FL_FILTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // OF_POSICIO counts from 0 within each folio: folio 1 sorts by three fields, folio 2 by two,
    // with the net pay descending.
    static const char *const kOrden = "INSERT INTO ORD_FOLIO (FL_CODIGO, OF_POSICIO, OF_CAMPO, OF_TITULO, "
                                      "OF_DESCEND) VALUES (?, ?, ?, ?, ?)";
    // EV_ACTIVO is fixed in the text, so a row has 18 values for 19 columns and its third value
    // goes to EV_PRIORID. In CAMTUR, the fourteenth value, VES, lands in EV_TURNO. Count the
    // nullptr entries with care when adding an event, since a missing one shifts all later values.
    static const char *const kEvento =
        "INSERT INTO EVENTO (EV_CODIGO, EV_DESCRIP, EV_ACTIVO, EV_PRIORID, EV_INCLUYE, EV_ANT_INI, "
        "EV_ANT_FIN, EV_QUERY, EV_CONTRAT, EV_FEC_CON, EV_BAJA, EV_ALTA, EV_CAMBNOM, EV_TIPNOM, EV_TURNO, "
        "EV_MOT_BAJ, EV_FEC_BSS, EV_CAMPO, EV_FORMULA) "
        "VALUES (?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static const char *const kRegla =
        "INSERT INTO CAFREGLA (CL_CODIGO, CL_LETRERO, CL_ACTIVO, CL_LIMITE, CL_TOTAL) VALUES (?, ?, ?, ?, ?)";
    // US_CODIGO is fixed at 1, so a row brings seven values. A rule can name a condition, carry a
    // formula or, like the first one, have neither.
    static const char *const kAcceso =
        "INSERT INTO ACCREGLA (AE_CODIGO, AE_LETRERO, AE_ACTIVO, AE_TIPO, AE_SEVERI, QU_CODIGO, AE_FORMULA, "
        "US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, 1)";
    static const char *const kEstablecimiento =
        "INSERT INTO ESTABLEC (ES_CODIGO, ES_ELEMENT, ES_ACTIVO, ES_INGLES, ES_CALLE, ES_NUMEXT, ES_COLONIA, "
        "ES_CIUDAD, ES_ENTIDAD, ES_CODPOST) VALUES (?, ?, 'S', ?, ?, ?, ?, ?, ?, ?)";
    static const char *const kPoliza =
        "INSERT INTO POL_TIPO (PT_CODIGO, PT_NOMBRE, PT_INGLES, PT_REPORTE) VALUES (?, ?, ?, ?)";
    const DemoFoliosFila filas[] = {
        {kFolio, {"1", "Nómina ordinaria", "NO_NETO", "N", nullptr, "N", "1", "99999", "ACTIVOS", nullptr}},
        {kFolio,
         {"2", "Nómina especial (aguinaldo)", "NO_NETO", "N", nullptr, "S", "100001", "199999", nullptr,
          "CB_NOMINA = 1"}},
        {kOrden, {"1", "0", "COLABORA.CB_NIVEL1", "Planta", "N"}},
        {kOrden, {"1", "1", "COLABORA.CB_APE_PAT", "Apellido paterno", "N"}},
        {kOrden, {"1", "2", "COLABORA.CB_CODIGO", "Número de empleado", "N"}},
        {kOrden, {"2", "0", "NOMINA.NO_NETO", "Neto a pagar", "S"}},
        {kOrden, {"2", "1", "COLABORA.CB_CODIGO", "Número de empleado", "N"}},
        {kEvento,
         {"ANIVER", "Aniversario", "4", "0", "365", "365", nullptr, nullptr, "N", "N", "N", "N", nullptr,
          nullptr, nullptr, nullptr, "CB_G_FEC_1", "FECHA_KARDEX()"}},
        {kEvento,
         {"CAMTUR", "Cambio de turno", "4", "0", "0", "0", "SEMANAL", nullptr, "N", "N", "N", "N", nullptr,
          "VES", nullptr, nullptr, nullptr, nullptr}},
        {kEvento,
         {"RENCON", "Renovación de contrato", "3", "0", "0", "180", nullptr, "D", "S", "N", "N", "N", nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr}},
        {kEvento,
         {"CAMNOM", "Cambio a nómina semanal", "4", "0", "0", "0", "ACTIVOS", nullptr, "N", "N", "N", "S",
          "1", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {kEvento,
         {"FINCON", "Término de contrato eventual", "2", "0", "0", "30", nullptr, nullptr, "N", "S", "N", "N",
          nullptr, nullptr, "TCO", "2026-01-31", nullptr, nullptr}},
        {kRegla, {"1", "PASO LIMITE DIARIO", "S", "1", "DIARIO()"}},
        {kRegla, {"2", "PASO LIMITE SEMANAL", "S", "5", "SEMANAL()"}},
        {kAcceso, {"1", "Bienvenido", "S", "0", "0", nullptr, nullptr}},
        {kAcceso, {"2", "Empleado dado de baja", "S", "1", "2", nullptr, "CB_ACTIVO = 'N'"}},
        {kAcceso, {"3", "Salida fuera de horario", "N", "2", "1", "SEMANAL", nullptr}},
        {kEstablecimiento,
         {"QRO", "Planta Querétaro", "Querétaro plant", "Av. 5 de Febrero", "1520",
          "Zona Industrial Benito Juárez", "Santiago de Querétaro", "QRO", "76120"}},
        {kEstablecimiento,
         {"MTY", "Oficinas Monterrey", "Monterrey offices", "Av. Constitución", "405 Ote.", "Centro",
          "Monterrey", "NL", "64000"}},
        {kPoliza, {"NOMINA", "Póliza de nómina", "Payroll journal", "13"}},
        {kPoliza, {"PROVIS", "Provisión de aguinaldo", "Christmas bonus accrual", "2"}},
        {kPoliza, {"CONCEP", "Póliza por concepto", "Journal by concept", "3"}},
    };
    SqlTransaction transaction(base);
    for (const DemoFoliosFila &f : filas) {
        // The statement is prepared again for each row because the text changes from one catalogue
        // to another. It is plain ASCII, unlike the values, whose accents need UTF-8.
        QSqlQuery query = sqlPrepare(base, QString::fromLatin1(f.sql));
        int posicion = 0;
        for (const char *v : f.valores) {
            // Positions count from 0 and start over with each row. Everything is bound as text,
            // numbers and dates included, and nullptr becomes an invalid QVariant, which Qt binds
            // as NULL and not as an empty string.
            query.bindValue(posicion++, v == nullptr ? QVariant() : QVariant(QString::fromUtf8(v)));
        }
        sqlRun(query);
    }
    // The last step, after all the rows: the folios that make a later call return early are
    // committed together with the rest.
    transaction.commit();
}

} // namespace cardo
