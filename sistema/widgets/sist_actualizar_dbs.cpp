/*
 * Shows the databases that can be updated, lets the user choose what to apply to each, and runs
 * the updates. The list object holds the rows and the rules; a proxy model turns its Boolean
 * fields into check boxes, and a delegate paints progress and links. When the source can both
 * launch and report progress, iniciar launches the chosen rows and starts one polling thread for
 * each; otherwise the list runs them on the window's thread. Polling threads hand their results to
 * the window's thread, which alone changes the rows, and the last one to finish enables the
 * actions again and refreshes the list.
 */
#include "sistema/widgets/sist_actualizar_dbs.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>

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
            // The field's text for that row is read directly, so painting does not move the data
            // set's current record.
            return field->editText(index.row()) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        }
        // Empty text leaves only the box in the cell.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return {};
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // No cell opens an editor; a check box changes through setData with the check-state role.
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

    // The value passed in is ignored, because cambiaMarca turns the stored choice over. A greyed
    // box is refused here as well, so a call from code follows the same rule as a click.
    bool setData(const QModelIndex &index, const QVariant &, int role) override
    {
        const Field *field = marca(index);
        if (role != Qt::CheckStateRole || field == nullptr || !activa(*field, index.row())) {
            return false;
        }
        ClientDataSet &cds = m_lista.dataSet();
        // Model rows count from 0 and records from 1, so row 4 is record 5.
        cds.setRecNo(index.row() + 1);
        try {
            m_lista.cambiaMarca(field->fieldName(), m_empresa);
        } catch (const Error &error) {
            // A failed change must not leave the record in edit mode, with half a change pending
            // for the next operation.
            if (cds.isEditing()) {
                cds.cancel();
            }
            dialogoError(kSistActBDsCaption, error.message(), 0);
            return false;
        }
        // The whole row is announced, not just the cell, because the patch choice decides whether
        // the row's other boxes are greyed.
        const QModelIndex primero = index.sibling(index.row(), 0);
        emit dataChanged(primero, index.sibling(index.row(), columnCount() - 1));
        return true;
    }

private:
    // Returns the Boolean field behind a cell, or null for the other cells, which the callers
    // treat as ordinary ones. The cast requires the source model to be a DataSetTableModel, and
    // the identity proxy keeps column numbers equal in both.
    const Field *marca(const QModelIndex &index) const
    {
        const auto *modelo = static_cast<const DataSetTableModel *>(sourceModel());
        const Field *field = index.isValid() ? modelo->fieldAt(index.column()) : nullptr;
        return field != nullptr && field->dataType() == FieldType::Boolean ? field : nullptr;
    }

    // Decides whether a box can take effect. The other boxes depend on the patch box being on. The
    // target must be higher than the current version: 5 to 6 is active, 5 to 5 is not, and an
    // empty target reads as 0 and is greyed. The specials box also needs DB_ESPC. With a company
    // set, the patch box is active only in that company's row, ignoring case.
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
    // A reference to the dialog's own string, so a company assigned after this model was built
    // takes effect here without telling the model.
    const QString &m_empresa;
};

// The pause between progress queries, in milliseconds. It is atomic because the polling threads
// read it while the window's thread may set it.
std::atomic<int> &sistActBDsIntervalo()
{
    static std::atomic<int> intervalo{500};
    return intervalo;
}

