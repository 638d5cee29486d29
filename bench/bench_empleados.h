/*
 * Adds made-up rows to the EMPLEADO table until it holds a requested number, and gives the names
 * and types of the columns a report can ask of them. The row count and highest number already
 * present decide how many rows are added and where their numbers start. Every value derives from
 * the loop index, with no randomness, so the same starting table and total give the same staff in
 * each run.
 */
#pragma once

// The employees of a large company written straight into the stand-in's company file, for the
// benchmarks of reports over them.
#include "foundation/enumeraciones.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace cardo {

// The employees' fields of the report dictionary with their types, as the reports' columns.
inline constexpr struct
{
    const char *campo;
    // CB_ACTIVO is typed as a boolean here, while the rows below store it as the text S or N.
    TipoGlobal tipo;
} kBenchCamposEmpleado[] = {
    {"CB_CODIGO", TipoGlobal::tgNumero},   {"CB_APE_PAT", TipoGlobal::tgTexto},
    {"CB_APE_MAT", TipoGlobal::tgTexto},   {"CB_NOMBRES", TipoGlobal::tgTexto},
    {"CB_ACTIVO", TipoGlobal::tgBooleano}, {"CB_FEC_ING", TipoGlobal::tgFecha},
    {"CB_FEC_NAC", TipoGlobal::tgFecha},   {"CB_SEXO", TipoGlobal::tgTexto},
    {"CB_RFC", TipoGlobal::tgTexto},       {"CB_CURP", TipoGlobal::tgTexto},
    {"CB_SEGSOC", TipoGlobal::tgTexto},    {"CB_PUESTO", TipoGlobal::tgTexto},
    {"CB_NIVEL1", TipoGlobal::tgTexto},    {"CB_SALARIO", TipoGlobal::tgFloat},
};

// Employees up to that many in all, with the names, codes and dates of a real staff: surnames
// that share their first letters, accents, short position and department codes.
inline bool benchLlenaEmpleados(QSqlDatabase &db, int total)
{
    // The moduli in the loop (18, 8, 10 and 6) are these arrays' lengths written by hand, so
    // adding or removing an entry means changing its modulus too.
    const char *const paternos[] = {"Hernández", "Hernán",  "González", "Gonzaga",  "Martínez", "Martín",
                                    "Pérez",     "Peralta", "Sánchez",  "Sandoval", "Ramírez",  "Ramos",
                                    "Núñez",     "Nuño",    "Ávila",    "Álvarez",  "Muñoz",    "Murillo"};
    const char *const maternos[] = {"López",     "Lozano", "García", "Garza",
                                    "Rodríguez", "Robles", "Díaz",   "Díez"};
    const char *const nombres[] = {"María José", "María Fernanda", "José Ángel", "José Luis", "Juan Carlos",
                                   "Juana Inés", "Sofía",          "Sonia",      "Andrés",    "Andrea"};
    const char *const puestos[] = {"OPE", "OPE2", "SUP", "GTE", "ADM", "VTA"};
    const char *const deptos[] = {"PROD", "PRODA", "ALM", "VTAS", "ADMON", "RH"};
    QSqlQuery cuenta(db);
    if (!cuenta.exec(QStringLiteral("SELECT COUNT(*), MAX(CB_CODIGO) FROM EMPLEADO")) || !cuenta.next()) {
        return false;
    }
    // Zero or negative when the table already holds enough rows; the loop then adds nothing and
    // the result is that of the commit.
    const int faltan = total - cuenta.value(0).toInt();
    // On an empty table MAX is null, which reads as 0, so numbering starts at 1.
    const int primero = cuenta.value(1).toInt() + 1;
    // One transaction around all the inserts spares a commit for each row.
    db.transaction();
    QSqlQuery empleado(db);
    // Values are bound by position: the fifteen addBindValue calls must follow the order of the
    // question marks, which skip the literal columns.
    empleado.prepare(QStringLiteral(
        "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, CB_FEC_ING, "
        "CB_FEC_ANT, CB_RECONTR, CB_FEC_NAC, CB_SEXO, CB_RFC, CB_CURP, CB_SEGSOC, CB_NOMINA, CB_SALARIO, "
        "CB_PUESTO, CB_NIVEL1, CB_TURNO, CB_CLASIFI, CB_CONTRAT, CB_ZONA_GE) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "'S', ?, ?, ?, ?, ?, 1, ?, ?, ?, 'MAT', 'D', 'I', 'A')"));
    for (int e = 0; e < faltan; ++e) {
        const QDate ingreso = QDate(2005, 1, 10).addDays(e % 7000);
        const QDate nacimiento = QDate(1965, 3, 1).addDays((e * 37) % 14000);
        const QString paterno = QString::fromUtf8(paternos[e % 18]);
        const QString materno = QString::fromUtf8(maternos[e % 8]);
        // For e = 0, Hernández, López and María José born 1965-03-01 give HELM650301A00.
        const QString rfc =
            (paterno.left(2) + materno.left(1) + QString::fromUtf8(nombres[e % 10]).left(1)).toUpper() +
            nacimiento.toString(QStringLiteral("yyMMdd")) +
            QStringLiteral("A%1").arg(e % 90, 2, 10, QLatin1Char('0'));
        empleado.addBindValue(primero + e);
        empleado.addBindValue(paterno);
        empleado.addBindValue(materno);
        empleado.addBindValue(QString::fromUtf8(nombres[e % 10]));
        empleado.addBindValue(e % 11 == 0 ? QStringLiteral("N") : QStringLiteral("S"));
        empleado.addBindValue(ingreso.toString(Qt::ISODate));
        empleado.addBindValue(ingreso.toString(Qt::ISODate));
        empleado.addBindValue(nacimiento.toString(Qt::ISODate));
        empleado.addBindValue(e % 2 == 0 ? QStringLiteral("F") : QStringLiteral("M"));
        empleado.addBindValue(rfc);
        empleado.addBindValue(rfc + (e % 2 == 0 ? QStringLiteral("MJLR08") : QStringLiteral("HJLR03")));
        // The base exceeds 32 bits, hence the 64-bit arithmetic; e = 1 gives 11000007919.
        empleado.addBindValue(
            QStringLiteral("%1").arg(11000000000LL + qint64(e) * 7919, 11, 10, QLatin1Char('0')));
        empleado.addBindValue(250.5 + (e % 400) * 3.25);
        empleado.addBindValue(QString::fromLatin1(puestos[e % 6]));
        // Dividing by 7 first keeps the department out of step with the position; with e % 6 alone
        // each position would meet a single department.
        empleado.addBindValue(QString::fromLatin1(deptos[(e / 7) % 6]));
        if (!empleado.exec()) {
            return false;
        }
    }
    return db.commit();
}

} // namespace cardo
