/*
 * Builds the frame shared by the kardex movement dialogs and takes one kardex row through it from
 * opening to save. conectaDatos opens the lookups and the row, gives the subclass its turn in
 * conectaMovimiento, and binds the controls last. On OK, m_okGraba is up while okClick runs, and
 * escribirCambios reads it to choose between a plain save and one that holds back the screen
 * updates. cierraSiGrabado then closes the dialog if grabado finds the row posted with nothing
 * pending. The helpers at the end give subclasses rows, lookups, rights and field texts of that
 * same data set.
 */
#include "recursos/widgets/kardex_base.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kKardexBaseMovimiento = "&Movimiento:";
const char *const kKardexBaseObservaciones = "Observaciones";
const char *const kKardexBaseBitacora = "Bitácora";
const char *const kKardexBaseModificado = "Modificado:";
const char *const kKardexBaseModifico = "Modificó:";
const char *const kKardexBaseNivel = "Nivel:";
const char *const kKardexBaseStatus = "Status:";
const char *const kKardexBaseGlobal = "Global:";
constexpr int kKardexBaseComentaMaximo = 50;

} // namespace

KardexBase::KardexBase(DmRecursos &dm, const char *caption, const char *pagina, int ayuda, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    // The dialog can be shown again for another movement over the same controls, so state that
    // belongs to one showing, such as the current page, has to be renewed in showEvent and not
    // here.
    setConservaControlesAlCerrar(true);
    for (QAction *accion : {barra()->agregar(), barra()->borrar(), barra()->modificar(), barra()->primero(),
                            barra()->anterior(), barra()->siguiente(), barra()->ultimo()}) {
        accion->setVisible(false);
    }

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(8, 6, 8, 6);
    auto *arriba = new QHBoxLayout();
    m_fecha = creaControlCampo<VelaDBFecha>("CB_FECHA", area, dataSource());
    m_fechaLabel = new QLabel(QString::fromUtf8(kKardexBaseMovimiento), area);
    m_fechaLabel->setObjectName(QStringLiteral("CB_FECHAlbl"));
    // The buddy makes the "&" of the label work: Alt+M moves the focus to the date.
    m_fechaLabel->setBuddy(m_fecha);
    m_comenta = creaControlCampo<VelaDBEdit>("CB_COMENTA", area, dataSource());
    m_comenta->setMaxLength(kKardexBaseComentaMaximo);
    arriba->addWidget(m_fechaLabel);
    arriba->addWidget(m_fecha);
    arriba->addWidget(m_comenta, 1);
    vertical->addLayout(arriba);

    m_paginas = new QTabWidget(area);
    m_paginas->setObjectName(QStringLiteral("Paginas"));
    m_general = new QWidget(m_paginas);
    m_general->setObjectName(QStringLiteral("General"));
    m_formaGeneral = new QFormLayout(m_general);
    m_formaGeneral->setVerticalSpacing(4);
    m_paginas->addTab(m_general, QString::fromUtf8(pagina));

    auto *notas = new QWidget(m_paginas);
    notas->setObjectName(QStringLiteral("Observaciones"));
    auto *notasLayout = new QVBoxLayout(notas);
    m_nota = creaControlCampo<MemoTabla>("CB_NOTA", notas, dataSource());
    notasLayout->addWidget(m_nota);
    m_paginas->addTab(notas, QString::fromUtf8(kKardexBaseObservaciones));

    auto *bitacora = new QWidget(m_paginas);
    bitacora->setObjectName(QStringLiteral("Bitacora"));
    auto *forma = new QFormLayout(bitacora);
    agregaRenglon(forma, kKardexBaseModificado,
                  creaControlCampo<VelaDBTextBox>("CB_FEC_CAP", bitacora, dataSource()));
    agregaRenglon(forma, kKardexBaseModifico,
                  creaControlCampo<VelaDBTextBox>("US_DESCRIP", bitacora, dataSource()));
    agregaRenglon(forma, kKardexBaseNivel,
                  creaControlCampo<VelaDBTextBox>("CB_NIVEL", bitacora, dataSource()));
    agregaRenglon(forma, kKardexBaseStatus,
                  creaControlCampo<VelaDBTextBox>("CB_STATUS", bitacora, dataSource()));
    auto *global = creaControlCampo<CheckTabla>("CB_GLOBAL", bitacora, dataSource());
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    agregaRenglon(forma, kKardexBaseGlobal, global);
    m_paginas->addTab(bitacora, QString::fromUtf8(kKardexBaseBitacora));
    vertical->addWidget(m_paginas, 1);

    setFirstControl(m_fecha);
    resize(520, 400);
    // The base's send, then a clean save closes the dialog: the send knows it is OK's.
    disconnect(ok(), &QPushButton::clicked, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] {
        {
            // The rollback lowers the flag even when okClick throws, so a failed OK cannot make a
            // later save behave as if the dialog were about to close.
            const QScopedValueRollback grabaYCierra(m_okGraba, true);
            okClick();
        }
        // Runs after the block, with the flag down again. If okClick throws, this line is not
        // reached and the dialog stays open.
        cierraSiGrabado();
    });
}