// The status cell of a row whose update is under way shows its progress as a bar with the
// percentage over it; the log cell of a row with a folio reads as a link while nothing runs.
class SistActBDsDelegado final : public QStyledItemDelegate
{
public:
    SistActBDsDelegado(ActualizarBDsLista &lista, const SistActualizarDBs &pantalla, int status, int proceso,
                       QObject *parent)
        : QStyledItemDelegate(parent)
        , m_lista(lista)
        , m_pantalla(pantalla)
        , m_status(status)
        , m_proceso(proceso)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const ClientDataSet &cds = m_lista.dataSet();
        if (index.column() == m_status && index.row() < cds.recordCount()) {
            const double avance = cds.field(QStringLiteral("DB_AVANCE")).displayText(index.row()).toDouble();
            // At 0 and at 100 no bar is drawn and the cell shows its status text, which is why
            // terminaAvance writes 100.
            if (avance > 0 && avance < 100) {
                QStyleOptionProgressBar barra;
                barra.rect = option.rect.adjusted(1, 1, -1, -1);
                barra.minimum = 0;
                barra.maximum = 1000;
                // The bar runs from 0 to 1000 so that tenths count: 37.5 becomes 375, with "
                // 37.5%" written over it.
                barra.progress = int(avance * 10);
                barra.text = QStringLiteral(" %1%").arg(avance, 0, 'f', 1);
                barra.textVisible = true;
                barra.textAlignment = Qt::AlignCenter;
                barra.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                barra.palette = option.palette;
                const QWidget *widget = option.widget;
                QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
                style->drawControl(QStyle::CE_ProgressBar, &barra, painter, widget);
                return;
            }
        }
        // The link look goes away during an update because verDetalle ignores clicks then.
        if (index.column() == m_proceso && !m_pantalla.actualizando() && !index.data().toString().isEmpty()) {
            QStyleOptionViewItem enlace = option;
            initStyleOption(&enlace, index);
            enlace.font.setUnderline(true);
            enlace.palette.setColor(QPalette::Text, Qt::blue);
            QStyledItemDelegate::paint(painter, enlace, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ActualizarBDsLista &m_lista;
    const SistActualizarDBs &m_pantalla;
    int m_status;
    int m_proceso;
};

// A missing field and a null one both read as 0, which the callers take as no value.
int sistActBDsEntero(const ClientDataSet &cds, const char *campo)
{
    const Field *f = cds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

QString sistActBDsParametro(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QLatin1String(nombre));
    return i < 0 ? QString() : parametros.at(i).value.toString();
}

} // namespace

// ---- The progress of one run ----

AvanceProceso::AvanceProceso(SistActualizarDBs &pantalla, VelaParams parametros)
    : m_pantalla(pantalla)
    , m_parametros(std::move(parametros))
    , m_codigo(sistActBDsParametro(m_parametros, "DB_CODIGO"))
{}

// Polls one database's update until the server reports it closed, a query fails or the thread is
// told to stop. In each case the loop is followed by one last hand-over to terminaAvance.
void AvanceProceso::run()
{
    const auto &avance = m_pantalla.m_lista.fuente().avance;
    while (!isInterruptionRequested()) {
        bool abierto = false;
        {
            // Held through both the query and the hand-over, so the polling threads take turns.
            // The window's thread must not wait for this mutex while a polling thread holds it,
            // because that thread may itself be waiting for the window.
            const QMutexLocker lock(&m_pantalla.m_mutex);
            try {
                const OleVariant paquete = avance(m_parametros.varValues());
                // The blocking call runs the lambda on the window's thread while this one waits,
                // so the references to the local packet and flag stay valid and abierto is set on
                // return.
                QMetaObject::invokeMethod(
                    &m_pantalla,
                    [this, &paquete, &abierto] {
                        m_pantalla.sincronizaAvance(m_codigo, m_parametros, paquete, abierto);
                    },
                    Qt::BlockingQueuedConnection);
            } catch (const std::exception &error) {
                // An Error carries its own message; other exceptions give only what(). The text is
                // kept in m_falla and the polling ends.
                const auto *propio = dynamic_cast<const Error *>(&error);
                m_falla = propio ? propio->message() : QString::fromUtf8(error.what());
                break;
            }
        }
        if (!abierto) {
            break;
        }
        // The wait comes after the mutex is released, so the other threads can query in the
        // meantime.
        m_pantalla.esperaPaso();
    }
    const QMutexLocker lock(&m_pantalla.m_mutex);
    QMetaObject::invokeMethod(
        &m_pantalla, [this] { m_pantalla.terminaAvance(m_codigo); }, Qt::BlockingQueuedConnection);
}

// ---- The screen ----

int SistActualizarDBs::intervaloAvance()
{
    return sistActBDsIntervalo();
}

void SistActualizarDBs::setIntervaloAvance(int milisegundos)
{
    sistActBDsIntervalo() = milisegundos;
}

// Sleeps until the interval has passed or pasoAvance wakes the thread. It uses a mutex of its own,
// apart from the one that guards the queries.
void SistActualizarDBs::esperaPaso()
{
    QMutexLocker lock(&m_esperaMutex);
    m_espera.wait(&m_esperaMutex, QDeadlineTimer(sistActBDsIntervalo()));
}

// Cuts short the current pause of the waiting threads. A wake-up is not remembered: a thread that
// starts waiting afterwards sleeps its full interval.
void SistActualizarDBs::pasoAvance()
{
    const QMutexLocker lock(&m_esperaMutex);
    m_espera.wakeAll();
}

// Runs on the window's thread with one progress packet. It updates the row through the list and
// tells the polling thread through abierto whether to go on.
void SistActualizarDBs::sincronizaAvance(const QString &codigo, VelaParams &parametros,
                                         const OleVariant &paquete, bool &abierto)
{
    ClientDataSet cds;
    cds.setData(paquete.toByteArray());
    // An empty packet ends the polling and leaves the row untouched.
    if (cds.recordCount() == 0) {
        abierto = false;
        return;
    }
    // Only "A" keeps the run open; another value ends the polling after this packet has been
    // applied.
    abierto = cds.field(QStringLiteral("PC_ERROR")).asString() == QLatin1String("A");
    const int folio =
        m_lista.aplicaAvance(codigo, sistActBDsEntero(cds, "PC_NUMERO"), sistActBDsEntero(cds, "PC_PASO"),
                             sistActBDsEntero(cds, "PC_MAXIMO"));
    // The folio is stored in the thread's own parameters, so its next query carries it.
    if (folio != 0) {
        parametros.findCreateParam(FieldType::Integer, QStringLiteral("DB_PROCESO")).value = folio;
    }
    // A run that the server refused before it began ends open-less without a folio.
    const Field *mensaje = cds.findField(QStringLiteral("PC_MENSAJE"));
    if (!abierto && mensaje != nullptr && !mensaje->asString().isEmpty()) {
        m_lista.marcaEstado(codigo, mensaje->asString());
    }
    m_grid->viewport()->update();
}

// Puts the row at 100 however the polling ended, which takes the bar off its status cell. The
// current record is restored afterwards, since the grid and other code share the data set's
// position.
void SistActualizarDBs::terminaAvance(const QString &codigo)
{
    const int fila = m_lista.filaDe(codigo);
    if (fila > 0) {
        ClientDataSet &cds = m_lista.dataSet();
        const int actual = cds.recNo();
        cds.setRecNo(fila);
        try {
            cds.edit();
            cds.field(QStringLiteral("DB_AVANCE")).setAsFloat(100.0);
            cds.post();
        } catch (const std::exception &) {
            // If the row cannot be written the edit is dropped and the thread's end goes on as
            // usual.
            cds.cancel();
        }
        cds.setRecNo(actual);
    }
    m_grid->viewport()->update();
}

void SistActualizarDBs::finAvance(AvanceProceso *hilo)
{
    // The finished signal is sent while the thread is still winding up, and deleting a running
    // QThread is fatal, so the wait has to come before the delete.
    hilo->wait();
    std::erase(m_avances, hilo);
    delete hilo;
    // Only the last thread to end gives the actions back and refreshes the list; until then the
    // screen stays locked.
    if (m_avances.empty()) {
        habilitaAcciones(true);
        refrescar();
    }
}

// The final result of one launched update, brought to the window's thread. It is applied to the
// list before the refresh.
void SistActualizarDBs::resultadoPatch(const OleVariant &resultado)
{
    VelaParams devueltos;
    devueltos.setVarValues(resultado);
    m_lista.aplicaResultado(devueltos);
    refrescar();
}

// Launches every checked row and gives each a polling thread. A row that fails to launch shows the
// error in its own status, and the loop goes on with the rest.
void SistActualizarDBs::iniciaSimultaneas()
{
    ClientDataSet &cds = m_lista.dataSet();
    int elegidas = 0;
    {
        const CursorEspera espera;
        // Held for the whole loop, so a thread started here cannot send its first query until all
        // the checked rows have been gone through.
        const QMutexLocker lock(&m_mutex);
        const int actual = cds.recNo();
        for (int i = 1; i <= cds.recordCount(); ++i) {
            cds.setRecNo(i);
            if (!cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean()) {
                continue;
            }
            ++elegidas;
            try {
                const VelaParams parametros = m_lista.parametrosFila();
                m_lista.marcaInicio();
                // The result may come back after the window has gone. The guarded pointer is
                // checked when the callback arrives and again when the queued call runs, since the
                // window can disappear between the two.
                QPointer<SistActualizarDBs> pantalla(this);
                const auto alTerminar = [pantalla](const OleVariant &resultado) {
                    if (pantalla) {
                        QMetaObject::invokeMethod(
                            pantalla.data(),
                            [pantalla, resultado] {
                                if (pantalla) {
                                    pantalla->resultadoPatch(resultado);
                                }
                            },
                            Qt::QueuedConnection);
                    }
                };
                if (!m_lista.fuente().lanza(parametros, alTerminar)) {
                    // Thrown so that a refused launch takes the same path as the other failures of
                    // this row.
                    throw Error(QStringLiteral("No se pudo iniciar la actualización"));
                }
                auto *hilo = new AvanceProceso(*this, parametros);
                // The context object and the queued connection make finAvance run on the window's
                // thread, which owns m_avances and can wait for the ending thread.
                connect(
                    hilo, &QThread::finished, this, [this, hilo] { finAvance(hilo); }, Qt::QueuedConnection);
                m_avances.push_back(hilo);
                hilo->start();
            } catch (const std::exception &error) {
                // The failure may have come in the middle of an edit; that edit is dropped before
                // a new one writes the error.
                if (cds.isEditing()) {
                    cds.cancel();
                }
                const auto *propio = dynamic_cast<const Error *>(&error);
                cds.edit();
                cds.field(QStringLiteral("DB_STATUS"))
                    .setAsString(propio ? propio->message() : QString::fromUtf8(error.what()));
                cds.post();
            }
        }
        cds.setRecNo(actual);
    }
    // Rows that failed to launch were counted too, so this message means that nothing was checked.
    if (elegidas == 0) {
        dialogoInformacion(kSistActBDsCaption, kSistActBDsSinSeleccion, 0);
    }
    // With no thread started, finAvance will not be called, so the actions have to be enabled
    // here.
    if (m_avances.empty()) {
        habilitaAcciones(true);
    }
    m_grid->viewport()->update();
}

void SistActualizarDBs::colocaVersion()
{
    const QModelIndex index = m_grid->currentIndex();
    const int columna = m_modelo->columnOf(QStringLiteral("DB_APLICAVERSION"));
    const ClientDataSet &cds = m_lista.dataSet();
    const auto texto = [&cds, &index](const char *campo) {
        return cds.field(QLatin1String(campo)).editText(index.row());
    };
    // The index is tested before the row's text is read, because the lambda uses index.row() with
    // no check of its own. The list shows only over the version cell of a checked row that has a
    // target, and not during an update.
    if (!index.isValid() || index.column() != columna || index.row() >= cds.recordCount() || actualizando() ||
        texto("DB_APLICAPATCH") != QLatin1String("S") || texto("DB_APLICAVERSION").toInt() <= 0) {
        m_version->hide();
        return;
    }
    const QSignalBlocker bloqueo(m_version);
    m_version->clear();
    // One version per line: "5\r\n6\r\n" gives 5 and 6, as a run of line breaks counts as one
    // separator and empty parts are dropped.
    const QStringList versiones =
        texto("DB_VERSIONESPATCH").split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    for (const QString &v : versiones) {
        m_version->addItem(v.trimmed());
    }
    // If the current target is not among the versions, findText gives -1 and the list shows no
    // choice.
    m_version->setCurrentIndex(m_version->findText(texto("DB_APLICAVERSION")));
    // visualRect is in the viewport's coordinates, which fit because the list is a child of the
    // viewport.
    m_version->setGeometry(m_grid->visualRect(index));
    m_version->show();
}

bool SistActualizarDBs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_version == nullptr ||
        (watched != m_grid && watched != m_version)) {
        return VelaDlgModal::eventFilter(watched, event);
    }
    auto *tecla = static_cast<QKeyEvent *>(event);
    const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
    if (watched == m_grid) {
        if (tab || !m_version->isVisible() ||
            m_grid->currentIndex().column() != m_modelo->columnOf(QStringLiteral("DB_APLICAVERSION"))) {
            return VelaDlgModal::eventFilter(watched, event);
        }
        m_version->setFocus(Qt::OtherFocusReason);
        // A key pressed on the version cell is repeated to the drop-down list, which then has the
        // focus, so the first keystroke already counts. Returning true keeps the grid from acting
        // on it as well.
        QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                        ushort(tecla->count()));
        QCoreApplication::sendEvent(m_version, &copia);
        return true;
    }
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (!enter && !tab) {
        return VelaDlgModal::eventFilter(watched, event);
    }
    // The next column the user changes after the version (the first one when none follows).
    const int version = m_modelo->columnOf(QStringLiteral("DB_APLICAVERSION"));
    int destino = -1;
    int primera = -1;
    for (const char *campo : {"DB_APLICAPATCH", "DB_APLICAVERSION", "DB_APLICADICCIONARIO",
                              "DB_APLICAREPORTES", "DB_APLICAESPECIALES"}) {
        // Missing and hidden columns are passed over: with the dictionary column hidden, the focus
        // goes on to the reports column if that one lies after the version.
        const int columna = m_modelo->columnOf(QLatin1String(campo));
        if (columna < 0 || m_grid->isColumnHidden(columna)) {
            continue;
        }
        if (primera < 0) {
            primera = columna;
        }
        if (destino < 0 && columna > version) {
            destino = columna;
        }
    }
    if (destino < 0) {
        destino = primera;
    }
    m_grid->setFocus(Qt::OtherFocusReason);
    const QModelIndex actual = m_grid->currentIndex();
    if (destino >= 0 && actual.isValid()) {
        m_grid->setCurrentIndex(m_grid->model()->index(actual.row(), destino));
    }
    return true;
}

