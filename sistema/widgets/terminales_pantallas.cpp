#include "sistema/widgets/terminales_pantallas.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_key_lookup.h"
#include "session/derechos_acceso.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cardo {

namespace {

QString termPantCampo(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

QWidget *termPantPanel(QHBoxLayout *&fila)
{
    auto *panel = new QWidget;
    fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    return panel;
}

QPushButton *termPantBoton(const char *texto, const char *hint, const char *nombre, QWidget *padre)
{
    auto *boton = new QPushButton(QString::fromUtf8(texto), padre);
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setObjectName(QString::fromLatin1(nombre));
    return boton;
}

} // namespace

// ---- Terminals ----

Terminales::Terminales(DmSistema &dm, Importacion importacion, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsTerminales",
                                        .caption = "Terminales",
                                        .ayuda = 467000,
                                        .derecho = kDerecho,
                                        .columnas = {{"TE_CODIGO", "Código"},
                                                     {"TE_ID", "Tipo"},
                                                     {"TE_NOMBRE", "Descripción"},
                                                     {"TE_APP", "Aplicación"},
                                                     {"TE_TER_HOR", "Fecha en la terminal"},
                                                     {"TE_VERSION", "Versión"},
                                                     {"TE_IP", "Dirección IP"},
                                                     {"TE_HUELLAS", "Cantidad de plantillas"},
                                                     {"STATUS", "Estatus"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            return &dm.cdsTerminales();
                                        },
                                        .busqueda = BusquedaTabla::Entero,
                                        .llaveBusqueda = "Número",
                                        .tituloBusqueda = "Terminales Vrx",
                                        .campoBusqueda = "TE_CODIGO",
                                        .ajuste = kAjusteRefrescar | kAjusteBorrar},
                    parent)
    , m_dm(dm)
    , m_importacion(std::move(importacion))
{
    setObjectName(clase());
    QHBoxLayout *fila = nullptr;
    QWidget *panel = termPantPanel(fila);
    fila->addWidget(new QLabel(QStringLiteral("Activo:"), panel));
    m_activo = new QComboBox(panel);
    m_activo->setObjectName(QStringLiteral("cbActivo"));
    m_activo->addItems({QStringLiteral("Todas"), QString::fromUtf8("Sí"), QStringLiteral("No")});
    fila->addWidget(m_activo);
    fila->addStretch(1);
    m_importar = termPantBoton("Importar Terminales", "Importar archivo encriptado de terminales",
                               "btnImportar", panel);
    m_sincronizar = termPantBoton("Sincronizar todas las plantillas",
                                  "Actualizar todas las terminales con las plantillas correspondientes",
                                  "btnSincronizar", panel);
    m_diagnostico = termPantBoton("Obtener información de terminales",
                                  "Obtener información para diagnóstico de todas las terminales",
                                  "btnDiagnostico", panel);
    for (QPushButton *b : {m_importar, m_sincronizar, m_diagnostico}) {
        fila->addWidget(b);
    }
    const ServiciosForma &servicios = ServiciosForma::actuales();
    m_importar->setEnabled(servicios.derecho(kDerecho, kBitImportar) && m_importacion.disponible &&
                           m_importacion.disponible());
    m_sincronizar->setEnabled(servicios.derecho(kDerecho, kBitSincronizar));
    agregaPanel(panel);
    connect(m_activo, &QComboBox::currentIndexChanged, this,
            [this] { atrapaError(windowTitle(), [this] { refrescaDatos(); }); });
    connect(m_importar, &QPushButton::clicked, this, [this] {
        if (m_importacion.abre) {
            m_importacion.abre();
            atrapaError(windowTitle(), [this] { refrescaDatos(); });
        }
    });
    connect(m_sincronizar, &QPushButton::clicked, this, [this] {
        solicita(-1, "Sincronizar todas las plantillas",
                 "Esta acción sincronizará todas las plantillas en las terminales existentes.\r\n¿Desea "
                 "continuar?",
                 "Fue enviada la solicitud de actualización de plantillas en todas las terminales.");
    });
    connect(m_diagnostico, &QPushButton::clicked, this, [this] {
        solicita(-2, "Diagnóstico de terminales",
                 "Esta acción aplicará el mensaje para obtener diagnóstico de las terminales "
                 "existentes.\r\n¿Desea "
                 "continuar?",
                 "Fue enviada la solicitud de diagnóstico de todas las terminales.");
    });
}

void Terminales::solicita(int solicitud, const char *titulo, const char *pregunta, const char *aviso)
{
    const QString caption = QString::fromUtf8(titulo);
    if (!dialogoConfirma(caption, QString::fromUtf8(pregunta), 0, MsgDlgBtn::mbYes)) {
        return;
    }
    atrapaError(caption, [&] {
        {
            const CursorEspera espera;
            m_dm.reiniciaTerminales(solicitud);
        }
        dialogoInformacion(caption, QString::fromUtf8(aviso), 0);
    });
}

QString Terminales::filtroActivo() const
{
    static const char *const kFiltros[] = {"", "S", "N"};
    const int i = m_activo->currentIndex();
    return QLatin1String(i >= 0 && i < 3 ? kFiltros[i] : "");
}

void Terminales::conectaDatos()
{
    // A connect that reads again reads what the combo shows; one that does not leaves no filter
    // behind for another data set's fetch.
    m_dm.setFiltroTerminal(filtroActivo());
    const auto sinFiltro = qScopeGuard([this] { m_dm.setFiltroTerminal(QString()); });
    PantallaTabla::conectaDatos();
    ajusta();
}

void Terminales::refrescaDatos()
{
    m_dm.setFiltroTerminal(filtroActivo());
    const auto sinFiltro = qScopeGuard([this] { m_dm.setFiltroTerminal(QString()); });
    PantallaTabla::refrescaDatos();
}

// ---- Groups and messages ----

ConfigPantallaTabla configPantallaGruposTerminales(DmSistema &dm)
{
    return {.dataSet = "cdsListaGrupos",
            .caption = "Grupos",
            .ayuda = 469000,
            .derecho = 651,
            .columnas = {{"GP_CODIGO", "Código"}, {"GP_DESCRIP", "Descripción"}},
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsListaGrupos(); },
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigEdicionTabla configEditGruposTerminales(DmSistema &dm)
{
    return {.dataSet = "cdsListaGrupos",
            .caption = "Grupos",
            .derecho = 651,
            .ayuda = 470000,
            .campos = {{.campo = "GP_CODIGO", .etiqueta = "Código:", .tipo = TipoControlTabla::Mayusculas},
                       {.campo = "GP_DESCRIP", .etiqueta = "Descripción:"}},
            .alto = 200,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsListaGrupos(); }};
}

ConfigEdicionTabla configEditMensajes(DmSistema &dm)
{
    return {.dataSet = "cdsMensajes",
            .caption = "Mensajes",
            .derecho = 665,
            .ayuda = 0,
            .campos = {{.campo = "DM_CODIGO",
                        .etiqueta = "Código:",
                        .tipo = TipoControlTabla::Numero,
                        .mascara = MascaraNumerica::mnDiasNoFraccion},
                       {.campo = "DM_MENSAJE", .etiqueta = "Mensaje:"},
                       {.campo = "DM_ORDEN",
                        .etiqueta = "Orden:",
                        .tipo = TipoControlTabla::Numero,
                        .mascara = MascaraNumerica::mnDiasNoFraccion},
                       {.campo = "DM_SLEEP",
                        .etiqueta = "Espera (minutos):",
                        .tipo = TipoControlTabla::Numero,
                        .mascara = MascaraNumerica::mnDiasNoFraccion},
                       {.campo = "DM_ACTIVO", .etiqueta = "Activo:", .tipo = TipoControlTabla::Check}},
            .alto = 280,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsMensajes(); }};
}

