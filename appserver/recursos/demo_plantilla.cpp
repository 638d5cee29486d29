/*
 * Fills a company whose kardex is empty with four small catalogues, 36 invented employees and the
 * movements behind them. The staff's values are computed from the index i with remainders, so the
 * same year gives the same rows. llena() writes the catalogues, then each employee's record and
 * history: historiaPlantilla() builds the movements in memory and plantillaKardex() stores them
 * one by one. Employees numbered below kPrimerEmpleado then get a short history drawn from their
 * own record, if its hire date can be read. The synchronisation of the records works from the
 * kardex, so it has to come last.
 */
#include "appserver/recursos/demo_plantilla.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/date_time.h"
#include "foundation/identificadores.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <functional>

namespace cardo {

namespace {

struct PlantillaCatalogo
{
    const char *codigo;
    const char *descripcion;
    double salario; // classifications only
};

// llena() picks positions by index: 0 for the first employee alone, 1 when i % 9 is 1, and 2 + i %
// 5, which reaches 2 to 6, for the rest. Reordering the rows changes who holds what, and fewer
// than seven would be read past the end.
const PlantillaCatalogo kPlantillaPuestos[] = {
    {"GER", "Gerente de planta", 0},        {"SUP", "Supervisor de línea", 0},
    {"OPE", "Operador de producción", 0},   {"ALM", "Almacenista", 0},
    {"AUX", "Auxiliar administrativo", 0},  {"CHO", "Chofer repartidor", 0},
    {"MAN", "Técnico de mantenimiento", 0},
};
const PlantillaCatalogo kPlantillaTurnos[] = {
    {"MAT", "Matutino 07:00-15:00", 0},
    {"VES", "Vespertino 15:00-23:00", 0},
    {"MIX", "Mixto administrativo", 0},
};
// Index 0 goes to the first employee only; the rest get 1 + i % 3. The salary is the one an
// employee is hired at, before any raise.
const PlantillaCatalogo kPlantillaClasificaciones[] = {
    {"A", "Nivel A", 1250.0},
    {"B", "Nivel B", 720.0},
    {"C", "Nivel C", 480.0},
    {"D", "Nivel D", 315.04},
};
const PlantillaCatalogo kPlantillaContratos[] = {
    {"I", "Indeterminado", 0},
    {"P", "Periodo de prueba", 0},
    {"D", "Tiempo determinado", 0},
};

// The second surname is taken at (i * 5 + 3) % 12, and as 5 and 12 share no factor it runs through
// its whole list before repeating.
const char *const kPlantillaPaternos[] = {"Sánchez", "Flores",  "Gómez",  "Díaz",    "Cruz",     "Morales",
                                          "Reyes",   "Jiménez", "Torres", "Vázquez", "Castillo", "Ortiz"};
const char *const kPlantillaMaternos[] = {"Núñez",  "Rojas",  "Mendoza", "Aguilar", "Herrera", "Medina",
                                          "Castro", "Guzmán", "Ríos",    "Luna",    "Salazar", "Ibarra"};
const char *const kPlantillaNombresF[] = {"Guadalupe", "Rosa María", "Fernanda",
                                          "Alejandra", "Sofía",      "Patricia"};
const char *const kPlantillaNombresM[] = {"Juan Carlos", "Miguel Ángel", "Jorge",
                                          "Ricardo",     "Arturo",       "Eduardo"};

// The statement must have as many placeholders as values bound: three with conSalario, two
// without. The caller passes the row count because the array arrives as a bare pointer.
void plantillaCatalogo(const QSqlDatabase &base, const QString &insert, const PlantillaCatalogo *filas,
                       int cuenta, bool conSalario)
{
    for (int i = 0; i < cuenta; ++i) {
        const QString clave = QString::fromLatin1(filas[i].codigo);
        const QString descripcion = QString::fromUtf8(filas[i].descripcion);
        if (conSalario) {
            sqlExec(base, insert, {clave, descripcion, filas[i].salario});
        } else {
            sqlExec(base, insert, {clave, descripcion});
        }
    }
}

QString plantillaFecha(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// The conditions of an employee from a movement's date on: every kardex row carries all of them.
struct PlantillaCondiciones
{
    double salario = 0;
    QString clasifi;
    QString puesto;
    QString turno;
    QString contrato;
    QString nivel1;
    int nomina = 1;
    QDate ingreso;
    QDate contratoDesde = {}; // the hire date when empty
};

// One kardex row: its kind, date, the conditions from then on and what only that row says.
struct PlantillaMovimiento
{
    int empleado;
    QDate fecha;
    const char *tipo;
    PlantillaCondiciones c;
    QString comenta;
    QString motivoBaja = {};
    QString recontratable = QStringLiteral("S");
    QString reingreso = QStringLiteral("N");
};

// Stores the conditions as a full snapshot, not as a difference from the row before. CB_FECHA_2
// repeats the movement's date, while CB_FEC_CON takes contratoDesde and falls back to the hire
// date. A movement without a termination reason stores NULL in CB_MOT_BAJ. The values are bound by
// position, so they must follow the column order.
void plantillaKardex(const QSqlDatabase &base, const PlantillaMovimiento &m)
{
    sqlExec(
        base,
        QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_SALARIO, CB_FAC_INT, "
                       "CB_TABLASS, CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, CB_CONTRAT, CB_PATRON, "
                       "CB_NIVEL1, CB_FEC_ING, CB_FEC_ANT, CB_FECHA_2, CB_FEC_CON, CB_NOMINA, CB_COMENTA, "
                       "CB_MOT_BAJ, CB_RECONTR, CB_REINGRE, US_CODIGO) "
                       "VALUES (?, ?, ?, 5, ?, 1.0493, '1', 'A', ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, 1)"),
        {m.empleado, plantillaFecha(m.fecha), QString::fromLatin1(m.tipo), m.c.salario, m.c.clasifi,
         m.c.puesto, m.c.turno, m.c.contrato, m.c.nivel1, plantillaFecha(m.c.ingreso),
         plantillaFecha(m.c.ingreso), plantillaFecha(m.fecha),
         plantillaFecha(m.c.contratoDesde.isValid() ? m.c.contratoDesde : m.c.ingreso), m.c.nomina, m.comenta,
         m.motivoBaja.isEmpty() ? QVariant() : QVariant(m.motivoBaja), m.recontratable, m.reingreso});
}

// The fixed perceptions of a salary row: a transport aid, grocery vouchers of 10 % of the salary
// and, for the plant manager, a guaranteed compensation (the codes of the demo's catalogue).
void plantillaFijas(const QSqlDatabase &base, const PlantillaMovimiento &m, bool compensacion)
{
    struct Fija
    {
        const char *codigo;
        double monto;
        double gravado;
        int imss;
    };
    // Rounding salary * 10 and dividing by 100 gives a tenth of the salary to the cent: 793.80
    // becomes 7938 and then 79.38.
    std::vector<Fija> fijas = {{"AYUTRA", 350, 350, 1},
                               {"DESPEN", std::round(m.c.salario * 10.0) / 100.0, 0, 3}};
    if (compensacion) {
        fijas.push_back({"COMPEN", 1200, 1200, 1});
    }
    // The folio restarts at 1 for each movement; employee, date and type tie these lines to their
    // kardex row.
    int folio = 0;
    for (const Fija &f : fijas) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO KAR_FIJA (CB_CODIGO, CB_FECHA, CB_TIPO, KF_FOLIO, KF_CODIGO, KF_MONTO, "
                    "KF_GRAVADO, KF_IMSS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.empleado, plantillaFecha(m.fecha), QString::fromLatin1(m.tipo), ++folio,
                 QString::fromLatin1(f.codigo), f.monto, f.gravado, f.imss});
    }
}