KardexBase::~KardexBase() = default;

VelaClientDataSet &KardexBase::kardex() const
{
    return m_dm.cdsEditHisKardex();
}

// The order matters: conectaMovimiento needs the row open to read its fields, and the controls are
// bound last so that they first show the row with the subclass's lookups and state in place.
void KardexBase::conectaDatos()
{
    m_dm.kardex().conectarKardexLookups();
    VelaClientDataSet &ds = kardex();
    ds.conectar();
    conectaMovimiento();
    dataSource()->setDataSet(&ds);
}

// The base's refusal is final; the system-type check can take a right away but not grant one. With
// no row open, texto gives an empty string, which is not "S", so the base's answer stands.
bool KardexBase::checkDerechos(BitDerecho bit) const
{
    if (!BaseEdicion::checkDerechos(bit)) {
        return false;
    }
    const ContextoRecursos &c = m_dm.contexto();
    const bool supervisor = c.modoSupervisor && c.modoSupervisor();
    if (supervisor || texto("TB_SISTEMA") != QLatin1String("S")) {
        return true;
    }
    return ServiciosForma::actuales().derecho(kDerecho, kBitSistema);
}

// The page is reset before the base's handling, so a dialog left on "Bitácora" opens on the
// movement's own page the next time.
void KardexBase::showEvent(QShowEvent *event)
{
    m_paginas->setCurrentIndex(0);
    BaseEdicion::showEvent(event);
}

// During OK the HastaGrabar object stands between the data source and its controls. If the save
// throws or leaves something pending, anuncia is called because the dialog stays open and its
// controls must catch up with the row. After a clean save it is not called, since cierraSiGrabado
// is about to unbind them.
void KardexBase::escribirCambios()
{
    if (!m_okGraba) {
        BaseEdicion::escribirCambios();
        return;
    }
    DataSource::HastaGrabar hasta(*dataSource());
    try {
        BaseEdicion::escribirCambios();
    } catch (...) {
        hasta.anuncia();
        throw;
    }
    if (!grabado()) {
        hasta.anuncia();
    }
}

// Posting is not enough: a row out of edit whose changes are still in the change log gives
// changeCount above 0 and counts as unsaved. A hidden dialog gives false too, so it is not
// accepted a second time.
bool KardexBase::grabado() const
{
    const VelaClientDataSet &ds = kardex();
    return isVisible() && ds.isActive() && !ds.isEditing() && ds.changeCount() == 0;
}

void KardexBase::cierraSiGrabado()
{
    if (!grabado()) {
        return;
    }
    // Unbinds first, so the controls no longer follow the row while the dialog closes. The
    // qualified call goes straight to the modal dialog's accept, past any override.
    desconectaDatos();
    VelaDlgModal::accept();
}

QLabel *KardexBase::renglon(const char *etiqueta, QWidget *control)
{
    return agregaRenglon(m_formaGeneral, etiqueta, control);
}

VelaLookupDataSet *KardexBase::lookup(const char *nombre) const
{
    return m_dm.lookupConectado(nombre);
}

bool KardexBase::tieneDerecho(int indice, int bit) const
{
    return ServiciosForma::actuales().derecho(indice, bit);
}

// A context without this callback reads as false, so callers need no check of their own.
bool KardexBase::globalBooleano(int global) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.globalBooleano && c.globalBooleano(global);
}

// A row being inserted may not count in the data set yet, so isEmpty alone would hide the fields
// of a new movement; the Insert state lets them through.
QString KardexBase::texto(const char *campo) const
{
    const VelaClientDataSet &ds = m_dm.cdsEditHisKardex();
    if (!ds.isActive() || (ds.isEmpty() && ds.state() != DataSetState::Insert)) {
        return QString();
    }
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

// Blocks on a plain "N" in PU_ACTIVO. A blank code, one not in the catalog, or a catalog without
// that field passes. locate also places the catalog on the position, which is the row findField
// then reads.
bool KardexBase::puestoValido(const QString &puesto) const
{
    VelaLookupDataSet *puestos = lookup("cdsPuestos");
    if (puestos == nullptr || puesto.trimmed().isEmpty() ||
        !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return true;
    }
    const Field *activo = puestos->findField(QStringLiteral("PU_ACTIVO"));
    if (activo == nullptr || activo->asString() != QLatin1String("N")) {
        return true;
    }
    dialogoError(QStringLiteral("Error"), QString::fromUtf8("¡ El Puesto Seleccionado No Está Activo !"), 0);
    return false;
}

} // namespace cardo
