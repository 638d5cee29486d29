#include "session/widgets/escoge_cia.h"

#include "foundation/enumeraciones.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session/widgets/session_glyphs.h"
#include "ui/core/modal_script.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cardo {

static const char *const kEscogeCiaCaption = "Seleccione la Empresa";
static const char *const kEscogeCiaGrupo = "Seleccione Empresa a Firmarse";
static const char *const kEscogeCiaEmpresa = "Empresa";
static const char *const kEscogeCiaBuscar = "Buscar:";
static const char *const kEscogeCiaPruebas = "Mostrar Pruebas";
static const char *const kEscogeCiaVersion = "Versión";
static const char *const kEscogeCiaMejoras = "Mejoras de Sistema CARDO";
static const char *const kEscogeCiaUsuario = "Usuario: ";
static const char *const kEscogeCiaGrupoUsuario = "Grupo: ";
static const char *const kEscogeCiaUltimaEntrada = "Última Entrada: ";
static const char *const kEscogeCiaAtencion = "¡ Atención !";
static const char *const kEscogeCiaSinEmpresas = "No hay Empresas por Seleccionar.";

// The grid's columns: the type icon, the name and the hidden type code.
enum EscogeCiaColumna { kEscogeCiaColTipo = 0, kEscogeCiaColNombre = 1, kEscogeCiaColCtrl = 2 };
static constexpr int kEscogeCiaColumnas = 3;
static constexpr int kEscogeCiaTiposEmpresa = 6;

static int escogeCiaIndiceTipo(const QString &ctrlRl)
{
    for (int i = 0; i < kEscogeCiaTiposEmpresa; ++i) {
        if (ctrlRl == obtieneElemento(ListasFijas::lfTipoCompany, i)) {
            return i;
        }
    }
    return -1;
}

static QString escogeCiaTipoPrueba()
{
    return obtieneElemento(ListasFijas::lfTipoCompany, int(TipoCompany::tc3Prueba));
}

class EscogeCiaModelo final : public QAbstractTableModel
{
public:
    EscogeCiaModelo(const std::vector<EmpresaEscoger> &empresas, QObject *parent)
        : QAbstractTableModel(parent)
        , m_empresas(empresas)
    {
        for (int i = 0; i < kEscogeCiaTiposEmpresa; ++i) {
            m_iconos.push_back(QIcon(imagenTipoEmpresa(i)));
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_empresas.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : kEscogeCiaColumnas;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
            return {};
        }
        const EmpresaEscoger &e = m_empresas[size_t(index.row())];
        switch (index.column()) {
        case kEscogeCiaColTipo:
            if (role == Qt::DecorationRole) {
                const int tipo = escogeCiaIndiceTipo(e.ctrlRl);
                return tipo < 0 ? QVariant() : QVariant(m_iconos[size_t(tipo)]);
            }
            if (role == Qt::ToolTipRole) {
                return e.ctrlRl;
            }
            return {};
        case kEscogeCiaColNombre:
            return role == Qt::DisplayRole ? QVariant(e.nombre) : QVariant();
        case kEscogeCiaColCtrl:
            return role == Qt::DisplayRole ? QVariant(e.ctrlRl) : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == kEscogeCiaColNombre) {
            return QString::fromUtf8(kEscogeCiaEmpresa);
        }
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            return QString();
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return checkIndex(index, CheckIndexOption::IndexIsValid) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                                 : Qt::NoItemFlags;
    }
    const EmpresaEscoger &empresa(int fila) const { return m_empresas[size_t(fila)]; }
    int fila(const QString &codigo) const
    {
        for (size_t i = 0; i < m_empresas.size(); ++i) {
            if (m_empresas[i].codigo == codigo) {
                return int(i);
            }
        }
        return -1;
    }

private:
    std::vector<EmpresaEscoger> m_empresas;
    std::vector<QIcon> m_iconos;
};

// The two filters of the chooser: the grid's (no test companies) and the search text's.
class EscogeCiaFiltro final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setOcultaPruebas(bool oculta)
    {
        m_ocultaPruebas = oculta;
        invalidateRowsFilter();
    }
    bool ocultaPruebas() const { return m_ocultaPruebas; }
    void setBusqueda(const QString &texto)
    {
        m_busqueda = texto.toUpper();
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex &padre) const override
    {
        const auto *modelo = static_cast<const EscogeCiaModelo *>(sourceModel());
        if (padre.isValid() || modelo == nullptr) {
            return false;
        }
        const EmpresaEscoger &e = modelo->empresa(fila);
        if (m_ocultaPruebas && e.ctrlRl == m_prueba) {
            return false;
        }
        return m_busqueda.isEmpty() || e.nombre.toUpper().contains(m_busqueda);
    }

private:
    bool m_ocultaPruebas = false;
    QString m_busqueda;
    QString m_prueba = escogeCiaTipoPrueba();
};