// ---- Terminals by group ----

SistDispPorGrupo::SistDispPorGrupo(DmSistema &dm, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsTermPorGrupo",
                                        .caption = "Terminales por Grupo",
                                        .ayuda = 471000,
                                        .derecho = kDerecho,
                                        .columnas = {{"TE_CODIGO", "Terminal"}, {"GP_CODIGO", "Grupo"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            return &dm.cdsTermPorGrupo();
                                        },
                                        .busqueda = BusquedaTabla::Ninguna,
                                        .agrupa = true,
                                        .noAgrupables = {"TE_CODIGO"},
                                        .ajuste = kAjusteRefrescar},
                    parent)
    , m_dm(dm)
    , m_puedeAgregar(ServiciosForma::actuales().derecho(kDerecho, kBitAlta))
{
    setObjectName(clase());
    QHBoxLayout *fila = nullptr;
    QWidget *panel = termPantPanel(fila);
    fila->addWidget(new QLabel(QStringLiteral("Grupo:"), panel));
    m_grupo = new VelaKeyLookup(panel);
    m_grupo->setObjectName(QStringLiteral("luGrupo"));
    m_grupo->setOpcional(true);
    m_grupo->setLookupDataset(&m_dm.cdsListaGrupos());
    fila->addWidget(m_grupo, 1);
    m_agregarTerminal =
        termPantBoton("Agregar Terminal", "Agregar Lista de Terminales", "btnAgregarTerminal", panel);
    m_agregarTerminal->setEnabled(false);
    fila->addWidget(m_agregarTerminal);
    fila->addStretch(1);
    agregaPanel(panel);
    connect(m_grupo, &VelaKeyLookup::validKey, this,
            [this] { atrapaError(windowTitle(), [this] { filtra(); }); });
    connect(m_grupo, &VelaKeyLookup::validLookup, this,
            [this] { atrapaError(windowTitle(), [this] { filtra(); }); });
    connect(m_agregarTerminal, &QPushButton::clicked, this,
            [this] { atrapaError(windowTitle(), [this] { abreLista(); }); });
    setFocusProxy(m_grupo);
}

