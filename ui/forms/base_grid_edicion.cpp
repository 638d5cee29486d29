#include "ui/forms/base_grid_edicion.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/derechos_acceso.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/renglon_actual_delegate.h"
#include "ui/forms/salida_forma.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kGridEdicionErrorConectar = "¡ Error Al Conectar Forma !";
static const char *const kGridEdicionNoConectada = "¡ Ventana No Pudo Ser Conectada A Sus Datos !";
static const char *const kGridEdicionImprimirTitulo = "Imprimir...";
static const char *const kGridEdicionImprimirGrid = "¿ Desea Imprimir El Grid De La Pantalla %1 ?";
static const char *const kGridEdicionImprimirPantalla = "¿ Desea Imprimir La Pantalla %1 ?";
static const char *const kGridEdicionExportarTitulo = "Exportar...";
static const char *const kGridEdicionExportarGrid = "¿ Desea exportar a Excel la información de %1 ?";
static const char *const kGridEdicionCorregidos =
    "Todos los errores han sido corregidos\r\ny los registros fueron grabados.\r\n¿ Desea Salir ?";
static const char *const kGridEdicionCancelarCaption = "&Cancelar";
static const char *const kGridEdicionCancelarHint = "Cancelar Cambios";
static const char *const kGridEdicionSalirCaption = "&Salir";
static const char *const kGridEdicionSalirHint = "Cerrar Pantalla y Salir";

BaseGridEdicion::BaseGridEdicion(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BaseGridEdicion"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    m_dataSource = new DataSource(this);
    m_dataSource->setObjectName(QStringLiteral("DataSource"));
    m_barra = new BarraEdicion(areaCliente());
    m_barra->setDataSource(m_dataSource);
    m_barra->buscar()->setToolTip(QStringLiteral("Buscar (Ctrl+F)"));
    m_encabezado = new EncabezadoForma(areaCliente());
    m_grid = new VelaDbGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    preparaGridEdicion(*m_grid);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barra);
    layout->addWidget(m_encabezado);
    layout->addWidget(m_grid, 1);

    disconnect(ok(), nullptr, this, nullptr);
    disconnect(cancelar(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, &BaseGridEdicion::okClick);
    connect(cancelar(), &QPushButton::clicked, this, enSlot(this, [this] { cancelarClick(); }));
    connect(m_barra->agregar(), &QAction::triggered, this, enSlot(this, [this] { agregar(); }));
    connect(m_barra->borrar(), &QAction::triggered, this, enSlot(this, [this] { borrar(); }));
    connect(m_barra->modificar(), &QAction::triggered, this, enSlot(this, [this] { modificar(); }));
    connect(m_barra->buscar(), &QAction::triggered, this, enSlot(this, [this] { buscar(); }));
    connect(m_barra->exportar(), &QAction::triggered, this, enSlot(this, [this] { exportar(); }));
    connect(m_barra->imprimir(), &QAction::triggered, this, enSlot(this, [this] { imprimir(); }));
    connect(m_barra->imprimirForma(), &QAction::triggered, this,
            enSlot(this, [this] { imprimirPantalla(); }));
    connect(m_dataSource, &DataSource::stateChanged, this, &BaseGridEdicion::dataSourceStateChange);
    connect(m_dataSource, &DataSource::dataSetReplaced, this, [this] {
        if (m_grid->dataSet() != m_dataSource->dataSet()) {
            m_grid->setDataSet(m_dataSource->dataSet());
        }
    });
    // Buscar is offered only on a column the user may write.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex &) {
                const Field *field = m_grid->tableModel()->fieldAt(m_grid->currentIndex().column());
                m_barra->buscar()->setEnabled(field != nullptr && !field->isReadOnly() &&
                                              !m_grid->tableModel()->columnaSoloLectura(field->fieldName()));
            });
}

BaseGridEdicion::~BaseGridEdicion()
{
    // The derived dialogs' handlers of the source's signals are gone by now: it leaves in silence.
    const QSignalBlocker quieto(m_dataSource);
    m_grid->setDataSet(nullptr);
    m_dataSource->setDataSet(nullptr);
}

void BaseGridEdicion::setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2)
{
    m_tipo1 = tipo1;
    m_tipo2 = tipo2;
    m_encabezado->disponePorTipos(tipo1, tipo2);
}

ClientDataSet *BaseGridEdicion::dataSetEdicion() const
{
    return m_dataSource->dataSet();
}

ServiciosForma::Encabezado BaseGridEdicion::getValoresActivos() const
{
    return m_encabezado->valores();
}

int BaseGridEdicion::siguienteColumna() const
{
    return siguienteColumnaEditable(*m_grid, *m_grid->tableModel(), m_primerColumna);
}

