/*
 * Shows an employee's movement history in a grid whose edits are carried out by the history data
 * set. Connecting, refreshing and deleting run enlaza, which chooses the visible fields, orders
 * the columns and records the data set's field generation. Adding and modifying compare that
 * generation afterwards, so the grid is rebuilt only when it changed. The permission checks read
 * the current row through texto and the session's rights through derecho.
 */
#include "recursos/widgets/his_kardex.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/tipos_kardex.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QHeaderView>

#include <utility>

namespace cardo {

namespace {

const char *const kHisKardexCaption = "Kardex";
const char *const kHisKardexSoloKardex = "Solamente se pueden Imprimir Formas de Movimientos de Kardex";
const char *const kHisKardexBorrarTipo = "No Tiene Permiso Para Borrar Registros de este Tipo";
const char *const kHisKardexBorrarConfidencial =
    "No Tiene Permiso Para Borrar Registros Con Datos Confidenciales";
const char *const kHisKardexSistema = "No Tiene Permisos Sobre Movimientos De Kardex Del Sistema";
const char *const kHisKardexModificarConfidencial =
    "No Tiene Permiso Para Modificar Registros Con Datos Confidenciales";

// Field names with their titles. The sequence here is also the column order, since enlaza builds
// its list from this table. CB_FECHA must stay in it, because the count column is placed by
// looking that field up.
const std::pair<const char *, const char *> kHisKardexColumnas[] = {
    {"CB_FECHA", "Fecha"},         {"CB_TIPO", "Tipo"},
    {"CB_COMENTA", "Descripción"}, {"CB_SALARIO", "Salario Diario"},
    {"CB_MONTO", "Monto/Días"},
};

} // namespace

HisKardex::HisKardex(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kHisKardexCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    // The grid's own sorting is switched off for the date column because ordena handles the header
    // click with a two-field key.
    grid()->setOrdenable(QStringLiteral("CB_FECHA"), false);
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &HisKardex::ordena);
    resize(720, 420);
}

// Reads a field of the current row as trimmed text. A closed or empty history and an unknown field
// all give an empty string, so callers can compare the result without testing the data set first.
QString HisKardex::texto(const char *campo) const
{
    VelaClientDataSet &ds = m_dm.cdsHisKardex();
    if (!ds.isActive() || ds.isEmpty()) {
        return QString();
    }
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString().trimmed();
}

bool HisKardex::derecho(int indice, int bit) const
{
    return ServiciosForma::actuales().derecho(indice, bit);
}

void HisKardex::conectaDatos()
{
    m_dm.kardex().conectarKardexLookups();
    // The descending order is set before the history is connected, so it is already in place when
    // the rows are asked for.
    m_dm.kardex().setOrdenKardex(OrdenKardex::eokDescendente);
    m_dm.cdsHisKardex().conectar();
    enlaza();
}

// Can run repeatedly on the same data set: everything is set again from scratch except the count
// column, which is created once.
void HisKardex::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsHisKardex();
    // Every field is hidden first, so a field absent from the table above stays out of the grid
    // whatever its earlier visibility.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    const bool salarios = derecho(kDerechoSalarios, 1);
    for (const auto &[campo, titulo] : kHisKardexColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            // Only CB_SALARIO depends on the salary right; the other listed fields are shown
            // regardless. A listed field that the data set lacks is skipped by the surrounding
            // test.
            f->setVisible(salarios || QLatin1String(campo) != QLatin1String("CB_SALARIO"));
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The screen's columns alone, in its order: the grid builds them so, with no header moves,
    // and a read of the history gives it these columns only.
    QStringList orden;
    for (const auto &[campo, titulo] : kHisKardexColumnas) {
        orden << QString::fromLatin1(campo);
    }
    grid()->tableModel()->setColumnOrder(orden, true);
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    } else {
        // A read of the history keeps its fields' titles and visibility, but the right to see
        // salaries may have changed since: the grid reads its columns again, and forgets the
        // filter lists of the old rows.
        grid()->liberaListasFiltro();
        grid()->horizontalHeader()->setSortIndicatorShown(false);
        grid()->tableModel()->rereadColumns();
    }
    grid()->setAgrupamiento(true);
    // Grouping is allowed on CB_TIPO alone and is explicitly turned off for the remaining fields.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QString nombre = ds.fieldAt(i).fieldName();
        grid()->setAgrupable(nombre, nombre == QLatin1String("CB_TIPO"));
    }
    // The flag keeps later bindings from adding a second count column. It is set only once the
    // model has columns, because the position of CB_FECHA cannot be found before that.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("CB_FECHA")), 0, QString(),
                             TipoSumatoria::Registros);
    }
    // Recorded last, so that enlazaSiSeLeyo compares against the fields the grid was really bound
    // to. The member starts with all bits set, a value meaning that nothing is bound yet.
    m_camposEnlazados = ds.generacionCampos();
}

