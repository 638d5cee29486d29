/*
 * Runs a modal dialog that edits one data set through the shared m_dataSource. The source's
 * signals set m_modo, and a change of m_modo makes habilitaControles turn the toolbar and the OK
 * and Cancelar buttons to fit editing or browsing. User actions go through the do... methods,
 * which test the right (and, for delete and edit, whether there is data) before they call the
 * overridable operation. showEvent connects the data first and then reads the mode; cierra lets go
 * of the data set before it hides the dialog. m_insertInicial and m_cerrando carry what saving,
 * cancelling and closing need to know of each other.
 */
#include "ui/forms/base_edicion.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/salida_forma.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace cardo {

static const char *const kEdicionSinImpresionForma = "Esta pantalla no cuenta con impresión de formas";
static const char *const kEdicionErrorConectar = "¡ Error al conectar forma !";
static const char *const kEdicionNoConectada = "¡ ventana no pudo ser conectada a sus datos !";
// The %1 of this text and of kEdicionNoHayDatos takes a word from the list lfUpdateKind, by
// position: 0 for edit, 1 for add, 2 for delete. In the texts about printing and exporting below
// it takes the window's title instead.
static const char *const kEdicionSinPermiso = "No tiene permiso para %1 registros";
static const char *const kEdicionSinPermisoImprimir = "No tiene permiso para imprimir registros";
static const char *const kEdicionSinPermisoExportar = "No tiene permiso para exportar registros";
static const char *const kEdicionNoHayDatos = "No hay datos para %1";
static const char *const kEdicionImprimirGrid = "¿ Desea imprimir el grid de la pantalla %1 ?";
static const char *const kEdicionImprimirPantalla = "¿ Desea imprimir la pantalla %1 ?";
static const char *const kEdicionExportarGrid = "¿ Desea exportar a excel la información de %1 ?";
static const char *const kEdicionSinGrid = "La pantalla %1 no contiene ningún grid para exportar";
static const char *const kEdicionCancelarCaption = "&Cancelar";
static const char *const kEdicionCancelarHint = "Cancelar cambios";
static const char *const kEdicionSalirCaption = "&Salir";
static const char *const kEdicionSalirHint = "Cerrar pantalla y salir";

BaseEdicion::BaseEdicion(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BaseEdicion"));
    m_dataSource = new DataSource(this);
    m_dataSource->setObjectName(QStringLiteral("DataSource"));
    m_barra = new BarraEdicion(areaCliente());
    m_barra->setDataSource(m_dataSource);
    m_encabezado = new EncabezadoForma(areaCliente());
    m_areaEdicion = new QWidget(areaCliente());
    m_areaEdicion->setObjectName(QStringLiteral("AreaEdicion"));
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barra);
    layout->addWidget(m_encabezado);
    layout->addWidget(m_areaEdicion, 1);

    for (QAction *accion : {m_barra->agregar(), m_barra->borrar(), m_barra->modificar(), m_barra->buscar(),
                            m_barra->imprimir(), m_barra->imprimirForma()}) {
        accion->setEnabled(false);
    }
    // Stays hidden until other code shows it: habilitaControles sets whether the search is
    // enabled, not whether it is visible. Ctrl+B in keyDown does not depend on this action.
    m_barra->buscar()->setVisible(false);
    m_barra->cortar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_barra->copiar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_barra->pegar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_barra->deshacer()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (QAction *accion : {m_barra->cortar(), m_barra->copiar(), m_barra->pegar(), m_barra->deshacer()}) {
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }

    // OK and Cancelar have no modal result here: their clicks decide.
    disconnect(ok(), nullptr, this, nullptr);
    disconnect(cancelar(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, &BaseEdicion::okClick);
    connect(cancelar(), &QPushButton::clicked, this, enSlot(this, [this] { cancelarClick(); }));
    connect(m_barra->agregar(), &QAction::triggered, this, enSlot(this, [this] { doInsert(); }));
    connect(m_barra->borrar(), &QAction::triggered, this, enSlot(this, [this] { doDelete(); }));
    connect(m_barra->modificar(), &QAction::triggered, this, enSlot(this, [this] {
                doEdit();
                enfocaPrimerControl();
            }));
    connect(m_barra->buscar(), &QAction::triggered, this, enSlot(this, [this] { doLookup(); }));
    connect(m_barra->imprimir(), &QAction::triggered, this, enSlot(this, [this] { doPrint(); }));
    connect(m_barra->imprimirForma(), &QAction::triggered, this, enSlot(this, [this] { doPrintForma(); }));
    connect(m_barra->exportar(), &QAction::triggered, this, enSlot(this, [this] { doExportar(); }));
    connect(m_dataSource, &DataSource::stateChanged, this, &BaseEdicion::dataSourceStateChange);
    connect(m_dataSource, &DataSource::dataSetReplaced, this, &BaseEdicion::dataSourceStateChange);
    connect(m_dataSource, &DataSource::dataChanged, this, &BaseEdicion::dataSourceDataChange);
}

