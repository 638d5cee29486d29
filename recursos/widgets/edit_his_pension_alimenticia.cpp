#include "recursos/widgets/edit_his_pension_alimenticia.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/sistema_recursos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kPensionCaption = "Pensiones Alimenticias";
const char *const kPensionPagina = "Porcentajes de Descuento";
const char *const kPensionBuscar = "Buscar Tipo de Pensión";
constexpr int kPensionObservaMaximo = 255;

template <class Control>
Control *pensionControl(const char *campo, QWidget *padre, std::vector<QWidget *> &controles)
{
    auto *c = new Control(padre);
    c->setObjectName(QString::fromLatin1(campo));
    controles.push_back(c);
    return c;
}

} // namespace

EditHisPensionAlimenticia::EditHisPensionAlimenticia(DmRecursos &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditHisPensionAlimenticia"));
    setWindowTitle(QString::fromUtf8(kPensionCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    auto *generales = new QWidget(areaEdicion());
    generales->setObjectName(QStringLiteral("PanelGenerales"));
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaEdicion()->layout())) {
        vertical->insertWidget(0, generales);
    }
    auto *columnas = new QHBoxLayout(generales);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    columnas->addLayout(forma, 1);
    auto *fecha = pensionControl<VelaDBFecha>("PS_FECHA", generales, m_controles);
    forma->addRow(QStringLiteral("Fecha:"), fecha);
    forma->addRow(QStringLiteral("Expediente:"),
                  pensionControl<VelaDBEdit>("PS_EXPEDIE", generales, m_controles));
    forma->addRow(QStringLiteral("Orden:"),
                  pensionControl<VelaDBTextBox>("PS_ORDEN", generales, m_controles));
    auto *fija = pensionControl<VelaDBNumero>("PS_FIJA", generales, m_controles);
    fija->setMascaraNumerica(MascaraNumerica::mnPesos);
    forma->addRow(QStringLiteral("Cantidad Fija:"), fija);
    auto *activa = new CheckTabla(QString(), generales);
    activa->setObjectName(QStringLiteral("PS_ACTIVA"));
    m_controles.push_back(activa);
    forma->addRow(QStringLiteral("Activo:"), activa);
    auto *observa = pensionControl<MemoTabla>("PS_OBSERVA", generales, m_controles);
    observa->setMaxLength(kPensionObservaMaximo);
    observa->setFixedHeight(48);
    forma->addRow(QStringLiteral("Observaciones:"), observa);
    m_modifico = new QLabel(generales);
    m_modifico->setObjectName(QStringLiteral("US_DESCRIP"));
    m_modifico->setFrameShape(QFrame::StyledPanel);
    forma->addRow(QString::fromUtf8("Modificó:"), m_modifico);

    auto *derecha = new QVBoxLayout();
    columnas->addLayout(derecha, 1);
    auto *cuentas = new QGroupBox(QStringLiteral(" Cuentas Bancarias "), generales);
    auto *formaCuentas = new QFormLayout(cuentas);
    formaCuentas->addRow(QStringLiteral("Cuenta #1:"),
                         pensionControl<VelaDBEdit>("PS_CTA_1", cuentas, m_controles));
    formaCuentas->addRow(QStringLiteral("Banco:"),
                         pensionControl<VelaDBEdit>("PS_BANCO_1", cuentas, m_controles));
    formaCuentas->addRow(QStringLiteral("Cuenta #2:"),
                         pensionControl<VelaDBEdit>("PS_CTA_2", cuentas, m_controles));
    formaCuentas->addRow(QStringLiteral("Banco:"),
                         pensionControl<VelaDBEdit>("PS_BANCO_2", cuentas, m_controles));
    derecha->addWidget(cuentas);
    auto *beneficiario = new QGroupBox(QStringLiteral(" Beneficiario (a) "), generales);
    auto *formaBenef = new QFormLayout(beneficiario);
    formaBenef->addRow(QStringLiteral("Nombre:"),
                       pensionControl<VelaDBEdit>("PS_BENEFIC", beneficiario, m_controles));
    formaBenef->addRow(QStringLiteral("Domicilio:"),
                       pensionControl<VelaDBEdit>("PS_B_DOM", beneficiario, m_controles));
    formaBenef->addRow(QStringLiteral("E-mail:"),
                       pensionControl<VelaDBEdit>("PS_B_EMAIL", beneficiario, m_controles));
    formaBenef->addRow(QString::fromUtf8("Teléfono:"),
                       pensionControl<VelaDBEdit>("PS_B_TEL", beneficiario, m_controles));
    derecha->addWidget(beneficiario);

    pageControl()->setTabVisible(pageControl()->indexOf(datos()), false);
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QString::fromUtf8(kPensionPagina));
    bbModificar()->hide();
    m_buscaTipo = new QToolButton(bbAgregar()->parentWidget());
    m_buscaTipo->setObjectName(QStringLiteral("btnBuscarEmp_DevEx"));
    m_buscaTipo->setText(QStringLiteral("..."));
    m_buscaTipo->setToolTip(QString::fromUtf8(kPensionBuscar));
    if (auto *botones = qobject_cast<QHBoxLayout *>(bbAgregar()->parentWidget()->layout())) {
        botones->insertWidget(botones->count() - 1, m_buscaTipo);
    }
    setFirstControl(fecha);
    resize(720, 560);

    connect(m_buscaTipo, &QToolButton::clicked, this, enSlot(this, [this] { buscaTipoPension(); }));
    connect(bbAgregar(), &QPushButton::clicked, this, [this] { seleccionaPrimeraColumna(); });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraModifico();
        }
    });
}

