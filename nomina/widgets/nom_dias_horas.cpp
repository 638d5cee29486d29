/*
 * Lists the day and hour exceptions of one employee in a grid, with a header panel fed by a second
 * data source. conectaDatos opens the movements, picks the visible columns and attaches both
 * sources; the actions go to the same data set and then refit the columns. The permission checks
 * combine the base's answer with nominaPuedeCapturar, a free function that the edit form for these
 * rows calls too.
 */
#include "nomina/widgets/nom_dias_horas.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kNomDiasHorasCaption = "Días / Horas";

// The only fields the grid shows, with their headings; conectaDatos hides the rest.
const std::pair<const char *, const char *> kNomDiasHorasColumnas[] = {
    {"FA_FEC_INI", "Fecha"}, {"FA_MOTIVO", "Motivo"}, {"FA_DIAS", "Días"}, {"FA_HORAS", "Horas"}};

} // namespace

bool nominaPuedeCapturar(DmNomina &dm, const QString &operacion, bool empleado, QString &mensaje)
{
    // The checks stop at the first refusal, so mensaje keeps the text of the one that failed.
    if (!dm.validaAfectada(mensaje, true, operacion, true) ||
        !dm.validaStatusEmpleado(dm.empleado(), mensaje)) {
        return false;
    }
    if (!empleado) {
        return true;
    }
    VelaClientDataSet *emp = dm.contexto().cdsEmpleado ? dm.contexto().cdsEmpleado() : nullptr;
    // With no employee record open there is nothing to hold the employee rules against, and the
    // capture is allowed.
    if (emp == nullptr || !emp->isActive()) {
        return true;
    }
    return !dm.bajaNominaAnterior(*emp, mensaje) && !dm.tipoNominaDiferente(*emp, mensaje);
}

NomDiasHoras::NomDiasHoras(DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomDiasHorasCaption));
    setIndexDerechos(NominaNumeros::kDerechoDiasHoras);
    setContextoAyuda(this, NominaNumeros::kAyudaDiasHoras);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    m_encabezado = new DataSource(this);
    // Index 0 puts the header above the grid the base has already placed in this layout.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, new PanelDatosNomina(m_encabezado, areaCliente()));
    }
    resize(760, 480);
}

void NomDiasHoras::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsMovDiasHoras();
    ds.conectar();
    // Everything is hidden first, so a field that is not in the column table cannot appear in the
    // grid.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kNomDiasHorasColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    m_encabezado->setDataSet(nullptr);
    m_encabezado->setDataSet(&m_dm.cdsDatosNomina());
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnasNomina(grid(), {"FA_FEC_INI", "FA_MOTIVO", "FA_DIAS", "FA_HORAS"});
}

void NomDiasHoras::refrescaDatos()
{
    m_dm.cdsMovDiasHoras().refrescar();
    doBestFit();
}

bool NomDiasHoras::puedeCapturar(const QString &operacion, bool empleado, QString &mensaje) const
{
    return nominaPuedeCapturar(m_dm, operacion, empleado, mensaje);
}

bool NomDiasHoras::puedeAgregar(QString &mensaje) const
{
    return BaseGridLectura::puedeAgregar(mensaje) && puedeCapturar(QStringLiteral("Agregar"), true, mensaje);
}

bool NomDiasHoras::puedeBorrar(QString &mensaje) const
{
    // Deleting passes false: the terminated-employee and payroll-type rules do not stop a row from
    // being removed, while adding and modifying apply them.
    return BaseGridLectura::puedeBorrar(mensaje) && puedeCapturar(QStringLiteral("Borrar"), false, mensaje);
}

bool NomDiasHoras::puedeModificar(QString &mensaje) const
{
    return BaseGridLectura::puedeModificar(mensaje) &&
           puedeCapturar(QStringLiteral("Modificar"), true, mensaje);
}

void NomDiasHoras::agregar()
{
    m_dm.cdsMovDiasHoras().agregar();
    doBestFit();
}

void NomDiasHoras::borrar()
{
    m_dm.cdsMovDiasHoras().borrar();
    doBestFit();
}

void NomDiasHoras::modificar()
{
    m_dm.cdsMovDiasHoras().modificar();
    doBestFit();
}

} // namespace cardo
