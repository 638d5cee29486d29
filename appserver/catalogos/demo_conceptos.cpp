/*
 * Brings a company's payroll concepts to a full, versioned state from one constant table. Each
 * entry is inserted if its number is missing, then updated with the complete set of columns, and
 * then copied from CONCEPTO into KAR_CONCEP as version 1. Later steps adjust a few concepts by
 * number, so they depend on the loop having run. The salary is changed last, which leaves its
 * first version with the old formula and its second with the new one.
 */
#include "appserver/catalogos/demo_conceptos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDateTime>
#include <QVariant>

#include <utility>

namespace cardo {

namespace {

// One demo concept: the columns that differ from the table's defaults.
struct DemoConcepto
{
    // The key throughout: the insert, the update, the version copy and the later adjustments all
    // find the concept by this number.
    int numero;
    const char *descripcion;
    // In the table below, 1 marks perceptions, 2 deductions and 4 the totals from 1000 on.
    int tipo;
    // Use an empty string for a concept without a formula, not nullptr: the first character is
    // read to set CO_CALCULA.
    const char *formula;
    int claseSat;        // CO_SAT_CLP
    // An empty string is stored as NULL, as happens with the three totals.
    const char *tipoSat; // CO_SAT_TPP
    int exento;          // CO_SAT_EXE
    int previsionSocial;
    // Nonzero only where previsionSocial is 1, and then distinct: concept 61 has 1, 63 has 2 and
    // 12 has 3.
    int prioridad;
    const char *gravaImss;
    const char *timbra;
};

constexpr DemoConcepto kDemoConceptos[] = {
    {1, "Sueldo", 1, "SALARIO * DIAS_PAGADOS", 1, "001", 4, 0, 0, "S", "S"},
    {2, "Horas extras dobles", 1, "SALARIO / 8 * 2 * HORAS_DOBLES", 1, "019", 2, 0, 0, "S", "S"},
    {3, "Horas extras triples", 1, "SALARIO / 8 * 3 * HORAS_TRIPLES", 1, "019", 4, 0, 0, "S", "S"},
    {4, "Percepciones fijas", 1, "PERCEPCIONES_FIJAS * DIAS_PAGADOS", 1, "001", 4, 0, 0, "S", "S"},
    {5, "Prima vacacional", 1, "SALARIO * DIAS_VACACIONES * 0.25", 1, "001", 2, 0, 0, "S", "S"},
    {6, "Aguinaldo", 1, "SALARIO * 15", 1, "002", 2, 0, 0, "N", "S"},
    {7, "Subsidio al empleo", 1, "SUBSIDIO_EMPLEO()", 4, "002", 0, 0, 0, "N", "S"},
    {10, "Premio de puntualidad", 1, "SALARIO * DIAS_PAGADOS * 0.10", 1, "001", 4, 2, 0, "S", "S"},
    {11, "Premio de asistencia", 1, "SALARIO * DIAS_PAGADOS * 0.10", 1, "001", 4, 2, 0, "S", "S"},
    {12, "Bono de productividad", 1, "", 1, "001", 4, 1, 3, "S", "S"},
    {51, "ISR", 2, "ISR_ARTICULO_96()", 2, "D002", 0, 0, 0, "N", "S"},
    {52, "Cuota IMSS obrera", 2, "CUOTA_IMSS_OBRERA()", 2, "D001", 0, 0, 0, "N", "S"},
    {60, "Aportación fondo de ahorro", 2, "SALARIO * DIAS_PAGADOS * 0.13", 2, "D004", 0, 0, 0, "N", "S"},
    {61, "Aportación empresa fondo", 1, "SALARIO * DIAS_PAGADOS * 0.13", 1, "001", 1, 1, 1, "N", "S"},
    {62, "Aportación caja de ahorro", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {63, "Rendimiento caja de ahorro", 1, "", 1, "001", 1, 1, 2, "N", "S"},
    {64, "Ahorro voluntario", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {65, "Ahorro navideño", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {70, "Abono préstamo personal", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {71, "Interés préstamo personal", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {72, "Abono crédito Fonacot", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {73, "Interés crédito Fonacot", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {74, "Abono préstamo de auto", 2, "", 2, "D004", 0, 0, 0, "N", "S"},
    {1000, "Total de percepciones", 4, "", 0, "", 0, 0, 0, "N", "N"},
    {1001, "Total de deducciones", 4, "", 0, "", 0, 0, 0, "N", "N"},
    {1002, "Neto a pagar", 4, "", 0, "", 0, 0, 0, "N", "N"},
};

} // namespace

void DemoConceptos::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // The test is on the versions and not on CONCEPTO, because concepts may already be there
    // without any version; those are completed below.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM KAR_CONCEP")).toInt() > 0) {
        return;
    }
    // The clock gives milliseconds since the epoch. Taking the time from the storage, and not from
    // the system directly, makes the dates follow whatever clock the storage was given.
    const QDateTime alta = QDateTime::fromMSecsSinceEpoch(storage.clock()(), Qt::UTC).addDays(-30);
    SqlTransaction transaction(base);
    for (const DemoConcepto &c : kDemoConceptos) {
        const QString tipoSat = QString::fromLatin1(c.tipoSat);
        const bool existe =
            sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = ?"), {c.numero})
                .toInt() > 0;
        // Inserts just enough for the update below to find a row. Only this insert sets CO_ACTIVO,
        // so a concept that was already inactive stays inactive.
        if (!existe) {
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO) VALUES (?, ?, "
                        "'S', ?)"),
                    {c.numero, QString::fromUtf8(c.descripcion), c.tipo});
        }
        // Runs for new and existing concepts alike, so both end with the same values in these
        // columns. CO_CALCULA follows from the formula: concept 1 has one and gets S, concept 12
        // has an empty one and gets N.
        sqlExec(
            base,
            QStringLiteral("UPDATE CONCEPTO SET CO_DESCRIP = ?, CO_TIPO = ?, CO_FORMULA = ?, CO_SAT_CLP = ?, "
                           "CO_SAT_TPP = ?, CO_SAT_EXE = ?, CO_PS_TIPO = ?, CO_PS_PRIO = ?, CO_G_IMSS = ?, "
                           "CO_TIMBRA = ?, CO_CALCULA = ?, CO_NOTA = ' ' WHERE CO_NUMERO = ?"),
            {QString::fromUtf8(c.descripcion), c.tipo, QString::fromUtf8(c.formula), c.claseSat,
             tipoSat.isEmpty() ? QVariant() : QVariant(tipoSat), c.exento, c.previsionSocial, c.prioridad,
             QString::fromLatin1(c.gravaImss), QString::fromLatin1(c.timbra),
             QString::fromLatin1(*c.formula != '\0' ? "S" : "N"), c.numero});
        // Copies the row from CONCEPTO, so it has to follow the update; before it, the version
        // would keep the older description and formula. User 1 is both editor and authorizer, at
        // the same moment.
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO KAR_CONCEP (CO_NUMERO, KC_VERSION, CO_DESCRIP, CO_TIPO, CO_FORMULA, "
                    "US_CODIGO, US_FEC_MOD, AUTORIZADO, USAUTORIZA, FEC_AUTORI) SELECT CO_NUMERO, 1, "
                    "CO_DESCRIP, CO_TIPO, CO_FORMULA, 1, ?, 'S', 1, ? FROM CONCEPTO WHERE CO_NUMERO = ?"),
                {alta, alta, c.numero});
    }
    // The identities of the main perceptions and deductions, most of them reserved by the system.
    for (const auto &[concepto, identidad] :
         {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{5, 5}, std::pair{6, 6},
          std::pair{10, 30}, std::pair{11, 31}, std::pair{51, 20}, std::pair{52, 21}, std::pair{70, 40}}) {
        // The pairs read concept first, but the statement takes the identity first. Concept 10,
        // for instance, gets identity 30, and concept 70 gets 40.
        sqlExec(base, QStringLiteral("UPDATE CONCEPTO SET ID_NUMERO = ? WHERE CO_NUMERO = ?"),
                {identidad, concepto});
    }
    // The productivity bonus is captured only by the users' group; the salary's formula was
    // changed after its authorization and waits for an authorizer.
    sqlExec(base,
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '2' WHERE CO_NUMERO = 12"));
    // Must come after the loop, so that version 1 keeps SALARIO * DIAS_PAGADOS. With 6 paid days
    // and 1 rest day, the factor on the salary goes from 6 to 7.
    sqlExec(base,
            QStringLiteral("UPDATE CONCEPTO SET CO_FORMULA = 'SALARIO * (DIAS_PAGADOS + DIAS_DESCANSO)' "
                           "WHERE CO_NUMERO = 1"));
    // Version 2 copies the changed formula, with AUTORIZADO N, authorizer 0 and no authorization
    // date. It is dated 20 days after version 1, which is 10 days before the storage's clock.
    sqlExec(base,
            QStringLiteral("INSERT INTO KAR_CONCEP (CO_NUMERO, KC_VERSION, CO_DESCRIP, CO_TIPO, CO_FORMULA, "
                           "US_CODIGO, US_FEC_MOD, AUTORIZADO, USAUTORIZA) SELECT CO_NUMERO, 2, CO_DESCRIP, "
                           "CO_TIPO, CO_FORMULA, 2, ?, 'N', 0 FROM CONCEPTO WHERE CO_NUMERO = 1"),
            {alta.addDays(20)});
    transaction.commit();
}

} // namespace cardo
