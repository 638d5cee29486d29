/*
 * Builds the fixture the kardex tests run on: a real data module whose context callbacks are
 * answered from plain members that a test fills in beforehand or reads afterwards. SetUp wires the
 * callbacks, and since they capture the fixture itself, changing a member such as the denied
 * rights or the dialog scripts takes effect at the next call. A test usually selects an employee
 * with activa, registers a script per dialog, calls the module and then checks its data sets, the
 * recorded lists and counters, or the server's rows. The payroll double works the same way,
 * logging requests and giving back preset answers.
 */
#pragma once

#include "foundation/widgets/dialog_script.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "recursos/tests/recursos_test_support.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/recursos/kardex_handlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace cardo {

// The payroll module as a test sees it: which settlement rows were looked for and deleted.
class NominaRecursosGuion final : public NominaRecursos
{
public:
    bool cargaNominaClasifi(int empleado, int year, int numero, int tipo) override
    {
        // The key is logged as employee:year/number/type, so a request for employee 101, year
        // 2027, number 3, type 1 reads "101:2027/3/1".
        cargas.push_back(QStringLiteral("%1:%2/%3/%4").arg(empleado).arg(year).arg(numero).arg(tipo));
        return existe;
    }
    // Only counts; it does not require an earlier load, so a test that cares about the order must
    // check `cargas` too.
    void borraNominaClasifi() override { ++borrados; }
    DateTime fechaBajaLiquidacion() const override { return fechaBaja; }
    void setFechaBajaLiquidacion(DateTime fecha) override { fechaBaja = fecha; }
    void aplicarLiquidacion() override { ++liquidaciones; }

    // Set to false to make the module see no settlement row; the request is still logged in
    // `cargas`.
    bool existe = true;
    QStringList cargas;
    int borrados = 0;
    int liquidaciones = 0;
    DateTime fechaBaja;
};