void SistDispPorGrupo::conectaDatos()
{
    m_dm.setGrupoDeTerm(QString());
    m_dm.cdsListaGrupos().conectar();
    PantallaTabla::conectaDatos();
}

void SistDispPorGrupo::filtra()
{
    const QString grupo = m_grupo->llave().trimmed();
    m_dm.setGrupoDeTerm(grupo);
    m_dm.cdsTermPorGrupo().refrescar();
    ajusta();
    m_agregarTerminal->setEnabled(!grupo.isEmpty() && m_puedeAgregar);
}

void SistDispPorGrupo::refrescaDatos()
{
    filtra();
}

void SistDispPorGrupo::usaBoton()
{
    dialogoInformacion(windowTitle(), QStringLiteral("Por favor utilizar el botón de Agregar Terminales"), 0);
}

void SistDispPorGrupo::agregar()
{
    usaBoton();
}

void SistDispPorGrupo::borrar()
{
    usaBoton();
}

void SistDispPorGrupo::modificar()
{
    usaBoton();
}

void SistDispPorGrupo::abreLista()
{
    if (!m_puedeAgregar) {
        dialogoAdvertencia(windowTitle(), QStringLiteral("No tiene Derecho para agregar terminales"), 0,
                           MsgDlgBtn::mbOK);
        return;
    }
    const QString grupo = m_grupo->llave().trimmed();
    if (grupo.isEmpty()) {
        return;
    }
    m_dm.setGrupoDeTerm(grupo);
    m_dm.cdsTermPorGrupo().refrescar();
    // The dialog reads the group from the groups' current row.
    m_dm.cdsListaGrupos().locate(QStringLiteral("GP_CODIGO"), OleVariant(grupo));
    static QPointer<ListadoDispositivos> lista;
    if (lista.isNull()) {
        lista = new ListadoDispositivos(m_dm);
        registraFormaDeAplicacion(lista.data());
    }
    ejecutaModal(*lista);
    ajusta();
}

