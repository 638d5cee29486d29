/*
 * Shows the employee's accumulated amounts for one legal entity or for the sum of them, chosen in
 * a combo above the grid. The chosen key goes to HistorialesNomina and, through setRazonSocial, to
 * the session; the dataset is then read again and enlaza lays out the grid. An empty key stands
 * for the sum, so adding and modifying are refused while it is active. Deleting looks at the
 * current row instead of the choice.
 */
#include "recursos/widgets/his_acumulados_rs.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/historiales_nomina.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kAcumRSCaption = "Historial de Acumulados";
const char *const kAcumRSSuma = " = Suma de las razones sociales";
const char *const kAcumRSSinRazon =
    "No es posible %1 los acumulados del empleado, es necesario elegir una razón "
    "social para realizar ajustes por concepto y empleado";

} // namespace

HisAcumuladosRS::HisAcumuladosRS(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kAcumRSCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stSistema);
    auto *panel = new QWidget(this);
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    m_razones = new QComboBox(panel);
    m_razones->setObjectName(QStringLiteral("cbxRazonSocial"));
    m_razones->setMinimumWidth(320);
    auto *etiqueta = new QLabel(QString::fromUtf8("&Razón social:"), panel);
    etiqueta->setBuddy(m_razones);
    fila->addWidget(etiqueta);
    fila->addWidget(m_razones);
    fila->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, panel);
    }
    connect(m_razones, &QComboBox::currentIndexChanged, this, &HisAcumuladosRS::razonCambio);
    resize(900, 420);
}

QString HisAcumuladosRS::razonActiva() const
{
    return razonSocial ? razonSocial() : QString();
}

// Empty for the first entry, whose data is an empty string: that is how the sum is told from a
// legal entity.
QString HisAcumuladosRS::llaveEscogida() const
{
    return m_razones->currentData().toString();
}

void HisAcumuladosRS::llenaRazones()
{
    // Filling an empty combo moves its index to 0 and would run razonCambio, which clears the
    // session's legal entity before it is read below.
    const QSignalBlocker bloqueo(m_razones);
    m_razones->setUpdatesEnabled(false);
    m_razones->clear();
    m_razones->addItem(QString::fromUtf8(kAcumRSSuma), QString());
    const ContextoRecursos &c = m_dm.contexto();
    VelaClientDataSet *razones =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsRSocial")) : nullptr;
    if (razones != nullptr) {
        razones->conectar();
        razones->first();
        while (!razones->eof()) {
            const QString codigo = razones->field(QStringLiteral("RS_CODIGO")).asString();
            m_razones->addItem(codigo + QStringLiteral(" = ") +
                                   razones->field(QStringLiteral("RS_NOMBRE")).asString(),
                               codigo);
            razones->next();
        }
    }
    m_razones->setUpdatesEnabled(true);
    // The session's entity is selected again if the list still has it; findData gives -1 for an
    // unknown code, and the sum at index 0 is taken instead.
    const QString activa = razonActiva().trimmed();
    const int indice = activa.isEmpty() ? 0 : m_razones->findData(activa);
    m_razones->setCurrentIndex(indice < 0 ? 0 : indice);
    // With signals blocked razonCambio does not run, so the fall to the sum is passed on here.
    // Otherwise conRazon would accept an entity that the combo no longer shows.
    if (m_razones->currentIndex() == 0 && setRazonSocial) {
        setRazonSocial(QString());
    }
}

void HisAcumuladosRS::conectaDatos()
{
    llenaRazones();
    const ContextoRecursos &c = m_dm.contexto();
    if (VelaClientDataSet *conceptos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsConceptos")) : nullptr) {
        conceptos->conectar();
    }
    // The key is handed over before refrescar, so that the amounts are read for the entity now in
    // the combo.
    HistorialesNomina::setRazonSocialAcumulados(m_dm, llaveEscogida());
    m_dm.cdsHisAcumuladosRS().refrescar();
    enlaza();
}

// Hides every field, shows and titles those of columnasAcumulados, and binds the dataset again so
// that the grid takes up the change. It has to follow each read of the dataset.
void HisAcumuladosRS::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsHisAcumuladosRS();
    const auto columnas = columnasAcumulados();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    QHeaderView *titulos = grid()->horizontalHeader();
    // Sections are moved to the order of the list. destino advances only for columns that exist,
    // so a missing field leaves no gap: if the second is absent, the third goes to position 1.
    int destino = 0;
    for (const auto &[campo, titulo] : columnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

void HisAcumuladosRS::razonCambio()
{
    // The sum clears the choice, so that adjustments then ask for a legal entity.
    const QString llave = llaveEscogida();
    HistorialesNomina::setRazonSocialAcumulados(m_dm, llave);
    if (setRazonSocial) {
        setRazonSocial(llave);
    }
    m_dm.cdsHisAcumuladosRS().refrescar();
    enlaza();
}

void HisAcumuladosRS::refrescaDatos()
{
    m_dm.cdsHisAcumuladosRS().refrescar();
    enlaza();
    doBestFit();
}

// The operation's name serves twice: "Agregar" gives the title "Error al Agregar" and, in lower
// case, fills the %1 of the message.
bool HisAcumuladosRS::conRazon(const char *operacion) const
{
    if (!razonActiva().trimmed().isEmpty()) {
        return true;
    }
    const QString palabra = QString::fromLatin1(operacion);
    dialogoError(QStringLiteral("Error al ") + palabra,
                 QString::fromUtf8(kAcumRSSinRazon).arg(palabra.toLower()), 0);
    return false;
}

void HisAcumuladosRS::agregar()
{
    if (conRazon("Agregar")) {
        m_dm.cdsHisAcumuladosRS().agregar();
    }
}

void HisAcumuladosRS::modificar()
{
    if (conRazon("Modificar")) {
        m_dm.cdsHisAcumuladosRS().modificar();
    }
}

// Does not ask for a legal entity: a row with an AC_ID of 1 or more can be deleted even while the
// sum is shown. A closed or empty dataset, or an AC_ID of 0, gets the refusal.
void HisAcumuladosRS::borrar()
{
    VelaClientDataSet &ds = m_dm.cdsHisAcumuladosRS();
    const Field *id = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("AC_ID")) : nullptr;
    if (id == nullptr || id->asInteger() < 1) {
        dialogoError(QStringLiteral("Error al Borrar"),
                     QString::fromUtf8(kAcumRSSinRazon).arg(QStringLiteral("borrar")), 0);
        return;
    }
    ds.borrar();
    enlaza();
    doBestFit();
}

} // namespace cardo
