/*
 * Fixture that runs the attendance module against a demo database and server while the test plays
 * the part of the surrounding application. SetUp reads the period from the database, and crea
 * builds a module whose context callbacks answer from the fixture's members. Tests steer it by
 * changing those members and then check what the callbacks recorded, or query the database with
 * the helpers.
 */
#pragma once

#include "appserver/core/sql_exec.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QSqlQuery>
#include <QStringList>

#include "foundation/vela_lookup_data_set.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cardo {

// The attendance module against the stand-in server, signed in as the demo's administrator, on
// the open weekly period 3 of the demo year with employee 1 active.
class AsistenciaEndToEndTest : public EndToEndTest
{
protected:
    // The base SetUp must run first, since the queries use demo(). Only the attendance dates of
    // the period are filled in, not periodo.inicio. Employees 1 to 3 are put in payroll type 1 to
    // match periodo.tipo.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT PE_YEAR, PE_ASI_INI, PE_ASI_FIN FROM PERIODO WHERE "
                                           "PE_TIPO = 1 AND PE_NUMERO = 3"));
        ASSERT_TRUE(q.next());
        periodo.year = q.value(0).toInt();
        periodo.tipo = 1;
        periodo.numero = 3;
        periodo.inicioAsis = fecha(q.value(1));
        periodo.finAsis = fecha(q.value(2));
        fechaAsistencia = periodo.inicioAsis;
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NOMINA = 1 WHERE CB_CODIGO IN (1, 2, 3)"));
    }

    // Keeps the first ten characters, so "2024-01-15T00:00:00" and "2024-01-15" give the same day.
    static DateTime fecha(const QVariant &v)
    {
        return DateTime::fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
    }

    // Most callbacks capture the fixture and read its members when called, so a test can change
    // empleado or derechos after creating the module. The module must therefore not outlive the
    // fixture. The company is the exception: it is copied here and stays fixed.
    std::unique_ptr<DmAsistencia> crea(OleVariant empresa)
    {
        ContextoAsistencia c;
        c.empresa = [empresa] { return empresa; };
        c.empleado = [this] { return empleado; };
        c.usuario = [this] { return usuario; };
        c.fechaAsistencia = [this] { return fechaAsistencia; };
        c.periodoActivo = [this] { return periodo; };
        // Rights are denied unless listed: a test grants one by inserting its index and bit in
        // derechos.
        c.tieneDerecho = [this](int indice, int bit) { return derechos.count({indice, bit}) > 0; };
        c.avisaCambio = [this](const std::vector<int> &e) { avisos.push_back(e); };
        // Queried on each call, so a value written with global() after the module was created is
        // seen. Only "S" counts as true.
        c.globalBooleano = [this](int numero) {
            const QString v =
                sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                          {numero})
                    .toString();
            return v == QStringLiteral("S");
        };
        // An employee that is not in the table gives an empty name, which is reported as not
        // found.
        c.empleadoLookup = [this](int numero, QString &nombre) {
            nombre = sqlScalar(demo(),
                               QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE "
                                              "CB_CODIGO = ?"),
                               {numero})
                         .toString();
            return !nombre.isEmpty();
        };
        c.nombreUsuario = [](int numero) { return QStringLiteral("Usuario %1").arg(numero); };
        // Only the authorization motives have a table here; any other name gets null, and the
        // caller has to cope with it.
        c.lookupTablas = [this](const QString &nombre) -> VelaLookupDataSet * {
            return nombre == QStringLiteral("cdsMotAuto") ? &motivos() : nullptr;
        };
        // The question is recorded before it is answered, so a test can check which day and
        // employee were asked about even when the answer is no.
        c.puedeCambiarTarjeta = [this](DateTime dia, int numero) {
            consultasPuerta.push_back({dia, numero});
            return !puertaCerrada;
        };
        c.autorizacionRepetida = [this](const AutorizacionRepetida &r) {
            repetidas.push_back(r);
            return respuestaRepetida;
        };
        c.rangoHorarioTemp = [this](DateTime &inicial, DateTime &final) {
            // The proposed range is saved before the arguments are overwritten. With no
            // rangoElegido the callback returns false and leaves both dates as they came.
            rangoPropuesto = {inicial, final};
            if (!rangoElegido) {
                return false;
            }
            inicial = rangoElegido->first;
            final = rangoElegido->second;
            return true;
        };
        c.abreForma = [this](const QString &forma) {
            formas << forma;
            // alAbrir runs while the module is still inside its call to open the form, which lets
            // a test edit data as a user would in that form.
            if (alAbrir) {
                alAbrir();
            }
            return true;
        };
        return std::make_unique<DmAsistencia>(std::move(c));
    }

    // Deletes before inserting so that calling it twice with the same number leaves one row
    // holding the last value.
    void global(int numero, const QString &valor)
    {
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
        sqlExec(demo(),
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {numero, valor});
    }

    // Reads a single value as a number; a result that does not convert, such as null, counts as 0.
    int cuenta(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), sql, valores).toInt();
    }

    // Reads the database rather than the module, so it shows what was really saved. Each punch
    // becomes "hour/type/user", for example "0800/1/0", in hour order so that lists can be
    // compared directly.
    QStringList checadasGuardadas(int numero, DateTime dia)
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CH_H_REAL, CH_TIPO, US_CODIGO FROM CHECADAS WHERE CB_CODIGO = ? "
                                   "AND AU_FECHA = ? ORDER BY CH_H_REAL"),
                    {numero, dia.toQDate().toString(Qt::ISODate)});
        while (q.next()) {
            filas << QStringLiteral("%1/%2/%3")
                         .arg(q.value(0).toString())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toInt());
        }
        return filas;
    }

    // Walks the data set with its own cursor and leaves it at the end; a test that needs a certain
    // row must locate it again.
    static QStringList checadasMostradas(VelaClientDataSet &checadas)
    {
        QStringList filas;
        for (checadas.first(); !checadas.eof(); checadas.next()) {
            filas << checadas.field(QStringLiteral("CH_H_REAL")).asString();
        }
        return filas;
    }

    // The motives of authorizations as the demo holds them.
    VelaLookupDataSet &motivos()
    {
        // Loaded on first use and kept for the rest of the test, so later changes to MOT_AUTO are
        // not seen. The fields have to be defined before createTempDataset builds the data set
        // from them.
        if (!m_motivos.isActive()) {
            m_motivos.setName(QStringLiteral("cdsMotAuto"));
            m_motivos.setLookupKeyField(QStringLiteral("TB_CODIGO"));
            m_motivos.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
            m_motivos.init();
            m_motivos.addStringField(QStringLiteral("TB_CODIGO"), 6);
            m_motivos.addStringField(QStringLiteral("TB_ELEMENT"), 30);
            m_motivos.addIntegerField(QStringLiteral("TB_TIPO"));
            m_motivos.createTempDataset();
            QSqlQuery q =
                sqlExec(demo(), QStringLiteral("SELECT TB_CODIGO, TB_ELEMENT, TB_TIPO FROM MOT_AUTO"));
            while (q.next()) {
                m_motivos.append();
                m_motivos.field(QStringLiteral("TB_CODIGO")).setAsString(q.value(0).toString());
                m_motivos.field(QStringLiteral("TB_ELEMENT")).setAsString(q.value(1).toString());
                m_motivos.field(QStringLiteral("TB_TIPO")).setAsInteger(q.value(2).toInt());
                m_motivos.post();
            }
            // Folds the appended rows into the base data, so they do not appear as pending
            // changes.
            m_motivos.mergeChangeLog();
        }
        return m_motivos;
    }

    VelaLookupDataSet m_motivos;
    std::vector<std::pair<DateTime, int>> consultasPuerta;
    bool puertaCerrada = false;
    std::vector<AutorizacionRepetida> repetidas;
    // Answer given to every repeated authorization; set it before the action that triggers the
    // question.
    int respuestaRepetida = 1;
    std::pair<DateTime, DateTime> rangoPropuesto;
    // Empty means the user cancels the range dialog.
    std::optional<std::pair<DateTime, DateTime>> rangoElegido;
    VcdsTestDialogs dialogos;
    DatosPeriodo periodo;
    DateTime fechaAsistencia;
    int empleado = 1;
    int usuario = 1;
    std::set<std::pair<int, int>> derechos;
    // One entry per notification, each with the entities it named, so both the number and the
    // order of the notices can be checked.
    std::vector<std::vector<int>> avisos;
    QStringList formas;
    std::function<void()> alAbrir;
};

} // namespace cardo
