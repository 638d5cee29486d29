#include "appserver/recursos/demo_complementos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/date_time.h"
#include "foundation/identificadores.h"

#include <QDate>
#include <QSqlQuery>

namespace cardo {

namespace {

QString complementoFecha(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

QDate complementoLeeFecha(const QVariant &v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A social-security number as the demo makes them: "4", the two-digit years of hire and birth,
// the employee number in five digits and the check digit.
QString complementoNss(int numero, const QDate &ingreso, const QDate &nacimiento)
{
    const QString base = QStringLiteral("4%1%2%3")
                             .arg(ingreso.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(nacimiento.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(numero, 5, 10, QLatin1Char('0'));
    return base + calculaDigitoNSS(base);
}

// The RFC, CURP and social-security number of an employee from the data of the record.
void complementoIdentificadores(const QSqlDatabase &base, int numero)
{
    QSqlQuery q = sqlExec(base,
                          QStringLiteral("SELECT E.CB_APE_PAT, E.CB_APE_MAT, E.CB_NOMBRES, E.CB_FEC_NAC, "
                                         "E.CB_SEXO, E.CB_FEC_ING, COALESCE(N.TB_CURP, E.CB_ENT_NAC) FROM "
                                         "EMPLEADO E LEFT JOIN ENTIDAD N ON N.TB_CODIGO = E.CB_ENT_NAC WHERE "
                                         "E.CB_CODIGO = ?"),
                          {numero});
    if (!q.next()) {
        return;
    }
    const QString paterno = q.value(0).toString();
    const QString materno = q.value(1).toString();
    const QString nombres = q.value(2).toString();
    const QDate nacimiento = complementoLeeFecha(q.value(3));
    const QDate ingreso = complementoLeeFecha(q.value(5));
    if (!nacimiento.isValid() || !ingreso.isValid()) {
        return;
    }
    const DateTime nac = DateTime::fromQDate(nacimiento);
    sqlExec(base,
            QStringLiteral("UPDATE EMPLEADO SET CB_RFC = ?, CB_CURP = ?, CB_SEGSOC = ? WHERE CB_CODIGO = ?"),
            {calculaRFC(paterno, materno, nombres, nac),
             calculaCURP(paterno, materno, nombres, nac, q.value(4).toString(), q.value(6).toString()),
             complementoNss(numero, ingreso, nacimiento), numero});
}

// Two levels in use: the department (the codes the kardex already carries) and the plant, which
// every movement and record gets by the employee's number.
void complementoNiveles(const QSqlDatabase &base)
{
    for (const auto &[global, nombre] : {std::pair{13, "Departamento"}, std::pair{14, "Planta"}}) {
        sqlExec(base, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {global});
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {global, QString::fromUtf8(nombre)});
    }
    for (const char *tabla : {"KARDEX", "EMPLEADO"}) {
        sqlExec(base, QStringLiteral("UPDATE %1 SET CB_NIVEL2 = CASE WHEN CB_CODIGO % 3 = 2 THEN 'SUR' ELSE "
                                     "'NORTE' END")
                          .arg(QLatin1String(tabla)));
        sqlExec(base,
                QStringLiteral("UPDATE %1 SET CB_NIVEL1 = 'ADM' WHERE CB_NIVEL1 IS NULL OR CB_NIVEL1 = ''")
                    .arg(QLatin1String(tabla)));
    }
}

// One group of additional fields with a text, a number, a flag and a date, and values for the
// first employees.
void complementoCamposAdicionales(const QSqlDatabase &base)
{
    sqlExec(base, QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('PLANTA', "
                                 "'Datos de Planta', 1)"));
    const struct
    {
        const char *campo;
        const char *titulo;
        const char *omision;
    } campos[] = {
        {"CB_G_TEX_1", "Talla de Uniforme", "M"},
        {"CB_G_NUM_1", "Número de Casillero", ""},
        {"CB_G_LOG_4", "Examen Médico Vigente", "N"},
        {"CB_G_FEC_1", "Fecha de Examen Médico", ""},
    };
    int posicion = 0;
    for (const auto &c : campos) {
        sqlExec(base,
                QStringLiteral("UPDATE CAMPO_AD SET GX_CODIGO = 'PLANTA', CX_TITULO = ?, CX_POSICIO = ?, "
                               "CX_DEFAULT = ? WHERE CX_NOMBRE = ?"),
                {QString::fromUtf8(c.titulo), ++posicion, QString::fromLatin1(c.omision),
                 QString::fromLatin1(c.campo)});
    }
    const char *const tallas[] = {"CH", "M", "G", "EG"};
    QSqlQuery activos = sqlExec(
        base, QStringLiteral(
                  "SELECT CB_CODIGO, CB_FEC_ING FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    std::vector<std::pair<int, QDate>> filas;
    while (activos.next()) {
        filas.emplace_back(activos.value(0).toInt(), complementoLeeFecha(activos.value(1)));
    }
    for (const auto &[numero, ingreso] : filas) {
        const QDate examen = ingreso.isValid() ? ingreso.addDays(-7) : QDate();
        sqlExec(base,
                QStringLiteral("UPDATE EMPLEADO SET CB_G_TEX_1 = ?, CB_G_NUM_1 = ?, CB_G_LOG_4 = 'S', "
                               "CB_G_FEC_1 = ? WHERE CB_CODIGO = ?"),
                {QString::fromLatin1(tallas[numero % 4]), 100 + numero,
                 examen.isValid() ? QVariant(complementoFecha(examen)) : QVariant(), numero});
    }
}

// The latest hire: active, on the weekly payroll, with the file, the identifiers and the hire
// movement of every employee.
void complementoEmpleadoReciente(const QSqlDatabase &base, int year)
{
    const int numero = DemoComplementos::kEmpleadoReciente;
    const QDate ingreso(year - 1, 10, 1);
    const QDate nacimiento(1996, 8, 21);
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, CB_FEC_ING, "
                "CB_FEC_ANT, CB_RECONTR, CB_FEC_NAC, CB_SEXO, CB_ENT_NAC, CB_LUG_NAC, CB_NACION, CB_EDO_CIV, "
                "CB_CALLE, CB_NUM_EXT, CB_COLONIA, CB_CODPOST, CB_CIUDAD, CB_ESTADO, CB_MUNICIP, CB_TEL, "
                "CB_E_MAIL, CB_ESTUDIO, CB_TSANGRE, CB_FEC_RES, CB_CLINICA, CB_REGIMEN, CB_CHECA, CB_NOMINA, "
                "CB_PATRON, CB_SALARIO, CB_PUESTO, CB_TURNO, CB_CLASIFI, CB_CONTRAT, CB_ZONA_GE, CB_TABLASS) "
                "VALUES (?, ?, ?, ?, 'S', ?, ?, 'S', ?, 'F', 'NL', 'Monterrey, N.L.', 'Mexicana', 'S', "
                "'Padre Mier', '915', 'Centro', '64000', 'Monterrey', 'NL', 'MTY', '81 8340 2211', "
                "'daniela.trevino@correo.mx', 'LIC', 'A +', ?, '034', 2, 'S', 1, '1', 315.04, 'OPE', 'MAT', "
                "'D', 'I', 'A', '1')"),
            {numero, QString::fromUtf8("Treviño"), QStringLiteral("Garza"), QStringLiteral("Daniela"),
             complementoFecha(ingreso), complementoFecha(ingreso), complementoFecha(nacimiento),
             complementoFecha(ingreso.addYears(-3))});
    sqlExec(
        base,
        QStringLiteral(
            "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_SALARIO, CB_FAC_INT, CB_TABLASS, "
            "CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, CB_CONTRAT, CB_PATRON, CB_NIVEL1, CB_FEC_ING, "
            "CB_FEC_ANT, CB_FECHA_2, CB_FEC_CON, CB_NOMINA, CB_COMENTA, CB_RECONTR, CB_REINGRE, US_CODIGO) "
            "VALUES (?, ?, 'ALTA', 5, 315.04, 1.0493, '1', 'A', 'D', 'OPE', 'MAT', 'I', '1', 'PROD', ?, ?, "
            "?, ?, 1, 'Alta de empleado', 'S', 'N', 1)"),
        {numero, complementoFecha(ingreso), complementoFecha(ingreso), complementoFecha(ingreso),
         complementoFecha(ingreso), complementoFecha(ingreso)});
    KardexHandlers::sincronizaEmpleado(base, numero);
    complementoIdentificadores(base, numero);
}

// The company pays by the week and by the fortnight: the daily payroll type it never uses is not
// defined, so that a session without a stored type starts on the weekly payroll and its open
// period, where the demo's payrolls, cards and exceptions are.
void complementoTiposNomina(const QSqlDatabase &base)
{
    sqlExec(base,
            QStringLiteral("DELETE FROM TPERIODO WHERE TP_TIPO = 0 AND NOT EXISTS (SELECT 1 FROM PERIODO "
                           "WHERE PE_TIPO = 0) AND NOT EXISTS (SELECT 1 FROM EMPLEADO WHERE CB_NOMINA = 0)"));
}

} // namespace

// The company's defaults of a hire: a man (as the hire form shows first) paid a salary (the
// salaried regime of the stamped receipts).
void complementoDefaultsAlta(const QSqlDatabase &base)
{
    for (const auto &[global, valor] : {std::pair{91, "M"}, std::pair{312, "2"}}) {
        sqlExec(base, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {global});
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {global, QString::fromLatin1(valor)});
    }
}

void DemoComplementos::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM GRUPO_AD")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    complementoIdentificadores(base, 1);
    complementoEmpleadoReciente(base, year);
    complementoNiveles(base);
    complementoDefaultsAlta(base);
    complementoTiposNomina(base);
    complementoCamposAdicionales(base);
    transaction.commit();
}

} // namespace cardo
