/*
 * Provides two edit dialogs over the same data set of employer totals, cdsIMSSDatosTot: one
 * changes the decree values of an existing record, the other enters a new record and makes its
 * period the active one. instalaDialogosImss hooks them to the abreForma callback, which picks the
 * dialog by name and runs it modally. Each dialog is built on first use by dialogoImss and kept in
 * dialogosImss for later openings, until liberaDialogosImss deletes it.
 */
#include "imss/widgets/edit_imss_datos_tot.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "imss/dm_imss.h"
#include "imss/imss_numeros.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/check_tabla.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditImssTotCaption = "Totales de IMSS";
const char *const kEditImssNoAgregar = "No Se Puede Agregar A Los Totales De IMSS";
const char *const kEditImssNoBorrar = "No Se Pueden Borrar Registros En Esta Pantalla";
const char *const kImssPagoNuevoCaption = "Pago de IMSS Nuevo";

// QPointer goes back to null when its dialog is destroyed elsewhere, so a stale address is never
// reused.
struct DialogosImss
{
    QPointer<EditImssDatosTot> totales;
    QPointer<ImssPagoNuevo> nuevo;
};

DialogosImss &dialogosImss()
{
    static DialogosImss dialogos;
    return dialogos;
}

template <class Forma> Forma &dialogoImss(QPointer<Forma> &forma, DmIMSS &dm)
{
    // The dm counts only on creation: a kept dialog goes on using the one it was built with. It
    // gets no parent here, so liberaDialogosImss has to delete it.
    if (forma.isNull()) {
        forma = new Forma(dm);
        registraFormaDeAplicacion(forma.data());
    }
    return *forma;
}

} // namespace

EditImssDatosTot::EditImssDatosTot(DmIMSS &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditIMSSDatosTot"));
    setWindowTitle(QString::fromUtf8(kEditImssTotCaption));
    setIndexDerechos(ImssNumeros::kDerechoDatosTot);
    setTiposValorActivo(TipoEstado::stIMSS, TipoEstado::stNinguno);
    auto *vertical = new QVBoxLayout(areaEdicion());
    m_grupo = new QGroupBox(QStringLiteral("Decreto 20%"), areaEdicion());
    m_grupo->setObjectName(QStringLiteral("GBDecreto20"));
    auto *forma = new QFormLayout(m_grupo);
    m_descuento = new CheckTabla(QString(), m_grupo);
    m_descuento->setObjectName(QStringLiteral("LS_DES_20"));
    m_financiamiento = new CheckTabla(QString(), m_grupo);
    m_financiamiento->setObjectName(QStringLiteral("LS_FINAN"));
    m_parcialidad = new VelaDBNumero(m_grupo);
    m_parcialidad->setObjectName(QStringLiteral("LS_PARCIAL"));
    m_parcialidad->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_lblParcialidad = new QLabel(QStringLiteral("Importe Parcialidad:"), m_grupo);
    // The order of these three rows matters, because showEvent shows and hides them by the numbers
    // 0, 1 and 2.
    forma->addRow(QString::fromUtf8("Aplicó Decreto 20%:"), m_descuento);
    forma->addRow(QStringLiteral("Con Financiamiento:"), m_financiamiento);
    forma->addRow(m_lblParcialidad, m_parcialidad);
    vertical->addWidget(m_grupo);
    vertical->addStretch(1);
    setFirstControl(m_descuento);
    resize(380, 240);
}

void EditImssDatosTot::conectaDatos()
{
    // The data set is connected before the source and the controls are bound to it.
    VelaClientDataSet &ds = m_dm.cdsIMSSDatosTot();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    m_descuento->setDataSource(dataSource());
    m_descuento->setDataField(QStringLiteral("LS_DES_20"));
    m_financiamiento->setDataSource(dataSource());
    m_financiamiento->setDataField(QStringLiteral("LS_FINAN"));
    m_parcialidad->setDataSource(dataSource());
    m_parcialidad->setDataField(QStringLiteral("LS_PARCIAL"));
}

bool EditImssDatosTot::puedeAgregar(QString &mensaje) const
{
    // The refusal is given as text plus false; showEvent also hides the button for adding.
    mensaje = QString::fromUtf8(kEditImssNoAgregar);
    return false;
}

bool EditImssDatosTot::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kEditImssNoBorrar);
    return false;
}

void EditImssDatosTot::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    // Asked at each showing because the kept dialog can be reopened for another period. With
    // descuento20 true and parcialidades false, rows 0 and 1 show and the instalment row is
    // hidden.
    const DmIMSS::Decreto20 d = m_dm.aplicaDecreto20();
    auto *forma = static_cast<QFormLayout *>(m_grupo->layout());
    forma->setRowVisible(0, d.descuento20);
    forma->setRowVisible(1, d.descuento20);
    forma->setRowVisible(2, d.parcialidades);
    barra()->agregar()->setVisible(false);
    barra()->borrar()->setVisible(false);
    // Auto-edit follows the modify bit of the same right that the constructor names in
    // setIndexDerechos.
    dataSource()->setAutoEdit(m_dm.tieneDerecho(ImssNumeros::kDerechoDatosTot, ImssNumeros::kBitModifica));
}