bool BaseGridEdicion::hayCambios() const
{
    const ClientDataSet *dataSet = dataSetEdicion();
    if (!m_dataSource->isActive()) {
        return false;
    }
    return dataSet->changeCount() > 0 || m_dataSource->isEditing();
}

bool BaseGridEdicion::cierraAlCancelar() const
{
    return m_general.varType() == varBoolean && m_general.toBool();
}

static bool gridEdicionDerecho(int indice, BitDerecho bit)
{
    return indice == 0 || ServiciosForma::actuales().derecho(indice, bit);
}

bool BaseGridEdicion::puedeAgregar() const
{
    return gridEdicionDerecho(m_indexDerechos, kBitAlta);
}

bool BaseGridEdicion::puedeBorrar() const
{
    return gridEdicionDerecho(m_indexDerechos, kBitBaja);
}

bool BaseGridEdicion::puedeModificar() const
{
    return gridEdicionDerecho(m_indexDerechos, kBitModificacion);
}

bool BaseGridEdicion::puedeImprimir() const
{
    return gridEdicionDerecho(m_indexDerechos, kBitImpresion);
}

void BaseGridEdicion::agregar()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (puedeAgregar() && dataSet != nullptr && dataSet->isActive()) {
        dataSet->append();
        seleccionaPrimeraColumna();
    }
}

void BaseGridEdicion::borrar()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (puedeBorrar() && dataSet != nullptr && dataSet->isActive() && !dataSet->isEmpty()) {
        dataSet->deleteRecord();
        dataSourceStateChange();
        seleccionaPrimeraColumna();
    }
}

void BaseGridEdicion::modificar()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (puedeModificar() && dataSet != nullptr && dataSet->isActive() && !dataSet->isEmpty()) {
        dataSet->edit();
    }
}

void BaseGridEdicion::exportar()
{
    if (!puedeImprimir()) {
        return;
    }
    if (dialogoConfirma(textoForma(kGridEdicionExportarTitulo),
                        textoForma(kGridEdicionExportarGrid).arg(windowTitle()), 0, MsgDlgBtn::mbYes)) {
        exportaGridDeForma(*this, *m_grid, getValoresActivos());
    }
}

void BaseGridEdicion::imprimir()
{
    if (!puedeImprimir()) {
        return;
    }
    const ServiciosForma &servicios = ServiciosForma::actuales();
    if (dialogoConfirma(textoForma(kGridEdicionImprimirTitulo),
                        textoForma(kGridEdicionImprimirGrid).arg(windowTitle()), 0, MsgDlgBtn::mbYes) &&
        servicios.imprimeGrid) {
        servicios.imprimeGrid(*m_grid, dataSetEdicion(), windowTitle(), QStringLiteral("IM"),
                              getValoresActivos());
    }
}

void BaseGridEdicion::imprimirPantalla()
{
    const ServiciosForma &servicios = ServiciosForma::actuales();
    if (dialogoConfirma(textoForma(kGridEdicionImprimirTitulo),
                        textoForma(kGridEdicionImprimirPantalla).arg(windowTitle()), 0, MsgDlgBtn::mbYes) &&
        servicios.imprimeForma) {
        servicios.imprimeForma(*this);
    }
}

void BaseGridEdicion::seleccionaPrimeraColumna()
{
    m_grid->setFocus(Qt::OtherFocusReason);
    const ClientDataSet *dataSet = dataSetEdicion();
    const int row = dataSet != nullptr && dataSet->isActive() ? m_grid->tableModel()->currentRow() : -1;
    if (row >= 0 && m_primerColumna < m_grid->tableModel()->columnCount()) {
        m_grid->setCurrentIndex(m_grid->tableModel()->index(row, m_primerColumna));
    }
}

void BaseGridEdicion::siguienteRenglon()
{
    siguienteRenglonEn(std::max(m_grid->currentIndex().column(), 0), false);
}

void BaseGridEdicion::siguienteRenglonEn(int column, bool dejaEnColumna)
{
    // The row left, followed through a post that moves it.
    const QPersistentModelIndex dejada =
        dejaEnColumna ? QPersistentModelIndex(m_grid->currentIndex()) : QPersistentModelIndex();
    const auto enFilaDejada = [&] {
        if (dejada.isValid()) {
            m_grid->setCurrentIndex(m_grid->tableModel()->index(dejada.row(), column));
        }
    };
    ClientDataSet *dataSet = dataSetEdicion();
    if (dataSet == nullptr || !dataSet->isActive()) {
        enFilaDejada();
        return;
    }
    const int antes = dataSet->recNo();
    if (dataSet->isEditing()) {
        try {
            dataSet->post();
        } catch (...) {
            enFilaDejada();
            throw;
        }
    }
    dataSet->next();
    if (dataSet->eof() || dataSet->recNo() == antes) {
        enFilaDejada();
        if (m_permiteAltas) {
            agregar();
        } else {
            enfocaBotonSalida();
        }
        return;
    }
    const int row = m_grid->tableModel()->currentRow();
    m_grid->setCurrentIndex(m_grid->tableModel()->index(row, column));
}

