#pragma once

#include "foundation/field.h"
#include "foundation/number_format.h"
#include "recursos/prestamos_ahorros.h"
#include "recursos/tests/recursos_test_support.h"

#include <QHash>

namespace cardo {

// The loans and savings against the stand-in server: the demo's employee 1 holds the active
// personal loan 1001 and the savings fund F, employee 2 the Fonacot loan FN-2231, employee 5 left
// the company. The loan policies (setting 246) are on in the company and on the client.
class PrestamosAhorrosTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        tPresta.setName(QStringLiteral("cdsTPresta"));
        tPresta.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tPresta.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        tPresta.init();
        tPresta.addStringField(QStringLiteral("TB_CODIGO"), 1);
        tPresta.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        tPresta.addFloatField(QStringLiteral("TB_TASA1"));
        tPresta.createTempDataset();
        for (const auto &[codigo, tasa] : {std::pair{"P", 1.5}, std::pair{"N", 0.75}, std::pair{"A", 0.0}}) {
            tPresta.append();
            tPresta.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
            tPresta.field(QStringLiteral("TB_ELEMENT"))
                .setAsString(QStringLiteral("Tipo ") + QLatin1String(codigo));
            tPresta.field(QStringLiteral("TB_TASA1")).setAsFloat(tasa);
            tPresta.post();
        }
        tPresta.mergeChangeLog();
        globales = {{PrestamosAhorros::kGlobalValidaPoliticas, QStringLiteral("S")},
                    {PrestamosAhorros::kGlobalTipoFonacot, QStringLiteral("N")}};
        sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (246, 'S')"));
        ContextoRecursos &c = dm->contexto();
        c.globalBooleano = [this](int n) { return globales.value(n) == QLatin1String("S"); };
        c.globalTexto = [this](int n) { return globales.value(n); };
        c.tieneDerecho = [this](int indice, int bit) {
            return derechoSinReglas || indice != PrestamosAhorros::kDerechoPrestamos ||
                   bit != PrestamosAhorros::kPrestamoSinReglas;
        };
        c.lookupTablas = [this](const QString &nombre) {
            return nombre == tPresta.name() ? &tPresta : nullptr;
        };
        c.empleadoLookup = [this](int numero, QString &descripcion) {
            descripcion = enServidor(
                QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = %1")
                    .arg(numero));
            return !descripcion.isEmpty();
        };
        EstadoPrestamos &e = dm->estado<EstadoPrestamos>();
        e.clasificacionNomina = [this](int) { return clasificacion; };
        // As the grid opens: its first row starts on the default date.
        PrestamosAhorros(*dm).editarGridPrestamos();
    }

    PrestamosAhorros prestamos() { return PrestamosAhorros(*dm); }
    EstadoPrestamos &estado() { return dm->estado<EstadoPrestamos>(); }

    static void ponMonto(ClientDataSet &ds, const char *campo, double valor)
    {
        ds.field(QLatin1String(campo)).setAsCurrency(Currency::fromDouble(valor));
    }
    static QString monto(ClientDataSet &ds, const char *campo)
    {
        return formatFixedCurr(ds.field(QLatin1String(campo)).asCurrency(), 4, false);
    }

    // A new row of the capture grid, typed as the user does: the employee first, then the rest (the
    // type only when given; otherwise the row keeps the one it started with).
    void tecleaRenglon(int empleado, const char *tipo, const char *referencia, double monto,
                       bool postea = true)
    {
        VelaClientDataSet &g = dm->cdsGridPrestamos();
        g.append();
        g.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        if (tipo != nullptr) {
            g.field(QStringLiteral("PR_TIPO")).setAsString(QLatin1String(tipo));
        }
        if (referencia != nullptr) {
            g.field(QStringLiteral("PR_REFEREN")).setAsString(QLatin1String(referencia));
        }
        ponMonto(g, "PR_MONTO", monto);
        if (postea) {
            g.post();
        }
    }

    int prestamosEnServidor(int empleado)
    {
        return cuentaServidor(
            QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = %1").arg(empleado));
    }

    // Signs in again as the demo's second user, whose group holds the loans' rights given.
    void entraSinDerechoSinReglas()
    {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), PrestamosAhorros::kDerechoPrestamos,
                                       1 | 2 | 4 | 8 | 16);
        entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        dm->contexto().empresa = [] { return demoUsuario(); };
    }

    VelaLookupDataSet tPresta;
    QHash<int, QString> globales;
    int clasificacion = 1;
    bool derechoSinReglas = true;
};

} // namespace cardo
