/*
 * Extends the kardex change form into the hiring form by putting two pages, contract data and
 * organisation levels, in front of the inherited ones. The constructor builds the controls,
 * conectaMovimiento gives them their lookup tables and remembers the starting position and
 * classification, and showEvent decides which pages and controls are available. After that the
 * form reacts to two signals: leaving the position or classification field, and any change in the
 * record. Whether the employee is handled through a plaza, held in m_usaPlazas, decides which
 * controls can be edited.
 */
#include "recursos/widgets/kardex_alta.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Right needed to see the salary pages; the vacation history tests the same number before showing
// its salary column.
constexpr int kAltaDerechoSalarios = 268;

} // namespace

KardexAlta::KardexAlta(DmRecursos &dm, QWidget *parent)
    : KardexCambio(dm, "Alta", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexAlta"));
    auto *contratacion = new QWidget(paginas());
    contratacion->setObjectName(QStringLiteral("Contratacion"));
    auto *forma = new QFormLayout(contratacion);
    auto *nomina = control<VelaDBKeyCombo>("CB_NOMINA", contratacion);
    nomina->setLlaveNumerica(true);
    nomina->setListaFija(ListasFijas::lfTipoPeriodo);
    agregaRenglon(forma, "Tipo de &Nómina:", nomina);
    // Each call adds the next row, so the order of the calls is the order on the page. The lambda
    // captures this page's layout and serves only this page; the contract type sits in its own
    // group and is built by hand.
    const auto lookupCampo = [this, contratacion, forma](const char *campo, const char *etiqueta) {
        auto *c = control<VelaDBKeyLookup>(campo, contratacion);
        c->setEditarSoloActivos(true);
        agregaRenglon(forma, etiqueta, c);
        return c;
    };
    m_plaza = lookupCampo("CB_PLAZA", "P&laza:");
    m_puesto = lookupCampo("CB_PUESTO", "&Puesto:");
    m_clasifi = lookupCampo("CB_CLASIFI", "&Clasificación:");
    m_turno = lookupCampo("CB_TURNO", "&Turno:");
    m_calendario = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), contratacion);
    m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
    forma->addRow(QString(), m_calendario);
    m_patron = lookupCampo("CB_PATRON", "&Registro Patronal:");
    auto *contrato = new QGroupBox(QStringLiteral("Contrato"), contratacion);
    auto *formaContrato = new QFormLayout(contrato);
    m_contrato = control<VelaDBKeyLookup>("CB_CONTRAT", contrato);
    m_contrato->setEditarSoloActivos(true);
    agregaRenglon(formaContrato, "Tipo: ", m_contrato);
    agregaRenglon(formaContrato, "&Inicio:", control<VelaDBFecha>("CB_FEC_CON", contrato));
    m_vencimiento = control<VelaDBFecha>("CB_FEC_COV", contrato);
    agregaRenglon(formaContrato, "&Vencimiento:", m_vencimiento);
    forma->addRow(contrato);
    auto *antiguedad = new QHBoxLayout();
    antiguedad->addWidget(control<VelaDBFecha>("CB_FEC_ANT", contratacion));
    m_antiguedad = new VelaTextBox(contratacion);
    m_antiguedad->setObjectName(QStringLiteral("ZAntiguedad"));
    antiguedad->addWidget(m_antiguedad, 1);
    forma->addRow(QString::fromUtf8("Antigüedad desde:"), antiguedad);
    paginas()->insertTab(0, contratacion, QString::fromUtf8("Contratación"));

    m_paginaArea = new QWidget(paginas());
    m_paginaArea->setObjectName(QStringLiteral("Area"));
    auto *formaArea = new QFormLayout(m_paginaArea);
    const EstadoPlazas &plazas = dm.estado<EstadoPlazas>();
    // Capped at kNiveles, the size of the arrays; with no callable set, all levels count as
    // visible. conectaMovimiento repeats this calculation and must agree with it, or a visible
    // level would have no lookup table.
    const int visibles = plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : kNiveles;
    // Controls are made for all the levels and the surplus ones hidden. With 3 levels in use, the
    // fourth and later exist but are not seen, so m_niveles holds no null pointer and
    // habilitaPlaza can walk it without checks.
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        auto *c = control<VelaDBKeyLookup>(campo.constData(), m_paginaArea);
        c->setEditarSoloActivos(true);
        const std::size_t i = std::size_t(n - 1);
        m_niveles.at(i) = c;
        m_etiquetas.at(i) =
            agregaRenglon(formaArea, QByteArray("Nivel" + QByteArray::number(n) + ":").constData(), c);
        const bool visible = n <= visibles;
        c->setVisible(visible);
        m_etiquetas.at(i)->setVisible(visible);
        // A visible level takes its configured name; without the callable it keeps the generic
        // label, such as "Nivel1:".
        if (visible && plazas.nombreNivel) {
            m_etiquetas.at(i)->setText(plazas.nombreNivel(n) + QLatin1Char(':'));
        }
    }
    paginas()->insertTab(1, m_paginaArea, QStringLiteral("Area"));
    tablaSS()->setEnabled(true);

    connect(m_puesto, &VelaKeyLookup::salio, this, &KardexAlta::puestoSalida);
    connect(m_clasifi, &VelaKeyLookup::salio, this, &KardexAlta::clasificacionSalida);
    connect(m_calendario, &QPushButton::clicked, this, [this] {
        const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
        if (s.muestraCalendarioTurno) {
            s.muestraCalendarioTurno(texto("CB_TURNO"));
        } else {
            dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        }
    });
    // Keeps the dependent controls in step with the record. A null field is taken to mean that any
    // field may have changed, so the shift button is then reconsidered as well; it needs a shift
    // that is not blank.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        habilitaVencimiento();
        muestraAntiguedad();
        if (campo == nullptr || campo->fieldName() == QLatin1String("CB_TURNO")) {
            m_calendario->setEnabled(!texto("CB_TURNO").trimmed().isEmpty());
        }
    });
    resize(620, 520);
}