ListadoDispositivos::ListadoDispositivos(DmSistema &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ListadoDispositivos"));
    setWindowTitle(QStringLiteral("Lista de Terminales"));
    auto *vertical = new QVBoxLayout(areaCliente());
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("chkListaTerminales"));
    vertical->addWidget(m_lista);
    auto *fila = new QHBoxLayout();
    m_prender =
        termPantBoton("&Prender Todos", "Seleccionar  todas las casillas", "btnPrender", areaCliente());
    m_apagar = termPantBoton("&Apagar Todos", "Deseleccionar todas las opciones", "btnApagar", areaCliente());
    fila->addWidget(m_prender);
    fila->addWidget(m_apagar);
    fila->addStretch(1);
    vertical->addLayout(fila);
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    resize(380, 420);
}

void ListadoDispositivos::marcaTodos(bool marcado)
{
    for (int i = 0; i < m_lista->count(); ++i) {
        m_lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void ListadoDispositivos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_lista->clear();
    atrapaError(windowTitle(), [this] {
        QStringList terminales;
        m_dm.cargaListaTerminales(terminales);
        const QString grupo = termPantCampo(m_dm.cdsListaGrupos(), "GP_CODIGO");
        for (const QString &t : terminales) {
            auto *item = new QListWidgetItem(t, m_lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(m_dm.dentroListaTerminales(grupo, t) ? Qt::Checked : Qt::Unchecked);
        }
    });
    m_lista->setFocus(Qt::OtherFocusReason);
}

void ListadoDispositivos::accept()
{
    QStringList dentro;
    QStringList fuera;
    for (int i = 0; i < m_lista->count(); ++i) {
        const QListWidgetItem *item = m_lista->item(i);
        const QString codigo = item->text().section(u'=', 0, 0).trimmed();
        (item->checkState() == Qt::Checked ? dentro : fuera).append(codigo);
    }
    bool grabado = false;
    atrapaError(windowTitle(), [&] {
        const CursorEspera espera;
        const QString grupo = termPantCampo(m_dm.cdsListaGrupos(), "GP_CODIGO");
        m_dm.grabaListaTerminales(grupo, dentro.join(u','), fuera.join(u','));
        m_dm.setGrupoDeTerm(grupo);
        m_dm.cdsTermPorGrupo().refrescar();
        grabado = true;
    });
    if (grabado) {
        VelaDlgModal::accept();
    }
}

// ---- Messages by terminal ----

QString MensajesPorTerminal::filtroMensajes(const QString &terminal)
{
    bool numero = false;
    const int codigo = terminal.trimmed().toInt(&numero);
    return QStringLiteral("(TE_CODIGO=%1)").arg(numero ? codigo : -1);
}

MensajesPorTerminal::MensajesPorTerminal(DmSistema &dm, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsMensajesPorTerminal",
                                        .caption = "Mensajes por Terminal",
                                        .ayuda = 472000,
                                        .derecho = kDerecho,
                                        .columnas = {{"DM_CODIGO", "ID Mensaje"},
                                                     {"DM_MENSAJE", "Mensaje"},
                                                     {"TM_SLEEP", "Espera"},
                                                     {"TM_NEXTXHR", "Por hora específica"},
                                                     {"TM_NEXTHOR", "Hora específica"},
                                                     {"TM_NEXT", "Siguiente mensaje"},
                                                     {"TM_ULTIMA", "Última Ejecución"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            return &dm.cdsMensajesPorTerminal();
                                        },
                                        .busqueda = BusquedaTabla::Ninguna,
                                        .ajuste = kAjusteRefrescar | kAjusteBorrar},
                    parent)
    , m_dm(dm)
{
    setObjectName(clase());
    QHBoxLayout *fila = nullptr;
    QWidget *panel = termPantPanel(fila);
    fila->addWidget(new QLabel(QStringLiteral("Terminal:"), panel));
    m_terminal = new VelaKeyLookup(panel);
    m_terminal->setObjectName(QStringLiteral("luTerminal"));
    m_terminal->setOpcional(true);
    m_terminal->setLookupDataset(&m_dm.cdsTerminales());
    fila->addWidget(m_terminal, 1);
    fila->addStretch(1);
    agregaPanel(panel);
    connect(m_terminal, &VelaKeyLookup::validKey, this,
            [this] { atrapaError(windowTitle(), [this] { filtra(); }); });
    connect(m_terminal, &VelaKeyLookup::validLookup, this,
            [this] { atrapaError(windowTitle(), [this] { filtra(); }); });
}

void MensajesPorTerminal::filtra()
{
    m_dm.setFiltroTerminal(filtroMensajes(m_terminal->llave()));
    m_dm.cdsMensajesPorTerminal().refrescar();
    ajusta();
}

void MensajesPorTerminal::conectaDatos()
{
    m_dm.cdsTerminales().conectar();
    m_dm.setFiltroTerminal(filtroMensajes(m_terminal->llave()));
    m_dm.cdsMensajesPorTerminal().refrescar();
    PantallaTabla::conectaDatos();
    ajusta();
}

void MensajesPorTerminal::refrescaDatos()
{
    filtra();
}

void MensajesPorTerminal::agregar()
{
    const QString terminal = m_terminal->llave().trimmed();
    if (terminal.isEmpty()) {
        m_terminal->setFocus(Qt::OtherFocusReason);
        dialogoError(windowTitle(), QStringLiteral("Es necesario especificar una terminal"), 0);
        return;
    }
    m_dm.setTerminalSeleccionada(terminal);
    PantallaTabla::agregar();
}

void MensajesPorTerminal::modificar()
{
    const QString terminal = termPantCampo(m_dm.cdsMensajesPorTerminal(), "TE_CODIGO").trimmed();
    if (terminal.isEmpty()) {
        dialogoError(windowTitle(),
                     QString::fromUtf8("Se generó un error al asignar la terminal a modificar"), 0);
        return;
    }
    m_dm.setTerminalSeleccionada(terminal);
    PantallaTabla::modificar();
}

EditMensajesPorTerminal::EditMensajesPorTerminal(DmSistema &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Mensajes por terminal"));
    setIndexDerechos(MensajesPorTerminal::kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stSistema, TipoEstado::stNinguno);
    DataSource *fuente = dataSource();
    auto *forma = new QFormLayout(areaEdicion());
    auto *terminal = new VelaDBKeyLookup(areaEdicion());
    terminal->setObjectName(QStringLiteral("TE_CODIGO"));
    terminal->setLookupDataset(&m_dm.cdsTerminales());
    terminal->setDataSource(fuente);
    terminal->setDataField(QStringLiteral("TE_CODIGO"));
    terminal->setReadOnly(true);
    forma->addRow(QStringLiteral("Terminal:"), terminal);
    auto *mensaje = new VelaDBKeyLookup(areaEdicion());
    mensaje->setObjectName(QStringLiteral("DM_CODIGO"));
    mensaje->setLookupDataset(&m_dm.cdsMensajes());
    mensaje->setDataSource(fuente);
    mensaje->setDataField(QStringLiteral("DM_CODIGO"));
    forma->addRow(QStringLiteral("Mensaje:"), mensaje);
    auto *siguiente = new VelaDBTextBox(areaEdicion());
    siguiente->setObjectName(QStringLiteral("TM_NEXT"));
    siguiente->setDataSource(fuente);
    siguiente->setDataField(QStringLiteral("TM_NEXT"));
    forma->addRow(QStringLiteral("Siguiente mensaje:"), siguiente);
    auto *filaEspera = new QHBoxLayout();
    auto *espera = new VelaDBNumero(areaEdicion());
    espera->setObjectName(QStringLiteral("TM_SLEEP"));
    espera->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    espera->setDataSource(fuente);
    espera->setDataField(QStringLiteral("TM_SLEEP"));
    m_espera = espera;
    filaEspera->addWidget(espera);
    filaEspera->addWidget(new QLabel(QStringLiteral("(minutos)"), areaEdicion()));
    filaEspera->addStretch(1);
    forma->addRow(QStringLiteral("Espera:"), filaEspera);
    m_porHora = new QCheckBox(areaEdicion());
    m_porHora->setObjectName(QStringLiteral("TM_NEXTXHR"));
    forma->addRow(QString::fromUtf8("Por hora específica:"), m_porHora);
    m_hora = new QLineEdit(areaEdicion());
    m_hora->setObjectName(QStringLiteral("TM_NEXTHOR"));
    m_hora->setInputMask(QStringLiteral("99:99"));
    m_hora->setMaximumWidth(80);
    forma->addRow(QStringLiteral("Hora:"), m_hora);
    m_aplicar =
        termPantBoton("Aplicar mensaje", "Aplicar el mensaje a la terminal", "btnAplicar", areaEdicion());
    forma->addRow(QString(), m_aplicar);
    setFirstControl(mensaje);
    connect(m_porHora, &QCheckBox::clicked, this, [this](bool marcado) {
        atrapaError(windowTitle(), [&] {
            ClientDataSet &ds = m_dm.cdsMensajesPorTerminal();
            if (!ds.isEditing()) {
                ds.edit();
            }
            ds.field(QStringLiteral("TM_NEXTXHR"))
                .setAsString(marcado ? QStringLiteral("S") : QStringLiteral("N"));
        });
        habilitaHora();
    });
    connect(m_hora, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (m_cargando) {
            return;
        }
        atrapaError(windowTitle(), [&] {
            const QStringList partes = texto.split(u':');
            const int horas = partes.value(0).trimmed().toInt();
            const int minutos = partes.value(1).trimmed().toInt();
            if (horas > 24 || minutos > 59 || (horas == 24 && minutos > 0)) {
                return;
            }
            ClientDataSet &ds = m_dm.cdsMensajesPorTerminal();
            if (!ds.isEditing()) {
                ds.edit();
            }
            ds.field(QStringLiteral("TM_NEXTHOR")).setAsInteger(horas * 100 + minutos);
        });
    });
    connect(fuente, &DataSource::dataChanged, this, [this] {
        muestraHora();
        habilitaHora();
    });
    connect(m_aplicar, &QPushButton::clicked, this, &EditMensajesPorTerminal::aplicaMensaje);
    resize(440, 330);
}

void EditMensajesPorTerminal::conectaDatos()
{
    m_dm.cdsTerminales().conectar();
    m_dm.cdsMensajes().conectar();
    VelaClientDataSet &ds = m_dm.cdsMensajesPorTerminal();
    ds.conectar();
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
}

void EditMensajesPorTerminal::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    muestraHora();
    habilitaHora();
}