void EditHisPensionAlimenticia::conectaDatos()
{
    const ContextoRecursos &c = m_dm.contexto();
    if (VelaClientDataSet *tipos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsTiposPension")) : nullptr) {
        tipos->conectar();
    }
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    VelaClientDataSet &pensiones = m_dm.cdsHisPensionesAlimenticias();
    pensiones.conectar();
    dataSource()->setDataSet(&pensiones);
    VelaClientDataSet &porcentajes = m_dm.cdsPorcPensiones();
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&porcentajes);
    if (porcentajes.isActive()) {
        gridRenglones()->tableModel()->setColumnasSoloLectura({QStringLiteral("TP_CODIGO_TXT")});
    }
    enlazaControlesPorNombre(m_controles, dataSource());
    muestraModifico();
}

void EditHisPensionAlimenticia::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(tabla());
}

void EditHisPensionAlimenticia::muestraModifico()
{
    const ClientDataSet *ds = dataSetEdicion();
    const Field *usuario =
        ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("US_CODIGO")) : nullptr;
    m_modifico->setText(usuario == nullptr || usuario->isNull() ? QString()
                                                                : nombreUsuario(m_dm, usuario->asInteger()));
}

void EditHisPensionAlimenticia::buscaTipoPension()
{
    ClientDataSet *porcentajes = dataSetRenglon();
    const ContextoRecursos &c = m_dm.contexto();
    auto *tipos = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsTiposPension")) : nullptr);
    if (porcentajes == nullptr || !porcentajes->isActive() || tipos == nullptr || !puedeEditarRenglones()) {
        return;
    }
    QString codigo;
    QString descripcion;
    if (tipos->search(QString(), codigo, descripcion) && !codigo.trimmed().isEmpty()) {
        if (porcentajes->state() == DataSetState::Browse) {
            if (porcentajes->isEmpty()) {
                porcentajes->append();
            } else {
                porcentajes->edit();
            }
        }
        porcentajes->field(QStringLiteral("TP_CODIGO")).setAsString(codigo);
        porcentajes->post();
    }
}

bool EditHisPensionAlimenticia::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (enGridRenglones() && modifiers == Qt::ControlModifier && key == Qt::Key_B) {
        m_buscaTipo->click();
        return true;
    }
    return BaseEdicionRenglon::keyDown(key, modifiers);
}

EditHisPensionAlimenticia::~EditHisPensionAlimenticia()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

} // namespace cardo