// The grid, whose Enter or double-click chooses the current company, also where it shows none.
class EscogeCiaGrid final : public QTableView
{
public:
    using QTableView::QTableView;
    std::function<void()> alEnter;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && alEnter) {
            alEnter();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && alEnter) {
            event->accept();
            alEnter();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

EscogeCia::EscogeCia(Datos datos, QWidget *parent)
    : VelaDlgModal(parent)
    , m_datos(std::move(datos))
{
    setObjectName(QStringLiteral("EscogeCia_DevEx"));
    setWindowTitle(QString::fromUtf8(kEscogeCiaCaption));
    QWidget *area = areaCliente();

    m_modelo = new EscogeCiaModelo(m_datos.empresas, this);
    m_filtro = new EscogeCiaFiltro(this);
    m_filtro->setSourceModel(m_modelo);

    auto *grupo = new QGroupBox(QString::fromUtf8(kEscogeCiaGrupo), area);
    grupo->setObjectName(QStringLiteral("cxGroupBox1"));

    auto *lblBusca = new QLabel(QString::fromUtf8(kEscogeCiaBuscar), grupo);
    m_busca = new QLineEdit(grupo);
    m_busca->setObjectName(QStringLiteral("cxTEditBusca"));
    lblBusca->setBuddy(m_busca);
    m_demo = new QCheckBox(QString::fromUtf8(kEscogeCiaPruebas), grupo);
    m_demo->setObjectName(QStringLiteral("cxCkbEmpresasDemo"));

    m_grid = new EscogeCiaGrid(grupo);
    m_grid->setObjectName(QStringLiteral("GridEmpresas"));
    m_grid->setModel(m_filtro);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(false);
    m_grid->setAlternatingRowColors(false);
    m_grid->setWordWrap(false);
    m_grid->setIconSize(QSize(kImagenListaLado, kImagenListaLado));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    QHeaderView *cabecera = m_grid->horizontalHeader();
    cabecera->setSectionsMovable(false);
    cabecera->setHighlightSections(false);
    cabecera->setSectionResizeMode(kEscogeCiaColTipo, QHeaderView::Fixed);
    cabecera->setSectionResizeMode(kEscogeCiaColNombre, QHeaderView::Stretch);
    cabecera->setMinimumSectionSize(20);
    cabecera->resizeSection(kEscogeCiaColTipo, 20 + 4);
    cabecera->setSectionsClickable(true);
    m_grid->setColumnHidden(kEscogeCiaColCtrl, true);
    m_grid->setMinimumSize(440, 260);

    auto *busca = new QHBoxLayout;
    busca->addWidget(lblBusca);
    busca->addWidget(m_busca, 1);
    busca->addSpacing(12);
    busca->addWidget(m_demo);
    auto *grupoLayout = new QVBoxLayout(grupo);
    grupoLayout->addLayout(busca);
    grupoLayout->addWidget(m_grid, 1);

    m_nombreUsuario = new QLabel(area);
    m_nombreUsuario->setObjectName(QStringLiteral("cxlblNombreUsuario"));
    m_gruposUsuario = new QLabel(area);
    m_gruposUsuario->setObjectName(QStringLiteral("cxlblGruposUsuario"));
    m_ultimaEntrada = new QLabel(area);
    m_ultimaEntrada->setObjectName(QStringLiteral("cxlblUltimaEntrada"));
    auto *lblVersion = new QLabel(QString::fromUtf8(kEscogeCiaVersion), area);
    lblVersion->setObjectName(QStringLiteral("cxlblVersion"));
    m_versionInfo = new QLabel(area);
    m_versionInfo->setObjectName(QStringLiteral("cxlblVersionInfo"));
    for (QLabel *l : {lblVersion, m_versionInfo}) {
        l->setStyleSheet(QStringLiteral("color: #6D4BA3;"));
    }

    auto *usuario = new QHBoxLayout;
    usuario->setSpacing(18);
    usuario->addWidget(m_nombreUsuario);
    usuario->addWidget(m_gruposUsuario);
    usuario->addWidget(m_ultimaEntrada);
    usuario->addStretch(1);
    auto *version = new QHBoxLayout;
    version->setSpacing(4);
    version->addWidget(lblVersion);
    version->addWidget(m_versionInfo);
    usuario->addLayout(version);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->addWidget(grupo, 1);
    layout->addLayout(usuario);

    auto *ayuda = new QPushButton(QString::fromUtf8(kEscogeCiaMejoras), panelBotones());
    ayuda->setObjectName(QStringLiteral("cxBtnHelp"));
    ayuda->setToolTip(QString::fromUtf8(kEscogeCiaMejoras));
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, ayuda);
    }

    setTabOrder(m_busca, m_demo);
    setTabOrder(m_demo, m_grid);
    setTabOrder(m_grid, ok());
    setTabOrder(ok(), cancelar());
    setTabOrder(cancelar(), ayuda);

    m_grid->alEnter = [this] { escogeDeGrid(); };
    connect(m_demo, &QCheckBox::toggled, this, [this](bool marcada) {
        const QString actual = empresaActual();
        m_filtro->setOcultaPruebas(!marcada);
        posiciona(actual);
    });
    connect(m_busca, &QLineEdit::textChanged, this, &EscogeCia::buscaCambio);
    connect(cabecera, &QHeaderView::sectionClicked, this, [this](int seccion) {
        if (seccion == kEscogeCiaColTipo) {
            ordenaPorTipo();
        }
    });
    connect(ayuda, &QPushButton::clicked, this, [] { muestraAyudaMejoras(); });
}

