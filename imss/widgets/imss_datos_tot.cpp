/*
 * Shows the IMSS totals on two tabbed pages whose controls hang from one data source: the field
 * tables become groups through creaCampos, while the decree block is built by hand. conectaDatos
 * attaches the data set and refrescaDatos fetches it again; both end in muestraDecreto20, which
 * stores two flags. Those flags decide which decree rows are visible and whether puedeModificar
 * refuses at once or leaves the answer to the base class. A double click caught by eventFilter
 * enters the same doEdit path as any other edit request.
 */
#include "imss/widgets/imss_datos_tot.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "imss/dm_imss.h"
#include "imss/imss_numeros.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using Campos = std::vector<std::pair<const char *, const char *>>;

const char *const kImssTotCaption = "Totales de IMSS";
const char *const kImssTotNoAgregar = "No Se Puede Agregar A Los Totales De IMSS";
const char *const kImssTotNoModificar = "No Se Pueden Modificar Los Totales De IMSS";

// Each pair holds a field name of the totals data set and then the caption shown beside it; the
// four tables below have the same layout.
const Campos kImssTotCuentaImss = {{"LS_EYM_FIJ", "EYM: Cuota Fija:"},  {"LS_EYM_EXC", "EYM: Excedente:"},
                                   {"LS_EYM_DIN", "EYM: Dinero:"},      {"LS_EYM_ESP", "EYM: Especie:"},
                                   {"LS_GUARDER", "Guarderías:"},       {"LS_RIESGOS", "Riesgos de Trabajo:"},
                                   {"LS_INV_VID", "Invalidez y Vida:"}, {"LS_SUB_IMS", "SubTotal IMSS:"},
                                   {"LS_ACT_IMS", "Actualizaciones:"},  {"LS_REC_IMS", "Recargos:"},
                                   {"LS_TOT_IMS", "Total IMSS:"}};
const Campos kImssTotResumenMensual = {
    {"LS_TOT_MES", "Total Mensual:"},    {"LS_NUM_TRA", "Asegurados:"},
    {"LS_DIAS_CO", "Días Cotizados:"},   {"LS_FAC_ACT", "Factor de Actualizaciones:"},
    {"LS_FAC_REC", "Tasa de Recargos:"}, {"LS_IMSS_OB", "IMSS Obrero:"},
    {"LS_IMSS_PA", "IMSS Patronal:"}};
const Campos kImssTotCuentaInd = {{"LS_RETIRO", "Retiro:"},        {"LS_CES_VEJ", "Cesantía y Vejez:"},
                                  {"LS_SUB_RET", "SubTotal RCV:"}, {"LS_ACT_RET", "Actualizaciones:"},
                                  {"LS_REC_RET", "Recargos:"},     {"LS_APO_VOL", "Aportación Voluntaria:"},
                                  {"LS_TOT_RET", "Total RCV:"}};
const Campos kImssTotCuentaInfonavit = {
    {"LS_INF_NAC", "No Acreditados:"},  {"LS_INF_ACR", "Acreditados:"},
    {"LS_INF_AMO", "Amortizaciones:"},  {"LS_SUB_INF", "SubTotal INFONAVIT:"},
    {"LS_ACT_INF", "Actualizaciones:"}, {"LS_REC_INF", "Recargos:"},
    {"LS_TOT_INF", "Total INFONAVIT:"}};
const Campos kImssTotResumenBimestral = {
    {"LS_INF_NUM", "Acreditados:"}, {"LS_NUM_BIM", "Asegurados:"}, {"LS_DIAS_BM", "Días Cotizados:"}};

} // namespace