void SistActualizarDBs::eligeVersion(int version)
{
    const QModelIndex index = m_grid->currentIndex();
    ClientDataSet &cds = m_lista.dataSet();
    if (!index.isValid() || index.row() >= cds.recordCount()) {
        return;
    }
    // The current grid row decides which record is changed, so the data set is moved there first.
    cds.setRecNo(index.row() + 1);
    cds.edit();
    cds.field(QStringLiteral("DB_APLICAVERSION")).setAsInteger(version);
    cds.post();
    // Places the list again from the stored values, so it shows what the record now holds.
    colocaVersion();
}

// Takes a record number, counted from 1. Nothing happens during an update, outside the list,
// without a log viewer or when the row's folio is 0.
void SistActualizarDBs::verDetalle(int fila)
{
    ClientDataSet &cds = m_lista.dataSet();
    if (actualizando() || fila < 1 || fila > cds.recordCount() || !m_verBitacora) {
        return;
    }
    const int actual = cds.recNo();
    cds.setRecNo(fila);
    const int folio = cds.field(QStringLiteral("DB_PROCESO")).asInteger();
    const QString codigo = cds.field(QStringLiteral("DB_CODIGO")).asString();
    // The position is restored before the viewer is called, so the viewer finds the data set as it
    // was.
    cds.setRecNo(actual);
    if (folio != 0) {
        m_verBitacora(codigo, folio);
    }
}

