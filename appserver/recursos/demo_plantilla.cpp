#include "appserver/recursos/demo_plantilla.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/identificadores.h"

#include <QDate>
#include <QSqlQuery>

namespace cardo {

namespace {

struct PlantillaCatalogo
{
    const char *codigo;
    const char *descripcion;
    double salario; // classifications only
};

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

const char *const kPlantillaPaternos[] = {"Sánchez", "Flores",  "Gómez",  "Díaz",    "Cruz",     "Morales",
                                          "Reyes",   "Jiménez", "Torres", "Vázquez", "Castillo", "Ortiz"};
const char *const kPlantillaMaternos[] = {"Núñez",  "Rojas",  "Mendoza", "Aguilar", "Herrera", "Medina",
                                          "Castro", "Guzmán", "Ríos",    "Luna",    "Salazar", "Ibarra"};
const char *const kPlantillaNombresF[] = {"Guadalupe", "Rosa María", "Fernanda",
                                          "Alejandra", "Sofía",      "Patricia"};
const char *const kPlantillaNombresM[] = {"Juan Carlos", "Miguel Ángel", "Jorge",
                                          "Ricardo",     "Arturo",       "Eduardo"};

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

// A kardex row with the conditions of the employee from its date on.
struct PlantillaMovimiento
{
    int empleado;
    QDate fecha;
    const char *tipo;
    double salario;
    QString clasifi;
    QString puesto;
    QString turno;
    QString contrato;
    int nomina;
    QDate ingreso;
    QString comenta;
};

void plantillaKardex(const QSqlDatabase &base, const PlantillaMovimiento &m)
{
    sqlExec(
        base,
        QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_SALARIO, CB_FAC_INT, "
                       "CB_TABLASS, CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, CB_CONTRAT, CB_PATRON, "
                       "CB_FEC_ING, CB_FEC_ANT, CB_NOMINA, CB_COMENTA, US_CODIGO) "
                       "VALUES (?, ?, ?, 5, ?, 1.0493, '1', 'A', ?, ?, ?, ?, '1', ?, ?, ?, ?, 1)"),
        {m.empleado, plantillaFecha(m.fecha), QString::fromLatin1(m.tipo), m.salario, m.clasifi, m.puesto,
         m.turno, m.contrato, plantillaFecha(m.ingreso), plantillaFecha(m.ingreso), m.nomina, m.comenta});
}

} // namespace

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

    for (int i = 0; i < kEmpleados; ++i) {
        const int numero = kPrimerEmpleado + i;
        const bool mujer = i % 2 == 0;
        const QString paterno = QString::fromUtf8(kPlantillaPaternos[i % std::size(kPlantillaPaternos)]);
        const QString materno =
            QString::fromUtf8(kPlantillaMaternos[(i * 5 + 3) % std::size(kPlantillaMaternos)]);
        const QString nombres =
            QString::fromUtf8(mujer ? kPlantillaNombresF[(i / 2) % std::size(kPlantillaNombresF)]
                                    : kPlantillaNombresM[(i / 2) % std::size(kPlantillaNombresM)]);
        const QDate nacimiento(1970 + (i * 7) % 32, 1 + (i * 5) % 12, 1 + (i * 11) % 28);
        const QDate ingreso(year - 1 - i % 9, 1 + (i * 3) % 12, 1 + (i * 13) % 28);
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
        const QDate cambio = ingreso.addYears(1) < QDate(year, 1, 1) ? ingreso.addYears(1) : QDate();
        const double salarioInicial = clasificacion.salario;
        const double salarioActual =
            cambio.isValid() ? std::round(salarioInicial * 105.0) / 100.0 : salarioInicial;
        const DateTime nac = DateTime::fromQDate(nacimiento);
        const QString rfc = calculaRFC(paterno, materno, nombres, nac);
        QString curp;
        try {
            curp = calculaCURP(paterno, materno, nombres, nac,
                               mujer ? QStringLiteral("F") : QStringLiteral("M"), QStringLiteral("NL"));
        } catch (const std::exception &) {
            curp.clear(); // a name the check digit cannot weigh keeps no CURP
        }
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
                 i % 4 == 3 ? QStringLiteral("2") : QStringLiteral("1"), salarioActual, puesto, turno,
                 QString::fromLatin1(clasificacion.codigo)});
        const QString clasifi = QString::fromLatin1(clasificacion.codigo);
        plantillaKardex(base, {numero, ingreso, "ALTA", salarioInicial, clasifi, puesto, turno,
                               QStringLiteral("P"), nomina, ingreso, QStringLiteral("Alta de empleado")});
        if (cambio.isValid() && (!baja || cambio < fechaBaja)) {
            plantillaKardex(base, {numero, cambio, "CAMBIO", salarioActual, clasifi, puesto, turno,
                                   QStringLiteral("I"), nomina, ingreso, QStringLiteral("Aumento anual")});
        }
        if (baja) {
            plantillaKardex(base,
                            {numero, fechaBaja, "BAJA", salarioActual, clasifi, puesto, turno,
                             QStringLiteral("I"), nomina, ingreso, QStringLiteral("Renuncia voluntaria")});
        }
    }

    // The employees the session knows by number get their hire in the kardex too.
    QSqlQuery conocidos =
        sqlExec(base,
                QStringLiteral("SELECT CB_CODIGO, CB_FEC_ING, CB_SALARIO, CB_NOMINA FROM EMPLEADO "
                               "WHERE CB_CODIGO < ? ORDER BY CB_CODIGO"),
                {kPrimerEmpleado});
    std::vector<PlantillaMovimiento> altas;
    while (conocidos.next()) {
        const QDate ingreso = QDate::fromString(conocidos.value(1).toString().left(10), Qt::ISODate);
        if (ingreso.isValid()) {
            altas.push_back({conocidos.value(0).toInt(), ingreso, "ALTA", conocidos.value(2).toDouble(),
                             QStringLiteral("D"), QStringLiteral("OPE"), QStringLiteral("MAT"),
                             QStringLiteral("I"), conocidos.value(3).toInt(), ingreso,
                             QStringLiteral("Alta de empleado")});
        }
    }
    for (const PlantillaMovimiento &m : altas) {
        plantillaKardex(base, m);
    }
    transaction.commit();
}

} // namespace cardo