EscogeCia::~EscogeCia() = default;

QTableView *EscogeCia::grid() const
{
    return m_grid;
}

int EscogeCia::filasVisibles() const
{
    return m_filtro->rowCount();
}

QString EscogeCia::empresaActual() const
{
    const QModelIndex actual = m_grid->currentIndex();
    if (!actual.isValid()) {
        return {};
    }
    return m_modelo->empresa(m_filtro->mapToSource(actual).row()).codigo;
}

void EscogeCia::posiciona(const QString &codigo)
{
    const int fila = m_modelo->fila(codigo);
    const QModelIndex visible =
        fila < 0 ? QModelIndex() : m_filtro->mapFromSource(m_modelo->index(fila, kEscogeCiaColNombre));
    if (visible.isValid()) {
        m_grid->setCurrentIndex(visible);
        m_grid->scrollTo(visible);
        return;
    }
    aseguraActual();
}

void EscogeCia::aseguraActual()
{
    // Like a data set's cursor, the grid stays on a row while it shows any.
    if (!m_grid->currentIndex().isValid() && m_filtro->rowCount() > 0) {
        m_grid->setCurrentIndex(m_filtro->index(0, kEscogeCiaColNombre));
    }
}

void EscogeCia::showEvent(QShowEvent *event)
{
    m_versionInfo->clear();
    m_grid->setFocus(Qt::OtherFocusReason);

    const QString actual = m_datos.actual;
    m_filtro->setOcultaPruebas(true);
    const int fila = m_modelo->fila(actual);
    const bool esPrueba = fila >= 0 && m_modelo->empresa(fila).ctrlRl == escogeCiaTipoPrueba();
    {
        const QSignalBlocker bloqueo(m_demo);
        m_demo->setChecked(esPrueba);
    }
    m_filtro->setOcultaPruebas(!esPrueba);
    posiciona(actual);

    m_versionInfo->setText(m_datos.versionProducto.isEmpty() ? versionProductoSesion()
                                                             : m_datos.versionProducto);
    m_nombreUsuario->setText(QString::fromUtf8(kEscogeCiaUsuario) + m_datos.nombreUsuario);
    m_gruposUsuario->setText(QString::fromUtf8(kEscogeCiaGrupoUsuario) + m_datos.grupoUsuario);
    m_ultimaEntrada->setText(QString::fromUtf8(kEscogeCiaUltimaEntrada) + m_datos.ultimaEntrada);
    VelaDlgModal::showEvent(event);
}

void EscogeCia::buscaCambio(const QString &texto)
{
    const QString actual = empresaActual();
    m_filtro->setBusqueda(texto);
    posiciona(actual);
    ok()->setEnabled(m_filtro->rowCount() > 0);
}

void EscogeCia::ordenaPorTipo()
{
    const QString actual = empresaActual();
    m_ordenDescendente = !m_ordenDescendente;
    const Qt::SortOrder orden = m_ordenDescendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_filtro->sort(kEscogeCiaColCtrl, orden);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(kEscogeCiaColTipo, orden);
    posiciona(actual);
}

void EscogeCia::escogeDeGrid()
{
    if (m_filtro->rowCount() == 0) {
        dialogoInformacion(QString::fromUtf8(kEscogeCiaAtencion), QString::fromUtf8(kEscogeCiaSinEmpresas),
                           0);
        return;
    }
    VelaDlgModal::accept();
}

void EscogeCia::accept()
{
    escogeDeGrid();
}

bool escogeCompania(const QString &sEmpresa, const EscogeCompaniaSesion &sesion)
{
    const auto texto = [](const std::function<QString()> &f) { return f ? f() : QString(); };
    const auto posiciona = [&sesion](const QString &codigo) {
        if (sesion.findCompany) {
            sesion.findCompany(codigo);
        }
    };
    const QString anterior = texto(sesion.compania);
    const bool abierta = sesion.empresaAbierta && sesion.empresaAbierta();
    if (!abierta && !sEmpresa.trimmed().isEmpty()) {
        posiciona(sEmpresa);
    }

    EscogeCia::Datos datos;
    if (sesion.empresas) {
        datos.empresas = sesion.empresas();
    }
    datos.actual = texto(sesion.compania);
    datos.nombreUsuario = texto(sesion.nombreUsuario);
    datos.grupoUsuario = texto(sesion.grupoUsuario);
    datos.ultimaEntrada = texto(sesion.ultimaEntrada);
    datos.versionProducto = sesion.versionProducto;
    EscogeCia chooser(std::move(datos));
    const bool escogida = ejecutaModal(chooser) == mrOk;
    posiciona(escogida ? chooser.empresaActual() : anterior);
    return escogida;
}

} // namespace cardo