// Reads the key from the control, so it reflects what the user has chosen there.
QString KardexAlta::clasificacionKardex() const
{
    return m_clasifi->llave();
}

void KardexAlta::conectaMovimiento()
{
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    const int visibles = plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : kNiveles;
    for (int n = 1; n <= visibles; ++n) {
        m_niveles.at(std::size_t(n - 1))
            ->setLookupDataset(lookup(QByteArray("cdsNivel" + QByteArray::number(n)).constData()));
    }
    m_puesto->setLookupDataset(lookup("cdsPuestos"));
    m_clasifi->setLookupDataset(lookup("cdsClasifi"));
    m_turno->setLookupDataset(lookup("cdsTurnos"));
    m_patron->setLookupDataset(lookup("cdsRPatron"));
    m_contrato->setLookupDataset(lookup("cdsContratos"));
    KardexCambio::conectaMovimiento();
    // Starting values for the two exit handlers: leaving a field with its key unchanged then does
    // nothing. They are read after the inherited connection and not before it.
    m_sClasifi = texto("CB_CLASIFI");
    m_sPuesto = texto("CB_PUESTO");
    const ContextoRecursos &c = dm().contexto();
    if (c.usaPlazas && c.usaPlazas()) {
        m_plaza->setLookupDataset(&dm().cdsPlazasLookup());
        const VelaClientDataSet &ds = kardex();
        // The vacancy filter gets the record's position and its present plaza, or 0 while the data
        // set is closed. puestoSalida sets the filter again whenever the position changes.
        m_plaza->setFiltro(PlazasRecursos(dm()).filtroPlazaVacantes(
            m_sPuesto, ds.isActive() ? ds.field(QStringLiteral("CB_PLAZA")).asInteger() : 0));
    }
}

void KardexAlta::showEvent(QShowEvent *event)
{
    KardexCambio::showEvent(event);
    paginas()->setCurrentIndex(0);
    // Inherited pages are found with indexOf because the two pages inserted in front have shifted
    // their numbers.
    paginas()->setTabVisible(paginas()->indexOf(paginaAnteriores()), false);
    const bool salario = ServiciosForma::actuales().derecho(kAltaDerechoSalarios, 1);
    paginas()->setTabVisible(paginas()->indexOf(paginaGeneral()), salario);
    paginas()->setTabVisible(paginas()->indexOf(paginaPercepciones()), salario);
    habilitaPlaza();
}