// An update under way keeps the window open, because the polling threads hold a reference to it;
// closeEvent applies the same rule to the title bar.
void SistActualizarDBs::reject()
{
    if (!actualizando()) {
        VelaDlgModal::reject();
    }
}

void SistActualizarDBs::closeEvent(QCloseEvent *event)
{
    if (actualizando()) {
        event->ignore();
        return;
    }
    VelaDlgModal::closeEvent(event);
}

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
        // The list is connected before the models are built, since the column positions and widths
        // below are read from its fields.
        m_lista.conecta();
    }

    auto accion = [this](const QString &texto, const QString &hint, const char *nombre) {
        auto *a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nombre));
        // Without a hint the tooltip is the caption, trimmed because some captions carry leading
        // spaces.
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
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->resizeColumnsToContents();
    if (const int status = m_modelo->columnOf(QStringLiteral("DB_STATUS")); status >= 0) {
        m_grid->setColumnWidth(status, 200);
    }
    if (const int descripcion = m_modelo->columnOf(QStringLiteral("DB_DESCRIP")); descripcion >= 0) {
        m_grid->setColumnWidth(descripcion, 180);
    }
    const int columnaProceso = m_modelo->columnOf(QStringLiteral("DB_PROCESO"));
    m_grid->setItemDelegate(new SistActBDsDelegado(
        m_lista, *this, m_modelo->columnOf(QStringLiteral("DB_STATUS")), columnaProceso, m_grid));
    connect(m_grid, &QAbstractItemView::clicked, this, [this, columnaProceso](const QModelIndex &index) {
        if (index.column() == columnaProceso) {
            verDetalle(index.row() + 1);
        }
    });
    // A hand over the log column's cells while nothing runs.
    m_grid->setMouseTracking(true);
    connect(m_grid, &QAbstractItemView::entered, this, [this, columnaProceso](const QModelIndex &index) {
        if (index.column() == columnaProceso && !actualizando()) {
            m_grid->viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            m_grid->viewport()->unsetCursor();
        }
    });
    layout->addWidget(m_grid, 1);

    // The target version: a drop-down list over the current row's cell, offering the versions
    // the database can take.
    m_version = new QComboBox(m_grid->viewport());
    m_version->setObjectName(QStringLiteral("cmbVersion"));
    m_version->hide();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { colocaVersion(); });
    connect(m_modelo.get(), &QAbstractItemModel::dataChanged, this, [this] { colocaVersion(); });
    connect(m_version, &QComboBox::activated, this,
            [this](int i) { eligeVersion(m_version->itemText(i).toInt()); });

    // The bottom panel: start on the left of the exit.
    auto *iniciar = new QPushButton(kSistActBDsIniciar, panelBotones());
    iniciar->setObjectName(QStringLiteral("btnIniciar"));
    iniciar->setToolTip(kSistActBDsIniciarHint);
    iniciar->setAutoDefault(false);
    // Placed at the index of the exit button, which moves that button to the right.
    if (auto *botones = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(botones->indexOf(ok()), iniciar);
    }
    connect(iniciar, &QPushButton::clicked, m_iniciar, &QAction::trigger);
    // The push button is not tied to the action by itself, so its enabled state is copied at each
    // change; the exit button follows m_salir in the same way.
    connect(m_iniciar, &QAction::changed, iniciar,
            [this, iniciar] { iniciar->setEnabled(m_iniciar->isEnabled()); });
    ok()->setText(kSistActBDsSalir);
    ok()->setObjectName(QStringLiteral("btnSalir"));
    connect(m_salir, &QAction::changed, ok(), [this] { ok()->setEnabled(m_salir->isEnabled()); });
    cancelar()->hide();

    // The company is read when the action runs, so one assigned later is respected.
    connect(m_todos, &QAction::triggered, this, [this] { m_lista.selecciona(true, m_empresa); });
    connect(m_ninguno, &QAction::triggered, this, [this] { m_lista.selecciona(false, m_empresa); });
    connect(m_refrescar, &QAction::triggered, this, &SistActualizarDBs::refrescar);
    connect(m_iniciar, &QAction::triggered, this, &SistActualizarDBs::iniciar);
    connect(m_salir, &QAction::triggered, this, &QDialog::accept);
    resize(1080, 360);
}

