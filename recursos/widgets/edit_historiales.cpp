#include "recursos/widgets/edit_historiales.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

EditHistorial::EditHistorial(DmRecursos &dm, Rds rds, const char *clase, const char *caption, int derecho,
                             int ayuda, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_rds(rds)
{
    setObjectName(QString::fromLatin1(clase));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    auto *vertical = new QVBoxLayout(areaEdicion());
    m_forma = new QFormLayout();
    m_forma->setVerticalSpacing(4);
    vertical->addLayout(m_forma);
    vertical->addStretch(1);
}

VelaClientDataSet &EditHistorial::historia() const
{
    return m_dm.dataSet(m_rds);
}

void EditHistorial::conectaDatos()
{
    conectaLookups();
    historia().conectar();
    dataSource()->setDataSet(&historia());
}

QLabel *EditHistorial::renglon(const char *etiqueta, QWidget *control)
{
    return agregaRenglon(m_forma, etiqueta, control);
}

VelaLookupDataSet *EditHistorial::lookup(const char *nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    const QString n = QString::fromLatin1(nombre);
    VelaLookupDataSet *tabla = c.lookupTablas ? c.lookupTablas(n) : nullptr;
    if (tabla == nullptr && c.dataSetCatalogos) {
        tabla = dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(n));
    }
    if (tabla != nullptr) {
        tabla->conectar();
    }
    return tabla;
}

// ---- Payroll history ------------------------------------------------------------------------

EditHisNominas::EditHisNominas(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::HisNominas, "EditHisNominas", "Historial de Nóminas", 27, 10144, parent)
{
    auto *numero = control<VelaDBTextBox>("PE_NUMERO");
    m_periodoLbl = renglon("Número:", numero);
    renglon("Neto a Pagar:", control<VelaDBTextBox>("NO_NETO"));
    renglon("Usuario:", control<VelaDBTextBox>("NO_USR_PAG"));
    m_pagado = new QCheckBox(areaEdicion());
    m_pagado->setObjectName(QStringLiteral("CBPagado"));
    renglon("&Pagado:", m_pagado);
    m_fecha = control<VelaDBFecha>("NO_FEC_PAG");
    renglon("&Fecha:", m_fecha);
    setFirstControl(m_pagado);
    resize(380, 240);
    connect(m_pagado, &QCheckBox::clicked, this, &EditHisNominas::pagadoClick);
    connect(m_fecha, &VelaFecha::editingFinished, this, &EditHisNominas::pagadoClick);
}

void EditHisNominas::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = dm().contexto();
    const int tipo = c.periodoTipo ? c.periodoTipo() : 0;
    m_periodoLbl->setText(obtieneElemento(ListasFijas::lfTipoNomina, tipo) + QLatin1Char(':'));
    EditHistorial::showEvent(event);
}

void EditHisNominas::conectaDatos()
{
    m_conectando = true;
    EditHistorial::conectaDatos();
    const VelaClientDataSet &ds = historia();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("NO_FEC_PAG")) : nullptr;
    m_pagado->setChecked(f != nullptr && f->asDateTime() > DateTime());
    pagadoClick();
    m_conectando = false;
}

void EditHisNominas::pagadoClick()
{
    const bool pagado = m_pagado->isChecked();
    m_fecha->setEnabled(pagado);
    if (m_conectando) {
        return;
    }
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    Field &fecha = ds.field(QStringLiteral("NO_FEC_PAG"));
    const bool cambia = (pagado && fecha.asDateTime().isEmpty()) || (!pagado && !fecha.asDateTime().isEmpty());
    if (!cambia) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    fecha.setAsDateTime(pagado ? ServiciosEmpleado::actuales().hoyServicio() : DateTime());
    const ContextoRecursos &c = dm().contexto();
    ds.field(QStringLiteral("NO_USR_PAG")).setAsInteger(c.usuario ? c.usuario() : 0);
}

bool EditHisNominas::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("No se puede agregar al Historial de Nóminas");
    return false;
}

// ---- Accumulated amounts --------------------------------------------------------------------

EditHisAcumulados::EditHisAcumulados(DmRecursos &dm, bool porRazonSocial, QWidget *parent)
    : EditHistorial(dm, porRazonSocial ? Rds::HisAcumuladosRS : Rds::HisAcumulados,
                    porRazonSocial ? "EditHisAcumulados_RS" : "EditHisAcumulados", "Acumulados", 26, 10143,
                    parent)
    , m_porRazon(porRazonSocial)
{
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stSistema);
    if (m_porRazon) {
        m_razon = control<VelaDBKeyLookup>("RS_CODIGO");
        renglon("&Razón Social:", m_razon);
    }
    m_concepto = control<VelaDBKeyLookup>("CO_NUMERO");
    renglon("&Concepto:", m_concepto);
    static const char *const meses[] = {"Enero:",  "Febrero:", "Marzo:",      "Abril:",   "Mayo:",
                                        "Junio:",  "Julio:",   "Agosto:",     "Septiembre:", "Octubre:",
                                        "Noviembre:", "Diciembre:", "Mes 13:"};
    for (int i = 0; i < 13; ++i) {
        const QByteArray campo = QByteArray("AC_MES_") + QByteArray::number(i + 1).rightJustified(2, '0');
        auto *mes = control<VelaDBNumero>(campo.constData());
        mes->setMascaraNumerica(MascaraNumerica::mnPesos);
        renglon(meses[i], mes);
    }
    renglon("Total Anual:", control<VelaDBTextBox>("AC_ANUAL"));
    setFirstControl(m_porRazon ? static_cast<QWidget *>(m_razon) : m_concepto);
    resize(400, 560);
}

void EditHisAcumulados::conectaLookups()
{
    if (m_porRazon) {
        m_razon->setLookupDataset(lookup("cdsRSocial"));
    }
    m_concepto->setLookupDataset(lookup("cdsConceptos"));
}

void EditHisAcumulados::cancelarCambios()
{
    EditHistorial::cancelarCambios();
    if (m_porRazon && !historia().isEditing()) {
        historia().refrescar();
    }
}

void EditHisAcumulados::hideEvent(QHideEvent *event)
{
    EditHistorial::hideEvent(event);
    if (m_porRazon && historia().isActive() && !historia().isEditing()) {
        historia().refrescar();
    }
}

// ---- Vacation closing -----------------------------------------------------------------------

EditHisCierre::EditHisCierre(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::HisVacacion, "EditHisCierre", "Cierre de Vacaciones", 18, 363000, parent)
{
    auto *fecha = control<VelaDBFecha>("VA_FEC_INI");
    renglon("Fecha de &Cierre:", fecha);
    for (const auto &[campo, etiqueta] : std::initializer_list<std::pair<const char *, const char *>>{
             {"VA_D_GOZO", "Derecho de &Gozo:"},
             {"VA_D_PAGO", "Derecho de &Pago:"},
             {"VA_D_PRIMA", "Derecho de P&rima Vac.:"}}) {
        auto *dias = control<VelaDBNumero>(campo);
        dias->setMascaraNumerica(MascaraNumerica::mnDias);
        renglon(etiqueta, dias);
    }
    auto *comenta = control<VelaDBEdit>("VA_COMENTA");
    comenta->setMaxLength(100);
    renglon("&Observaciones:", comenta);
    auto *global = control<CheckTabla>("VA_GLOBAL");
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    renglon("Registro global:", global);
    setFirstControl(fecha);
    resize(420, 260);
}

} // namespace cardo