bool BaseGridEdicion::enGridEdicion() const
{
    for (const QWidget *w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == m_grid) {
            return true;
        }
    }
    return false;
}

void BaseGridEdicion::borraCelda()
{
    ClientDataSet *dataSet = dataSetEdicion();
    Field *field = m_grid->tableModel()->fieldAt(m_grid->currentIndex().column());
    if (!puedeModificar() || field == nullptr || field->isReadOnly() ||
        m_grid->tableModel()->columnaSoloLectura(field->fieldName()) || dataSet == nullptr ||
        !dataSet->isActive() || dataSet->isEmpty()) {
        return;
    }
    if (!dataSet->isEditing()) {
        dataSet->edit();
    }
    switch (field->dataType()) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar:
        field->setAsString(QString());
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
        field->setAsInteger(0);
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        field->setAsFloat(0.0);
        break;
    default:
        break;
    }
}

void BaseGridEdicion::enfocaBotonSalida()
{
    enfocaBotonSalidaDe(*ok(), *cancelar());
}

void BaseGridEdicion::desconectaDatos()
{
    m_dataSource->setDataSet(nullptr);
}

void BaseGridEdicion::escribirCambios()
{
    ClientDataSet *dataSet = dataSetEdicion();
    if (dataSet == nullptr || !dataSet->isActive()) {
        return;
    }
    {
        const CursorEspera espera;
        enviaCambiosDataSet(*dataSet);
    }
    setHuboCambios(hayCambios());
}

void BaseGridEdicion::cancelarCambios()
{
    if (ClientDataSet *dataSet = dataSetEdicion()) {
        cancelaCambiosDataSet(*dataSet);
    }
    setHuboCambios(hayCambios());
    if (cierraAlCancelar()) {
        cierra();
    } else {
        seleccionaPrimeraColumna();
    }
}

void BaseGridEdicion::setHuboCambios(bool value)
{
    if (value != m_huboCambios || m_inicial) {
        m_huboCambios = value;
        habilitaControles();
    }
    m_huboCambios = value;
    m_inicial = false;
}

