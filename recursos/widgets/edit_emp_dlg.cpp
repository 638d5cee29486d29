/*
 * Offers the choice between correcting the last kardex movement and recording a new one, and
 * carries that choice out. The dialog yields only an OperacionKardex; aplicaEleccionKardex then
 * does the work on the data module and also takes the type and page from its caller, so it needs
 * no dialog to be open.
 */
#include "recursos/widgets/edit_emp_dlg.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/widgets/grupo_radios.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditEmpDlgCaption = "Modificación de Área";
const char *const kEditEmpDlgOperacion = "Operación";
const char *const kEditEmpDlgCorregir = "Corregir Error de Captura";
const char *const kEditEmpDlgNuevo = "Generar Movimiento Nuevo";
const char *const kEditEmpDlgSalir = "&Salir";
const char *const kEditEmpDlgSinAlta = "No hay Registro de Alta";

} // namespace

// The order has to follow the values of OperacionKardex, since the dialogs read index 1 as
// MovimientoNuevo and any other index as CorregirError.
QStringList operacionesKardex()
{
    return {QString::fromUtf8(kEditEmpDlgCorregir), QString::fromUtf8(kEditEmpDlgNuevo)};
}

EditEmpDlg::EditEmpDlg(DmRecursos &, QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EditEmpDlg"));
    setWindowTitle(QString::fromUtf8(kEditEmpDlgCaption));
    setContextoAyuda(this, kAyuda);
    cancelar()->setText(QString::fromUtf8(kEditEmpDlgSalir));
    auto *vertical = new QVBoxLayout(areaCliente());
    m_operacion =
        new GrupoRadios(QString::fromUtf8(kEditEmpDlgOperacion), operacionesKardex(), areaCliente());
    m_operacion->setObjectName(QStringLiteral("Operacion"));
    m_operacion->setItemIndex(0);
    vertical->addWidget(m_operacion);
    resize(300, 150);
}

OperacionKardex EditEmpDlg::operacionElegida() const
{
    return m_operacion->itemIndex() == 1 ? OperacionKardex::MovimientoNuevo : OperacionKardex::CorregirError;
}

void EditEmpDlg::accept()
{
    cancelar()->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::accept();
}

void EditEmpDlg::showEvent(QShowEvent *event)
{
    // The operation isn't reset here, which is how the last choice survives between uses of the
    // same object.
    VelaDlgModal::showEvent(event);
    m_operacion->enfoca();
}

void aplicaEleccionKardex(DmRecursos &dm, OperacionKardex operacion, const QString &tipo, int tabKardex)
{
    KardexRecursos &kardex = dm.kardex();
    if (operacion == OperacionKardex::MovimientoNuevo) {
        // A new hire movement isn't added as a plain kardex row: "ALTA" goes through the re-hire
        // process, every other type through agregaKardex.
        if (tipo == QStringLiteral("ALTA")) {
            kardex.procesaReingreso();
        } else {
            kardex.agregaKardex(tipo);
        }
        return;
    }
    // Refreshed first so that the search for the latest movement works on current rows.
    dm.cdsHisKardex().refrescar();
    if (kardex.kardexBuscaUltimo(tipo)) {
        // The page has to be stored before modificar, which opens the dialog that uses it.
        dm.estadoModulo().tabKardex = tabKardex;
        dm.cdsHisKardex().modificar();
    } else {
        dialogoError(QString(), QString::fromUtf8(kEditEmpDlgSinAlta), 0);
    }
}

} // namespace cardo
