/*
 * Shows one of three read-only monitors, chosen by a Tipo at construction: requests of scheduled
 * sendings, the log of report mails or the log of mails. Small tables give each kind its texts,
 * filter entries and columns, and datos() its data set in DmSistema. Reads pass through lee(),
 * which turns the two dates and the filter into parameters; opening, refreshing and cancelling all
 * use it, and columns and buttons are settled after the data arrives. Adding and deleting are
 * refused, while modifying opens DetalleEnvio, which copies the current row into read-only
 * controls. The detail of a request also loads its own log into the data set that the report log
 * uses.
 */
#include "sistema/widgets/sist_monitor_envios.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_bitacoras.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using Col = std::pair<QString, QString>;

// The texts are UTF-8 literals and are converted with fromUtf8 where they are shown; clase goes
// through fromLatin1 and so has to stay plain ASCII.
struct MonitorFicha
{
    const char *clase;
    const char *caption;
    int ayuda;
    const char *etiqueta;
    const char *ayudaRefrescar;
    const char *sinAgregar;
    const char *sinBorrar;
};

// Indexed by the numeric value of Tipo, so the rows must keep the order of the enumerators and a
// new kind needs its row at the same position.
const MonitorFicha kMonFichas[] = {
    {"SistSolicitudEnvios", "Solicitudes de envíos programados", 5005407, "Estatus:", "Actualizar registros",
     "No se puede agregar un registro", "No se permite borrar registro"},
    {"SistBitacoraReportes", "Bitácora de Reportes Email", 5005408,
     "Tipo:", "Obtener nuevamente la bitácora de reportes email", "No se puede agregar a la bitácora",
     "No se permite borrar de la bitácora"},
    {"SistLstSolicitudReportes", "Bitácora de correos", 5005409, "Estatus:", "Actualizar Registros",
     "No se puede agregar un registro", "No se permite borrar registro"},
};

const MonitorFicha &monFicha(SistMonitorEnvios::Tipo tipo)
{
    return kMonFichas[int(tipo)];
}

QStringList monOpciones(SistMonitorEnvios::Tipo tipo)
{
    QStringList items;
    // The log's four types are written here, while the other two kinds take their entries from
    // fixed lists. In each case the order matters, because the position becomes the code sent in
    // the query.
    if (tipo == SistMonitorEnvios::Tipo::BitacoraReportes) {
        items = {QStringLiteral("Normal"), QStringLiteral("Advertencia"), QStringLiteral("Error"),
                 QStringLiteral("Error Grave")};
    } else {
        llenaListaFija(tipo == SistMonitorEnvios::Tipo::Solicitudes ? ListasFijas::lfSolicitudEnvios
                                                                    : ListasFijas::lfEVCorreoStatus,
                       items);
    }
    items.prepend(QStringLiteral("Todos"));
    return items;
}

