/*
 * Builds the in-memory lookup sets and the fixture that the employee records tests run on. The
 * fill helpers create a temporary data set from literal rows and fold those rows into its base
 * data, and the fixture passes three such sets by address to the module it creates. Set-up and
 * tear-down mirror each other: the editing support is installed last and released first, because
 * it is given a reference to the module.
 */
#include "recursos/tests/recursos_test_support.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "recursos/widgets/edit_his_tools.h"
#include "ui/forms/servicios_forma.h"

namespace cardo {

void recursosLlenaLookup(VelaLookupDataSet &ds, const QString &nombre, const QString &llave,
                         const QString &descripcion, const QStringList &filas)
{
    ds.close();
    ds.setName(nombre);
    ds.setLookupKeyField(llave);
    ds.setLookupDescriptionField(descripcion);
    ds.init();
    ds.addStringField(llave, 6);
    ds.addStringField(descripcion, 30);
    ds.createTempDataset();
    for (const QString &fila : filas) {
        // "CASCO=Casco" gives the code CASCO and the description Casco. Without an equals sign the
        // description is empty, and text after a second one is dropped.
        const QStringList partes = fila.split(u'=');
        ds.append();
        ds.field(llave).setAsString(partes.value(0));
        ds.field(descripcion).setAsString(partes.value(1));
        ds.post();
    }
    // Merging the change log makes the rows count as loaded data, so a filled set starts with no
    // pending changes.
    ds.mergeChangeLog();
    ds.first();
}

void recursosLlenaIncidencias(VelaLookupDataSet &ds, const std::vector<IncidenciaPrueba> &filas)
{
    ds.close();
    ds.setName(QStringLiteral("cdsIncidencias"));
    ds.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    ds.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    ds.init();
    ds.addStringField(QStringLiteral("TB_CODIGO"), 6);
    ds.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    ds.addIntegerField(QStringLiteral("TB_INCIDEN"));
    ds.addIntegerField(QStringLiteral("TB_PERMISO"));
    ds.createTempDataset();
    for (const IncidenciaPrueba &f : filas) {
        ds.append();
        ds.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(f.codigo));
        // Names are decoded as UTF-8 so that accents survive; the codes are read as Latin-1, which
        // suits plain ASCII only.
        ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(f.nombre));
        ds.field(QStringLiteral("TB_INCIDEN")).setAsInteger(f.clase);
        ds.field(QStringLiteral("TB_PERMISO")).setAsInteger(f.permiso);
        ds.post();
    }
    ds.mergeChangeLog();
}

// Uses the display text, not the stored value, so a field that formats itself is compared as the
// user sees it. The walk moves the cursor and leaves it on the first row; an empty set gives an
// empty list.
QStringList recursosRenglones(ClientDataSet &ds, const QStringList &campos)
{
    QStringList renglones;
    ds.first();
    while (!ds.eof()) {
        QStringList valores;
        for (const QString &c : campos) {
            valores.append(ds.field(c).displayText());
        }
        renglones.append(valores.join(u'|'));
        ds.next();
    }
    ds.first();
    return renglones;
}

void RecursosEndToEndTest::SetUp()
{
    EndToEndTest::SetUp();
    instalaDialogosDataSet();
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    // The employee is read at each call, so a test that sets `empleado` to 101 gets "101: Empleado
    // de prueba" from then on. Other kinds of state give an empty string.
    ServiciosForma::actuales().valorActivoStr = [this](TipoEstado tipo) {
        return tipo == TipoEstado::stEmpleado ? QStringLiteral("%1: Empleado de prueba").arg(empleado)
                                              : QString();
    };
    recursosLlenaLookup(tools, QStringLiteral("cdsTools"), QStringLiteral("TO_CODIGO"),
                        QStringLiteral("TO_DESCRIP"),
                        {QStringLiteral("BOTAS=Botas de seguridad"), QStringLiteral("CASCO=Casco"),
                         QStringLiteral("GUANTE=Guantes"), QStringLiteral("LENTES=Lentes de protección"),
                         QStringLiteral("TALADR=Taladro"), QStringLiteral("UNIF=Uniforme")});
    recursosLlenaLookup(
        tallas, QStringLiteral("cdsTallas"), QStringLiteral("TB_CODIGO"), QStringLiteral("TB_ELEMENT"),
        {QStringLiteral("CH=Chica"), QStringLiteral("M=Mediana"), QStringLiteral("G=Grande")});
    recursosLlenaLookup(motivos, QStringLiteral("cdsMotTool"), QStringLiteral("TB_CODIGO"),
                        QStringLiteral("TB_ELEMENT"),
                        {QStringLiteral("DESG=Desgaste normal"), QStringLiteral("EXTRAV=Extravío")});
    ContextoRecursos c;
    c.empresa = [] { return demoAdmin(); };
    c.empleado = [this] { return empleado; };
    c.fechaDefault = [] { return DateTime::encodeDate(2027, 7, 1); };
    c.usuario = [] { return 1; };
    dm = std::make_unique<DmRecursos>(std::move(c));
    dm->setToolsLookup(&tools);
    dm->setTallasLookup(&tallas);
    dm->setMotivosLookup(&motivos);
    // Each notice is appended as its own list, so a test can check both the order and the
    // grouping.
    dm->avisaCambio = [this](const std::vector<int> &entidades) { avisos.push_back(entidades); };
    instalaEdicionRecursos(*dm);
}

void RecursosEndToEndTest::TearDown()
{
    liberaEdicionRecursos();
    dm.reset();
    // The services hold a lambda that captures this fixture, so they are cleared before it is
    // destroyed.
    ServiciosForma::limpia();
    EndToEndTest::TearDown();
}

} // namespace cardo
