/*
 * Lets the user assign additional fields to classifications and order both, working on the
 * dialog's own lists until accept hands them to DatosSistema. The classification selected in
 * m_grupos decides which fields m_escogidos shows, and list items carry the column or code by
 * which their object is found again. m_mostrado names the classification whose fields are on
 * display, so that cargaEscogidos can keep their order before loading others. The order of the
 * rows becomes position numbers in ordenaEscogidos and renumeraClasificaciones, which accept runs
 * once more before writing.
 */
#include "settings/widgets/campos_cfg.h"

#include "foundation/widgets/vela_dialogo.h"
#include "session/derechos_acceso.h"
#include "settings/datos_sistema.h"
#include "settings/widgets/edit_clasificacion.h"
#include "ui/core/cursor_espera.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cardo {

static const char *const kCamposCfgCaption = "Configuración de Campos Adicionales";
static const char *const kCamposCfgSinClasificacion =
    "Se tiene que dar de Alta por lo Menos una Clasificación";
static const char *const kCamposCfgNoValida = "Operación No Válida";
static const char *const kCamposCfgSinCampo = "No Se Tiene Seleccionado Ningún Campo";
static const char *const kCamposCfgAtencion = "¡ Atención !";
static const char *const kCamposCfgBorrar = "¿ Desea Borrar Esta Clasificación ?";
static const char *const kCamposCfgErrorGrabar = "Error Al Escribir Valores Globales";
// The page of a group holds 13 fields; the 14th no longer fits.
static constexpr int kCamposCfgCaben = 13;

// nombre becomes the button's object name, by which boton() finds it later, so the two spellings
// must match.
struct CamposCfgBoton
{
    const char *nombre;
    const char *hint;
};

// The order counts: the first entry goes under the chosen fields and the others into the
// classifications' grid, and each takes its caption from the same index of textos in the
// constructor. A new entry needs a caption there too.
static const CamposCfgBoton kCamposCfgBotones[] = {
    {"btnEditar", "Editar Propiedades del Campo"},
    {"btnSubirGrupo", "Subir Posición"},
    {"btnBajarGrupo", "Bajar Posición"},
    {"btnAgregarGrupo", "Agregar Una Nueva Clasificación"},
    {"btnBorrarGrupo", "Borrar la Clasificación Seleccionada"},
    {"btnModificarGrupo", "Modificar la Clasificación Seleccionada"},
};

