/*
 * Manages scheduled report deliveries: a grid screen lists them, a modal dialog ticks the users or
 * roles subscribed to one, and a second dialog lists the subscriptions of one user. The grid
 * screen comes in two kinds, administrator and company, which differ in data set, rights index,
 * columns and search filter. The data lives in the shared DmSistema, so the screen sets its mode
 * flags there before it opens a dialog or requests a run. The subscription dialog copies
 * candidates and members into a check list when shown, and writes the ticks back only when OK is
 * pressed.
 */
#include "sistema/widgets/sist_calendario_reportes.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/texto_busqueda.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Text of a field in the current row. An inactive data set, an unknown field and a null all give
// an empty string, so callers need no checks of their own; toInt() on that result gives 0.
QString scCampo(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// The parent owns the button, so callers keep the pointer without deleting it.
QPushButton *scBoton(const QString &texto, const QString &ayuda, const char *nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    return b;
}

} // namespace

// The kind is fixed here for the life of the screen and decides title, rights index and help
// context; the other methods test m_tipo again for whatever else differs.
SistCalendarioReportes::SistCalendarioReportes(DmSistema &dm, Tipo tipo, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_tipo(tipo)
{
    const bool admin = tipo == Tipo::Administrador;
    setObjectName(clase(tipo));
    setWindowTitle(admin ? QString::fromUtf8("Administrador de envíos programados")
                         : QString::fromUtf8("Envíos Programados"));
    setIndexDerechos(admin ? kDerechoAdministrador : kDerechoEmpresa);
    setContextoAyuda(this, admin ? 5005406 : 5005405);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Buscar:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("EditBusca"));
    m_busca->setMaximumWidth(260);
    barra->addWidget(m_busca);
    auto *buscar = scBoton(QStringLiteral("Buscar"), QStringLiteral("Buscar"), "BuscaBtn", areaCliente());
    barra->addWidget(buscar);
    m_activos = new QCheckBox(QString::fromUtf8("Mostrar sólo activos"), areaCliente());
    m_activos->setObjectName(QStringLiteral("chkActivos"));
    // Ticked before the signals are connected, so the initial state does not run the filter;
    // despuesConectar applies it once the data is there.
    m_activos->setChecked(true);
    barra->addWidget(m_activos);
    barra->addStretch();
    m_usuarios = scBoton(QStringLiteral("Usuarios"), QStringLiteral("Inscribir usuarios"),
                         "InscribirUsuarios", areaCliente());
    m_roles =
        scBoton(QStringLiteral("Roles"), QStringLiteral("Inscribir roles"), "InscribirRoles", areaCliente());
    m_ejecutar =
        scBoton(QString::fromUtf8("Ejecutar envío"),
                QString::fromUtf8("Solicitar ejecución de envío programado"), "EjecutarEnvio", areaCliente());
    barra->addWidget(m_usuarios);
    barra->addWidget(m_roles);
    barra->addWidget(m_ejecutar);
    if (auto *v = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        v->insertLayout(0, barra);
    }
    // The filter follows each keystroke; the button applies the same filter again on request.
    connect(m_busca, &QLineEdit::textChanged, this, [this] { filtraEnvios(); });
    connect(buscar, &QPushButton::clicked, this, [this] { filtraEnvios(); });
    connect(m_activos, &QCheckBox::toggled, this, [this] { filtraEnvios(); });
    connect(m_usuarios, &QPushButton::clicked, this, [this] { usuariosClick(); });
    connect(m_roles, &QPushButton::clicked, this, [this] { rolesClick(); });
    connect(m_ejecutar, &QPushButton::clicked, this, [this] { ejecutarEnvioClick(); });
    // The enabled state depends on the current row as well as on the data set, so both signals
    // recompute it.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { actualizaBotones(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { actualizaBotones(); });
    resize(1000, 480);
    actualizaBotones();
}