void EditMensajesPorTerminal::muestraHora()
{
    const ClientDataSet &ds = m_dm.cdsMensajesPorTerminal();
    m_cargando = true;
    const auto fin = qScopeGuard([this] { m_cargando = false; });
    const QSignalBlocker bloqueo(m_porHora);
    m_porHora->setChecked(termPantCampo(ds, "TM_NEXTXHR") == QLatin1String("S"));
    if (!m_hora->hasFocus()) {
        m_hora->setText(DmSistema::textoHoraMensaje(termPantCampo(ds, "TM_NEXTHOR")));
    }
}

void EditMensajesPorTerminal::habilitaHora()
{
    m_espera->setEnabled(!m_porHora->isChecked());
    m_hora->setEnabled(m_porHora->isChecked());
}

void EditMensajesPorTerminal::habilitaControles()
{
    BaseEdicion::habilitaControles();
    m_aplicar->setEnabled(!editando());
}

void EditMensajesPorTerminal::aplicaMensaje()
{
    VelaClientDataSet &ds = m_dm.cdsMensajesPorTerminal();
    const QString titulo = windowTitle();
    if (ds.state() == DataSetState::Insert) {
        dialogoInformacion(
            titulo, QStringLiteral("Es necesario grabar el nuevo registro para aplicar el mensaje"), 0);
        return;
    }
    if (ds.state() == DataSetState::Edit) {
        if (!dialogoConfirma(
                titulo,
                QStringLiteral("Para aplicar el mensaje es necesario guardar los cambios\r\n¿Desea "
                               "guardar en este momento?"),
                0, MsgDlgBtn::mbYes)) {
            return;
        }
        bool enviado = false;
        atrapaError(titulo, [&] {
            ds.enviar();
            enviado = ds.changeCount() == 0 && !ds.isEditing();
        });
        if (!enviado) {
            return;
        }
    }
    if (!dialogoConfirma(titulo,
                         QStringLiteral("Se aplicará el mensaje a la terminal actual\r\n¿Desea continuar?"),
                         0, MsgDlgBtn::mbYes)) {
        return;
    }
    atrapaError(titulo, [&] {
        const CursorEspera espera;
        ds.edit();
        ds.field(QStringLiteral("TM_NEXT")).clear();
        ds.enviar();
    });
}