// The kardex against the stand-in server with the demo staff. The session's employee record is
// the server's record of the active employee, read again whenever the module asks; every dialog
// opens through the script `guion` (a dialog without a script is cancelled) and is recorded in
// `formas`; the rights that `denegados` names are missing, every other one is granted.
class KardexTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the data module through `dm`.
        RecursosEndToEndTest::SetUp();
        registro.setName(QStringLiteral("cdsEmpleado"));
        // Every column of the record, as the employee file reads it.
        registro.alAdquirirDatos = [this](VelaClientDataSet &d) {
            TableRead read;
            // `empleado` is read when the data is fetched, not when the callback is set, so one
            // callback serves whichever employee is active.
            read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
            d.setData(DataSetOperations::readTable(demo(), KardexHandlers::empleadoDef(), read));
        };
        recursosLlenaLookup(movKardex, QStringLiteral("cdsMovKardex"), QStringLiteral("TB_CODIGO"),
                            QStringLiteral("TB_SISTEMA"),
                            {QStringLiteral("ALTA=S"), QStringLiteral("BAJA=S"), QStringLiteral("CAMBIO=S"),
                             QStringLiteral("PUESTO=S"), QStringLiteral("TURNO=S"), QStringLiteral("AREA=S"),
                             QStringLiteral("VACA=S"), QStringLiteral("EXTRA=N")});
        ContextoRecursos &c = dm->contexto();
        // A right is the pair of index and bit: inserting {5, 2} denies bit 2 of index 5 and
        // leaves its other bits granted.
        c.tieneDerecho = [this](int indice, int bit) { return denegados.count({indice, bit}) == 0; };
        c.cdsEmpleado = [this] { return &registro; };
        c.infoEmpleado = [this] {
            // The record must be open before its fields are read, and nombre() below depends on
            // this too.
            registro.conectar();
            InfoEmpleado info;
            info.numero = registro.field(QStringLiteral("CB_CODIGO")).asInteger();
            info.nombre = nombre();
            info.activo = registro.field(QStringLiteral("CB_ACTIVO")).asString() == QLatin1String("S");
            info.baja = registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
            info.ingreso = registro.field(QStringLiteral("CB_FEC_ING")).asDateTime();
            // Anything but "N" counts as rehirable, an empty field included, whereas `activo`
            // needs exactly "S".
            info.recontratable =
                registro.field(QStringLiteral("CB_RECONTR")).asString() != QLatin1String("N");
            return info;
        };
        c.empleadoDescripcion = [this] { return QStringLiteral("%1: %2").arg(empleado).arg(nombre()); };
        c.abreForma = [this](const QString &forma) {
            // Logged before the script is looked up, so a dialog that ends up cancelled still
            // appears in `formas`.
            formas.append(forma);
            const auto it = guion.find(forma);
            return it != guion.end() && it->second();
        };
        c.lookupTablas = [this](const QString &nombreTabla) {
            return nombreTabla == QLatin1String("cdsMovKardex") ? &movKardex : nullptr;
        };
        c.dataSetCatalogos = [this](const QString &nombreDs) -> VelaClientDataSet * {
            const auto it = catalogos.find(nombreDs);
            return it == catalogos.end() ? nullptr : it->second;
        };
        c.agregarSupervisor = [this](const QString &n, const QString &p, const QString &m) {
            supervisores.append(n + u' ' + p + u' ' + m);
        };
        c.globalBooleano = [this](int global) { return globalesSi.count(global) != 0; };
        // The supervisor level is 1 and every other integer global reads 0.
        c.globalEntero = [](int global) { return global == KardexRecursos::kGlobalNivelSupervisor ? 1 : 0; };
        c.proyectoEspecial = [this](int proyecto) { return proyectos.count(proyecto) != 0; };
        c.yearDefault = [] { return 2027; };
        c.periodoInicialTipoNomina = [](int tipo) { return tipo + 10; };
        c.reconectaFormaActiva = [this] { ++reconexiones; };
        c.cargaEmpleadoActivos = [this] { ++cargasEmpleado; };
        auto nomina = std::make_unique<NominaRecursosGuion>();
        // The module takes ownership on the next line, so the raw pointer is kept first; it is
        // valid only while the module holds this object. `this->` is needed because the local
        // variable hides the member.
        this->nomina = nomina.get();
        dm->setNomina(std::move(nomina));
    }

    void TearDown() override
    {
        registro.close();
        RecursosEndToEndTest::TearDown();
    }

    QString nombre()
    {
        // Reads whatever record is loaded and does not open it. The result has the form "Paterno
        // Materno, Nombres".
        return registro.field(QStringLiteral("CB_APE_PAT")).asString() + u' ' +
               registro.field(QStringLiteral("CB_APE_MAT")).asString() + QStringLiteral(", ") +
               registro.field(QStringLiteral("CB_NOMBRES")).asString();
    }

    KardexRecursos &k() { return dm->kardex(); }
    VelaClientDataSet &edit() { return dm->cdsEditHisKardex(); }
    VelaClientDataSet &his() { return dm->cdsHisKardex(); }

    // Makes the employee active and reads its record and kardex.
    void activa(int numero)
    {
        // Must be set before the refresh, because the fetch callback filters on it; the other way
        // round would reload the previous employee.
        empleado = numero;
        registro.refrescar();
        if (his().isActive()) {
            his().refrescar();
        } else {
            his().conectar();
        }
    }

    // The first demo employee that matches the condition on EMPLEADO (alias E).
    int demoEmpleado(const QString &condicion)
    {
        // The condition is appended after an AND, so one with a top-level OR needs its own
        // parentheses or it would escape the lower limit on the code.
        return cuentaServidor(
            QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO E WHERE CB_CODIGO >= 101 AND ") + condicion);
    }
    int activoSinBaja()
    {
        // Being active is not enough: someone who left and was rehired still has a BAJA movement,
        // and is excluded here.
        return demoEmpleado(QStringLiteral("CB_ACTIVO = 'S' AND NOT EXISTS (SELECT 1 FROM KARDEX K WHERE "
                                           "K.CB_CODIGO = E.CB_CODIGO AND K.CB_TIPO = 'BAJA')"));
    }
    int dadoDeBaja() { return demoEmpleado(QStringLiteral("CB_ACTIVO = 'N'")); }
    int kardexServidor(int numero, const QString &tipo)
    {
        // Counts on the server, so it shows what was really written and not what the client data
        // set holds.
        return cuentaServidor(
            QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1 AND CB_TIPO = '%2'")
                .arg(numero)
                .arg(tipo));
    }

    // A dialog that fills the row and sends it, as its OK does; true when the movement was written.
    std::function<bool()> graba(std::function<void(VelaClientDataSet &)> llena = {})
    {
        // Nothing runs here; the returned function is meant for `guion` and acts when the dialog
        // opens. `llena` is copied into it, but anything `llena` captured by reference must still
        // exist by then.
        return [this, llena] {
            VelaClientDataSet &e = edit();
            if (!e.isEditing()) {
                e.edit();
            }
            // Without a filler the row is sent as the module prepared it.
            if (llena) {
                llena(e);
            }
            e.enviar();
            return dm->refrescoKardex().isSet();
        };
    }

    // A catalogue of the test, given to the module under its name.
    void catalogo(VelaClientDataSet &ds, const QString &nombreDs,
                  const std::vector<std::pair<QString, bool>> &textos, const QStringList &filas)
    {
        ds.close();
        ds.setName(nombreDs);
        ds.init();
        // The flag picks the column type: true gives a 30-character string, false a float.
        for (const auto &[campo, esTexto] : textos) {
            if (esTexto) {
                ds.addStringField(campo, 30);
            } else {
                ds.addFloatField(campo);
            }
        }
        ds.createTempDataset();
        for (const QString &fila : filas) {
            const QStringList valores = fila.split(u'|');
            ds.append();
            for (int i = 0; i < int(textos.size()); ++i) {
                // Values follow the order of `textos`: with columns TB_CODIGO and TB_NUMERO,
                // "A1|5" stores A1 and 5. A missing value becomes empty text and surplus ones are
                // ignored.
                ds.field(textos[std::size_t(i)].first).setText(valores.value(i));
            }
            ds.post();
        }
        // Folds the appended rows into the base data, so the catalogue starts with no pending
        // changes.
        ds.mergeChangeLog();
        // Only the address is stored, so the caller's data set must outlive its use by the module;
        // a second call with the same name replaces the entry.
        catalogos[nombreDs] = &ds;
    }

    VelaClientDataSet registro;
    VelaLookupDataSet movKardex;
    std::map<QString, VelaClientDataSet *> catalogos;
    std::set<std::pair<int, int>> denegados;
    std::set<int> globalesSi;
    std::set<int> proyectos;
    QStringList formas;
    // Keyed by form name; the function's result is what the module receives as the dialog's
    // outcome, true meaning accepted.
    std::map<QString, std::function<bool()>> guion;
    QStringList supervisores;
    int reconexiones = 0;
    int cargasEmpleado = 0;
    NominaRecursosGuion *nomina = nullptr;
};

} // namespace cardo