// The kardex of one employee of the staff, from the hire (on probation) to today: the contract
// made permanent a month later, a yearly raise, and by the employee's place in the list a shift,
// position or area change, a company-defined movement, a termination (every seventh employee; the
// first of them came back, the one dismissed may not) and fixed perceptions on some salary rows.
void historiaPlantilla(const QSqlDatabase &base, int i, int numero, int year, const QDate &ingreso,
                       const QDate &fechaBaja, PlantillaCondiciones c)
{
    // End of the history, itself not included: the termination date, or 1 January of the given
    // year when there is none.
    const QDate fin = fechaBaja.isValid() ? fechaBaja : QDate(year, 1, 1);
    // A planned change, not yet a kardex row. cambia edits the running conditions when the event
    // is applied, so its result depends on the events before it.
    struct Evento
    {
        QDate fecha;
        const char *tipo;
        QString comenta;
        std::function<void(PlantillaCondiciones &)> cambia;
    };
    std::vector<Evento> eventos;
    eventos.push_back({ingreso.addDays(30), "RENOVA", QStringLiteral("Contrato por tiempo indeterminado"),
                       [](PlantillaCondiciones &c) { c.contrato = QStringLiteral("I"); }});
    // Two raises at most, on the first and second anniversaries. Each adds 5 % and rounds to the
    // cent: 480 becomes 504.00 and then 529.20.
    for (int n = 1; n <= 2; ++n) {
        eventos.push_back(
            {ingreso.addYears(n), "CAMBIO", QStringLiteral("Aumento anual"),
             [](PlantillaCondiciones &c) { c.salario = std::round(c.salario * 105.0) / 100.0; }});
    }
    if (i % 4 == 1) {
        eventos.push_back(
            {ingreso.addDays(200), "TURNO", QStringLiteral("Cambio de turno"), [](PlantillaCondiciones &c) {
                 // Here i is odd, so llena() has started the employee on VES, or on MIX for an AUX
                 // position; both move to MAT.
                 c.turno = c.turno == QLatin1String("MAT") ? QStringLiteral("VES") : QStringLiteral("MAT");
             }});
    }
    // These are the employees llena() starts at index 4, AUX. The promotion changes position and
    // classification; salary, shift and area stay as they are.
    if (i % 5 == 2) {
        eventos.push_back({ingreso.addDays(500), "PUESTO", QString::fromUtf8("Promoción a supervisor"),
                           [](PlantillaCondiciones &c) {
                               c.puesto = QStringLiteral("SUP");
                               c.clasifi = QStringLiteral("B");
                           }});
    }
    if (i % 6 == 3) {
        eventos.push_back({ingreso.addDays(650), "AREA", QString::fromUtf8("Cambio al área de ventas"),
                           [](PlantillaCondiciones &c) { c.nivel1 = QStringLiteral("VTAS"); }});
    }
    // For movements that only leave a record: their row repeats the conditions in force.
    const auto nada = [](PlantillaCondiciones &) {};
    if (i % 8 == 0) {
        eventos.push_back(
            {ingreso.addDays(120), "CAPAC", QString::fromUtf8("Curso de seguridad industrial"), nada});
    }
    if (i % 9 == 4) {
        eventos.push_back({ingreso.addDays(300), "RECON", QString::fromUtf8("Empleado del mes"), nada});
    }
    if (i % 11 == 5) {
        eventos.push_back({ingreso.addDays(90), "AMONES", QString::fromUtf8("Retardos reiterados"), nada});
    }
    // The events were added by kind, not by date. They must be in date order before the next loop,
    // as each row stores the conditions left by those before it; the stable sort keeps the order
    // above for equal dates.
    std::stable_sort(eventos.begin(), eventos.end(),
                     [](const Evento &a, const Evento &b) { return a.fecha < b.fecha; });
    std::vector<PlantillaMovimiento> filas;
    // The hire row copies c before any event touches it, and it also guarantees that filas.back()
    // below has a row to read.
    filas.push_back({numero, ingreso, "ALTA", c, QStringLiteral("Alta de empleado")});
    for (const Evento &e : eventos) {
        // Strictly earlier than the end. The first employee is hired on 1 January of year - 1, so
        // the first raise would fall on 1 January of year and is left out.
        if (e.fecha < fin) {
            e.cambia(c);
            // Only a renewal moves the contract's start. The type is wrapped in QLatin1String
            // because comparing bare const char pointers would compare addresses, not text.
            if (QLatin1String(e.tipo) == QLatin1String("RENOVA")) {
                c.contratoDesde = e.fecha;
            }
            filas.push_back({numero, e.fecha, e.tipo, c, e.comenta});
        }
    }
    if (fechaBaja.isValid()) {
        // The termination keeps the conditions of the last row built, so a raise that was left out
        // does not show in it.
        PlantillaMovimiento baja{numero,
                                 fechaBaja,
                                 "BAJA",
                                 filas.back().c,
                                 QStringLiteral("Renuncia voluntaria"),
                                 QStringLiteral("REN")};
        // Index 13 is the second of those terminated (6, 13, 20, 27, 34): a dismissal, with its
        // own reason code and no rehiring.
        if (i == 13) {
            baja.comenta = QString::fromUtf8("Rescisión por faltas");
            baja.motivoBaja = QStringLiteral("REC");
            baja.recontratable = QStringLiteral("N");
        }
        filas.push_back(baja);
        // Index 6 left on 15 July of year - 1 and is hired again on 3 November with the position
        // and salary held at the end. The contract goes back to P, and clearing contratoDesde
        // makes it start on the new hire date instead of the old renewal's.
        if (i == 6) {
            PlantillaCondiciones regreso = baja.c;
            regreso.ingreso = QDate(year - 1, 11, 3);
            regreso.contrato = QStringLiteral("P");
            regreso.contratoDesde = QDate();
            filas.push_back({numero, regreso.ingreso, "ALTA", regreso, QStringLiteral("Reingreso"), QString(),
                             QStringLiteral("S"), QStringLiteral("S")});
        }
    }
    for (const PlantillaMovimiento &m : filas) {
        plantillaKardex(base, m);
        // Only hires and raises get fixed perceptions, and only for every third employee; a rehire
        // counts as a hire. COMPEN is for the first employee alone.
        const bool salario = QLatin1String(m.tipo) == QLatin1String("CAMBIO") ||
                             QLatin1String(m.tipo) == QLatin1String("ALTA");
        if (salario && i % 3 == 0) {
            plantillaFijas(base, m, i == 0);
        }
    }
}

} // namespace