// A new record uses a plaza only if plazas are in use and CB_REINGRE is "S"; an existing one only
// if its CB_PLAZA is not 0. With a plaza, classification, shift, employer registration and levels
// are locked; without one, the plaza is locked and they open. For example, an existing record with
// CB_PLAZA 0 leaves the levels editable. The position is not touched in either case.
void KardexAlta::habilitaPlaza()
{
    const ContextoRecursos &c = dm().contexto();
    const bool plazas = c.usaPlazas && c.usaPlazas();
    const VelaClientDataSet &ds = kardex();
    if (insertando()) {
        m_usaPlazas = plazas && texto("CB_REINGRE") == QLatin1String("S");
    } else {
        m_usaPlazas = plazas && ds.isActive() && ds.field(QStringLiteral("CB_PLAZA")).asInteger() != 0;
    }
    m_plaza->setEnabled(m_usaPlazas);
    for (QWidget *w : std::initializer_list<QWidget *>{m_clasifi, m_turno, m_patron}) {
        w->setEnabled(!m_usaPlazas);
    }
    for (VelaDBKeyLookup *nivel : m_niveles) {
        nivel->setEnabled(!m_usaPlazas);
    }
}

// The expiry control is enabled only while the record holds an expiry date. As it runs on every
// data change, the control opens or closes as soon as that date is set or cleared.
void KardexAlta::habilitaVencimiento()
{
    const VelaClientDataSet &ds = kardex();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_FEC_COV")) : nullptr;
    m_vencimiento->setEnabled(f != nullptr && !f->asDateTime().isEmpty());
}

void KardexAlta::muestraAntiguedad()
{
    const VelaClientDataSet &ds = kardex();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_FEC_ANT")) : nullptr;
    const ContextoRecursos &c = dm().contexto();
    if (f == nullptr || f->asDateTime().isEmpty() || !c.fechaDefault) {
        m_antiguedad->clear();
        return;
    }
    // The 1 counts both end days: the same date on both sides gives 1 day, and a start 10 days
    // earlier gives 11. The end is the context's default date, not the system clock.
    m_antiguedad->setValue(tiempoEnTexto(c.fechaDefault().days() - f->asDateTime().days() + 1, 2));
}

void KardexAlta::puestoSalida()
{
    const QString puesto = m_puesto->llave();
    // A blank position is refused, and the focus brought back, only when a plaza is in use.
    // m_sPuesto is not changed here, so typing the former position again counts as no change.
    if (puesto.trimmed().isEmpty()) {
        if (m_usaPlazas) {
            dialogoInformacion(windowTitle(), QString::fromUtf8("El Puesto no puede quedar vacío"), 0);
            m_puesto->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (puesto == m_sPuesto) {
        return;
    }
    m_sPuesto = puesto;
    const ContextoRecursos &c = dm().contexto();
    // With plazas in use, a new position only narrows the plazas on offer; the classification is
    // neither copied nor synchronised.
    if (c.usaPlazas && c.usaPlazas()) {
        m_plaza->setFiltro(PlazasRecursos(dm()).filtroPlazaVacantes(puesto, m_plaza->llave().toInt()));
        return;
    }
    VelaLookupDataSet *puestos = m_puesto->lookupDataset();
    // locate leaves the lookup table on the position's row, and the classification is read from
    // there. If the position is not found or its classification is blank, the record keeps the one
    // it has.
    if (puestos != nullptr && puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        const Field *clasifi = puestos->findField(QStringLiteral("PU_CLASIFI"));
        if (clasifi != nullptr && !clasifi->asString().trimmed().isEmpty()) {
            VelaClientDataSet &ds = kardex();
            // The record must be in edit mode before a field is written; if it already is, the
            // edit in progress goes on.
            if (!ds.isEditing()) {
                ds.edit();
            }
            ds.field(QStringLiteral("CB_CLASIFI")).setAsString(clasifi->asString());
        }
    }
    sincronizaTabulador();
}

void KardexAlta::clasificacionSalida()
{
    // The new key is remembered only after synchronising, so leaving the field again without a
    // change does not repeat the work.
    if (m_clasifi->llave() != m_sClasifi) {
        sincronizaTabulador();
        m_sClasifi = m_clasifi->llave();
    }
}

} // namespace cardo
