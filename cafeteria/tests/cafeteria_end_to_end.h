/*
 * Runs the cafeteria data module against a demo server, with the session, the shell and the
 * dialogs replaced by recording callbacks. SetUp fills the lookup tables, a test signs in through
 * entra, and crea then builds a module whose callbacks read and write the fixture's fields. A test
 * steers the answers through flags such as sigueConBaja and checks the outcome in the recorded
 * lists or in the stored rows.
 */
#pragma once

#include "appserver/core/sql_exec.h"
#include "cafeteria/dm_cafeteria.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

// The cafeteria module against the stand-in server, signed in as the demo's administrator, on the
// demo's day with employee 1 active. The employee lookup is a table of the demo's employees.
class CafeteriaEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the employee query below runs on the database that demo()
        // gives.
        EndToEndTest::SetUp();
        fecha = DateTime::fromQDate(QDate(2026, 3, 14));
        empleados.setLookupKeyField(QStringLiteral("CB_CODIGO"));
        empleados.setLookupDescriptionField(QStringLiteral("PRETTYNAME"));
        empleados.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        empleados.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 92});
        empleados.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::String, 1});
        empleados.addFieldDef({QStringLiteral("CB_FEC_BAJ"), FieldType::Date});
        empleados.createDataSet();
        // The name is joined in SQL, so a null in either part makes the whole name null, which
        // toString turns into an empty text.
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT || ' ' || CB_NOMBRES, "
                                                     "CB_ACTIVO FROM EMPLEADO ORDER BY CB_CODIGO"));
        while (q.next()) {
            empleados.append();
            empleados.field(QStringLiteral("CB_CODIGO")).setAsInteger(q.value(0).toInt());
            empleados.field(QStringLiteral("PRETTYNAME")).setAsString(q.value(1).toString());
            empleados.field(QStringLiteral("CB_ACTIVO")).setAsString(q.value(2).toString());
            empleados.post();
        }
        // Merging the log makes the loaded rows the table's baseline instead of pending inserts.
        empleados.mergeChangeLog();
        // The inviters' catalogue gets its columns but no rows; a test that looks one up has to
        // append it.
        invitadores.setLookupKeyField(QStringLiteral("IV_CODIGO"));
        invitadores.setLookupDescriptionField(QStringLiteral("IV_NOMBRE"));
        invitadores.addFieldDef({QStringLiteral("IV_CODIGO"), FieldType::Integer});
        invitadores.addFieldDef({QStringLiteral("IV_NOMBRE"), FieldType::String, 100});
        invitadores.createDataSet();
    }

    // The password follows the name: exactly ADMIN takes the administrator's, and any other name
    // takes the ordinary user's.
    void entra(const QString &usuario = QStringLiteral("ADMIN"))
    {
        entraComo(usuario, usuario == QLatin1String("ADMIN") ? appserverTestAdminClave()
                                                             : appserverTestUsuarioClave());
    }

    // The company and user number are copied into the callbacks, while the date, employee and
    // flags are read through the fixture at each call. A test can therefore change those after
    // building the module, but the module must not outlive the fixture.
    std::unique_ptr<DmCafeteria> crea(OleVariant empresa, int numeroUsuario = 1)
    {
        ContextoCafeteria c;
        c.empresa = [empresa] { return empresa; };
        c.empleado = [this] { return empleado; };
        c.usuario = [numeroUsuario] { return numeroUsuario; };
        c.fechaAsistencia = [this] { return fecha; };
        c.fechaDefault = [this] { return fecha; };
        c.empleados = [this] { return &empleados; };
        c.lookupComidas = [this](bool comidas) { lookups << comidas; };
        c.advertenciaBaja = [this](int numero, const QString &, DateTime) {
            advertencias << numero;
            return sigueConBaja;
        };
        c.invitadores = [this] { return &invitadores; };
        // The shift text carries both arguments, so employee 1 on the fixture's day gives
        // T1-2026-03-14 and the recorded request shows who and when was asked.
        c.turnoEmpleado = [](int numero, DateTime dia) {
            return QStringLiteral("T%1-%2").arg(numero).arg(dia.toQDate().toString(Qt::ISODate));
        };
        c.horarioTurno = [this](const QString &turno, DateTime) {
            horariosPedidos << turno;
            return turno;
        };
        // Entry comes back as 800, with three digits, and exit as 1800; with sinPuntual set, the
        // same parameter carries the reason instead.
        c.checadaPuntual = [this](const QString &, int tipo, QString &checada) {
            checada = sinPuntual ? QStringLiteral("Sin horario")
                                 : (tipo == 0 ? QStringLiteral("800") : QStringLiteral("1800"));
            return !sinPuntual;
        };
        c.avisaCambio = [this](const std::vector<int> &e) { avisos.push_back(e); };
        c.error = [this](const QString &caption, const QString &mensaje) {
            dialogos.shown << caption + mensaje;
        };
        c.abreForma = [this](const QString &forma) {
            formas << forma;
            // The hook plays the user's work while the dialog is open; the form then closes as if
            // with OK.
            if (alAbrir) {
                alAbrir();
            }
            return true;
        };
        return std::make_unique<DmCafeteria>(std::move(c));
    }

    // The filter is joined with AND, so a condition containing OR needs its own parentheses. The
    // day is fixed in the query and does not follow fecha.
    QStringList comidasGuardadas(const QString &where = QStringLiteral("1 = 1"))
    {
        return filas(QStringLiteral("SELECT CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                                    "US_CODIGO, CL_CODIGO FROM CAF_COME WHERE CF_FECHA = '2026-03-14' AND %1 "
                                    "ORDER BY CB_CODIGO, CF_HORA")
                         .arg(where));
    }

    // Types a value into a field as a user would; the refusal's text, empty when it is taken.
    static QString teclea(ClientDataSet &ds, const char *campo, const QString &texto)
    {
        // Only the module's Error becomes a text; other exceptions reach the test and fail it.
        try {
            ds.field(QLatin1String(campo)).setText(texto);
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    }
    static QString postea(ClientDataSet &ds)
    {
        try {
            ds.post();
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    }

    VcdsTestDialogs dialogos;
    DateTime fecha;
    int empleado = 1;
    VelaLookupDataSet empleados;
    VelaLookupDataSet invitadores;
    QList<bool> lookups;
    QList<int> advertencias;
    // False answers the terminated employee warning as a refusal.
    bool sigueConBaja = false;
    bool sinPuntual = false;
    QStringList horariosPedidos;
    std::vector<std::vector<int>> avisos;
    QStringList formas;
    std::function<void()> alAbrir;
};

} // namespace cardo