// Each pair is a field and its title, for muestraSoloColumnas.
std::vector<Col> monColumnas(SistMonitorEnvios::Tipo tipo)
{
    switch (tipo) {
    case SistMonitorEnvios::Tipo::Solicitudes:
        return {{QStringLiteral("CA_NOMBRE"), QString::fromUtf8("Envío programado")},
                {QStringLiteral("RE_CODIGO"), QStringLiteral("Reporte")},
                {QStringLiteral("CAL_FECHA"), QStringLiteral("Fecha de solicitud")},
                {QStringLiteral("CAL_INICIO"), QStringLiteral("Inicio")},
                {QStringLiteral("CAL_FIN"), QStringLiteral("Fin")},
                {QStringLiteral("CAL_ESTATUS"), QStringLiteral("Estatus")},
                {QStringLiteral("CAL_MENSAJ"), QStringLiteral("Mensaje")}};
    case SistMonitorEnvios::Tipo::BitacoraReportes:
        return {{QStringLiteral("CA_NOMBRE"), QStringLiteral("Calendario")},
                {QStringLiteral("BI_FECHA"), QStringLiteral("Fecha de registro")},
                {QStringLiteral("BI_HORA"), QStringLiteral("Hora de registro")},
                {QStringLiteral("BI_TIPO"), QStringLiteral("Tipo")},
                {QStringLiteral("BI_TEXTO"), QString::fromUtf8("Descripción")}};
    case SistMonitorEnvios::Tipo::BitacoraCorreos:
        // The last kind leaves the switch and takes the return below, which also gives the
        // function a result on every path. With no default branch, a compiler can warn when a new
        // kind is not handled.
        break;
    }
    return {{QStringLiteral("EE_TO"), QStringLiteral("A")},
            {QStringLiteral("EE_SUBJECT"), QStringLiteral("Asunto")},
            {QStringLiteral("EE_FROM_NA"), QStringLiteral("Remitente")},
            {QStringLiteral("EE_FROM_AD"), QStringLiteral("Correo remitente")},
            {QStringLiteral("EE_STATUS"), QStringLiteral("Estatus")},
            {QStringLiteral("EE_ENVIADO"), QStringLiteral("Enviado")},
            {QStringLiteral("EE_FEC_IN"), QStringLiteral("Fecha")},
            {QStringLiteral("EE_LOG"), QStringLiteral("Mensaje error")}};
}

// Gives the text as it would be displayed and not the raw value. A closed or empty data set or a
// missing field gives an empty text, so the detail shows a blank box instead of failing.
QString monTexto(const ClientDataSet &ds, const QString &campo)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f == nullptr ? QString() : f->displayText();
}

} // namespace

QString SistMonitorEnvios::clase(Tipo tipo)
{
    return QString::fromLatin1(monFicha(tipo).clase);
}

void SistMonitorEnvios::focoNavegacion(bool enNavegacion)
{
    // Only the report log changes its default button with the focus; for the other two kinds it
    // stays off, as the constructor left it.
    if (m_tipo == Tipo::BitacoraReportes) {
        m_refrescar->setDefault(!enNavegacion);
    }
}

void SistMonitorEnvios::keyPressEvent(QKeyEvent *event)
{
    // The helper gets the key first; the base sees only what it did not take, so one Enter is not
    // handled twice.
    if (!bitacoraEnterRefresca(m_refrescar, event)) {
        BaseGridLectura::keyPressEvent(event);
    }
}

