/*
 * Two dialogs take part in recording paid receipts: a question that returns paid, not paid or
 * cancelled, and a grid where the receipts are typed. The question does not store its answer;
 * pregunta hands it to the caller. The grid reads m_dm.marcarRecibosPagados when it connects, so
 * that flag must be set before the grid is opened.
 */
#include "nomina/widgets/grid_pago_recibos.h"

#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"
#include "ui/core/modal_script.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kPagoRecibosCaption = "Pago de Recibos";
const char *const kPagoRecibosMarcar = " Marcar Recibos como: ";
const char *const kGridPagoRecibosCaption = "Registro de Recibos Pagados";
constexpr int kPagoRecibosAyuda = 30336;

} // namespace

PagoRecibos::PagoRecibos(DmNomina &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("PagoRecibos"));
    setWindowTitle(QString::fromUtf8(kPagoRecibosCaption));
    setContextoAyuda(this, kPagoRecibosAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    m_periodo = new QLabel(areaCliente());
    m_periodo->setObjectName(QStringLiteral("ValorActivo1"));
    vertical->addWidget(m_periodo);
    auto *grupo = new QGroupBox(QString::fromUtf8(kPagoRecibosMarcar), areaCliente());
    grupo->setObjectName(QStringLiteral("RGMarcar"));
    auto *opciones = new QVBoxLayout(grupo);
    m_pagados = new QRadioButton(QStringLiteral("Pagados"), grupo);
    m_pagados->setObjectName(QStringLiteral("Pagados"));
    m_noPagados = new QRadioButton(QStringLiteral("No Pagados"), grupo);
    m_noPagados->setObjectName(QStringLiteral("NoPagados"));
    opciones->addWidget(m_pagados);
    opciones->addWidget(m_noPagados);
    vertical->addWidget(grupo);
    vertical->addStretch(1);
    resize(340, 200);
}

std::optional<bool> PagoRecibos::pregunta(bool pagados)
{
    // The period is read on each call, so a dialog that is kept and asked again shows the one now
    // active.
    const DatosPeriodo p = m_dm.periodo();
    m_periodo->setText(QStringLiteral("%1 %2: %3")
                           .arg(obtieneElemento(ListasFijas::lfTipoNomina, p.tipo))
                           .arg(p.year)
                           .arg(p.numero));
    (pagados ? m_pagados : m_noPagados)->setChecked(true);
    (pagados ? m_pagados : m_noPagados)->setFocus();
    // Any result other than mrOk counts as cancelled. nullopt keeps that apart from false, which
    // means "No Pagados", so callers must test for a value before reading it.
    if (ejecutaModal(*this) != mrOk) {
        return std::nullopt;
    }
    // Radio buttons with the same parent exclude each other and pregunta has checked one of them,
    // so this button alone gives the answer.
    return m_pagados->isChecked();
}

GridPagoRecibos::GridPagoRecibos(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridPagoRecibos"));
    setWindowTitle(QString::fromUtf8(kGridPagoRecibosCaption));
    setContextoAyuda(this, kPagoRecibosAyuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    resize(560, 420);
}

void GridPagoRecibos::conectaDatos()
{
    // The set is refreshed on every connection, so rows left from an earlier opening are not shown
    // as they were.
    VelaClientDataSet &ds = m_dm.cdsPagoRecibos();
    ds.refrescar();
    // Recording receipts as not paid takes no date.
    if (Field *fecha = ds.findField(QStringLiteral("NO_FEC_PAG"))) {
        // Set both ways on each opening, because the field belongs to the module's data set and
        // could still carry the state of the previous use: marking as paid makes it editable again
        // after a "No Pagados" session.
        fecha->setReadOnly(!m_dm.marcarRecibosPagados);
    }
    columnasGridPeriodo(*this, ds,
                        {{"CB_CODIGO", "Número"},
                         {"PRETTYNAME", "Nombre Completo"},
                         {"NO_FEC_PAG", "Pagado"},
                         {"NO_USR_PAG", "Capturó"}});
}

} // namespace cardo