BaseEdicion::~BaseEdicion()
{
    // The derived dialogs' handlers of the source's signals are gone by now: it leaves in silence.
    const QSignalBlocker quieto(m_dataSource);
    m_dataSource->setDataSet(nullptr);
}

void BaseEdicion::setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2)
{
    m_tipo1 = tipo1;
    m_tipo2 = tipo2;
    m_encabezado->disponePorTipos(tipo1, tipo2);
}

ServiciosForma::Encabezado BaseEdicion::getValoresActivos() const
{
    return m_encabezado->valores();
}

bool BaseEdicion::puedeBuscar() const
{
    return dynamic_cast<VelaLookupDataSet *>(dataSetEdicion()) != nullptr;
}

ClientDataSet *BaseEdicion::dataSetEdicion() const
{
    return m_dataSource->dataSet();
}

// An inactive or empty data set counts as no data, but a missing one does not: doDelete and doEdit
// then go on to the test of the right, and the operations of this class do nothing on null.
// habilitaControles therefore tests for null itself.
bool BaseEdicion::noHayDatos() const
{
    const ClientDataSet *dataSet = dataSetEdicion();
    return dataSet != nullptr && (!dataSet->isActive() || dataSet->isEmpty());
}

// An unchanged mode leaves the controls alone, so a repeated signal does not move the focus again.
// Code that needs the controls set in any case, as showEvent does, has to call habilitaControles
// itself.
void BaseEdicion::setModo(DataSetState modo)
{
    if (modo != m_modo) {
        m_modo = modo;
        habilitaControles();
    }
}

void BaseEdicion::informa(const QString &mensaje) const
{
    dialogoInformacion(windowTitle(), mensaje, 0);
}

bool BaseEdicion::checkDerechos(BitDerecho bit) const
{
    return ServiciosForma::actuales().derecho(m_indexDerechos, bit);
}

// Fills mensaje on a refusal and leaves it as it came on true. The same holds for the other tests
// below that take it, so a caller reads it just after a false.
bool BaseEdicion::puedeAgregar(QString &mensaje) const
{
    if (checkDerechos(kBitAlta)) {
        return true;
    }
    mensaje = textoForma(kEdicionSinPermiso).arg(obtieneElemento(ListasFijas::lfUpdateKind, 1));
    return false;
}

bool BaseEdicion::puedeBorrar(QString &mensaje) const
{
    if (checkDerechos(kBitBaja)) {
        return true;
    }
    mensaje = textoForma(kEdicionSinPermiso).arg(obtieneElemento(ListasFijas::lfUpdateKind, 2));
    return false;
}

bool BaseEdicion::puedeModificar(QString &mensaje) const
{
    if (checkDerechos(kBitModificacion)) {
        return true;
    }
    mensaje = textoForma(kEdicionSinPermiso).arg(obtieneElemento(ListasFijas::lfUpdateKind, 0));
    return false;
}

bool BaseEdicion::puedeImprimir(QString &mensaje) const
{
    if (checkDerechos(kBitImpresion)) {
        return true;
    }
    mensaje = textoForma(kEdicionSinPermisoImprimir);
    return false;
}

void BaseEdicion::desconectaDatos()
{
    if (!m_conservaControles) {
        m_dataSource->setDataSet(nullptr);
        return;
    }
    // The controls, the toolbar and the buttons stay as they are until the next showing sets them.
    m_dataSource->sueltaDataSet();
    // Set directly and not through setModo, which would run habilitaControles and change the
    // buttons of a dialog about to hide. editando() is false from here on, and the next showing
    // starts from Inactive.
    m_modo = DataSetState::Inactive;
}