void HisKardex::enlazaSiSeLeyo()
{
    // If the grid was bound at generation 4 and the data set still reports 4 after the dialog, the
    // columns and their widths are left alone; any other number triggers a new binding.
    if (m_dm.cdsHisKardex().generacionCampos() != m_camposEnlazados) {
        enlaza();
        doBestFit();
    }
}

// Receives every header click and acts only on the date column. The level is the second key, so
// two movements of the same day keep a defined order between them.
void HisKardex::ordena(int columna)
{
    const Field *f = grid()->tableModel()->fieldAt(columna);
    if (f != nullptr && f->fieldName() == QLatin1String("CB_FECHA")) {
        grid()->ordenarPor(columna, m_dm.cdsHisKardex(), QStringLiteral("CB_FECHA;CB_NIVEL"));
    }
}

void HisKardex::refrescaDatos()
{
    m_dm.cdsHisKardex().refrescar();
    enlaza();
    doBestFit();
}

void HisKardex::agregar()
{
    m_dm.cdsHisKardex().agregar();
    enlazaSiSeLeyo();
}

void HisKardex::modificar()
{
    // The tab index lives in the module's shared state, so it is reset before the call that opens
    // the record; otherwise the value left by earlier use would still be there.
    m_dm.estadoModulo().tabKardex = 0;
    m_dm.cdsHisKardex().modificar();
    enlazaSiSeLeyo();
}

void HisKardex::borrar()
{
    // Unlike adding and modifying, deletion binds and fits the grid without comparing generations.
    m_dm.cdsHisKardex().borrar();
    enlaza();
    doBestFit();
}

// Movements not marked "S" need only the base class's permission. A system movement also needs bit
// 32 of right 17, and one of type kKardexCambio needs bit 1 of right 268 on top of that. The first
// failing test supplies the message.
bool HisKardex::puedeBorrar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    if (texto("TB_SISTEMA") != QLatin1String("S")) {
        return true;
    }
    if (!derecho(kDerecho, kBitSistema)) {
        mensaje = QString::fromUtf8(kHisKardexBorrarTipo);
        return false;
    }
    if (texto("CB_TIPO") == QLatin1String(kKardexCambio) && !derecho(kDerechoSalarios, 1)) {
        mensaje = QString::fromUtf8(kHisKardexBorrarConfidencial);
        return false;
    }
    return true;
}

bool HisKardex::puedeModificar(QString &mensaje) const
{
    if (texto("TB_SISTEMA") != QLatin1String("S")) {
        return true;
    }
    // The callback is tested before it is called, since calling an empty std::function throws.
    // Without it the user does not count as an administrator.
    const bool administrador = grupo && grupo() == kGrupoAdministradores;
    // Refusal takes all three conditions: a user of group 5 with bit 64 but not bit 32 is stopped,
    // while the same rights in group 1, or bit 32 added, pass. The salary test below still applies
    // to those who pass, administrators included.
    if (!administrador && !derecho(kDerecho, kBitSistema) && derecho(kDerecho, kBitProtegeSistema)) {
        mensaje = QString::fromUtf8(kHisKardexSistema);
        return false;
    }
    if (texto("CB_TIPO") == QLatin1String(kKardexCambio) && !derecho(kDerechoSalarios, 1)) {
        mensaje = QString::fromUtf8(kHisKardexModificarConfidencial);
        return false;
    }
    return true;
}

void HisKardex::imprimirForma()
{
    VelaClientDataSet &ds = m_dm.cdsHisKardex();
    const QString tipo = texto("CB_TIPO");
    // These three types are turned away before the printing service is looked at, so their message
    // appears whether or not printing is available.
    if (tipo == QLatin1String(kKardexVaca) || tipo == QLatin1String(kKardexPerm) ||
        tipo == QLatin1String(kKardexInca)) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kHisKardexSoloKardex), 0);
        return;
    }
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    // The service is an optional callback; when it is unset the user gets a notice instead of a
    // call through an empty function.
    if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    s.imprimeFormaRegistro(kEntidad, ds);
}

void HisKardex::showEvent(QShowEvent *event)
{
    applyMinWidth();
    BaseGridLectura::showEvent(event);
}

} // namespace cardo
