/*
 * Shows and edits who receives a report, above the page of its scheduled sendings, and forwards
 * subscription calls to the system module. The subscribers live twice: in the dataset cdsSuscrip
 * and in the vector m_suscriptores, whose positions match the rows of the list widget.
 * muestraReporte loads the vector from the dataset; additions and property changes stay in the
 * vector, announced through alCambiar, until grabaConReporte copies them to the dataset. Deleting
 * differs, since it removes the dataset row at once.
 */
#include "reportes/widgets/pagina_suscripciones_reporte.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/widgets/pagina_envios_reporte.h"
#include "sistema/dm_sistema.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

void SuscripcionesSistema::getReporteSuscrip(int reporte)
{
    m_sistema.getReporteSuscrip(reporte);
}

void SuscripcionesSistema::asignaReporte(int reporte)
{
    m_sistema.asignaReporte(reporte);
}

bool SuscripcionesSistema::agregaSuscripciones(int usuario, int reporte, int frecuencia, bool enviaVacio)
{
    return m_sistema.agregaSuscripciones(usuario, reporte, frecuencia, enviaVacio ? 1 : 0);
}

void SuscripcionesSistema::borraSuscripciones(int reporte)
{
    m_sistema.borraSuscripciones(reporte);
}

void SuscripcionesSistema::grabaSuscrip()
{
    m_sistema.grabaSuscrip();
}

void SuscripcionesSistema::vacia()
{
    m_sistema.vaciaSuscrip();
}