void BaseEdicion::agregar()
{
    if (ClientDataSet *dataSet = dataSetEdicion()) {
        dataSet->append();
    }
}

// A VelaClientDataSet deletes through its own borrar(). The cast has to come first, since such a
// set is a ClientDataSet too and would otherwise take the plain deleteRecord().
void BaseEdicion::borrar()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (auto *vela = dynamic_cast<VelaClientDataSet *>(dataSet)) {
        vela->borrar();
    } else if (dataSet != nullptr) {
        dataSet->deleteRecord();
    }
}

void BaseEdicion::modificar()
{
    if (ClientDataSet *dataSet = dataSetEdicion()) {
        dataSet->edit();
    }
}

void BaseEdicion::imprimirForma()
{
    informa(textoForma(kEdicionSinImpresionForma));
}

void BaseEdicion::imprimir()
{
    const QString caption = windowTitle();
    imprimeForma(*this, getValoresActivos(), textoForma(kEdicionImprimirGrid).arg(caption),
                 textoForma(kEdicionImprimirPantalla).arg(caption));
}

void BaseEdicion::exportar()
{
    const QString caption = windowTitle();
    exportaForma(*this, getValoresActivos(), textoForma(kEdicionExportarGrid).arg(caption),
                 textoForma(kEdicionSinGrid).arg(caption));
}

// There is no test for data here, unlike in doDelete and doEdit: a record can be added to an empty
// data set.
void BaseEdicion::doInsert()
{
    QString mensaje;
    if (puedeAgregar(mensaje)) {
        agregar();
    } else {
        informa(mensaje);
    }
}

// Data is tested before the right, so on an empty data set a user without the right is told that
// there is nothing to delete. The toolbar disables the action in that case, but the shortcut in
// keyDown still arrives here.
void BaseEdicion::doDelete()
{
    QString mensaje;
    if (noHayDatos()) {
        informa(textoForma(kEdicionNoHayDatos).arg(obtieneElemento(ListasFijas::lfUpdateKind, 2)));
    } else if (puedeBorrar(mensaje)) {
        borrar();
    } else {
        informa(mensaje);
    }
}

void BaseEdicion::doEdit()
{
    QString mensaje;
    if (noHayDatos()) {
        informa(textoForma(kEdicionNoHayDatos).arg(obtieneElemento(ListasFijas::lfUpdateKind, 0)));
    } else if (puedeModificar(mensaje)) {
        modificar();
    } else {
        informa(mensaje);
    }
}

void BaseEdicion::doPrint()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        imprimir();
    } else {
        informa(mensaje);
    }
}

void BaseEdicion::doPrintForma()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        imprimirForma();
    } else {
        informa(mensaje);
    }
}

// Export goes by the print right. The message from puedeImprimir speaks of printing, so it is
// dropped for one about exporting.
void BaseEdicion::doExportar()
{
    QString mensaje;
    if (puedeImprimir(mensaje)) {
        exportar();
    } else {
        informa(textoForma(kEdicionSinPermisoExportar));
    }
}

void BaseEdicion::cancelarCambios()
{
    if (ClientDataSet *dataSet = dataSetEdicion()) {
        cancelaCambiosDataSet(*dataSet);
    }
}

void BaseEdicion::enfocaPrimerControl()
{
    if (isVisible() && m_firstControl != nullptr && m_firstControl->isVisible() &&
        m_firstControl->isEnabled() && m_firstControl->focusPolicy() != Qt::NoFocus) {
        m_firstControl->setFocus(Qt::OtherFocusReason);
    }
}

