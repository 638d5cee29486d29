/*
 * Asks for a kind of contract movement and an operation, and turns the two radio answers into a
 * kardex type and an OperacionKardex value. Two lists of movements are built, one for companies
 * with plazas and one for the rest, and each showing reveals the one that fits. Reading the type
 * goes through the same usaPlazas test as showing the lists, so the answer comes from the visible
 * list. No record is touched here.
 */
#include "recursos/widgets/edit_contrata_dlg.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/grupo_radios.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditContrataDlgCaption = "Modificación de Contratación";
const char *const kEditContrataDlgTipo = "Tipo de Movimiento";
// The position in the list is what getTipoMov switches on, so the entries here and in the plaza
// list can't be reordered without changing that switch.
const char *const kEditContrataDlgTipos[] = {"Ingreso / Registro Patronal", "Contrato",
                                             "Puesto / Clasificación", "Turno", "Tipo de Nómina"};
const char *const kEditContrataDlgTiposPlaza[] = {"Ingreso", "Contrato", "Clasificación", "Plaza",
                                                  "Tipo de Nómina"};

// Taking the array by reference with its size makes a list of other than five entries fail to
// compile.
QStringList editContrataDlgItems(const char *const (&items)[5])
{
    QStringList lista;
    for (const char *item : items) {
        lista.append(QString::fromUtf8(item));
    }
    return lista;
}

} // namespace

EditContrataDlg::EditContrataDlg(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditContrataDlg"));
    setWindowTitle(QString::fromUtf8(kEditContrataDlgCaption));
    setContextoAyuda(this, kAyuda);
    cancelar()->setText(QStringLiteral("&Salir"));
    auto *vertical = new QVBoxLayout(areaCliente());
    m_tipo = new GrupoRadios(QString::fromUtf8(kEditContrataDlgTipo),
                             editContrataDlgItems(kEditContrataDlgTipos), areaCliente());
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    m_tipo->setItemIndex(0);
    vertical->addWidget(m_tipo);
    m_tipoPlaza = new GrupoRadios(QString::fromUtf8(kEditContrataDlgTipo),
                                  editContrataDlgItems(kEditContrataDlgTiposPlaza), areaCliente());
    m_tipoPlaza->setObjectName(QStringLiteral("TipoPlaza"));
    m_tipoPlaza->setItemIndex(0);
    vertical->addWidget(m_tipoPlaza);
    m_operacion = new GrupoRadios(QString::fromUtf8("Operación"), operacionesKardex(), areaCliente());
    m_operacion->setObjectName(QStringLiteral("Operacion"));
    m_operacion->setItemIndex(0);
    vertical->addWidget(m_operacion);
    resize(320, 300);
}

bool EditContrataDlg::usaPlazas() const
{
    const ContextoRecursos &c = m_dm.contexto();
    // The context's usaPlazas is a callable that may be unset; unset counts as no plazas.
    return c.usaPlazas && c.usaPlazas();
}

OperacionKardex EditContrataDlg::operacionElegida() const
{
    return m_operacion->itemIndex() == 1 ? OperacionKardex::MovimientoNuevo : OperacionKardex::CorregirError;
}

QString EditContrataDlg::getTipoMov() const
{
    const bool plazas = usaPlazas();
    // Both lists agree on every position but the fourth: index 3 gives "PLAZA" with plazas in use
    // and "TURNO" without. Index 4, and anything outside 0 to 3, falls to "TIPNOM".
    switch ((plazas ? m_tipoPlaza : m_tipo)->itemIndex()) {
    case 0:
        return QStringLiteral("ALTA");
    case 1:
        return QStringLiteral("RENOVA");
    case 2:
        return QStringLiteral("PUESTO");
    case 3:
        return plazas ? QStringLiteral("PLAZA") : QStringLiteral("TURNO");
    default:
        return QStringLiteral("TIPNOM");
    }
}

void EditContrataDlg::accept()
{
    cancelar()->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::accept();
}

void EditContrataDlg::showEvent(QShowEvent *event)
{
    // Decided on each showing and not in the constructor, so a change of the setting is picked up
    // the next time the dialog opens.
    const bool plazas = usaPlazas();
    m_tipoPlaza->setVisible(plazas);
    m_tipo->setVisible(!plazas);
    VelaDlgModal::showEvent(event);
    // Only the operation goes back to its first entry; the movement type keeps the last choice
    // while the same dialog object is reused.
    m_operacion->setItemIndex(0);
    m_operacion->enfoca();
}

} // namespace cardo