// The data set of this kind of screen. Adding, editing, deleting, refreshing and filtering go
// through it, so those methods need not choose for themselves.
VelaClientDataSet &SistCalendarioReportes::tareas()
{
    return m_tipo == Tipo::Administrador ? m_dm.cdsSistTareaCalendario() : m_dm.cdsEnviosProgramadosEmpresa();
}

// Builds the filter expression from the search text and the active check box. The text is cut at
// its quotes, each piece is cleaned, and the pieces are joined with a doubled quote, so a quote
// typed by the user cannot end the literal: O'Neil becomes O''Neil. Text that is blank after this
// adds no condition.
QString SistCalendarioReportes::filtroEnvios(const QString &busqueda, bool soloActivos, bool conReporte)
{
    // The search keeps its quotes, doubled inside the literal.
    QStringList partes = busqueda.split(QLatin1Char('\''));
    for (QString &p : partes) {
        p = limpiaTextoBusqueda(p);
    }
    const QString t = partes.join(QStringLiteral("''")).trimmed();
    QString filtro;
    if (!t.isEmpty()) {
        // In '%%1%' arg() replaces just the %1, leaving a wildcard on each side: "nom" gives
        // '%nom%'. The parentheses around the OR matter, since the active condition may be
        // appended with AND and has to apply to both alternatives.
        filtro = conReporte ? QStringLiteral("( CA_NOMBRE like '%%1%' OR CA_REPORT like '%%1%') ").arg(t)
                            : QStringLiteral("CA_NOMBRE LIKE '%%1%'").arg(t);
    }
    if (soloActivos) {
        filtro = filtro.isEmpty() ? QStringLiteral(" CA_ACTIVO = 'S' ")
                                  : filtro + QStringLiteral(" AND CA_ACTIVO = 'S' ");
    }
    return filtro;
}

// Does nothing until the data set is active, so it may be called at any time from the search
// controls.
void SistCalendarioReportes::filtraEnvios()
{
    VelaClientDataSet &ds = tareas();
    if (!ds.isActive()) {
        return;
    }
    const QString filtro = filtroEnvios(m_busca->text(), m_activos->isChecked(), m_tipo == Tipo::Empresa);
    // Filtering is switched off while the expression changes and comes back on only for a
    // non-empty one; with no text and the box unticked every row shows.
    ds.setFiltered(false);
    ds.setFilter(filtro);
    ds.setFiltered(!filtro.isEmpty());
    actualizaBotones();
}

// Running a delivery needs a current row. Users and roles also need CA_REPEMP to be 0, and an
// empty or null value counts as 0 here because scCampo returns an empty string for it.
void SistCalendarioReportes::actualizaBotones()
{
    ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty();
    m_ejecutar->setEnabled(hay);
    const bool conMiembros = hay && scCampo(*ds, "CA_REPEMP").toInt() == 0;
    m_usuarios->setEnabled(conMiembros);
    m_roles->setEnabled(conMiembros);
}