// Sets the toolbar and the buttons from m_modo and from whether there is data. In browse mode on
// an empty data set, for example, add and print are enabled while delete and modify are not; in
// Edit or Insert all four are disabled, and OK and undo are enabled.
void BaseEdicion::habilitaControles()
{
    const bool edita = editando();
    const bool vacio = noHayDatos() || dataSetEdicion() == nullptr;
    m_barra->setNavegadorEnabled(!edita);
    m_barra->agregar()->setEnabled(!edita);
    m_barra->borrar()->setEnabled(!edita && !vacio);
    m_barra->modificar()->setEnabled(!edita && !vacio);
    m_barra->buscar()->setEnabled(puedeBuscar() && !edita);
    m_barra->imprimir()->setEnabled(!edita);
    m_barra->imprimirForma()->setEnabled(!edita);
    m_barra->deshacer()->setEnabled(edita);
    ok()->setEnabled(edita);
    // Sized for both of its captions, Cancelar turns from one role to the other without laying
    // the dialog out again; the buttons' new look is painted on the event loop's next pass, as
    // any widget's change is.
    dimensionaBotonCancelar(*cancelar(), textoForma(kEdicionCancelarCaption),
                            textoForma(kEdicionSalirCaption));
    if (edita) {
        botonComoCancelar(*cancelar(), textoForma(kEdicionCancelarCaption), textoForma(kEdicionCancelarHint));
        if (insertando()) {
            enfocaPrimerControl();
        }
    } else {
        botonComoSalir(*cancelar(), textoForma(kEdicionSalirCaption), textoForma(kEdicionSalirHint));
        if (isActiveWindow()) {
            cancelar()->setFocus(Qt::OtherFocusReason);
        }
    }
}

void BaseEdicion::dataSourceStateChange()
{
    setModo(m_dataSource->state());
}

// Closes the dialog when browsing finds nothing left, for example after the last row is deleted.
// m_cerrando stops a second close while cierra is hiding the window.
void BaseEdicion::dataSourceDataChange()
{
    ClientDataSet *dataSet = dataSetEdicion();
    // A row being added is not in the view yet: only a data set left empty in browse mode closes it.
    if (isVisible() && !m_cerrando && dataSet != nullptr && dataSet->isActive() && !dataSet->isEditing() &&
        dataSet->isEmpty()) {
        cierra();
    }
}

// Runs the record shortcuts outside editing. While editing it returns false, so that Shift+Insert,
// Shift+Delete and Ctrl+Insert are left to the focused control, where they commonly paste, cut and
// copy. An answer of true makes eventFilter stop the key there.
bool BaseEdicion::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!noEditando()) {
        return false;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (shift && !ctrl && key == Qt::Key_Insert) {
        doInsert();
    } else if (shift && !ctrl && key == Qt::Key_Delete) {
        doDelete();
    } else if (ctrl && !shift && key == Qt::Key_Insert) {
        doEdit();
    } else if (ctrl && key == Qt::Key_B) {
        if (puedeBuscar()) {
            doLookup();
        }
    } else if (ctrl && key == Qt::Key_O) {
        // Swallowed: no action.
    } else if (ctrl && key == Qt::Key_P) {
        doPrint();
    } else {
        return false;
    }
    return true;
}

// Sends the pending changes and judges the result by what is left: a changeCount() of 0 means that
// nothing is pending any more, a greater one that some change was not taken. In the second case
// the current row goes back to edit mode, unless the data set is editing already or has no row to
// edit.
void BaseEdicion::escribirCambios()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (dataSet == nullptr || !dataSet->isActive()) {
        return;
    }
    {
        const CursorEspera espera;
        enviaCambiosDataSet(*dataSet);
    }
    if (dataSet->changeCount() > 0) {
        if (!dataSet->isEditing() && !dataSet->isEmpty()) {
            dataSet->edit();
        }
    } else {
        // The new record is saved, so a later cancel goes back to browsing and does not close the
        // dialog.
        m_insertInicial = false;
    }
}

void BaseEdicion::okClick()
{
    // The edge of the event loop: the send's failure is shown and the changes stay pending. A save
    // that reads the data again, tells a screen that does or moves the cursor stays on its record.
    atrapaError(windowTitle(), [this] {
        std::optional<ClientDataSet::RenglonRetenido> retenido;
        if (ClientDataSet *dataSet = dataSetEdicion(); dataSet != nullptr && dataSet->isActive()) {
            retenido.emplace(*dataSet);
        }
        escribirCambios();
    });
}

void BaseEdicion::accept()
{
    okClick();
}