ImssDatosTot::ImssDatosTot(DmIMSS &dm, QWidget *parent)
    : BaseGridLecturaImss(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kImssTotCaption));
    setIndexDerechos(ImssNumeros::kDerechoDatosTot);
    setContextoAyuda(this, ImssNumeros::kAyudaDatosTot);
    setTiposValorActivo(TipoEstado::stIMSS, TipoEstado::stNinguno);
    // The totals are shown as single fields in the upper panel, so the inherited grid has no use
    // here.
    grid()->hide();

    auto *vertical = new QVBoxLayout(panelSuperior());
    vertical->setContentsMargins(4, 0, 4, 4);
    m_paginas = new QTabWidget(panelSuperior());
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    m_paginas->setTabPosition(QTabWidget::South);
    auto *mensuales = new QWidget(m_paginas);
    auto *rejilla = new QGridLayout(mensuales);
    QWidget *cuentaImss =
        creaCampos(fuente(), kImssTotCuentaImss, 1, mensuales, QStringLiteral(" Cuenta de IMSS "));
    cuentaImss->setObjectName(QStringLiteral("GBCuentaImss"));
    QWidget *resumen =
        creaCampos(fuente(), kImssTotResumenMensual, 1, mensuales, QStringLiteral(" Resumen Mensual "));
    resumen->setObjectName(QStringLiteral("GBResumenMensual"));
    // This group is not made by creaCampos because its rows are shown and hidden separately, and
    // the widgets have to be kept in members for that.
    m_grupoDecreto = new QGroupBox(QStringLiteral("Decreto 20%"), mensuales);
    m_grupoDecreto->setObjectName(QStringLiteral("GBDecreto20"));
    auto *decreto = new QFormLayout(m_grupoDecreto);
    m_descuento = new CheckTabla(QString(), m_grupoDecreto);
    m_descuento->setObjectName(QStringLiteral("LS_DES_20"));
    m_descuento->setReadOnlyBound(true);
    m_descuento->setDataSource(fuente());
    m_descuento->setDataField(QStringLiteral("LS_DES_20"));
    m_financiamiento = new CheckTabla(QString(), m_grupoDecreto);
    m_financiamiento->setObjectName(QStringLiteral("LS_FINAN"));
    m_financiamiento->setReadOnlyBound(true);
    m_financiamiento->setDataSource(fuente());
    m_financiamiento->setDataField(QStringLiteral("LS_FINAN"));
    auto *parcial = new VelaDBTextBox(m_grupoDecreto);
    parcial->setObjectName(QStringLiteral("LS_PARCIAL"));
    parcial->setDataSource(fuente());
    parcial->setDataField(QStringLiteral("LS_PARCIAL"));
    parcial->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_parcialidad = parcial;
    m_lblParcialidad = new QLabel(QStringLiteral("Importe Parcialidad:"), m_grupoDecreto);
    // muestraDecreto20 addresses these rows by number: 0 the discount, 1 the financing, 2 the
    // instalment. A row inserted or moved here needs the same change there.
    decreto->addRow(QString::fromUtf8("Aplicó Decreto 20%:"), m_descuento);
    decreto->addRow(QStringLiteral("Con Financiamiento:"), m_financiamiento);
    decreto->addRow(m_lblParcialidad, m_parcialidad);
    // The account spans two grid rows in column 0, so the summary and the decree block stack
    // beside it in column 1.
    rejilla->addWidget(cuentaImss, 0, 0, 2, 1, Qt::AlignTop);
    rejilla->addWidget(resumen, 0, 1, Qt::AlignTop);
    rejilla->addWidget(m_grupoDecreto, 1, 1, Qt::AlignTop);
    m_paginas->addTab(mensuales, QStringLiteral("Mensuales"));

    auto *bimestrales = new QWidget(m_paginas);
    auto *rejillaBim = new QGridLayout(bimestrales);
    QWidget *ind =
        creaCampos(fuente(), kImssTotCuentaInd, 1, bimestrales, QStringLiteral(" Cuenta Individual "));
    ind->setObjectName(QStringLiteral("GBCuentaInd"));
    QWidget *inf =
        creaCampos(fuente(), kImssTotCuentaInfonavit, 1, bimestrales, QStringLiteral(" Cuenta INFONAVIT "));
    inf->setObjectName(QStringLiteral("GBCuentaInfonavit"));
    QWidget *resBim =
        creaCampos(fuente(), kImssTotResumenBimestral, 1, bimestrales, QStringLiteral(" Resumen Bimestral "));
    resBim->setObjectName(QStringLiteral("GBResumenBimestral"));
    rejillaBim->addWidget(ind, 0, 0, Qt::AlignTop);
    rejillaBim->addWidget(inf, 0, 1, Qt::AlignTop);
    rejillaBim->addWidget(resBim, 1, 0, Qt::AlignTop);
    // Row 2 holds no widget on either page; giving it the stretch sends the spare height below the
    // groups instead of between them.
    rejilla->setRowStretch(2, 1);
    rejillaBim->setRowStretch(2, 1);
    m_paginas->addTab(bimestrales, QStringLiteral("Bimestrales"));
    vertical->addWidget(m_paginas);
    // The cast is unchecked: the layout of areaCliente() has to be a QVBoxLayout. The factor lets
    // the upper panel grow with the window.
    static_cast<QVBoxLayout *>(areaCliente()->layout())->setStretchFactor(panelSuperior(), 1);

    // A double click on a group, the pages or their tabs starts a modify.
    for (QWidget *w : std::initializer_list<QWidget *>{cuentaImss, resumen, m_grupoDecreto, ind, inf, resBim,
                                                       m_paginas, m_paginas->tabBar()}) {
        // Qt filters events per object, so a group added to a page must also join this list. The
        // tab bar is listed beside its QTabWidget because it is a child widget that receives its
        // own mouse events.
        w->installEventFilter(this);
    }
    resize(900, 600);
}