CamposCfg::CamposCfg(DatosSistema &sistema, TieneDerecho tieneDerecho, CampoEdit::EntidadLookup entidad,
                     QWidget *parent)
    : VelaDlgModal(parent)
    , m_sistema(sistema)
    , m_tieneDerecho(std::move(tieneDerecho))
    , m_entidad(std::move(entidad))
{
    setObjectName(QStringLiteral("CamposCfg"));
    setWindowTitle(QString::fromUtf8(kCamposCfgCaption));
    auto *raiz = new QGridLayout(areaCliente());

    auto *gDisponibles = new QGroupBox(QStringLiteral(" Campos disponibles "), areaCliente());
    auto *lDisponibles = new QVBoxLayout(gDisponibles);
    m_disponibles = new VelaSmartListBox(gDisponibles);
    m_disponibles->setObjectName(QStringLiteral("lbDisponibles"));
    lDisponibles->addWidget(m_disponibles);

    auto *mover = new QVBoxLayout;
    const auto botonLista = [this](BotonSmartLists tipo, const char *nombre, const char *hint) {
        auto *b = new VelaSmartListsButton(areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto *escoger = botonLista(BotonSmartLists::bsEscoger, "Escoger", "Escoger Registro");
    auto *rechazar = botonLista(BotonSmartLists::bsRechazar, "Rechazar", "Rechazar Registro");
    mover->addStretch(1);
    mover->addWidget(escoger);
    mover->addWidget(rechazar);
    mover->addStretch(1);

    auto *gEscogidos = new QGroupBox(QStringLiteral(" Campos a usar "), areaCliente());
    auto *lEscogidos = new QGridLayout(gEscogidos);
    m_escogidos = new VelaSmartListBox(gEscogidos);
    m_escogidos->setObjectName(QStringLiteral("lbEscogidos"));
    auto *subir = botonLista(BotonSmartLists::bsSubir, "Subir", "Subir Registro");
    auto *bajar = botonLista(BotonSmartLists::bsBajar, "Bajar", "Bajar Registro");
    auto *ordena = new QVBoxLayout;
    ordena->addStretch(1);
    ordena->addWidget(subir);
    ordena->addWidget(bajar);
    ordena->addStretch(1);
    lEscogidos->addWidget(m_escogidos, 0, 0);
    lEscogidos->addLayout(ordena, 0, 1);

    auto *gGrupos = new QGroupBox(QStringLiteral(" Clasificaciones "), areaCliente());
    auto *lGrupos = new QVBoxLayout(gGrupos);
    m_grupos = new VelaSmartListBox(gGrupos);
    m_grupos->setObjectName(QStringLiteral("lbGrupos"));
    lGrupos->addWidget(m_grupos);

    // The field's button under the chosen fields, the classifications' under their list.
    const QStringList textos = {QStringLiteral("Editar"), QStringLiteral("Subir"),
                                QStringLiteral("Bajar"),  QStringLiteral("Agregar"),
                                QStringLiteral("Borrar"), QStringLiteral("Modificar")};
    auto *botonesGrupo = new QGridLayout;
    for (std::size_t i = 0; i < std::size(kCamposCfgBotones); ++i) {
        QWidget *padre = i == 0 ? static_cast<QWidget *>(gEscogidos) : static_cast<QWidget *>(gGrupos);
        auto *b = new QPushButton(textos.at(qsizetype(i)), padre);
        b->setObjectName(QString::fromLatin1(kCamposCfgBotones[i].nombre));
        b->setToolTip(QString::fromUtf8(kCamposCfgBotones[i].hint));
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them instead of OK.
        b->setAutoDefault(false);
        if (i == 0) {
            lEscogidos->addWidget(b, 1, 0, Qt::AlignLeft);
        } else {
            // Two buttons to a row, counted from the second entry: i = 1 and 2 fill row 0, i = 4
            // gives 3 / 2 = 1 and 3 % 2 = 1, and i = 5 starts row 2.
            botonesGrupo->addWidget(b, int(i - 1) / 2, int(i - 1) % 2);
        }
    }
    lGrupos->addLayout(botonesGrupo);
    raiz->addWidget(gGrupos, 0, 0);
    raiz->addWidget(gDisponibles, 0, 1);
    raiz->addLayout(mover, 0, 2);
    raiz->addWidget(gEscogidos, 0, 3);
    raiz->setColumnStretch(0, 2);
    raiz->setColumnStretch(1, 3);
    raiz->setColumnStretch(3, 3);

    m_smartLists = new VelaSmartLists(this);
    m_smartLists->borrarAlCopiar = true;
    m_smartLists->copiarObjetos = true;
    m_smartLists->setListas(m_disponibles, m_escogidos);
    for (VelaSmartListsButton *b : {escoger, rechazar, subir, bajar}) {
        b->setSmartLists(m_smartLists);
    }
    // The text of an item depends on whether its field is chosen, so it is built again from the
    // field.
    m_smartLists->alCambiarTexto = [this](const QVariant &objeto, QString &texto) {
        texto = textoCampo(objeto.toString());
    };
    // Choosing a field opens its properties first, and Cancel there clears ok2Move to refuse the
    // move. The classification is assigned only after OK, so a cancelled choice leaves the field
    // where it was. With no classification selected there is nothing to assign, so the move is
    // refused with a message.
    m_smartLists->alEscoger = [this](QVariant &objeto, const QString &) {
        const QString codigo = codigoSeleccionado();
        if (codigo.isEmpty()) {
            m_escogidos->clear();
            m_smartLists->ok2Move = false;
            dialogoError(windowTitle(), QString::fromUtf8(kCamposCfgSinClasificacion), 0);
            return;
        }
        CampoAdicional *campo = m_campos.getCampoPorField(objeto.toString());
        if (campo == nullptr) {
            return;
        }
        if (editaCampo(*campo, excede())) {
            campo->clasificacion = codigo;
        } else {
            m_smartLists->ok2Move = false;
        }
    };
    // The field is reset by inicializa, so a field that is rejected and chosen again does not
    // bring back its earlier classification.
    m_smartLists->alRechazar = [this](QVariant &objeto, const QString &) {
        if (CampoAdicional *campo = m_campos.getCampoPorField(objeto.toString())) {
            campo->inicializa();
        }
    };
    // Editing needs at least one chosen field. The model's signals cover rows that are added,
    // removed or cleared by code as well as by the user, so no other method has to keep this
    // button up to date.
    const auto habilitaEditar = [this] { boton("btnEditar")->setEnabled(m_escogidos->count() > 0); };
    m_smartLists->alSeleccionar = [habilitaEditar](QVariant &, const QString &) { habilitaEditar(); };
    connect(m_escogidos->model(), &QAbstractItemModel::rowsInserted, this, habilitaEditar);
    connect(m_escogidos->model(), &QAbstractItemModel::rowsRemoved, this, habilitaEditar);
    connect(m_escogidos->model(), &QAbstractItemModel::modelReset, this, habilitaEditar);
    m_escogidos->alDobleClick = [this] { editar(); };
    // Each change of row signalled by this list reloads the chosen fields. Methods that rebuild or
    // reorder the list block the signal and do the needed steps themselves.
    connect(m_grupos, &QListWidget::currentRowChanged, this, [this](int) { grupoCambiado(); });
    connect(m_grupos, &QListWidget::itemDoubleClicked, this, [this] { modificarGrupo(); });
    connect(boton("btnEditar"), &QPushButton::clicked, this, [this] { editar(); });
    connect(boton("btnSubirGrupo"), &QPushButton::clicked, this, [this] { subirGrupo(true); });
    connect(boton("btnBajarGrupo"), &QPushButton::clicked, this, [this] { subirGrupo(false); });
    connect(boton("btnAgregarGrupo"), &QPushButton::clicked, this, [this] { agregarGrupo(); });
    connect(boton("btnBorrarGrupo"), &QPushButton::clicked, this, [this] { borrarGrupo(); });
    connect(boton("btnModificarGrupo"), &QPushButton::clicked, this, [this] { modificarGrupo(); });
    resize(780, 460);
}

CamposCfg::~CamposCfg()
{
    // The lists go with the dialog's children, after this object's members: nothing of theirs may
    // reach back here while they are being destroyed.
    m_escogidos->model()->disconnect(this);
    m_grupos->disconnect(this);
    m_smartLists->alEscoger = {};
    m_smartLists->alRechazar = {};
    m_smartLists->alSeleccionar = {};
    m_smartLists->alCambiarTexto = {};
}

// Gives null for a name that no button has; callers use the result without a test.
QPushButton *CamposCfg::boton(const char *nombre) const
{
    return findChild<QPushButton *>(QString::fromLatin1(nombre));
}

// Created on first use and kept for later fields. The dialog has this window as parent but belongs
// to the unique_ptr: members are destroyed before QObject deletes its children, and a destroyed
// child leaves its parent's list, so it is deleted once.
CampoEdit &CamposCfg::campoEdit()
{
    if (!m_campoEdit) {
        m_campoEdit = std::make_unique<CampoEdit>(m_entidad, this);
    }
    return *m_campoEdit;
}

EditClasificacion &CamposCfg::editClasificacion()
{
    if (!m_editClasificacion) {
        m_editClasificacion = std::make_unique<EditClasificacion>(this);
    }
    return *m_editClasificacion;
}

// Asked while a field is being chosen, before it is in the list, hence the + 1: with 12 fields 13
// > 13 is false, with 13 fields 14 > 13 is true and the warning shows.
bool CamposCfg::excede() const
{
    return m_escogidos->count() + 1 > kCamposCfgCaben;
}

// An empty code means that no classification is selected; callers test for it.
QString CamposCfg::codigoSeleccionado() const
{
    const QListWidgetItem *item = m_grupos->currentItem();
    return item == nullptr ? QString() : VelaSmartListBox::objeto(item).toString();
}

// A column without a field in m_campos is shown under its own name.
QString CamposCfg::textoCampo(const QString &columna)
{
    const CampoAdicional *campo = m_campos.getCampoPorField(columna);
    if (campo == nullptr) {
        return columna;
    }
    return campo->capturar() ? campo->textoEscogido() : campo->textoDisponible();
}

void CamposCfg::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    try {
        m_sistema.cdsGruposAdic().conectar();
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kCamposCfgErrorGrabar), error, 0);
    }
    // Rows left from an earlier showing would otherwise be numbered by cargaEscogidos as if the
    // user had just ordered them.
    m_mostrado.clear();
    cargaDisponibles();
    cargaClasificaciones();
    {
        // The signal is blocked because setting the row may or may not change it. The explicit
        // calls below load the chosen fields exactly once in both cases, also for an empty list,
        // where the row is -1.
        const QSignalBlocker bloqueo(m_grupos);
        m_grupos->setCurrentRow(m_grupos->count() > 0 ? 0 : -1);
    }
    habilitaBotonesGrupo();
    cargaEscogidos();
    aplicaDerechos();
}