// ---- The terminals' log ----

BitacoraRegBio::BitacoraRegBio(DmSistema &dm, std::function<DateTime()> hoy, VelaLookupDataSet *empresas,
                               QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsBitacoraBio",
                                        .caption = "Bitácora Terminales Vrx",
                                        .ayuda = 473000,
                                        .derecho = kDerecho,
                                        .columnas = {{"CM_CODIGO", "Empresa"},
                                                     {"CB_CODIGO", "Empleado"},
                                                     {"WS_FECHA", "Fecha"},
                                                     {"WS_CHECADA", "Identificador"},
                                                     {"CH_RELOJ", "Terminal"},
                                                     {"WS_MENSAJE", "Mensaje"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            return &dm.cdsBitacoraBio();
                                        },
                                        .busqueda = BusquedaTabla::Ninguna,
                                        .agrupa = true,
                                        .noAgrupables = {"CB_CODIGO", "WS_FECHA", "WS_CHECADA", "WS_MENSAJE"},
                                        .ajuste = kAjusteRefrescar},
                    parent)
    , m_dm(dm)
    , m_hoy(std::move(hoy))
{
    setObjectName(clase());
    auto *grupo = new QGroupBox(QStringLiteral(" Filtros "));
    auto *filas = new QVBoxLayout(grupo);
    auto *fila = new QHBoxLayout();
    filas->addLayout(fila);
    fila->addWidget(new QLabel(QStringLiteral("Empresa:"), grupo));
    m_empresa = new VelaKeyLookup(grupo);
    m_empresa->setObjectName(QStringLiteral("luEmpresa"));
    m_empresa->setOpcional(true);
    m_empresa->setToolTip(QString::fromUtf8("Empresas a mostrar en bitácora"));
    if (empresas != nullptr) {
        m_empresa->setLookupDataset(empresas);
    }
    fila->addWidget(m_empresa, 1);
    fila->addSpacing(12);
    fila->addWidget(new QLabel(QStringLiteral("Terminal:"), grupo));
    m_terminal = new VelaKeyLookup(grupo);
    m_terminal->setObjectName(QStringLiteral("luTerminal"));
    m_terminal->setOpcional(true);
    m_terminal->setLookupDataset(&m_dm.cdsTerminales());
    fila->addWidget(m_terminal, 1);
    fila = new QHBoxLayout();
    filas->addLayout(fila);
    fila->addWidget(new QLabel(QStringLiteral("Mensaje:"), grupo));
    m_mensaje = new QLineEdit(grupo);
    m_mensaje->setObjectName(QStringLiteral("edMensaje"));
    fila->addWidget(m_mensaje, 2);
    fila->addWidget(new QLabel(QStringLiteral("Inicio:"), grupo));
    m_inicio = new VelaFecha(grupo);
    m_inicio->setObjectName(QStringLiteral("zInicio"));
    m_inicio->setMinimumWidth(130);
    m_inicio->setToolTip(QStringLiteral("Fecha inicial"));
    fila->addWidget(m_inicio);
    fila->addWidget(new QLabel(QStringLiteral("Fin:"), grupo));
    m_fin = new VelaFecha(grupo);
    m_fin->setObjectName(QStringLiteral("zFin"));
    m_fin->setMinimumWidth(130);
    m_fin->setToolTip(QStringLiteral("Fecha final"));
    fila->addWidget(m_fin);
    m_refrescar =
        termPantBoton("Refrescar", "Refrescar la búsqueda aplicando los filtros", "btnRefrescar", grupo);
    fila->addWidget(m_refrescar);
    fila->addStretch(1);
    agregaPanel(grupo);
    if (m_hoy) {
        m_inicio->setValue(m_hoy());
        m_fin->setValue(m_hoy());
    }
    connect(m_refrescar, &QPushButton::clicked, this,
            [this] { atrapaError(windowTitle(), [this] { refrescaDatos(); }); });
}

