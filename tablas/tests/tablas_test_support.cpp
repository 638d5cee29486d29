/*
 * Prepares the process-wide state the table screens read, then builds the two modules over it.
 * SetUp fills the data set globals and the form services before nuevoModulo runs; TearDown frees
 * the dialogs, then the modules, and then clears those globals. The modules read their settings
 * through callbacks, so a test changes them by editing the fixture's members.
 */
#include "tablas/tests/tablas_test_support.h"

#include "foundation/widgets/vela_data_set_dialogs.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/forms/servicios_forma.h"

namespace cardo {

void tablasCaptura(QWidget *widget, const QString &nombre)
{
    testing::capturaSiSePide(widget->window(), nombre);
}

void tablasEscribe(QWidget *edit, const QString &texto)
{
    testing::reescribeTexto(edit, texto);
}

void TablasEndToEndTest::SetUp()
{
    EndToEndTest::SetUp();
    ASSERT_TRUE(carpeta.isValid());
    instalaDialogosDataSet();
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    VelaClientDataSet::globales().cacheActivo = true;
    VelaClientDataSet::globales().carpetaCache = carpeta.path();
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    nuevoModulo();
}

void TablasEndToEndTest::TearDown()
{
    // The dialogs hold references to the DmTablas they were built with, so they go before dm does;
    // nuevoModulo keeps the same order.
    liberaEdicionTablas();
    dm.reset();
    catalogos.reset();
    VelaClientDataSet::limpiaGlobales();
    ServiciosForma::limpia();
    EndToEndTest::TearDown();
}

void TablasEndToEndTest::nuevoModulo()
{
    liberaEdicionTablas();
    dm.reset();
    ContextoTablas c;
    c.empresa = [] { return demoAdmin(); };
    c.hoy = [] { return DateTime::encodeDate(2027, 6, 15); };
    c.fechaDefault = [] { return DateTime::encodeDate(2027, 7, 1); };
    c.global = [this](int global) {
        // A setting missing from globales reads as an empty string, which the level dialogs turn
        // into 0, a level that no table has.
        const auto it = globales.find(global);
        return it == globales.end() ? QString() : it->second;
    };
    c.nombreNivel = [](int nivel) { return QStringLiteral("Nivel %1").arg(nivel); };
    c.tieneDerecho = [](int, int) { return true; };
    c.muestraRevisarSua = [this] { ++revisionesSua; };
    dm = std::make_unique<DmTablas>(std::move(c));
    instalaEdiciones();
    catalogos.reset();
    ContextoCatalogos cc;
    cc.empresa = [] { return demoAdmin(); };
    cc.tieneDerecho = [](int, int) { return true; };
    catalogos = std::make_unique<DmCatalogos>(std::move(cc));
}

void TablasEndToEndTest::instalaEdiciones()
{
    // catalogos is read at each lookup and not here, because nuevoModulo creates it after this
    // call.
    instalaEdicionTablas(*dm, [this](const QString &dataSet) {
        return catalogos == nullptr ? nullptr : catalogos->lookup(dataSet);
    });
}

QString TablasEndToEndTest::cache(const QString &dataSet) const
{
    return dm->dataSet(dataSet)->archivoCache();
}

} // namespace cardo
