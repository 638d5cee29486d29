/*
 * Shows savings and loan types as a list that the user reorders one step at a time, and saves the
 * order on OK. Each show reloads the list, reads the rights and returns to the unedited state.
 * Moves change only the list widget; the data module sees the new order when accept passes it the
 * row texts from top to bottom.
 */
#include "tablas/widgets/prioridad_ahorro_presta.h"

#include "foundation/field.h"
#include "tablas/dm_tablas.h"
#include "ui/forms/servicios_forma.h"
#include "session/derechos_acceso.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

PrioridadAhorroPresta::PrioridadAhorroPresta(DmTablas &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditPrioAhorrPresta"));
    setWindowTitle(QString::fromUtf8("Prioridad de Ahorros y Préstamos"));
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    m_subir = new QToolButton(areaCliente());
    m_subir->setObjectName(QStringLiteral("Subir"));
    m_subir->setArrowType(Qt::UpArrow);
    m_subir->setToolTip(QStringLiteral("Subir Registro"));
    m_bajar = new QToolButton(areaCliente());
    m_bajar->setObjectName(QStringLiteral("Bajar"));
    m_bajar->setArrowType(Qt::DownArrow);
    m_bajar->setToolTip(QStringLiteral("Bajar Registro"));
    auto *botones = new QVBoxLayout;
    botones->addWidget(m_subir);
    botones->addWidget(m_bajar);
    botones->addStretch(1);
    auto *layout = new QHBoxLayout(areaCliente());
    layout->addWidget(m_lista, 1);
    layout->addLayout(botones);
    connect(m_subir, &QToolButton::clicked, this, [this] { mueve(-1); });
    connect(m_bajar, &QToolButton::clicked, this, [this] { mueve(1); });
    // Which arrows are usable depends on the selected row, so they are worked out again at each
    // change of selection.
    connect(m_lista, &QListWidget::currentRowChanged, this, [this] { habilitaBotones(); });
    resize(420, 360);
}

void PrioridadAhorroPresta::showEvent(QShowEvent *event)
{
    llenaLista();
    // Modify rights on both tables are required, as the list mixes the two kinds.
    m_tieneDerechos = ServiciosForma::actuales().derecho(kDerechoTAhorro, kBitModificacion) &&
                      ServiciosForma::actuales().derecho(kDerechoTPresta, kBitModificacion);
    // Needed although filling the list may already have updated the buttons: that happened before
    // the rights were read.
    habilitaBotones();
    setEditando(false);
    VelaDlgModal::showEvent(event);
}

void PrioridadAhorroPresta::llenaLista()
{
    DmTablas &dm = m_dm;
    // The load must precede the loop, which reads the rows in the order the data set delivers
    // them.
    dm.cargaPrioridades();
    VelaClientDataSet &ds = *dm.dataSet(QStringLiteral("cdsPrioridAhorroPresta"));
    m_lista->clear();
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString codigo = ds.field(QStringLiteral("TB_CODIGO")).asString();
        // This text is more than display: accept hands it to grabaPrioridad, so the format has to
        // match what that method expects. One call with three arguments replaces all markers in a
        // single pass, so a percent sign in a description is not taken for a marker.
        auto *item = new QListWidgetItem(QStringLiteral("(%1) %2 = %3")
                                             .arg(ds.field(QStringLiteral("TB_CLASE")).asString(), codigo,
                                                  ds.field(QStringLiteral("TB_ELEMENT")).asString()));
        item->setData(Qt::UserRole, codigo.left(1));
        m_lista->addItem(item);
    }
    if (m_lista->count() > 0) {
        m_lista->setCurrentRow(0);
    }
}

void PrioridadAhorroPresta::habilitaBotones()
{
    // The row is -1 when nothing is selected, which disables both arrows. With three rows, row 0
    // allows only down, row 1 both and row 2 only up.
    const int actual = m_lista->currentRow();
    const bool hay = m_lista->count() > 0;
    m_subir->setEnabled(m_tieneDerechos && hay && actual >= 1);
    m_bajar->setEnabled(m_tieneDerechos && hay && actual >= 0 && actual < m_lista->count() - 1);
}

// Keeps the flag, the OK button and the second button in step: OK is available only after an edit,
// and the other button reads Salir until then.
void PrioridadAhorroPresta::setEditando(bool on)
{
    m_editando = on;
    ok()->setEnabled(on);
    if (on) {
        cancelar()->setText(QStringLiteral("&Cancelar"));
        cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));
    } else {
        cancelar()->setText(QStringLiteral("&Salir"));
        cancelar()->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
    }
}

void PrioridadAhorroPresta::mueve(int paso)
{
    if (!m_tieneDerechos) {
        return;
    }
    setEditando(true);
    const int actual = m_lista->currentRow();
    const int destino = actual + paso;
    if (actual >= 0 && destino >= 0 && destino < m_lista->count()) {
        // takeItem hands the item over and insertItem gives it back to the list. The target is
        // right in both directions after the removal: from A B C, moving A down leaves B C, and
        // inserting at 1 gives B A C. The selection is then set again so that it follows the moved
        // item.
        QListWidgetItem *item = m_lista->takeItem(actual);
        m_lista->insertItem(destino, item);
        m_lista->setCurrentRow(destino);
    }
    habilitaBotones();
}

void PrioridadAhorroPresta::accept()
{
    QStringList items;
    for (int i = 0; i < m_lista->count(); ++i) {
        items.append(m_lista->item(i)->text());
    }
    // The dialog closes only when the save succeeds; otherwise it stays open with the new order
    // still in the list.
    if (m_dm.grabaPrioridad(items)) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