namespace {

const char *const kMensajeDerechoPropio =
    "El Usuario no tiene los suficientes derechos para suscribirse o borrar su sucripción";

// The position in the fixed list is the value kept in the record: index 2 is read and written as
// 2. Reordering the list would change the meaning of saved subscriptions.
QComboBox *psrCombo(ListasFijas lista, const char *nombre, QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    QStringList textos;
    llenaListaFija(lista, textos);
    combo->addItems(textos);
    return combo;
}

QLineEdit *psrMuestra(const char *nombre, QWidget *padre)
{
    auto *edit = new QLineEdit(padre);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setReadOnly(true);
    return edit;
}

QPushButton *psrBoton(const QString &texto, const char *nombre, QStyle::StandardPixmap icono, QWidget *padre)
{
    auto *b = new QPushButton(padre->style()->standardIcon(icono), texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Inside a dialog Qt makes a push button auto-default, so Enter could press it; this turns
    // that off.
    b->setAutoDefault(false);
    return b;
}

int psrEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

PaginaSuscripcionesReporte::PaginaSuscripcionesReporte(DmReportes &reportes, DmSistema &sistema,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_reportes(reportes)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("tsSuscripciones"));
    m_personas = new QGroupBox(QStringLiteral("Personas Suscritas"), this);
    m_lista = new QListWidget(m_personas);
    m_lista->setObjectName(QStringLiteral("LBPersonasSus"));
    m_agrega = psrBoton(QStringLiteral("Agrega Usuario"), "BtnAgregaUsuario", QStyle::SP_FileDialogNewFolder,
                        m_personas);
    m_borra = psrBoton(QStringLiteral("Borra Usuario"), "BtnBorraUsuario", QStyle::SP_TrashIcon, m_personas);
    auto *botones = new QVBoxLayout;
    botones->addWidget(m_agrega);
    botones->addWidget(m_borra);
    botones->addStretch(1);
    m_frecuencia = psrCombo(ListasFijas::lfEmailFrecuencia, "SU_FRECUEN", m_personas);
    m_vacio = psrCombo(ListasFijas::lfEmailNotificacion, "SU_VACIO", m_personas);
    m_email = psrMuestra("US_EMAIL", m_personas);
    m_formato = psrMuestra("US_FORMATO", m_personas);
    auto *propiedades = new QFormLayout;
    propiedades->addRow(QStringLiteral("Frecuencia:"), m_frecuencia);
    propiedades->addRow(QStringLiteral("Si no hay Datos:"), m_vacio);
    propiedades->addRow(QString::fromUtf8("Dirección:"), m_email);
    propiedades->addRow(QStringLiteral("Formato de Reportes:"), m_formato);
    auto *filaPersonas = new QHBoxLayout(m_personas);
    filaPersonas->addWidget(m_lista, 1);
    filaPersonas->addLayout(botones);
    filaPersonas->addLayout(propiedades, 1);

    m_envios = new PaginaEnviosReporte(sistema, this);
    m_envios->layout()->setContentsMargins(0, 0, 0, 0);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(m_personas);
    columna->addWidget(m_envios, 1);

    connect(m_lista, &QListWidget::currentRowChanged, this, &PaginaSuscripcionesReporte::muestraSuscriptor);
    // activated fires for a choice by the user and not for setCurrentIndex, so showing a
    // subscriber in muestraSuscriptor does not count as a change.
    connect(m_frecuencia, &QComboBox::activated, this, [this](int) { guardaPropiedades(); });
    connect(m_vacio, &QComboBox::activated, this, [this](int) { guardaPropiedades(); });
    connect(m_agrega, &QPushButton::clicked, this, &PaginaSuscripcionesReporte::agregaClick);
    connect(m_borra, &QPushButton::clicked, this, &PaginaSuscripcionesReporte::borraClick);
    habilita(false);
}

// cdsSuscrip must already hold this report's rows, since they are read here and not fetched; a new
// report or a closed dataset gives an empty list. The result of the user load, m_sinUsuarios,
// takes effect on the controls when habilita is next called.
void PaginaSuscripcionesReporte::muestraReporte(int reporte, const QString &nombre, bool nuevo)
{
    {
        // clear would emit currentRowChanged while the vector still holds the previous report.
        const QSignalBlocker bloqueo(m_lista);
        m_lista->clear();
    }
    m_suscriptores.clear();
    m_sinUsuarios = false;
    VelaClientDataSet &suscrip = m_sistema.cdsSuscrip();
    if (!nuevo && suscrip.isActive()) {
        try {
            m_sistema.cdsUsuariosLookup().conectar();
            for (suscrip.first(); !suscrip.eof(); suscrip.next()) {
                agrega(leeSuscriptor());
            }
        } catch (const Error &e) {
            // Without the users nobody can be named or added: the subscribers stay as stored.
            m_sinUsuarios = true;
            m_suscriptores.clear();
            m_lista->clear();
            if (!m_avisoUsuarios) {
                m_avisoUsuarios = true;
                dialogoError(window()->windowTitle(), e.message(), 0);
            }
        }
    }
    m_lista->setCurrentRow(m_suscriptores.empty() ? -1 : 0);
    // Called directly because setCurrentRow is silent when the row does not change, as with an
    // empty list that stays at -1.
    muestraSuscriptor(m_lista->currentRow());
    m_envios->setToolTip(QString());
    try {
        m_envios->muestraReporte(reporte, nombre, nuevo);
    } catch (const Error &e) {
        // Sendings the session may not read are not shown, and nothing is offered on them.
        m_envios->muestraReporte(reporte, nombre, true);
        // The call above passes nuevo as true, so refresca skips the dataset that just failed. The
        // reason stays as a tooltip until the next report is shown.
        m_envios->setToolTip(e.message());
    }
}

// Keeps the effective state in m_activa so that later row changes can use it. A failed user load
// wins over the caller's request. The sendings page is untouched, as it enables its own controls.
void PaginaSuscripcionesReporte::habilita(bool activa)
{
    m_activa = activa && !m_sinUsuarios;
    activa = m_activa;
    m_lista->setEnabled(activa);
    m_agrega->setEnabled(activa);
    habilitaPropiedades();
}

void PaginaSuscripcionesReporte::habilitaPropiedades()
{
    const bool hay = m_activa && m_lista->currentRow() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_frecuencia, m_vacio, m_email, m_formato, m_borra}) {
        w->setEnabled(hay);
    }
}