BitacoraRegBio::~BitacoraRegBio()
{
    VelaClientDataSet &ds = m_dm.cdsBitacoraBio();
    if (ds.isActive()) {
        ds.emptyDataSet();
    }
}

void BitacoraRegBio::showEvent(QShowEvent *event)
{
    PantallaTabla::showEvent(event);
}

void BitacoraRegBio::carga()
{
    const CursorEspera espera;
    m_parametros = VelaParams();
    m_parametros.addDate(QStringLiteral("FechaInicio"), m_inicio->value());
    m_parametros.addDate(QStringLiteral("FechaFin"), m_fin->value());
    m_parametros.addString(QStringLiteral("Empresa"), m_empresa->llave().trimmed());
    m_parametros.addString(QStringLiteral("Terminal"), m_terminal->llave().trimmed());
    m_parametros.addString(QStringLiteral("Mensaje"), m_mensaje->text());
    m_dm.cargaBitacora(m_parametros);
}

// The first load covers the dates shown, as the button does.
void BitacoraRegBio::conectaDatos()
{
    m_dm.cdsTerminales().conectar();
    if (VelaLookupDataSet *empresas = m_empresa->lookupDataset()) {
        empresas->conectar();
    }
    carga();
    PantallaTabla::conectaDatos();
}

void BitacoraRegBio::refrescaDatos()
{
    carga();
    ajusta();
}

