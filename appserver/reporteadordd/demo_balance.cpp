/*
 * Gives the demo's three payroll listings their columns, their order and their company group. For
 * each of the reports 8, 9 and 10, one query decides whether it is there on the right entity and
 * still empty; then its columns are copied from a constant table and two fixed rows follow. All
 * the inserts share one transaction on the company's database. A second run finds the items in
 * place and adds nothing.
 */
#include "appserver/reporteadordd/demo_balance.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/tipo_entidad.h"

#include <QVariant>

namespace cardo {

namespace {

constexpr int kBalance = entidad::kBalancePeriodo;
constexpr int kEmpleados = entidad::kEmpleados;

// An item of a listing: report, kind (0 column, 1 group, 2 order), position, entity of its field,
// title, formula, type (1 decimals, 2 integer, 4 text), width and total (1 count, 2 sum; for the
// group, 1 totals it).
struct DemoItemBalance
{
    int reporte;
    int tipo;
    int posicion;
    int tabla;
    const char *titulo;
    const char *formula;
    int tfield;
    int ancho;
    int oper;
};

// The report number in each row picks its listing, and the position is written as it stands here,
// not counted. A new column therefore needs the next free position of its report: after "Neto" at
// 5 in report 8 comes 6.
const DemoItemBalance kDemoItemsBalance[] = {
    // "Listado de nómina": what each employee is paid in the period.
    {8, 0, 0, kBalance, "Número", "TMPBALAN.CB_CODIGO", 2, 6, 1},
    {8, 0, 1, kEmpleados, "Nombre", "COLABORA.PRETTYNAME", 4, 40, 0},
    {8, 0, 2, kBalance, "Días", "TMPBALAN.NO_DIAS", 1, 6, 2},
    {8, 0, 3, kBalance, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, 12, 2},
    {8, 0, 4, kBalance, "Deducciones", "TMPBALAN.NO_DEDUCCI", 1, 12, 2},
    {8, 0, 5, kBalance, "Neto", "TMPBALAN.NO_NETO", 1, 12, 2},
    // "Resumen de percepciones": the perceptions with their exempt part, and the deductions.
    {9, 0, 0, kBalance, "Número", "TMPBALAN.CB_CODIGO", 2, 6, 1},
    {9, 0, 1, kEmpleados, "Nombre", "COLABORA.PRETTYNAME", 4, 40, 0},
    {9, 0, 2, kBalance, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, 12, 2},
    {9, 0, 3, kBalance, "Exento", "TMPBALAN.NO_X_ISPT", 1, 12, 2},
    {9, 0, 4, kBalance, "Deducciones", "TMPBALAN.NO_DEDUCCI", 1, 12, 2},
    {9, 0, 5, kBalance, "Neto", "TMPBALAN.NO_NETO", 1, 12, 2},
    // "Nómina con salarios": the daily and integrated salaries beside the pay.
    {10, 0, 0, kBalance, "Número", "TMPBALAN.CB_CODIGO", 2, 6, 1},
    {10, 0, 1, kEmpleados, "Nombre", "COLABORA.PRETTYNAME", 4, 40, 0},
    {10, 0, 2, kBalance, "Salario diario", "TMPBALAN.CB_SALARIO", 1, 12, 0},
    {10, 0, 3, kBalance, "Salario integrado", "TMPBALAN.CB_SAL_INT", 1, 12, 0},
    {10, 0, 4, kBalance, "Días", "TMPBALAN.NO_DIAS", 1, 6, 2},
    {10, 0, 5, kBalance, "Percepciones", "TMPBALAN.NO_PERCEPC", 1, 12, 2},
    {10, 0, 6, kBalance, "Neto", "TMPBALAN.NO_NETO", 1, 12, 2},
};

} // namespace

void DemoBalance::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    SqlTransaction transaction(base);
    for (const int reporte : {8, 9, 10}) {
        // The count is 1 for a report that exists, belongs to the balance entity and has no items.
        // A report that is missing, sits on another entity or has even one item gives 0 and is
        // passed over whole, so a partly filled listing is never completed.
        const bool vacio =
            sqlScalar(
                base,
                QStringLiteral("SELECT COUNT(*) FROM REPORTE R WHERE R.RE_CODIGO = ? AND R.RE_ENTIDAD = ? "
                               "AND NOT EXISTS (SELECT 1 FROM CAMPOREP C WHERE C.RE_CODIGO = R.RE_CODIGO)"),
                {reporte, kBalance})
                .toInt() > 0;
        if (!vacio) {
            continue;
        }
        for (const DemoItemBalance &i : kDemoItemsBalance) {
            if (i.reporte != reporte) {
                continue;
            }
            // The field's entity goes in twice, as CR_TABLA and as CR_CLASIFI. Titles are decoded
            // as UTF-8 because of their accents: read as Latin-1, the "í" of "Días" would turn
            // into two characters. The formulas are plain ASCII, so Latin-1 is enough for them.
            sqlExec(
                base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_ANCHO, CR_OPER) "
                               "VALUES (?, 0, ?, -1, ?, ?, ?, ?, ?, ?, ?)"),
                {reporte, i.posicion, i.tabla, QString::fromUtf8(i.titulo), QString::fromLatin1(i.formula),
                 i.tabla, i.tfield, i.ancho, i.oper});
        }
        // By employee number, with the company's totals.
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD) "
                               "VALUES (?, 2, 0, -1, ?, 'Número', 'TMPBALAN.CB_CODIGO', ?, 2)"),
                {reporte, kBalance, kBalance});
        // The group has an empty formula, so it breaks on no field and spans the company; its
        // CR_OPER of 1 asks for the totals.
        sqlExec(base,
                QStringLiteral("INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                               "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_OPER) "
                               "VALUES (?, 1, 0, -1, ?, 'Grupo Nivel Empresa', '', ?, 0, 1)"),
                {reporte, kBalance, kBalance});
    }
    // One commit for the three listings, after the loop, also when each of them was passed over.
    transaction.commit();
}

} // namespace cardo