void CamposCfg::aplicaDerechos()
{
    // An empty rights function counts as no right. Hiding OK alone would not do: keyPressEvent and
    // accept go by whether it is enabled.
    const bool modifica = m_tieneDerecho && m_tieneDerecho(kDerecho, kBitModificacion);
    ok()->setVisible(modifica);
    ok()->setEnabled(modifica);
    cancelar()->setText(modifica ? QStringLiteral("&Cancelar") : QStringLiteral("&Salir"));
    cancelar()->setToolTip(modifica ? QStringLiteral("Cancelar Cambios")
                                    : QStringLiteral("Cerrar Pantalla y Salir"));
    if (!modifica && isActiveWindow()) {
        cancelar()->setFocus(Qt::OtherFocusReason);
    }
}

void CamposCfg::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves only a dialog that cannot save.
    if (event->key() == Qt::Key_Escape && ok()->isEnabled()) {
        // Swallowed here, since QDialog would otherwise close on Esc and the edits would be lost.
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

void CamposCfg::cargaDisponibles()
{
    m_disponibles->clear();
    for (const QString &columna : m_campos.cargarDisponibles()) {
        m_disponibles->agrega(textoCampo(columna), columna);
    }
}

void CamposCfg::cargaClasificaciones()
{
    // clear and the first insertions can change the current row, which would run grupoCambiado on
    // a half-filled list. Callers select a row and load the chosen fields afterwards.
    const QSignalBlocker bloqueo(m_grupos);
    m_grupos->clear();
    for (const QString &codigo : m_clasificaciones.cargar()) {
        // The result of busca is used directly, so each code given by cargar must be one that
        // busca finds.
        m_grupos->agrega(m_clasificaciones.busca(codigo)->nombre, codigo);
    }
    renumeraClasificaciones();
}

void CamposCfg::renumeraClasificaciones()
{
    for (int fila = 0; fila < m_grupos->count(); ++fila) {
        if (Clasificacion *c =
                m_clasificaciones.busca(VelaSmartListBox::objeto(m_grupos->item(fila)).toString())) {
            // Positions start at 1: the classification in row 0 gets 1.
            c->posicion = quint16(fila + 1);
        }
    }
}

// Numbers the fields on display from 1 in row order. Nothing is done when no classification is on
// display or when it no longer exists, as the rows then belong to no group.
void CamposCfg::ordenaEscogidos()
{
    if (m_mostrado.isEmpty() || m_clasificaciones.busca(m_mostrado) == nullptr) {
        return;
    }
    for (int fila = 0; fila < m_escogidos->count(); ++fila) {
        if (CampoAdicional *c =
                m_campos.getCampoPorField(VelaSmartListBox::objeto(m_escogidos->item(fila)).toString())) {
            c->posicion = quint16(fila + 1);
        }
    }
}

void CamposCfg::cargaEscogidos()
{
    // The order given to the group on display is kept before another one is shown.
    ordenaEscogidos();
    m_escogidos->clear();
    // Changed only after ordenaEscogidos has used the old value; set earlier, the old rows would
    // be stored as the order of the newly selected group.
    m_mostrado = codigoSeleccionado();
    if (!m_mostrado.isEmpty()) {
        for (const QString &columna : m_campos.cargarEscogidos(m_mostrado)) {
            m_escogidos->agrega(textoCampo(columna), columna);
        }
        if (m_escogidos->count() > 0) {
            m_escogidos->setCurrentRow(0);
        }
    }
    // Runs also when the list stays empty, so the move buttons' helper is told of that state too.
    m_smartLists->refrescar();
}

void CamposCfg::habilitaBotonesGrupo()
{
    const int fila = m_grupos->currentRow();
    const int total = m_grupos->count();
    // The first row cannot go up and the last cannot go down: of three rows, row 0 allows only
    // down, row 1 both and row 2 only up.
    boton("btnSubirGrupo")->setEnabled(fila > 0 && total >= 2);
    boton("btnBajarGrupo")->setEnabled(fila >= 0 && fila < total - 1 && total >= 2);
    boton("btnBorrarGrupo")->setEnabled(fila >= 0);
    boton("btnModificarGrupo")->setEnabled(fila >= 0);
}

void CamposCfg::grupoCambiado()
{
    habilitaBotonesGrupo();
    cargaEscogidos();
}

void CamposCfg::subirGrupo(bool arriba)
{
    const int fila = m_grupos->currentRow();
    const int destino = arriba ? fila - 1 : fila + 1;
    // Covers no selection and both ends: moving row 0 up gives -1, and moving row 2 of 3 down
    // gives 3.
    if (fila < 0 || destino < 0 || destino >= m_grupos->count()) {
        return;
    }
    {
        // Taking the item out makes a neighbour current for a moment, which would reload the
        // chosen fields for the wrong classification. The same one is selected again at the end,
        // so the list on display stays valid and is not reloaded.
        const QSignalBlocker bloqueo(m_grupos);
        QListWidgetItem *item = m_grupos->takeItem(fila);
        // destino counts rows after the removal: moving B down in A, B, C leaves A, C, and
        // inserting at 2 gives A, C, B.
        m_grupos->insertItem(destino, item);
        m_grupos->setCurrentRow(destino);
    }
    renumeraClasificaciones();
    habilitaBotonesGrupo();
}

// The dialog fills a local object, and the list receives it only on OK, so Cancel adds nothing.
void CamposCfg::agregarGrupo()
{
    Clasificacion nueva;
    EditClasificacion &dialogo = editClasificacion();
    dialogo.setEsAlta(true);
    dialogo.setClasificacion(&nueva);
    dialogo.setClasificaciones(&m_clasificaciones);
    if (ejecutaModal(dialogo) != mrOk) {
        return;
    }
    m_clasificaciones.add(nueva.codigo, nueva.nombre, nueva.posicion, nueva.derecho);
    {
        const QSignalBlocker bloqueo(m_grupos);
        m_grupos->agrega(nueva.nombre, nueva.codigo);
        m_grupos->setCurrentRow(m_grupos->count() - 1);
    }
    // The new classification takes its position from its row at the end: after three others it is
    // in row 3 and gets 4.
    renumeraClasificaciones();
    habilitaBotonesGrupo();
    cargaEscogidos();
}

void CamposCfg::borrarGrupo()
{
    const int fila = m_grupos->currentRow();
    if (fila < 0 || !dialogoConfirma(QString::fromUtf8(kCamposCfgAtencion),
                                     QString::fromUtf8(kCamposCfgBorrar), 0, MsgDlgBtn::mbNo)) {
        return;
    }
    // Read before the lists are rebuilt, while the doomed row is still the current one.
    const QString codigo = codigoSeleccionado();
    m_clasificaciones.borrar(codigo);
    m_campos.borrarClasificacion(codigo);
    // The rows on display still belong to the deleted classification; forgetting it keeps
    // cargaEscogidos from storing their order.
    m_mostrado.clear();
    cargaDisponibles();
    cargaClasificaciones();
    {
        const QSignalBlocker bloqueo(m_grupos);
        // The row above the deleted one is selected: deleting row 2 selects 1, and deleting row 0
        // selects the new row 0. An empty list has no current row.
        m_grupos->setCurrentRow(m_grupos->count() == 0 ? -1 : std::max(0, fila - 1));
    }
    habilitaBotonesGrupo();
    cargaEscogidos();
}

void CamposCfg::modificarGrupo()
{
    QListWidgetItem *item = m_grupos->currentItem();
    Clasificacion *c =
        item == nullptr ? nullptr : m_clasificaciones.busca(VelaSmartListBox::objeto(item).toString());
    if (c == nullptr) {
        return;
    }
    // The dialog works on a copy so that Cancel leaves the classification as it was. On OK the
    // name alone is taken back, and the code by which the item finds its object stays the same.
    Clasificacion copia = *c;
    EditClasificacion &dialogo = editClasificacion();
    dialogo.setEsAlta(false);
    dialogo.setClasificacion(&copia);
    dialogo.setClasificaciones(&m_clasificaciones);
    if (ejecutaModal(dialogo) != mrOk) {
        return;
    }
    c->nombre = copia.nombre;
    item->setText(c->nombre);
}

void CamposCfg::editar()
{
    QListWidgetItem *item = m_escogidos->currentItem();
    // A list can have a current item that is not selected, so both are tested before a field is
    // edited.
    if (item == nullptr || !item->isSelected()) {
        dialogoInformacion(QString::fromUtf8(kCamposCfgNoValida), QString::fromUtf8(kCamposCfgSinCampo), 0);
        return;
    }
    CampoAdicional *campo = m_campos.getCampoPorField(VelaSmartListBox::objeto(item).toString());
    // The field is already in the list here, so the count is compared without the + 1 of excede():
    // 13 fields fit and 14 bring the warning.
    if (campo != nullptr && editaCampo(*campo, m_escogidos->count() > kCamposCfgCaben)) {
        item->setText(campo->textoEscogido());
    }
}

// The pointer is set only for the modal run. The dialog is kept for other fields, and with a null
// field it neither loads nor stores anything.
bool CamposCfg::editaCampo(CampoAdicional &campo, bool excedeAlto)
{
    CampoEdit &dialogo = campoEdit();
    dialogo.setCampo(&campo);
    dialogo.setExcedeAlto(excedeAlto);
    const bool aceptado = ejecutaModal(dialogo) == mrOk;
    dialogo.setCampo(nullptr);
    return aceptado;
}

void CamposCfg::accept()
{
    // accept can be reached without the button, for example by code, so the right to modify is
    // checked here through the button's state.
    if (!ok()->isEnabled()) {
        return;
    }
    const CursorEspera espera;
    // The order of the group on display has not been stored yet, since that otherwise happens only
    // when another group is loaded.
    ordenaEscogidos();
    renumeraClasificaciones();
    // One try block covers both definitions, so a failure in any step cancels the pending changes
    // of both data sets together.
    try {
        m_sistema.descargarGruposAdic(m_clasificaciones);
        m_sistema.descargarCamposAdic(m_campos);
        m_sistema.cdsGruposAdic().enviar();
    } catch (const std::exception &error) {
        // Nothing of a definition that could not be written stays pending: the dialog keeps the
        // user's edits, and the next OK writes them again.
        m_sistema.cdsGruposAdic().cancelUpdates();
        m_sistema.cdsCamposAdic().cancelUpdates();
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kCamposCfgErrorGrabar), error, 0);
        return;
    }
    // Returning without an exception is not enough to close: if either data set still counts
    // pending changes, the dialog stays open.
    if (m_sistema.cdsGruposAdic().changeCount() == 0 && m_sistema.cdsCamposAdic().changeCount() == 0) {
        VelaDlgModal::accept();
    }
}

// The dialog receives copies of both lists, and the caller's are replaced together only after OK.
// On false they are exactly as they were passed in.
bool configuraCamposAdicionales(DatosSistema &sistema, ListaCampos &campos,
                                ListaClasificaciones &clasificaciones, CamposCfg::TieneDerecho tieneDerecho,
                                CampoEdit::EntidadLookup entidad)
{
    CamposCfg dialogo(sistema, std::move(tieneDerecho), std::move(entidad));
    dialogo.campos() = campos;
    dialogo.clasificaciones() = clasificaciones;
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    campos = dialogo.campos();
    clasificaciones = dialogo.clasificaciones();
    return true;
}

} // namespace cardo