SistMonitorEnvios::SistMonitorEnvios(DmSistema &dm, Tipo tipo, std::function<QDate()> fechaDefault,
                                     QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_tipo(tipo)
{
    const MonitorFicha &f = monFicha(tipo);
    setObjectName(clase(tipo));
    setWindowTitle(QString::fromUtf8(f.caption));
    setContextoAyuda(this, f.ayuda);
    // Asked for once, so both ends of the range start on the same day and the first query covers
    // that single day. An empty function falls back to today.
    const QDate dia = fechaDefault ? fechaDefault() : QDate::currentDate();
    auto *barra = new QHBoxLayout;
    const auto fecha = [&](const char *etiqueta, const char *nombre) {
        barra->addWidget(new QLabel(QString::fromUtf8(etiqueta), areaCliente()));
        auto *e = new QDateEdit(dia, areaCliente());
        e->setObjectName(QString::fromLatin1(nombre));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        barra->addWidget(e);
        return e;
    };
    m_inicial = fecha("Fecha inicial:", "FechaInicial");
    m_final = fecha("Fecha final:", "FechaFinal");
    barra->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), areaCliente()));
    m_filtro = new QComboBox(areaCliente());
    m_filtro->setObjectName(QStringLiteral("cbFiltro"));
    m_filtro->addItems(monOpciones(tipo));
    // Neither the filter nor the dates are connected to a query: changing them has no effect until
    // the button or another refresh calls lee().
    m_filtro->setCurrentIndex(0);
    if (tipo == Tipo::BitacoraReportes) {
        m_filtro->setToolTip(QStringLiteral("Filtrar por Tipo de Evento"));
    }
    barra->addWidget(m_filtro);
    m_refrescar = new QPushButton(QStringLiteral("Refrescar"), areaCliente());
    m_refrescar->setObjectName(QStringLiteral("Refrescar"));
    m_refrescar->setToolTip(QString::fromUtf8(f.ayudaRefrescar));
    // In the sendings' log Enter refreshes while the focus is out of the navigation.
    m_refrescar->setDefault(tipo == Tipo::BitacoraReportes);
    barra->addWidget(m_refrescar);
    // The button exists only for the requests. In the other two kinds nothing is created or
    // connected, and actualizaCancelar relies on the pointer being null there.
    if (tipo == Tipo::Solicitudes) {
        m_cancelar = new QPushButton(QString::fromUtf8("Cancelar envío"), areaCliente());
        m_cancelar->setObjectName(QStringLiteral("CancelarEnvio"));
        m_cancelar->setToolTip(QString::fromUtf8("Cancelar envío programado seleccionado"));
        m_cancelar->setEnabled(false);
        barra->addWidget(m_cancelar);
        connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelarEnvioClick(); });
        // Whether a request can be cancelled depends on the current row, so the button is worked
        // out again when the data or the data set changes.
        connect(dataSource(), &DataSource::dataChanged, this, [this] { actualizaCancelar(); });
        connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { actualizaCancelar(); });
    }
    barra->addStretch();
    if (auto *v = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        v->insertLayout(0, barra);
    }
    connect(m_refrescar, &QPushButton::clicked, this, [this] {
        doRefresh();
        // The click left the focus on the button; returning it to the grid lets the keyboard move
        // through the rows just read.
        grid()->setFocus();
    });
    resize(1000, 480);
}

// Must agree with the switch in lee(): the set given here has to be the one that kind's query
// fills, or the grid would show rows from another monitor.
ClientDataSet &SistMonitorEnvios::datos()
{
    switch (m_tipo) {
    case Tipo::Solicitudes:
        return m_dm.cdsSistSolicitudEnvios();
    case Tipo::BitacoraReportes:
        return m_dm.cdsBitacoraReportes();
    case Tipo::BitacoraCorreos:
        break;
    }
    return m_dm.cdsSistEnvioEmail();
}

void SistMonitorEnvios::lee()
{
    // Started afresh on each read, so the parameters of the previous query do not mix with the new
    // ones.
    m_parametros = VelaParams();
    m_parametros.addInteger(QStringLiteral("Tipo"), m_filtro->currentIndex() - 1);
    m_parametros.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(m_inicial->date()));
    m_parametros.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(m_final->date()));
    switch (m_tipo) {
    case Tipo::Solicitudes:
        m_dm.refrescarSolicitudEnvios(m_parametros);
        break;
    case Tipo::BitacoraReportes:
        m_dm.refrescarBitacoraReportes(m_parametros);
        break;
    case Tipo::BitacoraCorreos:
        m_dm.refrescarBitacoraCorreos(m_parametros);
        break;
    }
}

void SistMonitorEnvios::conectaDatos()
{
    // Read before attaching, so the grid receives a data set that is already filled. Going through
    // nullptr makes it a change of set even if the source already held it.
    lee();
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&datos());
}

void SistMonitorEnvios::despuesConectar()
{
    BaseGridLectura::despuesConectar();
    // Columns can be chosen only once the grid has its data set, and widths are fitted afterwards
    // so that only the visible columns count.
    grid()->muestraSoloColumnas(monColumnas(m_tipo));
    doBestFit();
    actualizaCancelar();
}

void SistMonitorEnvios::refrescaDatos()
{
    lee();
    // The columns are chosen again after each read, so the view does not depend on the state in
    // which the query leaves the fields.
    grid()->muestraSoloColumnas(monColumnas(m_tipo));
    doBestFit();
    actualizaCancelar();
}