SistActualizarDBs::~SistActualizarDBs()
{
    // Threads still polling are told to stop; each one's last hand-over runs here.
    for (AvanceProceso *hilo : m_avances) {
        hilo->requestInterruption();
    }
    // Wakes the threads that are in their pause, so they notice the request to stop without
    // waiting out the interval.
    pasoAvance();
    while (!m_avances.empty()) {
        // The threads' blocking hand-overs need this thread to process events; waiting alone would
        // leave both sides waiting for each other. User input is left out so that no click reaches
        // the window being destroyed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_avances.front()->wait(10);
        if (m_avances.front()->isFinished()) {
            finAvance(m_avances.front());
        }
    }
    // The check-box model reads the list, which goes before the window's children.
    QAbstractItemModel *celdas = m_grid->model();
    m_grid->setModel(nullptr);
    delete celdas;
}

// The company is stored first because the action it triggers selects rows by m_empresa.
void SistActualizarDBs::asignaEmpresa(const QString &codigo)
{
    m_empresa = codigo;
    m_todos->trigger();
}

int SistActualizarDBs::ultimaVersion()
{
    // Read on first need and then kept. Since 0 means not read yet, a reader that answers 0 is
    // asked again at the next call.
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

// The actions are disabled before either way of running starts. In the threaded way they come back
// with the last finAvance; in the other, on both the normal and the error path here.
void SistActualizarDBs::iniciar()
{
    habilitaAcciones(false);
    if (m_lista.fuente().lanza && m_lista.fuente().avance) {
        try {
            iniciaSimultaneas();
        } catch (const std::exception &error) {
            // If some threads did start before the exception, the actions stay disabled until
            // those have finished.
            if (m_avances.empty()) {
                habilitaAcciones(true);
            }
            const auto *propio = dynamic_cast<const Error *>(&error);
            dialogoError(
                kSistActBDsCaption,
                kSistActBDsErrorPatch + (propio ? propio->message() : QString::fromUtf8(error.what())), 0);
        }
        return;
    }
    int elegidas = 0;
    try {
        const CursorEspera espera;
        // The list calls this back while it works on this same thread. Processing events lets the
        // progress be painted, and leaving out user input keeps a click from starting something
        // else halfway.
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