bool BitacoraRegBio::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("Esta acción no es permitida en la bitácora");
    return false;
}

bool BitacoraRegBio::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("Esta acción no es permitida en la bitácora");
    return false;
}

EditBitacoraRegBio::EditBitacoraRegBio(DmSistema &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Detalle del mensaje"));
    auto *forma = new QFormLayout(areaCliente());
    for (const auto &[campo, etiqueta] :
         {std::pair{"CM_CODIGO", "Empresa:"}, std::pair{"CB_CODIGO", "Empleado:"},
          std::pair{"CH_RELOJ", "Terminal:"}, std::pair{"WS_FECHA", "Fecha:"}}) {
        auto *edit = new QLineEdit(areaCliente());
        edit->setObjectName(QString::fromLatin1(campo));
        edit->setReadOnly(true);
        forma->addRow(QString::fromUtf8(etiqueta), edit);
        m_campos.emplace_back(campo, edit);
    }
    m_detalle = new QPlainTextEdit(areaCliente());
    m_detalle->setObjectName(QStringLiteral("WS_MENSAJE"));
    m_detalle->setReadOnly(true);
    forma->addRow(QStringLiteral("Detalle del mensaje:"), m_detalle);
    ok()->hide();
    cancelar()->setText(QStringLiteral("&Salir"));
    resize(460, 320);
}

QString EditBitacoraRegBio::valor(const char *campo) const
{
    for (const auto &[nombre, edit] : m_campos) {
        if (qstrcmp(nombre, campo) == 0) {
            return edit->text();
        }
    }
    return {};
}

void EditBitacoraRegBio::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    const ClientDataSet &ds = m_dm.cdsBitacoraBio();
    for (const auto &[campo, edit] : m_campos) {
        const Field *f = ds.isActive() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
        edit->setText(f == nullptr || f->isNull() ? QString() : f->displayText());
    }
    const Field *mensaje = ds.isActive() ? ds.findField(QStringLiteral("WS_MENSAJE")) : nullptr;
    m_detalle->setPlainText(mensaje == nullptr || mensaje->isNull() ? QString() : mensaje->asString());
}

} // namespace cardo