void BaseGridEdicion::habilitaControles()
{
    // Sized for both of its captions, Cancelar turns from one role to the other without laying
    // the dialog out again; the buttons' new look is painted on the event loop's next pass, as
    // any widget's change is.
    // Read once: the button turns on every edit of a row and on its cancel.
    static const QString cancelarCaption = textoForma(kGridEdicionCancelarCaption);
    static const QString cancelarHint = textoForma(kGridEdicionCancelarHint);
    static const QString salirCaption = textoForma(kGridEdicionSalirCaption);
    static const QString salirHint = textoForma(kGridEdicionSalirHint);
    dimensionaBotonCancelar(*cancelar(), cancelarCaption, salirCaption);
    ok()->setEnabled(m_huboCambios);
    if (m_huboCambios) {
        botonComoCancelar(*cancelar(), cancelarCaption, cancelarHint);
    } else {
        if (m_huboErrores) {
            m_huboErrores = false;
            if (dialogoConfirma(windowTitle(), textoForma(kGridEdicionCorregidos), 0, MsgDlgBtn::mbYes)) {
                // Leaves once the current event is done, so that the send that led here ends first.
                QMetaObject::invokeMethod(this, &BaseGridEdicion::cierra, Qt::QueuedConnection);
            }
        }
        botonComoSalir(*cancelar(), salirCaption, salirHint);
    }
    if (isVisible()) {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

void BaseGridEdicion::habilitaBotones()
{
    m_barra->agregar()->setEnabled(puedeAgregar());
    m_barra->modificar()->setEnabled(puedeModificar());
    m_barra->borrar()->setEnabled(puedeBorrar());
    m_barra->imprimir()->setEnabled(puedeImprimir());
    m_barra->imprimirForma()->setEnabled(puedeImprimir());
    m_grid->tableModel()->setReadOnly(!puedeModificar());
}

void BaseGridEdicion::dataSourceStateChange()
{
    setHuboCambios(hayCambios());
}

void BaseGridEdicion::okClick()
{
    // The empty row that Enter past the last column appends, left untouched, is no row to save
    // (before any save of a derived dialog posts it).
    if (ClientDataSet *dataSet = dataSetEdicion(); dataSet != nullptr && dataSet->isActive() &&
                                                   dataSet->state() == DataSetState::Insert &&
                                                   !dataSet->isModified()) {
        dataSet->cancel();
    }
    if (!atrapaError(windowTitle(), [this] { escribirCambios(); })) {
        return;
    }
    auto *vela = dynamic_cast<VelaClientDataSet *>(dataSetEdicion());
    if (vela != nullptr && vela->huboErrores()) {
        m_huboErrores = true;
        const ClientDataSet::ControlsDisabled disabled(*vela);
        vela->posicionaError();
        return;
    }
    if (cierraAlGrabar()) {
        cierra();
    } else {
        habilitaBotones();
    }
}

void BaseGridEdicion::accept()
{
    okClick();
}

void BaseGridEdicion::cancelarClick()
{
    if (hayCambios()) {
        cancelarCambios();
    } else {
        cierra();
    }
}

void BaseGridEdicion::cierra()
{
    if (m_cerrando || !isVisible()) {
        return;
    }
    m_cerrando = true;
    {
        const CursorEspera espera;
        desconectaDatos();
    }
    VelaDlgModal::reject();
    m_cerrando = false;
}

void BaseGridEdicion::reject()
{
    if (m_cerrando) {
        return;
    }
    if (hayCambios()) {
        const ModalResult respuesta = preguntaCerrarEdicionDevEx();
        if (respuesta == mrOk) {
            try {
                escribirCambios();
            } catch (const Error &e) {
                dialogoError(windowTitle(), e.message(), 0);
                return;
            }
        } else if (respuesta == mrIgnore) {
            if (ClientDataSet *dataSet = dataSetEdicion()) {
                cancelaCambiosDataSet(*dataSet);
            }
        } else {
            return;
        }
    }
    cierra();
}

void BaseGridEdicion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_inicial = true;
    m_huboErrores = false;
    {
        const CursorEspera espera;
        try {
            conectaDatos();
        } catch (const Error &e) {
            dialogoExcepcion(textoForma(kGridEdicionErrorConectar), textoForma(kGridEdicionNoConectada), e,
                             0);
            return;
        }
    }
    habilitaBotones();
    setHuboCambios(hayCambios());
    m_encabezado->asignaValoresActivos(m_tipo1, m_tipo2);
    seleccionaPrimeraColumna();
}

void BaseGridEdicion::avanzaColumna()
{
    const int column = siguienteColumna();
    const int row = std::max(m_grid->currentIndex().row(), 0);
    if (column != m_primerColumna || !m_grid->currentIndex().isValid()) {
        m_grid->setCurrentIndex(m_grid->tableModel()->index(row, column));
        if (column == m_primerColumna) {
            siguienteRenglon();
        }
        return;
    }
    // Past the row's last column the cell goes straight to the first column of the next row: the
    // cell editor is closed with its text written, as a move along the row would, before the post.
    m_grid->terminaEdicionCelda();
    siguienteRenglonEn(column, true);
}

bool BaseGridEdicion::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!enGridEdicion()) {
        return false;
    }
    // Inside a cell editor the keys are the editor's, except Enter: it ends the cell and moves on
    // as it does on a closed cell (the view commits an open editor when its current cell moves).
    if (QApplication::focusWidget() != m_grid) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            avanzaColumna();
            return true;
        }
        return false;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (shift && key == Qt::Key_Insert) {
        agregar();
    } else if (shift && key == Qt::Key_Delete) {
        borrar();
    } else if (ctrl && key == Qt::Key_Insert) {
        modificar();
    } else if (ctrl && key == Qt::Key_F) {
        buscar();
    } else if (ctrl && key == Qt::Key_P) {
        imprimir();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        avanzaColumna();
    } else if (key == Qt::Key_Down && modifiers == Qt::NoModifier) {
        siguienteRenglon();
    } else if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        borraCelda();
    } else if (key == Qt::Key_Escape && modifiers == Qt::NoModifier && m_huboCambios) {
        // Without pending changes Esc is the Salir button's and leaves.
        seleccionaPrimeraColumna();
    } else {
        return false;
    }
    return true;
}

void BaseGridEdicion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_huboCambios) {
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

bool BaseGridEdicion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A shortcut is a slot like the toolbar's: its failure stops here.
        bool atendida = true;
        atrapaError(windowTitle(), [&] { atendida = keyDown(key->key(), key->modifiers()); });
        if (atendida) {
            return true;
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

} // namespace cardo