void SistCalendarioReportes::conectaDatos()
{
    m_dm.cdsUsuarios().conectar();
    VelaClientDataSet &ds = tareas();
    ds.conectar();
    // Detaching first makes the next assignment a real change even when this same data set was
    // already attached.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

// Both kinds end up with ten columns: the name, two that depend on the kind, and seven in common.
// The order of the vector is the order given to the grid.
void SistCalendarioReportes::despuesConectar()
{
    BaseGridLectura::despuesConectar();
    std::vector<std::pair<QString, QString>> columnas = {
        {QStringLiteral("CA_NOMBRE"), QStringLiteral("Nombre")}};
    if (m_tipo == Tipo::Administrador) {
        columnas.emplace_back(QStringLiteral("CM_NOMBRE"), QStringLiteral("Empresa"));
        columnas.emplace_back(QStringLiteral("CA_REPORT"), QStringLiteral("Reporte"));
    } else {
        columnas.emplace_back(QStringLiteral("CA_REPORT"), QString::fromUtf8("Número"));
        columnas.emplace_back(QStringLiteral("RE_NOMBRE"), QStringLiteral("Reporte"));
    }
    // std::pair deduces const char * for both members whatever the length of the literals, which
    // lets them share one initializer list. The titles have accents and are read as UTF-8; the
    // field names are plain ASCII.
    for (const auto &[campo, titulo] :
         {std::pair{"CA_ACTIVO", "¿Activo?"}, std::pair{"CA_FREC", "Frecuencia"},
          std::pair{"CA_FECHA", "Inicio"}, std::pair{"CA_ULT_FEC", "Última ejecución"},
          std::pair{"CA_NX_FEC", "Próxima ejecución"}, std::pair{"US_DESCRIP", "Modificó"},
          std::pair{"CA_CAPTURA", "Modificado"}}) {
        columnas.emplace_back(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    }
    grid()->muestraSoloColumnas(columnas);
    filtraEnvios();
    doBestFit();
}

// The filter is put back after the base class has finished, so the rows shown agree again with the
// search box and the check box.
void SistCalendarioReportes::despuesReconectar()
{
    BaseGridLectura::despuesReconectar();
    filtraEnvios();
}

void SistCalendarioReportes::refrescaDatos()
{
    tareas().refrescar();
    doBestFit();
    filtraEnvios();
}

// The flag is written before each add and edit because the data module is shared: it could still
// hold the value left by a screen of the other kind.
void SistCalendarioReportes::agregar()
{
    m_dm.tituloProceso = m_tipo == Tipo::Administrador;
    tareas().agregar();
    // The new row may not match the current search, so the filter is applied again. The same holds
    // after an edit, for instance one that changes CA_ACTIVO from 'S'.
    filtraEnvios();
}

void SistCalendarioReportes::modificar()
{
    m_dm.tituloProceso = m_tipo == Tipo::Administrador;
    tareas().modificar();
    filtraEnvios();
}

// Removing a row does not alter which of the others match, so the filter stays as it is; the
// buttons are recomputed because the grid may now be empty.
void SistCalendarioReportes::borrar()
{
    tareas().borrar();
    doBestFit();
    actualizaBotones();
}

// Common path of the two subscription buttons. The right is checked at the click, with one bit for
// users and another for roles under the rights index of this kind of screen, so a user without it
// sees an enabled button and gets a message.
void SistCalendarioReportes::abreMiembros(bool deUsuarios)
{
    // Tells the data module which kind of screen is asking, before the dialog is built and loads
    // its data through that module.
    m_dm.setEnvioProgramadoXEmpresa(m_tipo == Tipo::Empresa);
    if (!ServiciosForma::actuales().derecho(indexDerechos(), deUsuarios ? kBitUsuarios : kBitRoles)) {
        dialogoInformacion(windowTitle(),
                           deUsuarios
                               ? QStringLiteral("No tiene derechos para modificar suscripciones a usuarios.")
                               : QStringLiteral("No tiene derechos para modificar suscripciones a roles."),
                           0);
        return;
    }
    // Lives on the stack: the modal call returns before the dialog is destroyed, and nothing is
    // kept from it.
    SistSuscripcionMiembros dialogo(m_dm, deUsuarios, this);
    ejecutaModal(dialogo);
}

void SistCalendarioReportes::usuariosClick()
{
    abreMiembros(true);
}

void SistCalendarioReportes::rolesClick()
{
    abreMiembros(false);
}

// Asks for confirmation, then has the data module insert a request for the current delivery. The
// name is read once at the start, so the question and the final message speak of the same
// delivery.
void SistCalendarioReportes::ejecutarEnvioClick()
{
    const QString nombre = scCampo(tareas(), "CA_NOMBRE");
    if (!dialogoConfirma(
            windowTitle(),
            QString::fromUtf8("Se procederá a ejecutar el envío %1.\r\n¿Seguro de ejecutar el envío?")
                .arg(nombre),
            0, MsgDlgBtn::mbYes)) {
        return;
    }
    m_dm.setEnvioProgramadoXEmpresa(m_tipo == Tipo::Empresa);
    QString mensaje;
    // Failure has two forms, a returned text and a thrown Error. Both end in mensaje, so one test
    // covers them, and an empty text means success.
    try {
        mensaje = m_dm.insertarSolicitudEnvio();
    } catch (const Error &e) {
        mensaje = e.message();
    }
    if (!mensaje.isEmpty()) {
        dialogoError(windowTitle(), mensaje, 0);
        return;
    }
    dialogoInformacion(
        windowTitle(),
        QString::fromUtf8("Se ha ejecutado el envío: %1.\r\nPuede consultar el estatus en la pantalla "
                          "de \r\nsolicitudes de envíos programados.")
            .arg(nombre),
        0);
}

// One dialog serves users and roles. The active check box exists only for users, so m_activos
// stays null for roles and each use of it has to test for that.
SistSuscripcionMiembros::SistSuscripcionMiembros(DmSistema &dm, bool deUsuarios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_deUsuarios(deUsuarios)
{
    setObjectName(deUsuarios ? QStringLiteral("SistSuscripcionUsuarios")
                             : QStringLiteral("SistSuscripcionRoles"));
    setWindowTitle(deUsuarios ? QStringLiteral("Usuarios suscritos a esta tarea")
                              : QStringLiteral("Roles suscritos a esta tarea"));
    auto *columna = new QVBoxLayout(areaCliente());
    auto *encabezado = new QFormLayout;
    m_nombreTarea = new QLabel(areaCliente());
    m_nombreTarea->setObjectName(QStringLiteral("textoValorActivo1"));
    m_nombreEmpresa = new QLabel(areaCliente());
    m_nombreEmpresa->setObjectName(QStringLiteral("textoValorActivo2"));
    encabezado->addRow(QString::fromUtf8("Envío:"), m_nombreTarea);
    encabezado->addRow(QStringLiteral("Empresa:"), m_nombreEmpresa);
    columna->addLayout(encabezado);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Busca:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("EditBusca"));
    barra->addWidget(m_busca, 1);
    m_buscar = scBoton(QStringLiteral("Buscar"), QStringLiteral("Buscar"), "BuscaBtn", areaCliente());
    barra->addWidget(m_buscar);
    columna->addLayout(barra);
    if (deUsuarios) {
        m_activos = new QCheckBox(QString::fromUtf8("Mostrar sólo activos"), areaCliente());
        m_activos->setObjectName(QStringLiteral("chkActivos"));
        columna->addWidget(m_activos);
    }
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    columna->addWidget(m_lista, 1);
    auto *botones = new QHBoxLayout;
    m_prender = scBoton(QStringLiteral("&Prender Todos"), QStringLiteral("Seleccionar Todos"), "Prender",
                        areaCliente());
    m_apagar = scBoton(QStringLiteral("&Apagar Todos"), QStringLiteral("Deshabilitar Todos"), "Apagar",
                       areaCliente());
    botones->addWidget(m_prender);
    botones->addWidget(m_apagar);
    botones->addStretch();
    columna->addLayout(botones);
    resize(460, 520);
    // Any tick made by hand enables OK and locks the active filter until the dialog is shown
    // again. Code that sets ticks itself blocks this signal.
    connect(m_lista, &QListWidget::itemChanged, this, [this] {
        ok()->setEnabled(true);
        // A reload would lose the pending choices.
        if (m_activos != nullptr) {
            m_activos->setEnabled(false);
        }
    });
    connect(m_prender, &QPushButton::clicked, this, [this] { prendeApaga(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { prendeApaga(false); });
    connect(m_buscar, &QPushButton::clicked, this, [this] { buscaEnLista(); });
    if (m_activos != nullptr) {
        connect(m_activos, &QCheckBox::toggled, this, [this] { cargar(); });
    }
    // Drops the connections from OK to this dialog made by the base class, so that pressing it
    // cannot close the dialog before the ticks are saved. It has to come before the connect below,
    // which it would otherwise remove too.
    disconnect(ok(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] { descargar(); });
}

// Every showing starts afresh: active users only, list reloaded, search position forgotten and the
// heading taken from the current task.
void SistSuscripcionMiembros::showEvent(QShowEvent *event)
{
    if (m_activos != nullptr) {
        // Without the blocker, setChecked(true) could fire toggled and load the list once more,
        // besides the explicit cargar() below.
        const QSignalBlocker bloqueo(m_activos);
        m_activos->setChecked(true);
        m_activos->setEnabled(true);
    }
    cargar();
    m_lista->setFocus();
    m_ultimoTexto.clear();
    m_posUltimo = -1;
    VelaClientDataSet &tarea = m_dm.tareaEnCurso();
    m_nombreTarea->setText(scCampo(tarea, "CA_NOMBRE"));
    m_nombreEmpresa->setText(scCampo(tarea, "CM_NOMBRE"));
    VelaDlgModal::showEvent(event);
}

// Rebuilds the check list from the candidates and the current members. Row i of the list is always
// line i of m_candidatos, and descargar() depends on that match, so the list must not be sorted or
// thinned out on its own.
void SistSuscripcionMiembros::cargar()
{
    m_candidatos = m_deUsuarios
                       ? m_dm.cargaListaUsuariosCalendario(m_activos != nullptr && m_activos->isChecked())
                       : m_dm.cargaListaRoles();
    VelaClientDataSet &miembros = m_deUsuarios ? m_dm.cdsSistTareaUsuario() : m_dm.cdsSistTareaRoles();
    miembros.refrescar();
    const QString campo = m_deUsuarios ? QStringLiteral("US_CODIGO") : QStringLiteral("RO_CODIGO");
    const QString activo = m_deUsuarios ? QStringLiteral("RU_ACTIVO") : QStringLiteral("RS_ACTIVO");
    // Member code to active state. A code that appears twice keeps the state of its last row.
    QHash<QString, bool> activos;
    for (miembros.first(); !miembros.eof(); miembros.next()) {
        activos.insert(miembros.field(campo).asString().trimmed(),
                       miembros.field(activo).asString() == QLatin1String("S"));
    }
    // Held to the end of the method: adding and ticking items would otherwise emit itemChanged,
    // which enables OK and locks the active filter as if the user had made a change.
    const QSignalBlocker bloqueo(m_lista);
    m_lista->clear();
    for (const QString &linea : m_candidatos) {
        auto *item = new QListWidgetItem(linea, m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The code is what precedes the first '=': "12=Ana" looks up "12". Both sides are trimmed
        // so that padding does not spoil the match. A candidate that is not a member, or is one
        // without 'S', starts unticked.
        const bool marcado = activos.value(linea.section(QLatin1Char('='), 0, 0).trimmed(), false);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    ok()->setEnabled(false);
}

// Ticks or unticks the whole list with signals blocked, then does once by hand what the
// itemChanged handler would have done for each row. OK is enabled even if no row really changed.
void SistSuscripcionMiembros::prendeApaga(bool estado)
{
    {
        const QSignalBlocker bloqueo(m_lista);
        for (int i = 0; i < m_lista->count(); ++i) {
            m_lista->item(i)->setCheckState(estado ? Qt::Checked : Qt::Unchecked);
        }
    }
    ok()->setEnabled(true);
    if (m_activos != nullptr) {
        m_activos->setEnabled(false);
    }
}

// Finds the next row containing the text, ignoring case. m_posUltimo is the row where the next
// search starts. With matches in rows 1 and 3 of five, the first press selects 1 and stores 2, the
// second selects 3 and stores 4, the third reports no other and stores 0, and the fourth selects 1
// again.
void SistSuscripcionMiembros::buscaEnLista()
{
    const QString texto = m_busca->text().trimmed().toUpper();
    // Past the last match the search answers that there is no other and starts again.
    if (texto.isEmpty()) {
        return;
    }
    // A different text starts from the top. showEvent clears the remembered text, so the first
    // search after each showing also passes through here.
    if (texto != m_ultimoTexto) {
        m_ultimoTexto = texto;
        m_posUltimo = 0;
    }
    for (int i = std::max(0, m_posUltimo); i < m_lista->count(); ++i) {
        if (m_lista->item(i)->text().toUpper().contains(texto)) {
            m_lista->setCurrentRow(i);
            m_posUltimo = i + 1;
            return;
        }
    }
    if (m_posUltimo >= 0 && m_posUltimo < m_lista->count()) {
        m_lista->item(m_posUltimo)->setSelected(false);
    }
    // A match stores at least 1, even in row 0, so a value below 1 means that nothing has been
    // found since the search last started from the top; that chooses between "none" and "no
    // other".
    const bool primera = m_posUltimo < 1;
    dialogoInformacion(m_deUsuarios ? QString::fromUtf8("Búsqueda de Usuarios")
                                    : QString::fromUtf8("Búsqueda de Roles"),
                       m_deUsuarios ? (primera ? QStringLiteral("¡ No hay un usuario con esos datos !")
                                               : QStringLiteral("¡ No hay otro usuario con esos datos !"))
                                    : (primera ? QStringLiteral("¡ No hay un rol con esos datos !")
                                               : QStringLiteral("¡ No hay otro rol con esos datos !")),
                       0);
    m_busca->setFocus();
    m_busca->selectAll();
    m_posUltimo = 0;
}

// Hands over the candidates with a parallel list of ticks, one per row in the same order. Unticked
// rows are sent too, as false.
void SistSuscripcionMiembros::descargar()
{
    QList<bool> activos;
    for (int i = 0; i < m_lista->count(); ++i) {
        activos << (m_lista->item(i)->checkState() == Qt::Checked);
    }
    // On an Error the dialog stays open with the ticks untouched, so the user can try again or
    // cancel; accept() is reached only after the save returns normally.
    try {
        if (m_deUsuarios) {
            m_dm.descargaListaUsuariosCalendario(m_candidatos, activos);
        } else {
            m_dm.descargaListaRolesCalendario(m_candidatos, activos);
        }
    } catch (const Error &e) {
        dialogoError(windowTitle(), e.message(), 0);
        return;
    }
    accept();
}

// The grid is read-only and Cancel is hidden, as there is nothing here to save or discard.
FormaSuscribeUsuario::FormaSuscribeUsuario(DmSistema &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FormaSuscribeUsuario"));
    setWindowTitle(QStringLiteral("Suscripción a Reportes via e-mail"));
    auto *columna = new QVBoxLayout(areaCliente());
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Usuario:"), areaCliente()));
    m_usuario = new QLabel(areaCliente());
    m_usuario->setObjectName(QStringLiteral("US_NOMBRE"));
    fila->addWidget(m_usuario, 1);
    columna->addLayout(fila);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("ZetaDBGrid"));
    m_grid->tableModel()->setReadOnly(true);
    m_grid->setModoGrid(true);
    columna->addWidget(m_grid, 1);
    cancelar()->hide();
    resize(560, 360);
}

// Shows the user on the current row of cdsUsuarios, so the caller must be placed on the right one
// beforehand. The heading reads "code = name".
void FormaSuscribeUsuario::showEvent(QShowEvent *event)
{
    VelaLookupDataSet &usuarios = m_dm.cdsUsuarios();
    m_usuario->setText(scCampo(usuarios, "US_CODIGO") + QStringLiteral(" = ") +
                       scCampo(usuarios, "US_NOMBRE"));
    VelaClientDataSet &ds = m_dm.cdsSuscripUsuarioCalendario();
    // The grid is detached while the data set refreshes and attached again afterwards; the columns
    // are chosen last, once the grid has its data set.
    m_grid->setDataSet(nullptr);
    ds.refrescar();
    m_grid->setDataSet(&ds);
    m_grid->muestraSoloColumnas({{QStringLiteral("CA_NOMBRE"), QStringLiteral("Calendario")},
                                 {QStringLiteral("RE_NOMBRE"), QStringLiteral("Reporte")},
                                 {QStringLiteral("CA_FREC"), QStringLiteral("Frecuencia")}});
    VelaDlgModal::showEvent(event);
}

} // namespace cardo
