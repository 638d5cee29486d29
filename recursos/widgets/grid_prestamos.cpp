/*
 * Registers loans of one type for many employees, the type being chosen above the grid. That
 * choice and the decision to override the loan rules are kept in the EstadoPrestamos of the data
 * module, where they outlive this form's controls. showEvent decides whether the rules group is
 * offered, and escribirCambios fixes both values and puts the type on the rows before the base
 * save. The formula column opens the formula builder in place of the usual search.
 */
#include "recursos/widgets/grid_prestamos.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/prestamos_ahorros.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace cardo {

namespace {

const char *const kGridPrestamosCaption = "Registro de Préstamos";
const char *const kGridPrestamosTipoVacio = "El Código del Préstamo no Puede quedar Vacio";
const char *const kGridPrestamosReglas = " En caso de que las reglas no se cumplan ";
constexpr int kGridPrestamosEntidad = 50;

} // namespace

GridPrestamos::GridPrestamos(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridPrestamos", kGridPrestamosCaption, kAyuda, kDerecho, parent)
{
    QWidget *panel = panelSuperior();
    m_tipo = new VelaKeyLookup(panel);
    m_tipo->setObjectName(QStringLiteral("PR_TIPO"));
    m_tipo->setEditarSoloActivos(true);
    agregaSuperior("Tipo:", m_tipo);
    m_reglas = new QGroupBox(QString::fromUtf8(kGridPrestamosReglas), panel);
    m_reglas->setObjectName(QStringLiteral("rgReglas"));
    auto *radios = new QHBoxLayout(m_reglas);
    m_agregar = new QRadioButton(QString::fromUtf8("Agregar los Préstamos"), m_reglas);
    m_agregar->setObjectName(QStringLiteral("rbAgregar"));
    m_noAgregar = new QRadioButton(QString::fromUtf8("No Agregar los Préstamos"), m_reglas);
    m_noAgregar->setObjectName(QStringLiteral("rbNoAgregar"));
    m_agregar->setChecked(true);
    radios->addWidget(m_agregar);
    radios->addWidget(m_noAgregar);
    panel->layout()->addWidget(m_reglas);
    flotaFecha("PR_FECHA");
    flotaLista("PR_STATUS", int(ListasFijas::lfStatusPrestamo), 3);
    // New rows start with the type chosen here.
    const auto recuerdaTipo = [this] {
        // this-> is needed because the constructor's dm parameter hides the accessor of the same
        // name.
        this->dm().estado<EstadoPrestamos>().tipoGrid = m_tipo->llave().trimmed();
    };
    // Both signals are connected so the type is remembered after a valid lookup and also when the
    // control is left.
    connect(m_tipo, &VelaKeyLookup::validLookup, this, recuerdaTipo);
    connect(m_tipo, &VelaKeyLookup::salio, this, recuerdaTipo);
}

// Without the callback the answer is false: a right that cannot be asked for counts as not
// granted.
bool GridPrestamos::derechoSinReglas() const
{
    const ContextoRecursos &c = dm().contexto();
    return c.tieneDerecho &&
           c.tieneDerecho(PrestamosAhorros::kDerechoPrestamos, PrestamosAhorros::kPrestamoSinReglas);
}

void GridPrestamos::conectaDatos()
{
    const ContextoRecursos &c = dm().contexto();
    VelaLookupDataSet *tipos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsTPresta")) : nullptr;
    if (tipos != nullptr) {
        tipos->conectar();
    }
    m_tipo->setLookupDataset(tipos);
    if (ClientDataSet *empleados = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr) {
        // conectar is called through VelaClientDataSet, so a data set of another class is left as
        // it is.
        if (auto *vela = dynamic_cast<VelaClientDataSet *>(empleados)) {
            vela->conectar();
        }
    }
    VelaClientDataSet &ds = dm().cdsGridPrestamos();
    ds.refrescar();
    enlaza(ds,
           {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre Completo"},
            {"PR_REFEREN", "Referencia"},
            {"PR_FECHA", "Inicio"},
            {"PR_STATUS", "Status"},
            {"PR_FORMULA", "Fórmula"},
            {"PR_MONTO", "Monto"},
            {"PR_SALDO_I", "Abonos Anteriores"},
            {"PR_SALDO", "Saldo"},
            {"PR_SUB_CTA", "Subcuenta"}},
           {"PRETTYNAME", "PR_SALDO"});
}

void GridPrestamos::showEvent(QShowEvent *event)
{
    GridCapturaRecursos::showEvent(event);
    const ContextoRecursos &c = dm().contexto();
    // The group appears only when the policy check is switched on globally and the user may skip
    // the rules; an unset callback counts as switched off.
    const bool politicas = c.globalBooleano && c.globalBooleano(PrestamosAhorros::kGlobalValidaPoliticas);
    m_reglas->setVisible(politicas && derechoSinReglas());
    m_tipo->setFocus(Qt::OtherFocusReason);
}

bool GridPrestamos::filtraCaracter(const Field &campo, QChar caracter) const
{
    // True keeps the character out of the cell: typing O'B in the reference leaves OB.
    return caracter == u'\'' && campo.fieldName() == QLatin1String("PR_REFEREN");
}

void GridPrestamos::buscar()
{
    Field *campo = campoActual();
    ClientDataSet *ds = dataSetEdicion();
    // Anything but the formula column of an open data set goes to the base search.
    if (campo == nullptr || ds == nullptr || !ds->isActive() ||
        campo->fieldName() != QLatin1String("PR_FORMULA")) {
        GridCapturaRecursos::buscar();
        return;
    }
    if (!puedeModificar()) {
        return;
    }
    const QString actual = campo->asString();
    QString formula =
        construyeFormula(kGridPrestamosEntidad, actual, int(actual.size()), TipoEvaluador::evNomina);
    // The pair is replaced first so that it gives one space: "A\r\nB" becomes "A B", where
    // replacing the single characters alone would give two.
    formula.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    formula.replace(u'\r', u' ');
    formula.replace(u'\n', u' ');
    // Compared after the line breaks are removed, so an unchanged formula does not put the row in
    // edit, but a stored one with line breaks is rewritten on one line.
    if (formula != actual) {
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        campo->setAsString(formula);
    }
}

void GridPrestamos::escribirCambios()
{
    EstadoPrestamos &e = dm().estado<EstadoPrestamos>();
    // Without the right the rules are never overridden, whatever the radio group says.
    e.forzarGrabarPrestamos = derechoSinReglas() && m_agregar->isChecked();
    const QString tipo = m_tipo->llave().trimmed();
    if (tipo.isEmpty()) {
        m_tipo->setFocus(Qt::OtherFocusReason);
        throw DataSetError(QString::fromUtf8(kGridPrestamosTipoVacio));
    }
    // Set again from the control, so the save does not depend on the signals having updated it.
    e.tipoGrid = tipo;
    VelaClientDataSet &ds = dm().cdsGridPrestamos();
    ds.postData();
    {
        const ClientDataSet::ControlsDisabled quietos(ds);
        // Remembers the user's row so the walk can return to it; an empty data set has none, hence
        // kNoRecord.
        const RecordId actual = ds.isEmpty() ? kNoRecord : ds.bookmark();
        ds.first();
        while (!ds.eof()) {
            // Rows that already hold the type are not edited, so the walk adds no change to them.
            // With type "A", a row holding "B" is rewritten and one holding "A" is passed over.
            if (ds.field(QStringLiteral("PR_TIPO")).asString() != tipo) {
                ds.edit();
                ds.field(QStringLiteral("PR_TIPO")).setAsString(tipo);
                ds.post();
            }
            ds.next();
        }
        // The bookmark is tested again because it was taken before the rows were posted.
        if (actual != kNoRecord && ds.bookmarkValid(actual)) {
            ds.gotoBookmark(actual);
        }
    }
    GridCapturaRecursos::escribirCambios();
}

} // namespace cardo