// Reads whatever row cdsSuscrip is on, so the caller must position it first. A code with no match
// in the user lookup is still returned, under a placeholder name, so the subscription can be seen
// and deleted.
PaginaSuscripcionesReporte::Suscriptor PaginaSuscripcionesReporte::leeSuscriptor()
{
    const ClientDataSet &suscrip = m_sistema.cdsSuscrip();
    Suscriptor s;
    s.usuario = psrEntero(suscrip, "US_CODIGO");
    s.frecuencia = psrEntero(suscrip, "SU_FRECUEN");
    s.hayDatos = psrEntero(suscrip, "SU_VACIO");
    VelaLookupDataSet &usuarios = m_sistema.cdsUsuariosLookup();
    usuarios.conectar();
    if (usuarios.locate(QStringLiteral("US_CODIGO"), OleVariant(s.usuario))) {
        s.titulo = usuarios.field(QStringLiteral("US_NOMBRE")).asString();
        s.direccion = usuarios.field(QStringLiteral("US_EMAIL")).asString();
        s.formato = psrEntero(usuarios, "US_FORMATO");
    } else {
        s.titulo = QStringLiteral("<Usuario desconocido>");
    }
    return s;
}

// Vector and list grow together at the end, which keeps a position pointing to the same person in
// both. The callers choose the current row afterwards.
void PaginaSuscripcionesReporte::agrega(const Suscriptor &s)
{
    m_suscriptores.push_back(s);
    const QSignalBlocker bloqueo(m_lista);
    m_lista->addItem(s.titulo);
}

bool PaginaSuscripcionesReporte::listado(int usuario) const
{
    return std::any_of(m_suscriptores.begin(), m_suscriptores.end(),
                       [usuario](const Suscriptor &s) { return s.usuario == usuario; });
}

// Deletion goes through this check too, with agregando false. A session without the right to
// subscribe is refused its own user, with a message; a duplicate is refused silently, and just
// when adding, since a user being deleted is always listed. With user 7 in session and no right, 7
// is refused and 9 goes on to the duplicate test.
bool PaginaSuscripcionesReporte::puedeAgregarSuscriptor(int usuario, bool agregando)
{
    const ContextoReportes &c = m_reportes.contexto();
    if (!m_reportes.puedeSuscribirse() && c.usuario && usuario == c.usuario()) {
        dialogoError(QStringLiteral("Error"), QString::fromUtf8(kMensajeDerechoPropio), 0);
        return false;
    }
    return !(agregando && listado(usuario));
}

void PaginaSuscripcionesReporte::muestraSuscriptor(int fila)
{
    const bool hay = fila >= 0 && fila < int(m_suscriptores.size());
    const QSignalBlocker b1(m_frecuencia);
    const QSignalBlocker b2(m_vacio);
    if (hay) {
        const Suscriptor &s = m_suscriptores[std::size_t(fila)];
        m_frecuencia->setCurrentIndex(s.frecuencia);
        m_vacio->setCurrentIndex(s.hayDatos);
        m_email->setText(s.direccion);
        m_formato->setText(obtieneElemento(ListasFijas::lfEmailFormato, s.formato));
    } else {
        m_frecuencia->setCurrentIndex(-1);
        m_vacio->setCurrentIndex(-1);
        m_email->clear();
        m_formato->clear();
    }
    habilitaPropiedades();
}

// Both combos are stored whichever one changed. A combo without a selection reads -1, and max
// turns that into 0.
void PaginaSuscripcionesReporte::guardaPropiedades()
{
    const int fila = m_lista->currentRow();
    if (fila < 0 || fila >= int(m_suscriptores.size())) {
        return;
    }
    Suscriptor &s = m_suscriptores[std::size_t(fila)];
    s.frecuencia = std::max(m_frecuencia->currentIndex(), 0);
    s.hayDatos = std::max(m_vacio->currentIndex(), 0);
    if (alCambiar) {
        alCambiar();
    }
}

void PaginaSuscripcionesReporte::agregaClick()
{
    m_agrega->setFocus(Qt::OtherFocusReason);
    VelaLookupDataSet &usuarios = m_sistema.cdsUsuarios();
    QString llave;
    QString descripcion;
    try {
        usuarios.conectar();
        if (!usuarios.search(QString(), llave, descripcion)) {
            return;
        }
    } catch (const Error &e) {
        dialogoError(window()->windowTitle(), e.message(), 0);
        return;
    }
    const int usuario = llave.toInt();
    if (!puedeAgregarSuscriptor(usuario, true) ||
        !usuarios.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario))) {
        return;
    }
    Suscriptor s;
    s.usuario = usuario;
    s.titulo = usuarios.field(QStringLiteral("US_NOMBRE")).asString();
    s.frecuencia = m_sistema.ultimaFrecuencia();
    s.direccion = usuarios.field(QStringLiteral("US_EMAIL")).asString();
    s.formato = psrEntero(usuarios, "US_FORMATO");
    agrega(s);
    // The vector already holds the new entry, so the row change finds it in muestraSuscriptor and
    // fills the controls. Its dataset row is created later, by grabaConReporte.
    m_lista->setCurrentRow(m_lista->count() - 1);
    m_frecuencia->setFocus(Qt::OtherFocusReason);
    if (alCambiar) {
        alCambiar();
    }
}

