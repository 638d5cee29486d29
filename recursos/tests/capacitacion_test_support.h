/*
 * Sets up a test session in which the catalogs module and the employee records module share one
 * process and talk through lambdas stored in their contexts and states. SetUp fixes user, rights,
 * dates and hour, so results do not depend on when the tests run. Some helpers drive the records
 * module as a client would, while others read or write the database directly. Counters and lists
 * collect what the modules asked for, so a test can compare them before and after a step.
 */
#pragma once

#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/tests/recursos_test_support.h"

#include <QSqlQuery>

#include <atomic>
#include <memory>

namespace cardo {

// The training cycle against the stand-in: the catalogs module and the employee records module
// of one session, the second reaching the first's data sets as the shell wires them.
class CapacitacionTest : public RecursosEndToEndTest
{
protected:
    // The training operations of the employee records module are counted as they arrive.
    void antesDeArrancar() override
    {
        std::vector<OperationRow> filas =
            CapacitacionRecursosServidor::operaciones(server->storage(), server->rights());
        for (OperationRow &fila : filas) {
            // The capture takes the old handler out of the row before the assignment replaces it,
            // so the wrapper owns the original. The count rises before the original runs, so a
            // call that ends in an error is counted too.
            fila.handler = [this, original = std::move(fila.handler)](OperationCall &call, JsonWriter &out) {
                llamadasRecursos.fetch_add(1);
                original(call, out);
            };
        }
        server->addOperations(ServerModule::Recursos, std::move(filas));
    }

    void SetUp() override
    {
        // dm is inherited, so the base has to be set up before its context is filled in below.
        RecursosEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        // Four days earlier than the date given by ec.hoy, so a stored date shows which of the two
        // was used.
        cc.fechaDefault = [] { return DateTime::encodeDate(2027, 7, 1); };
        cat = std::make_unique<DmCatalogos>(std::move(cc));
        EstadoCapacitacion &ec = estadoCapacitacion(*cat);
        ec.usuario = [] { return 1; };
        ec.hoy = [] { return DateTime::encodeDate(2027, 7, 5); };
        ec.empleadoLookup = [this](int numero, QString &descripcion) {
            return buscaEmpleado(numero, descripcion);
        };
        // Each notice becomes one element, so the outer size is the number of notices, in order of
        // arrival.
        ec.setDataChange = [this](const std::vector<int> &entidades) { avisosCatalogo.push_back(entidades); };
        ContextoRecursos &c = dm->contexto();
        c.tieneDerecho = [](int, int) { return true; };
        c.dataSetCatalogos = [this](const QString &nombre) { return cat->dataSet(nombre); };
        c.empleadoLookup = [this](int numero, QString &descripcion) {
            return buscaEmpleado(numero, descripcion);
        };
        c.abreForma = [this](const QString &forma) {
            formas.append(forma);
            return true;
        };
        // The reference outlives this temporary object, so the state has to live outside it. The
        // two setters below carry values from the records side into the catalogs state.
        EstadoCapacitacionRecursos &e = CapacitacionRecursos(*dm).estado();
        e.setPrerequisitosCurso = [this](const QString &curso) {
            estadoCapacitacion(*cat).prerequisitosCurso = curso;
        };
        e.setRefrescaEntidades = [this](bool on) { estadoCapacitacion(*cat).refrescaEntidades = on; };
        e.horaActual = [] { return QStringLiteral("0930"); };
        operadores =
            listaServidor(QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_PUESTO = 'OPE' AND "
                                         "CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
        almacen = listaServidor(QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_PUESTO = 'ALM' AND "
                                               "CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    }
    void TearDown() override
    {
        // The lambdas held by dm dereference cat when called, so none of them may run from here
        // on.
        cat.reset();
        RecursosEndToEndTest::TearDown();
    }

    bool buscaEmpleado(int numero, QString &descripcion)
    {
        // Lookups from both modules are counted together, including those that find nobody. An
        // empty description is the sign of not found.
        ++busquedasEmpleado;
        descripcion = enServidor(
            QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = %1")
                .arg(numero));
        return !descripcion.isEmpty();
    }

    QList<int> listaServidor(const QString &sql)
    {
        QList<int> lista;
        QSqlQuery q(demo());
        q.exec(sql);
        while (q.next()) {
            lista.append(q.value(0).toInt());
        }
        return lista;
    }

    // A new session of the course, saved; its folio.
    int nuevaSesion(const QString &curso, int cupo)
    {
        CapacitacionRecursos cap(*dm);
        cap.estado().parametrosSesion.addString(QStringLiteral("Curso"), curso);
        cap.obtieneSesiones();
        VelaClientDataSet &s = dm->cdsSesion();
        s.append();
        s.field(QStringLiteral("CU_CODIGO")).setAsString(curso);
        s.field(QStringLiteral("SE_CUPO")).setAsInteger(cupo);
        s.post();
        s.enviar();
        // The folio is not assigned above, so it is read only after enviar, while the new row is
        // still the current one.
        return s.field(QStringLiteral("SE_FOLIO")).asInteger();
    }

    // The candidates of the session offered with the filter, as "number|name".
    QStringList candidatos(int mostrar, const QString &rango, const QString &condicion = QString(),
                           const QString &filtro = QString())
    {
        VelaParams p;
        p.addInteger(QStringLiteral("MOSTRAR"), mostrar);
        p.addString(QStringLiteral("RangoLista"), rango);
        p.addString(QStringLiteral("Condicion"), condicion);
        p.addString(QStringLiteral("Filtro"), filtro);
        CapacitacionRecursos(*dm).mostrarEmpleadosAInscribir(p);
        return recursosRenglones(dm->cdsInscribirAlumnos(), {QStringLiteral("CB_CODIGO")});
    }

    // The employees took the course (a record entered by hand).
    void tomaron(const QList<int> &empleados, const char *curso)
    {
        for (const int e : empleados) {
            // Written straight to the table, so llamadasRecursos does not change.
            sqlExec(
                demo(),
                QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                               "SE_FOLIO) VALUES (?, ?, '2027-01-10', 8, 90, 0)"),
                {e, QString::fromLatin1(curso)});
        }
    }

    // The numbers 3 and 7 give "@(COLABORA.CB_CODIGO in ( 3,7 ))". An empty list leaves nothing
    // between the parentheses, so pass at least one number.
    static QString lista(const QList<int> &numeros)
    {
        QStringList textos;
        for (const int n : numeros) {
            textos << QString::number(n);
        }
        return QStringLiteral("@(COLABORA.CB_CODIGO in ( %1 ))").arg(textos.join(QLatin1Char(',')));
    }

    // The lowest active codes of any post, so they may overlap operadores and almacen; fewer come
    // back if there are not enough.
    QList<int> activos(int cuantos)
    {
        return listaServidor(
            QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO LIMIT %1")
                .arg(cuantos));
    }

    std::unique_ptr<DmCatalogos> cat;
    // Atomic, so the count holds even if handlers run on a thread other than the test's.
    std::atomic<int> llamadasRecursos{0};
    int busquedasEmpleado = 0;
    std::vector<std::vector<int>> avisosCatalogo;
    QStringList formas;
    QList<int> operadores;
    QList<int> almacen;
};

} // namespace cardo
