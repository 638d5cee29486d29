/*
 * Fills the concept identities in two stages and then adds one saved condition and a few payment
 * schedule headers. The first stage inserts the columns that every identity has; the second
 * updates chosen numbers with defaults and exemption caps, so it relies on the rows of the first.
 * All of it is committed as one transaction, and the presence of any identity skips the whole
 * fill, the condition and the schedules included.
 */
#include "appserver/catalogos/demo_condiciones.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <tuple>

namespace cardo {

namespace {

struct DemoIdentidadConcepto
{
    int numero;
    const char *descripcion;
    // Stored in ID_P_EDIT. The identities marked S here (30, 31, 32 and 40) are the ones that get
    // defaults below.
    const char *libre;
    // The identities marked S here (2, 4, 5, 6 and 32) are the ones that get a cap below; a new
    // exempt row needs its entry there too.
    const char *exento;
    const char *timbra;
};

constexpr DemoIdentidadConcepto kDemoIdentidades[] = {
    {1, "Sueldo", "N", "N", "S"},
    {2, "Horas extras dobles", "N", "S", "S"},
    {3, "Horas extras triples", "N", "N", "S"},
    {4, "Prima dominical", "N", "S", "S"},
    {5, "Prima vacacional", "N", "S", "S"},
    {6, "Aguinaldo", "N", "S", "S"},
    {20, "Impuesto sobre la renta", "N", "N", "S"},
    {21, "Cuota obrera del IMSS", "N", "N", "S"},
    {30, "Bono de puntualidad", "S", "N", "S"},
    {31, "Bono de asistencia", "S", "N", "S"},
    {32, "Despensa en vales", "S", "S", "S"},
    {40, "Préstamo personal", "S", "N", "N"},
};

} // namespace

// The filter of the condition is itself text inside an SQL literal, so its quotes are doubled:
// QU_FILTRO ends up holding CB_PUESTO = 'GER'.
void DemoCondiciones::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM IDENTIDAD")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    // Columns not named here keep the table's defaults until the updates below. Those updates
    // match by number and would change nothing if they ran before this loop.
    for (const DemoIdentidadConcepto &i : kDemoIdentidades) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO IDENTIDAD (ID_NUMERO, ID_DESCRIP, ID_P_EDIT, ID_EXENTO, ID_TIMBRA) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {i.numero, QString::fromUtf8(i.descripcion), QString::fromLatin1(i.libre),
             QString::fromLatin1(i.exento), QString::fromLatin1(i.timbra)});
    }
    // The defaults that the free identities give a concept.
    sqlExec(base,
            QStringLiteral("UPDATE IDENTIDAD SET ID_TIPO = 1, ID_FORMULA = 'SALARIO * DIAS_PAGADOS * 0.10', "
                           "ID_SAT_CLP = 1, ID_SAT_TPP = '010', ID_SAT_EXE = 4, ID_PS_TIPO = 2 "
                           "WHERE ID_NUMERO IN (30, 31)"));
    sqlExec(base,
            QStringLiteral("UPDATE IDENTIDAD SET ID_TIPO = 1, ID_FORMULA = 'SALARIO * DIAS_PAGADOS * 0.08', "
                           "ID_SAT_CLP = 1, ID_SAT_TPP = '029', ID_SAT_EXE = 2, ID_PS_TIPO = 1 "
                           "WHERE ID_NUMERO = 32"));
    // A deduction, so it has no formula, exemption or social-welfare default. Its SAT class 2 and
    // type D004 are the same as those of concept 70 in demo_conceptos.cpp, which carries this
    // identity.
    sqlExec(base, QStringLiteral(
                      "UPDATE IDENTIDAD SET ID_TIPO = 2, ID_A_PTU = 'N', ID_G_ISPT = 'N', ID_SAT_CLP = 2, "
                      "ID_SAT_TPP = 'D004' WHERE ID_NUMERO = 40"));
    // The caps of the exempt identities.
    for (const auto &[identidad, tope, tipo] :
         {std::tuple{2, "5 UMA", "Semanal"}, std::tuple{4, "1 UMA", "Por evento"},
          std::tuple{5, "15 UMA", "Anual"}, std::tuple{6, "30 UMA", "Anual"},
          std::tuple{32, "40% UMA", "Mensual"}}) {
        // The cap is descriptive text with its period beside it, not a number: identity 5 gets 15
        // UMA and Anual.
        sqlExec(base,
                QStringLiteral("UPDATE IDENTIDAD SET ID_EX_TOPE = ?, ID_EX_TIPO = ? WHERE ID_NUMERO = ?"),
                {QString::fromUtf8(tope), QString::fromUtf8(tipo), identidad});
    }
    // The management's condition: only the administrator changes it, and only users of a high
    // level may.
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO QUERYS (QU_CODIGO, QU_DESCRIP, QU_FILTRO, QU_NIVEL, QU_NAVEGA, QU_ORDEN, "
                "QU_CANDADO, US_CODIGO) VALUES ('DIRECCI', ?, 'CB_PUESTO = ''GER''', 2, 'N', 0, 'S', 1)"),
            {QString::fromUtf8("Gerencia y dirección")});
    // Three headers in all: NORTE for months 1 and 2, BAJIO for month 1 only.
    for (const auto &[mes, razon] : {std::pair{1, "NORTE"}, std::pair{1, "BAJIO"}, std::pair{2, "NORTE"}}) {
        sqlExec(base, QStringLiteral("INSERT INTO PCED_ENC (PE_YEAR, PE_MES, RS_CODIGO) VALUES (?, ?, ?)"),
                {year, mes, QString::fromLatin1(razon)});
    }
    transaction.commit();
}

} // namespace cardo