// Neither the mouse button nor the watched widget is looked at, so a double click of any button on
// a filtered widget counts. Returning true ends the event there; every other event goes on to the
// base class.
bool ImssDatosTot::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        doEdit();
        return true;
    }
    return BaseGridLecturaImss::eventFilter(watched, event);
}

// Each source is set to null before it takes the data set, so a repeated call is a real detach and
// attach and not an assignment of the same pointer. The decree block comes last because it depends
// on the active period, which may have changed since the previous call.
void ImssDatosTot::conectaDatos()
{
    VelaClientDataSet &ds = dm().cdsIMSSDatosTot();
    ds.conectar();
    fuente()->setDataSet(nullptr);
    fuente()->setDataSet(&ds);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    muestraDecreto20();
}

void ImssDatosTot::refrescaDatos()
{
    dm().cdsIMSSDatosTot().refrescar();
    muestraDecreto20();
}

// Keeps the decree answer in the two flags, which puedeModificar reads later, and fits the block
// to it. June 2009 sets both flags and shows three rows; September 2009 sets only the instalments,
// so the group stays with row 2 alone; March 2021 sets neither and the whole group disappears.
void ImssDatosTot::muestraDecreto20()
{
    const DmIMSS::Decreto20 d = dm().aplicaDecreto20();
    m_decreto20 = d.descuento20;
    m_parcialidades = d.parcialidades;
    m_grupoDecreto->setVisible(m_decreto20 || m_parcialidades);
    auto *forma = static_cast<QFormLayout *>(m_grupoDecreto->layout());
    // setRowVisible acts on the label and its field together, so no caption is left without its
    // value.
    forma->setRowVisible(0, m_decreto20);
    forma->setRowVisible(1, m_decreto20);
    forma->setRowVisible(2, m_parcialidades);
}

// A data set that is not open yet gives false: only an open one without rows counts as having no
// data.
bool ImssDatosTot::noHayDatos() const
{
    const VelaClientDataSet &ds = dm().cdsIMSSDatosTot();
    return ds.isActive() && ds.isEmpty();
}

bool ImssDatosTot::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kImssTotNoAgregar);
    return false;
}

// Relies on the flags of the last muestraDecreto20 and does not ask the data module again. Both
// start as false, so an edit requested before the first connect is refused with this text. With
// either flag set the base class still has the last word.
bool ImssDatosTot::puedeModificar(QString &mensaje) const
{
    if (!m_decreto20 && !m_parcialidades) {
        mensaje = QString::fromUtf8(kImssTotNoModificar);
        return false;
    }
    return BaseGridLecturaImss::puedeModificar(mensaje);
}

void ImssDatosTot::borrar()
{
    dm().cdsIMSSDatosTot().borrar();
}

void ImssDatosTot::modificar()
{
    dm().cdsIMSSDatosTot().modificar();
}

} // namespace cardo
