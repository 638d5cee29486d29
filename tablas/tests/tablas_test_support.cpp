#include "tablas/tests/tablas_test_support.h"

#include "foundation/widgets/vela_data_set_dialogs.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "ui/core/skin.h"
#include "ui/data/tests/ui_data_test_support.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace cardo {

void tablasCaptura(QWidget *widget, const QString &nombre)
{
    const QString destino = qEnvironmentVariable("CARDO_CAPTURAS");
    if (destino.isEmpty()) {
        return;
    }
    static const bool conSkin = [] {
        applySkin(*qApp);
        return true;
    }();
    (void)conSkin;
    QCoreApplication::processEvents();
    QDir().mkpath(destino);
    widget->window()->grab().save(QDir(destino).filePath(nombre + QStringLiteral(".png")));
}

void tablasEscribe(QWidget *edit, const QString &texto)
{
    QApplication::setActiveWindow(edit->window());
    QCoreApplication::processEvents();
    edit->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        line->selectAll();
    }
    uiDataEscribe(edit, texto);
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
    instalaEdicionTablas(*dm, [this](const QString &dataSet) {
        return catalogos == nullptr ? nullptr : catalogos->lookup(dataSet);
    });
}

QString TablasEndToEndTest::cache(const QString &dataSet) const
{
    return dm->dataSet(dataSet)->archivoCache();
}

} // namespace cardo