ImssPagoNuevo::ImssPagoNuevo(DmIMSS &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("IMSSPagoNuevo"));
    setWindowTitle(QString::fromUtf8(kImssPagoNuevoCaption));
    setIndexDerechos(ImssNumeros::kDerechoDatosTot);
    setContextoAyuda(this, ImssNumeros::kAyudaPagoNuevo);
    auto *forma = new QFormLayout(areaEdicion());
    m_patron = new VelaDBKeyLookup(areaEdicion());
    m_patron->setObjectName(QStringLiteral("LS_PATRON"));
    m_patron->setOpcional(false);
    m_year = new VelaDBKeyCombo(areaEdicion());
    m_year->setObjectName(QStringLiteral("LS_YEAR"));
    m_year->setListaFija(ListasFijas::lfYears);
    m_year->setOffset(1994);
    m_mes = new VelaDBKeyCombo(areaEdicion());
    m_mes->setObjectName(QStringLiteral("LS_MONTH"));
    m_mes->setListaFija(ListasFijas::lfMeses);
    m_mes->setOffset(1);
    m_tipo = new VelaDBKeyCombo(areaEdicion());
    m_tipo->setObjectName(QStringLiteral("LS_TIPO"));
    m_tipo->setListaFija(ListasFijas::lfTipoLiqIMSS);
    forma->addRow(QStringLiteral("&Registro Patronal:"), m_patron);
    forma->addRow(QString::fromUtf8("&Año:"), m_year);
    forma->addRow(QStringLiteral("&Mes:"), m_mes);
    forma->addRow(QStringLiteral("&Tipo:"), m_tipo);
    setFirstControl(m_patron);
    resize(460, 220);
}

void ImssPagoNuevo::conectaDatos()
{
    // The callback may be unset or give null; the lookup then has no list, but the binding below
    // still takes place.
    if (m_dm.contexto().registrosPatronales) {
        if (VelaLookupDataSet *patrones = m_dm.contexto().registrosPatronales()) {
            patrones->conectar();
            m_patron->setLookupDataset(patrones);
        }
    }
    VelaClientDataSet &ds = m_dm.cdsIMSSDatosTot();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    m_patron->setDataSource(dataSource());
    m_patron->setDataField(QStringLiteral("LS_PATRON"));
    // These combos use their object name as the field name, so renaming one of the objects would
    // break its binding.
    for (VelaDBKeyCombo *c : {m_year, m_mes, m_tipo}) {
        c->setDataSource(dataSource());
        c->setDataField(c->objectName());
    }
}

void ImssPagoNuevo::escribirCambios()
{
    VelaClientDataSet &ds = m_dm.cdsIMSSDatosTot();
    // Posts the pending edit first, so that the three fields read next hold what the user entered.
    // They are read before the base class saves, and so do not depend on which record is current
    // afterwards.
    ds.postData();
    const int year = ds.field(QStringLiteral("LS_YEAR")).asInteger();
    const int mes = ds.field(QStringLiteral("LS_MONTH")).asInteger();
    const int tipo = ds.field(QStringLiteral("LS_TIPO")).asInteger();
    BaseEdicion::escribirCambios();
    // Changes still pending after the save mean that it did not go through; the active period then
    // stays as it was.
    if (ds.changeCount() > 0) {
        return;
    }
    // The registration stays the active one; the new totals' period becomes the active one.
    ActivosIMSS a = m_dm.activos();
    a.year = year;
    a.mes = mes;
    a.tipo = TipoLiqIMSS(tipo);
    // Activates the period before the refresh, so that the refresh finds it; an unset callback is
    // skipped.
    if (m_dm.contexto().setActivos) {
        m_dm.contexto().setActivos(a);
    }
    if (m_dm.contexto().refrescaIMSS) {
        m_dm.contexto().refrescaIMSS();
    }
}

void instalaDialogosImss(DmIMSS &dm)
{
    // Keeps dm by reference, so dm must outlive the callback, and replaces any opener set earlier.
    // The result is true only when the dialog closes with mrOk; an unknown name gives false.
    dm.contexto().abreForma = [&dm](const QString &forma) {
        if (forma == QLatin1String("EditIMSSDatosTot")) {
            return ejecutaModal(dialogoImss(dialogosImss().totales, dm)) == mrOk;
        }
        if (forma == QLatin1String("IMSSPagoNuevo")) {
            return ejecutaModal(dialogoImss(dialogosImss().nuevo, dm)) == mrOk;
        }
        return false;
    };
}

void liberaDialogosImss()
{
    // Deleting a null pointer does nothing, so a second call is harmless. The callback stays
    // installed, and a later opening would build the dialog again.
    delete dialogosImss().totales.data();
    delete dialogosImss().nuevo.data();
}

} // namespace cardo