// The check for existing rows comes before the transaction opens, so a call on a filled kardex
// writes nothing. The catalogues, the staff, the histories and the final synchronisation then
// share one transaction, ended by commit().
void DemoPlantilla::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM KARDEX")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    plantillaCatalogo(base, QStringLiteral("INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP) VALUES (?, ?)"),
                      kPlantillaPuestos, int(std::size(kPlantillaPuestos)), false);
    plantillaCatalogo(base, QStringLiteral("INSERT INTO TURNO (TU_CODIGO, TU_DESCRIP) VALUES (?, ?)"),
                      kPlantillaTurnos, int(std::size(kPlantillaTurnos)), false);
    plantillaCatalogo(
        base, QStringLiteral("INSERT INTO CLASIFI (TB_CODIGO, TB_ELEMENT, TB_SALARIO) VALUES (?, ?, ?)"),
        kPlantillaClasificaciones, int(std::size(kPlantillaClasificaciones)), true);
    plantillaCatalogo(base, QStringLiteral("INSERT INTO CONTRATO (TB_CODIGO, TB_ELEMENT) VALUES (?, ?)"),
                      kPlantillaContratos, int(std::size(kPlantillaContratos)), false);
    // These updates need the catalogue rows above. The 30 days of P match the renewal that
    // historiaPlantilla() places 30 days after the hire.
    sqlExec(base, QStringLiteral("UPDATE CONTRATO SET TB_DIAS = 30 WHERE TB_CODIGO = 'P'"));
    sqlExec(base, QStringLiteral("UPDATE CONTRATO SET TB_DIAS = 180 WHERE TB_CODIGO = 'D'"));
    sqlExec(base, QStringLiteral("UPDATE PUESTO SET PU_CREASUP = 'S' WHERE PU_CODIGO IN ('GER', 'SUP')"));

    for (int i = 0; i < kEmpleados; ++i) {
        const int numero = kPrimerEmpleado + i;
        const bool mujer = i % 2 == 0;
        const QString paterno = QString::fromUtf8(kPlantillaPaternos[i % std::size(kPlantillaPaternos)]);
        const QString materno =
            QString::fromUtf8(kPlantillaMaternos[(i * 5 + 3) % std::size(kPlantillaMaternos)]);
        // The surnames repeat every twelve employees: each round of twelve moves the given names
        // one place on, so no two employees share a full name.
        const auto nombre = std::size_t(i / 2 + i / 12);
        // For i = 0, 12 and 24, which share both surnames and the sex, nombre is 0, 7 and 14, so
        // the list indexes are 0, 1 and 2.
        const QString nombres =
            QString::fromUtf8(mujer ? kPlantillaNombresF[nombre % std::size(kPlantillaNombresF)]
                                    : kPlantillaNombresM[nombre % std::size(kPlantillaNombresM)]);
        // Days stop at 28, so the computed dates exist in any month. For i = 1 the birth date is
        // 12 June 1977 and the hire 14 April of year - 2.
        const QDate nacimiento(1970 + (i * 7) % 32, 1 + (i * 5) % 12, 1 + (i * 11) % 28);
        const QDate ingreso(year - 1 - i % 9, 1 + (i * 3) % 12, 1 + (i * 13) % 28);
        // i = 1, 2 and 3 give classifications C, D and B.
        const int c = i == 0 ? 0 : 1 + i % 3;
        const PlantillaCatalogo &clasificacion = kPlantillaClasificaciones[c];
        const QString puesto =
            QString::fromLatin1(kPlantillaPuestos[i == 0 ? 0 : (i % 9 == 1 ? 1 : 2 + i % 5)].codigo);
        const QString turno =
            QString::fromLatin1(kPlantillaTurnos[puesto == QLatin1String("AUX") ? 2 : i % 2].codigo);
        const int nomina = c <= 1 ? 3 : 1; // the higher levels are paid by the fortnight
        // Every seventh employee left the company last year; they may be hired again.
        const bool baja = i % 7 == 6;
        const QDate fechaBaja(year - 1, 1 + i % 12, 15);
        const double salarioInicial = clasificacion.salario;
        const DateTime nac = DateTime::fromQDate(nacimiento);
        const QString rfc = calculaRFC(paterno, materno, nombres, nac);
        QString curp;
        try {
            curp = calculaCURP(paterno, materno, nombres, nac,
                               mujer ? QStringLiteral("F") : QStringLiteral("M"), QStringLiteral("NL"));
        } catch (const std::exception &) {
            curp.clear(); // a name the check digit cannot weigh keeps no CURP
        }
        // Ten digits before the check digit: the 4, two of the hire year, two of the birth year
        // and five of the number. Employee 102, born in 1977 and hired in 2023, gives 4237700102.
        const QString nssBase = QStringLiteral("4%1%2%3")
                                    .arg(ingreso.year() % 100, 2, 10, QLatin1Char('0'))
                                    .arg(nacimiento.year() % 100, 2, 10, QLatin1Char('0'))
                                    .arg(numero, 5, 10, QLatin1Char('0'));
        const QString nss = nssBase + calculaDigitoNSS(nssBase);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                    "CB_FEC_ING, CB_FEC_ANT, CB_FEC_BAJ, CB_RECONTR, CB_FEC_NAC, CB_SEXO, CB_RFC, "
                    "CB_CURP, CB_SEGSOC, CB_NOMINA, CB_PATRON, CB_SALARIO, CB_PUESTO, CB_TURNO, "
                    "CB_CLASIFI, CB_CONTRAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, 'I')"),
                {numero, paterno, materno, nombres, baja ? QStringLiteral("N") : QStringLiteral("S"),
                 plantillaFecha(ingreso), plantillaFecha(ingreso),
                 baja ? QVariant(plantillaFecha(fechaBaja)) : QVariant(), plantillaFecha(nacimiento),
                 mujer ? QStringLiteral("F") : QStringLiteral("M"), rfc, curp, nss, nomina,
                 i % 4 == 3 ? QStringLiteral("2") : QStringLiteral("1"), salarioInicial, puesto, turno,
                 QString::fromLatin1(clasificacion.codigo)});
        const QString clasifi = QString::fromLatin1(clasificacion.codigo);
        // The history starts on contract P. contratoDesde is not given, so it stays empty and the
        // hire date stands in for it until the renewal.
        historiaPlantilla(
            base, i, numero, year, ingreso, baja ? fechaBaja : QDate(),
            {salarioInicial, clasifi, puesto, turno, QStringLiteral("P"),
             puesto == QLatin1String("AUX") || i == 0 ? QStringLiteral("ADM") : QStringLiteral("PROD"),
             nomina, ingreso});
    }

    // The employees the session knows by number get their hire in the kardex too, and their
    // termination when they left.
    QSqlQuery conocidos = sqlExec(
        base,
        QStringLiteral("SELECT CB_CODIGO, CB_FEC_ING, CB_SALARIO, CB_NOMINA, CB_ACTIVO, CB_FEC_BAJ FROM "
                       "EMPLEADO WHERE CB_CODIGO < ? ORDER BY CB_CODIGO"),
        {kPrimerEmpleado});
    // The rows are collected first and written once the query has been read to its end, so no
    // insert runs between two of its steps.
    std::vector<PlantillaMovimiento> movimientos;
    while (conocidos.next()) {
        // left(10) keeps the date part when the column comes back with a time. A record without a
        // readable hire date gets no kardex row at all.
        const QDate ingreso = QDate::fromString(conocidos.value(1).toString().left(10), Qt::ISODate);
        if (!ingreso.isValid()) {
            continue;
        }
        // Salary, CB_NOMINA and hire date come from the record; the other conditions are the same
        // for all these employees.
        const PlantillaCondiciones c{conocidos.value(2).toDouble(), QStringLiteral("D"),
                                     QStringLiteral("OPE"),         QStringLiteral("MAT"),
                                     QStringLiteral("I"),           QStringLiteral("PROD"),
                                     conocidos.value(3).toInt(),    ingreso};
        const int numero = conocidos.value(0).toInt();
        movimientos.push_back({numero, ingreso, "ALTA", c, QStringLiteral("Alta de empleado")});
        const QDate baja = QDate::fromString(conocidos.value(5).toString().left(10), Qt::ISODate);
        // Both are needed: an inactive employee without a termination date gets the hire alone.
        if (conocidos.value(4).toString() == QLatin1String("N") && baja.isValid()) {
            movimientos.push_back(
                {numero, baja, "BAJA", c, QStringLiteral("Renuncia voluntaria"), QStringLiteral("REN")});
        }
    }
    for (const PlantillaMovimiento &m : movimientos) {
        plantillaKardex(base, m);
    }
    // Every record as its latest movements leave it.
    QSqlQuery todos = sqlExec(base, QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO ORDER BY CB_CODIGO"));
    std::vector<int> numeros;
    while (todos.next()) {
        numeros.push_back(todos.value(0).toInt());
    }
    for (const int numero : numeros) {
        KardexHandlers::sincronizaEmpleado(base, numero);
    }
    transaction.commit();
}

} // namespace cardo