void PaginaSuscripcionesReporte::borraClick()
{
    const int fila = m_lista->currentRow();
    if (fila < 0 || fila >= int(m_suscriptores.size())) {
        return;
    }
    const int usuario = m_suscriptores[std::size_t(fila)].usuario;
    if (!puedeAgregarSuscriptor(usuario, false) ||
        !dialogoConfirma(window()->windowTitle(),
                         QString::fromUtf8("¿ Desea Borrar la Suscripción del Usuario ?"), 0,
                         MsgDlgBtn::mbNo)) {
        return;
    }
    VelaClientDataSet &suscrip = m_sistema.cdsSuscrip();
    // The row goes now because grabaConReporte adds and edits but does not delete. Someone added
    // since the last save has no row yet, so the search may find none.
    if (suscrip.isActive() && suscrip.locate(QStringLiteral("US_CODIGO"), OleVariant(usuario))) {
        suscrip.deleteRecord();
    }
    m_suscriptores.erase(m_suscriptores.begin() + fila);
    {
        const QSignalBlocker bloqueo(m_lista);
        delete m_lista->takeItem(fila);
    }
    // Selects the row that moved up, or the new last one: of three rows, deleting row 2 selects 1,
    // and deleting the sole remaining row gives -1. The controls are refreshed by hand because the
    // row number can stay the same while the person changes.
    m_lista->setCurrentRow(std::min(fila, m_lista->count() - 1));
    muestraSuscriptor(m_lista->currentRow());
    if (alCambiar) {
        alCambiar();
    }
}

// Copies the vector into cdsSuscrip; grabaSuscrip is a separate call. The report number is used
// for the rows to add, not for those found. After a failed user load the vector is empty, so the
// stored rows are left as they are.
void PaginaSuscripcionesReporte::grabaConReporte(int reporte)
{
    VelaClientDataSet &suscrip = m_sistema.cdsSuscrip();
    if (!suscrip.isActive()) {
        return;
    }
    for (const Suscriptor &s : m_suscriptores) {
        if (suscrip.locate(QStringLiteral("US_CODIGO"), OleVariant(s.usuario))) {
            // An unchanged row is not put into edit state. Stored values 1 and 0 against 2 and 0
            // cause an edit; 1 and 0 against 1 and 0 are skipped.
            if (psrEntero(suscrip, "SU_FRECUEN") != s.frecuencia ||
                psrEntero(suscrip, "SU_VACIO") != s.hayDatos) {
                suscrip.edit();
                suscrip.field(QStringLiteral("SU_FRECUEN")).setAsInteger(s.frecuencia);
                suscrip.field(QStringLiteral("SU_VACIO")).setAsInteger(s.hayDatos);
                suscrip.post();
            }
        } else {
            m_sistema.agregaSuscripciones(s.usuario, reporte, s.frecuencia, s.hayDatos);
        }
    }
}

// Brings into the list a row of the session's user that cdsSuscrip has and the list lacks. Without
// a user callback the code searched is 0. The search is the last test because it leaves the
// dataset on the row that leeSuscriptor reads.
void PaginaSuscripcionesReporte::suscritoPropio()
{
    const ContextoReportes &c = m_reportes.contexto();
    const int propio = c.usuario ? c.usuario() : 0;
    VelaClientDataSet &suscrip = m_sistema.cdsSuscrip();
    if (listado(propio) || !suscrip.isActive() ||
        !suscrip.locate(QStringLiteral("US_CODIGO"), OleVariant(propio))) {
        return;
    }
    agrega(leeSuscriptor());
    m_lista->setCurrentRow(m_lista->count() - 1);
}

} // namespace cardo