void BaseEdicion::cancelaEdicion()
{
    {
        const CursorEspera espera;
        if (m_insertInicial && m_conservaControles && isVisible()) {
            // Opened to add, the dialog closes after the cancel with its controls kept: they need
            // not show the row going away first. A cancel that fails leaves it open, shown anew.
            const DataSource::Sordera sordo(*m_dataSource);
            try {
                cancelarCambios();
            } catch (...) {
                m_dataSource->anunciaDataSet();
                // Rethrown so that the caller learns of the failure; the code below, which would
                // close the dialog, is skipped.
                throw;
            }
        } else {
            cancelarCambios();
        }
    }
    // Opened to add: nothing is left to show. A cancel that left the data set empty has closed
    // the dialog already, ending its run: closing it once more would only destroy the window that
    // its next show uses again.
    const bool cerrada = !isVisible() && result() == mrCancel;
    // Opened on an existing record, the dialog stays open here in browse mode; when the cancel
    // came from the close warning, reject does the closing afterwards.
    if (m_insertInicial && !cerrada) {
        cierra();
    }
}

void BaseEdicion::cancelarClick()
{
    if (editando()) {
        cancelaEdicion();
    } else {
        reject();
    }
}

// The data set is let go of first, so that signals raised while hiding find none bound. m_cerrando
// is set around the base class's reject, because hiding could lead back into reject or
// dataSourceDataChange; both do nothing while it is true.
void BaseEdicion::cierra()
{
    {
        const CursorEspera espera;
        desconectaDatos();
    }
    m_cerrando = true;
    VelaDlgModal::reject();
    m_cerrando = false;
}

// In the warning, mrOk saves, mrIgnore drops the changes and any other answer keeps the dialog
// open. After a save the mode is read again: a refused row is back in edit mode, so the dialog
// stays open for its correction. After a drop, a dialog opened to add has already closed in
// cancelaEdicion, and the visibility test keeps cierra from running twice.
void BaseEdicion::reject()
{
    if (m_cerrando) {
        return;
    }
    if (editando()) {
        const ModalResult respuesta = preguntaCerrarEdicionDevEx();
        if (respuesta == mrOk) {
            okClick();
        } else if (respuesta == mrIgnore) {
            cancelaEdicion();
            if (!isVisible()) {
                return;
            }
        } else {
            return;
        }
        if (editando()) {
            return;
        }
    }
    cierra();
}

// The order matters: the data is connected first, since the mode, the header and the focus are set
// from it. An Error from the connection is shown and ends the method, so none of those are set.
void BaseEdicion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_barra->exportar()->setVisible(primerGridDeForma(*this) != nullptr);
    {
        const CursorEspera espera;
        try {
            conectaDatos();
        } catch (const Error &e) {
            dialogoExcepcion(textoForma(kEdicionErrorConectar), textoForma(kEdicionNoConectada), e, 0);
            return;
        }
    }
    m_dataSource->setAutoEdit(checkDerechos(kBitModificacion));
    // A change of mode sets the controls already.
    const DataSetState antes = m_modo;
    dataSourceStateChange();
    // conectaDatos may have brought the mode along through the source's signals: with m_modo at
    // Browse already, setModo sees no change, and the controls are set here.
    if (m_modo == antes) {
        habilitaControles();
    }
    m_encabezado->asignaValoresActivos(m_tipo1, m_tipo2);
    enfocaPrimerControl();
    // Read last, from the mode the data set has on opening: Insert gives true, and until a save
    // goes through, a cancel closes the dialog.
    m_insertInicial = insertando();
}

void BaseEdicion::keyPressEvent(QKeyEvent *event)
{
    // While editing, Cancelar is not the Esc button: Esc does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && editando()) {
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

// Looks at a key before the watched widget gets it, and stops those that keyDown takes. The
// window() test leaves out keys typed in another window, such as a message box above this dialog.
bool BaseEdicion::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool atendida = false;
        if (event->type() == QEvent::KeyPress) {
            // A shortcut is a slot like the toolbar's: its failure stops here.
            atendida = true;
            // If keyDown throws, the assignment is never made and atendida keeps its true, so a
            // shortcut that failed does not go on to the control as well.
            atrapaError(windowTitle(), [&] { atendida = keyDown(key->key(), key->modifiers()); });
        }
        if (atendida) {
            return true;
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

} // namespace cardo
