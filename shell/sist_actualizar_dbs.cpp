#include "shell/sist_actualizar_dbs.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kSistActBDsCaption = QStringLiteral("Actualización de Base de Datos");
const QString kSistActBDsTodos = QStringLiteral("Seleccionar todos");
const QString kSistActBDsNinguno = QStringLiteral("Desmarcar todos");
const QString kSistActBDsIniciar = QStringLiteral(" Iniciar");
const QString kSistActBDsIniciarHint =
    QStringLiteral("Iniciar la actualizacion de las bases de datos seleccionadas");
const QString kSistActBDsRefrescar = QStringLiteral("      Refrescar");
const QString kSistActBDsRefrescarHint = QStringLiteral("Refrescar la lista de bases de datos");
const QString kSistActBDsSalir = QStringLiteral("Salir");
const QString kSistActBDsSinSeleccion = QStringLiteral("Seleccionar al menos una Base de Datos");
const QString kSistActBDsErrorPatch = QStringLiteral("Ocurrió un error al aplicar el Patch. \n");

// The Boolean columns of the list as check boxes: a click or Space turns the row's choice over
// through the list's rules, and a box that cannot take effect is greyed.
class SistActBDsCeldas final : public QIdentityProxyModel
{
public:
    SistActBDsCeldas(ActualizarBDsLista &lista, const QString &empresa, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_lista(lista)
        , m_empresa(empresa)
    {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Field *field = marca(index);
        if (field == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        if (role == Qt::CheckStateRole) {
            return field->editText(index.row()) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return {};
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        const Field *field = marca(index);
        if (field == nullptr) {
            return f;
        }
        f |= Qt::ItemIsUserCheckable;
        if (!activa(*field, index.row())) {
            f &= ~Qt::ItemIsEnabled;
        }
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &, int role) override
    {
        const Field *field = marca(index);
        if (role != Qt::CheckStateRole || field == nullptr || !activa(*field, index.row())) {
            return false;
        }
        ClientDataSet &cds = m_lista.dataSet();
        cds.setRecNo(index.row() + 1);
        try {
            m_lista.cambiaMarca(field->fieldName(), m_empresa);
        } catch (const Error &error) {
            if (cds.isEditing()) {
                cds.cancel();
            }
            dialogoError(kSistActBDsCaption, error.message(), 0);
            return false;
        }
        const QModelIndex primero = index.sibling(index.row(), 0);
        emit dataChanged(primero, index.sibling(index.row(), columnCount() - 1));
        return true;
    }

private:
    const Field *marca(const QModelIndex &index) const
    {
        const auto *modelo = static_cast<const DataSetTableModel *>(sourceModel());
        const Field *field = index.isValid() ? modelo->fieldAt(index.column()) : nullptr;
        return field != nullptr && field->dataType() == FieldType::Boolean ? field : nullptr;
    }

    bool activa(const Field &field, int row) const
    {
        const ClientDataSet &cds = m_lista.dataSet();
        const auto texto = [&cds, row](const char *campo) {
            return cds.field(QLatin1String(campo)).editText(row);
        };
        const bool esPatch = field.fieldName() == QLatin1String("DB_APLICAPATCH");
        if (!esPatch && texto("DB_APLICAPATCH") != QLatin1String("S")) {
            return false;
        }
        if (texto("DB_VERSION").toInt() >= texto("DB_APLICAVERSION").toInt()) {
            return false;
        }
        if (field.fieldName() == QLatin1String("DB_APLICAESPECIALES") &&
            texto("DB_ESPC") != QLatin1String("S")) {
            return false;
        }
        return !(esPatch && !m_empresa.isEmpty() &&
                 texto("DB_CODIGO").compare(m_empresa, Qt::CaseInsensitive) != 0);
    }

    ActualizarBDsLista &m_lista;
    const QString &m_empresa;
};

} // namespace

QString SistActualizarDBs::caption()
{
    return kSistActBDsCaption;
}

SistActualizarDBs::SistActualizarDBs(std::function<int()> ultimaVersion, QWidget *parent,
                                     ActualizarBDsLista::Fuente fuente)
    : VelaDlgModal(parent)
    , m_lista(std::move(fuente))
    , m_leeUltimaVersion(std::move(ultimaVersion))
{
    setObjectName(QStringLiteral("SistActualizarDBs_DevEx"));
    setWindowTitle(kSistActBDsCaption);
    {
        const CursorEspera espera;
        m_lista.conecta();
    }

    auto accion = [this](const QString &texto, const QString &hint, const char *nombre) {
        auto *a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setToolTip(hint.isEmpty() ? texto.trimmed() : hint);
        a->setStatusTip(hint);
        return a;
    };
    m_todos = accion(kSistActBDsTodos, {}, "actTodos");
    m_ninguno = accion(kSistActBDsNinguno, {}, "actNinguno");
    m_refrescar = accion(kSistActBDsRefrescar, kSistActBDsRefrescarHint, "actActualizarTabla");
    m_iniciar = accion(kSistActBDsIniciar, kSistActBDsIniciarHint, "actIniciar");
    m_salir = accion(kSistActBDsSalir, {}, "actSalir");

    auto *layout = new QVBoxLayout(areaCliente());
    auto *barra = new QHBoxLayout;
    for (QAction *a : {m_todos, m_ninguno, m_refrescar}) {
        auto *boton = new QToolButton(areaCliente());
        boton->setDefaultAction(a);
        boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barra->addWidget(boton);
    }
    barra->addStretch(1);
    layout->addLayout(barra);

    m_modelo = std::make_unique<DataSetTableModel>(&m_lista.dataSet());
    m_modelo->setReadOnly(true);
    auto *celdas = new SistActBDsCeldas(m_lista, m_empresa, this);
    celdas->setSourceModel(m_modelo.get());
    m_grid = new QTableView(areaCliente());
    m_grid->setObjectName(QStringLiteral("ZetaDBGrid"));
    m_grid->setModel(celdas);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->resizeColumnsToContents();
    if (const int status = m_modelo->columnOf(QStringLiteral("DB_STATUS")); status >= 0) {
        m_grid->setColumnWidth(status, 200);
    }
    if (const int descripcion = m_modelo->columnOf(QStringLiteral("DB_DESCRIP")); descripcion >= 0) {
        m_grid->setColumnWidth(descripcion, 180);
    }
    layout->addWidget(m_grid, 1);

    // The bottom panel: start on the left of the exit.
    auto *iniciar = new QPushButton(kSistActBDsIniciar, panelBotones());
    iniciar->setObjectName(QStringLiteral("btnIniciar"));
    iniciar->setToolTip(kSistActBDsIniciarHint);
    iniciar->setAutoDefault(false);
    if (auto *botones = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(botones->indexOf(ok()), iniciar);
    }
    connect(iniciar, &QPushButton::clicked, m_iniciar, &QAction::trigger);
    connect(m_iniciar, &QAction::changed, iniciar,
            [this, iniciar] { iniciar->setEnabled(m_iniciar->isEnabled()); });
    ok()->setText(kSistActBDsSalir);
    ok()->setObjectName(QStringLiteral("btnSalir"));
    connect(m_salir, &QAction::changed, ok(), [this] { ok()->setEnabled(m_salir->isEnabled()); });
    cancelar()->hide();

    connect(m_todos, &QAction::triggered, this, [this] { m_lista.selecciona(true, m_empresa); });
    connect(m_ninguno, &QAction::triggered, this, [this] { m_lista.selecciona(false, m_empresa); });
    connect(m_refrescar, &QAction::triggered, this, &SistActualizarDBs::refrescar);
    connect(m_iniciar, &QAction::triggered, this, &SistActualizarDBs::iniciar);
    connect(m_salir, &QAction::triggered, this, &QDialog::accept);
    resize(1080, 360);
}

SistActualizarDBs::~SistActualizarDBs()
{
    // The check-box model reads the list, which goes before the window's children.
    QAbstractItemModel *celdas = m_grid->model();
    m_grid->setModel(nullptr);
    delete celdas;
}

void SistActualizarDBs::asignaEmpresa(const QString &codigo)
{
    m_empresa = codigo;
    m_todos->trigger();
}

int SistActualizarDBs::ultimaVersion()
{
    if (m_ultimaVersion == 0 && m_leeUltimaVersion) {
        m_ultimaVersion = m_leeUltimaVersion();
    }
    return m_ultimaVersion;
}

bool SistActualizarDBs::empresaActualizada(const QString &codigo)
{
    return m_lista.empresaActualizada(codigo, ultimaVersion());
}

void SistActualizarDBs::habilitaAcciones(bool habilita)
{
    for (QAction *a : {m_todos, m_ninguno, m_salir, m_refrescar, m_iniciar}) {
        a->setEnabled(habilita);
    }
}

void SistActualizarDBs::iniciar()
{
    habilitaAcciones(false);
    int elegidas = 0;
    try {
        const CursorEspera espera;
        elegidas = m_lista.inicia([this] {
            m_grid->viewport()->update();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Error &error) {
        habilitaAcciones(true);
        dialogoError(kSistActBDsCaption, kSistActBDsErrorPatch + error.message(), 0);
        return;
    }
    habilitaAcciones(true);
    if (elegidas == 0) {
        dialogoInformacion(kSistActBDsCaption, kSistActBDsSinSeleccion, 0);
    }
}

void SistActualizarDBs::refrescar()
{
    try {
        const CursorEspera espera;
        m_lista.refresca();
    } catch (const Error &error) {
        dialogoError(kSistActBDsCaption, error.message(), 0);
    }
}

} // namespace cardo