bool SistMonitorEnvios::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(monFicha(m_tipo).sinAgregar);
    // The refusal comes with the text of the current kind, returned through mensaje so that the
    // caller can show it.
    return false;
}

bool SistMonitorEnvios::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(monFicha(m_tipo).sinBorrar);
    return false;
}

bool SistMonitorEnvios::puedeModificar(QString &) const
{
    // Allowed although nothing can be changed: modifying is the way to open the read-only detail
    // of the row.
    return true;
}

void SistMonitorEnvios::modificar()
{
    if (datos().isEmpty()) {
        return;
    }
    // Lives on the stack only while the modal run lasts, and takes its values from the current row
    // when built. An empty list has no row to show, hence the test above.
    DetalleEnvio detalle(m_dm, m_tipo, this);
    ejecutaModal(detalle);
}

void SistMonitorEnvios::actualizaCancelar()
{
    // The report log and the mail log have no such button, and despuesConectar and refrescaDatos
    // call this for every kind.
    if (m_cancelar == nullptr) {
        return;
    }
    const ClientDataSet &ds = datos();
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("CAL_ESTATUS")) : nullptr;
    // Without a row or without the field the status is -1, which is none of the accepted codes, so
    // the button goes off. The codes 0, 1 and 6 must stay the same as those cancelarEnvioClick
    // tests.
    const int estatus = f == nullptr ? -1 : f->asInteger();
    m_cancelar->setEnabled(estatus == 0 || estatus == 1 || estatus == 6);
}

void SistMonitorEnvios::cancelarEnvioClick()
{
    ClientDataSet &ds = datos();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    const int estatus = ds.field(QStringLiteral("CAL_ESTATUS")).asInteger();
    // The status is read again on the click, so a row that no longer accepts the cancellation is
    // explained with a message instead of being sent.
    if (estatus != 0 && estatus != 1 && estatus != 6) {
        dialogoError(
            windowTitle(),
            QString::fromUtf8("Solo se pueden cancelar envíos que se encuentren en estado Pendiente, "
                              "Enviando Correos o Procesando."),
            0);
        return;
    }
    // The name and, further down, the folio are copied into locals because lee() reloads the data
    // set, and by then its current row may be another.
    const QString nombre = ds.field(QStringLiteral("CA_NOMBRE")).asString();
    if (!dialogoConfirma(windowTitle(),
                         QString::fromUtf8("¿Desea cancelar el envío programado: %1?").arg(nombre), 0,
                         MsgDlgBtn::mbYes)) {
        return;
    }
    const int folio = ds.field(QStringLiteral("CAL_FOLIO")).asInteger();
    QString mensaje;
    try {
        // No request is passed, so the module has to find it by itself: the current row must not
        // move between the question and this call.
        mensaje = m_dm.cancelarSolicitudEnvio();
    } catch (const Error &e) {
        // Failure can arrive as a returned text or as an Error. Both end up in mensaje, so a
        // single test below covers them, and an empty text means it was accepted.
        mensaje = e.message();
    }
    if (!mensaje.isEmpty()) {
        dialogoError(windowTitle(), mensaje, 0);
        return;
    }
    dialogoInformacion(windowTitle(),
                       QString::fromUtf8("Se ha solicitado la cancelación del envío: %1.").arg(nombre), 0);
    // The rows are read again to show the new status, and the folio finds the same request
    // whatever position it has now. With a filter on a status it may no longer be in the list.
    lee();
    datos().locate(QStringLiteral("CAL_FOLIO"), OleVariant(folio));
    actualizaCancelar();
}

DetalleEnvio::DetalleEnvio(DmSistema &dm, SistMonitorEnvios::Tipo tipo, QWidget *parent)
    : VelaDlgModal(parent)
{
    using T = SistMonitorEnvios::Tipo;
    // Each branch builds its controls from the current row at this moment. They hold copies and
    // are not bound to the data set, so a later refresh does not change an open detail.
    auto *columna = new QVBoxLayout(areaCliente());
    const auto filas = [&](ClientDataSet &ds,
                           std::initializer_list<std::pair<const char *, const char *>> campos,
                           QWidget *padre) {
        auto *forma = new QFormLayout;
        for (const auto &[etiqueta, campo] : campos) {
            auto *valor = new QLineEdit(monTexto(ds, QString::fromLatin1(campo)), padre);
            // The field name as object name is what valor() searches for, so it must be exact and
            // belong to a single control of the window.
            valor->setObjectName(QString::fromLatin1(campo));
            valor->setReadOnly(true);
            forma->addRow(QString::fromUtf8(etiqueta), valor);
        }
        return forma;
    };
    const auto memo = [&](ClientDataSet &ds, const char *campo, QWidget *padre) {
        auto *m = new QPlainTextEdit(monTexto(ds, QString::fromLatin1(campo)), padre);
        m->setObjectName(QString::fromLatin1(campo));
        // Read-only and not disabled, so long texts can still be scrolled, selected and copied.
        m->setReadOnly(true);
        return m;
    };
    if (tipo == T::Solicitudes) {
        setObjectName(QStringLiteral("SistSolicitudEnviosLog"));
        setWindowTitle(QString::fromUtf8("Solicitudes de envíos programados"));
        ClientDataSet &ds = dm.cdsSistSolicitudEnvios();
        columna->addLayout(filas(ds,
                                 {{"Envío programado:", "CA_NOMBRE"},
                                  {"Reporte:", "RE_CODIGO"},
                                  {"Solicitud:", "CAL_FECHA"},
                                  {"Inicio:", "CAL_INICIO"},
                                  {"Fin:", "CAL_FIN"},
                                  {"Estatus:", "CAL_ESTATUS"}},
                                 areaCliente()));
        columna->addWidget(new QLabel(QStringLiteral("Mensaje:"), areaCliente()));
        auto *mensaje = memo(ds, "CAL_MENSAJ", areaCliente());
        mensaje->setMaximumHeight(60);
        columna->addWidget(mensaje);
        columna->addWidget(new QLabel(QString::fromUtf8("Bitácora:"), areaCliente()));
        VelaParams p;
        // Asks only for the entries of this request, without dates or type. The answer goes to
        // cdsBitacoraReportes, the set the report log also shows, so its previous contents are not
        // to be counted on after opening this detail.
        p.addInteger(QStringLiteral("Folio"), ds.field(QStringLiteral("CAL_FOLIO")).asInteger());
        dm.refrescarBitacoraReportes(p);
        m_bitacora = new VelaGrid(areaCliente());
        m_bitacora->setObjectName(QStringLiteral("GridBitacora"));
        m_bitacora->tableModel()->setReadOnly(true);
        m_bitacora->setModoGrid(true);
        // Attached after the query has filled it and before choosing columns, which are taken from
        // the fields of the attached set.
        m_bitacora->setDataSet(&dm.cdsBitacoraReportes());
        m_bitacora->muestraSoloColumnas({{QStringLiteral("BI_FECHA"), QStringLiteral("Fecha")},
                                         {QStringLiteral("BI_HORA"), QStringLiteral("Registro")},
                                         {QStringLiteral("BI_TIPO"), QStringLiteral("Tipo")},
                                         {QStringLiteral("BI_TEXTO"), QString::fromUtf8("Descripción")}});
        m_bitacora->resizeColumnsToContents();
        m_bitacora->horizontalHeader()->setStretchLastSection(true);
        columna->addWidget(m_bitacora, 1);
        // Only "Salir" closes it (Esc as well).
        cancelar()->hide();
        ok()->setText(QStringLiteral("  &Salir"));
        ok()->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
        resize(640, 560);
    } else if (tipo == T::BitacoraReportes) {
        setObjectName(QStringLiteral("EditBitacoraReportes"));
        setWindowTitle(QString::fromUtf8("Registro de bitácora de reportes email"));
        // Here the log is the data set being looked at, so it is only read; another query would
        // replace the row that was opened.
        ClientDataSet &ds = dm.cdsBitacoraReportes();
        columna->addLayout(filas(ds,
                                 {{"Fecha:", "BI_FECHA"},
                                  {"Hora:", "BI_HORA"},
                                  {"Tipo:", "BI_TIPO"},
                                  {"Descripción:", "BI_TEXTO"},
                                  {"Calendario:", "CA_NOMBRE"},
                                  {"Empresa:", "CM_CODIGO"},
                                  {"Reporte:", "CA_REPORT"},
                                  {"Frecuencia:", "CA_FREC"}},
                                 areaCliente()));
        // The stretch gives this text the height left over, while the rows above keep their own.
        columna->addWidget(memo(ds, "BI_DATA", areaCliente()), 1);
        cancelar()->hide();
        resize(560, 480);
    } else {
        setObjectName(QStringLiteral("EditSistSolicitudReportes"));
        setWindowTitle(QString::fromUtf8("Bitácora de correos"));
        ClientDataSet &ds = dm.cdsSistEnvioEmail();
        auto *tabs = new QTabWidget(areaCliente());
        auto *generales = new QWidget(tabs);
        auto *g = new QVBoxLayout(generales);
        // The layout comes from the lambda without a parent; adding it hands it over, and the
        // controls already belong to the page.
        g->addLayout(filas(ds,
                           {{"A:", "EE_TO"},
                            {"Asunto:", "EE_SUBJECT"},
                            {"De:", "EE_FROM_NA"},
                            {"Correo:", "EE_FROM_AD"},
                            {"Tipo:", "EE_SUBTYPE"},
                            {"Estatus:", "EE_STATUS"},
                            {"Depositado:", "EE_FEC_IN"},
                            {"Procesado:", "EE_FEC_OUT"}},
                           generales));
        for (const auto &[etiqueta, campo] :
             {std::pair{"Enviado:", "EE_ENVIADO"}, std::pair{"Borrar Adjuntos:", "EE_BORRAR"}}) {
            auto *caja = new QCheckBox(QString::fromUtf8(etiqueta), generales);
            caja->setObjectName(QString::fromLatin1(campo));
            // Only "S" checks the box; a null or a missing field leaves it unchecked, and valor()
            // then answers "N".
            caja->setChecked(monTexto(ds, QString::fromLatin1(campo)) == QLatin1String("S"));
            // A check box has no read-only mode, so it is disabled to keep the user from changing
            // it.
            caja->setEnabled(false);
            g->addWidget(caja);
        }
        g->addWidget(new QLabel(QStringLiteral("Mensaje Error:"), generales));
        g->addWidget(memo(ds, "EE_LOG", generales));
        tabs->addTab(generales, QStringLiteral("Datos generales"));
        tabs->addTab(memo(ds, "EE_BODY", tabs), QStringLiteral("Mensaje"));
        tabs->addTab(memo(ds, "EE_ATTACH", tabs), QStringLiteral("Adjunto (s)"));
        tabs->setCurrentIndex(0);
        columna->addWidget(tabs);
        cancelar()->hide();
        resize(600, 560);
    }
}

QString DetalleEnvio::valor(const QString &campo) const
{
    // The search goes down through the whole window, tab pages included, trying each type of
    // control in turn. A name that no control has gives an empty text, the same as an empty box,
    // so the two cannot be told apart from the result.
    if (const auto *e = findChild<QLineEdit *>(campo)) {
        return e->text();
    }
    if (const auto *m = findChild<QPlainTextEdit *>(campo)) {
        return m->toPlainText();
    }
    if (const auto *c = findChild<QCheckBox *>(campo)) {
        return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    }
    return {};
}

} // namespace cardo
