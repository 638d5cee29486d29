/*
 * Lets the user tick the elements assigned to a supervisor over a data set owned by the caller.
 * llena copies the records to a table, each row keeping its record number, and aplicaFiltro hides
 * rows by text and active state without touching the data. A tick goes through marca, which posts
 * it to the data set at once. OK therefore merges changes already made and tells the caller, while
 * cancelling leaves it to the caller's callback to undo them.
 */
#include "sistema/widgets/sist_edit_niveles_supervisor.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// These positions must follow the order of the header labels set in the constructor.
constexpr int kNivColCodigo = 0;
constexpr int kNivColSupervisor = 1;
constexpr int kNivColAsignada = 2;

// A missing or null field counts as false, so a record without a value in Enabled cannot be
// ticked, and one without Activo is hidden by the active-only filter.
bool nivBooleano(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f != nullptr && !f->isNull() && f->asBoolean();
}

QString nivTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

} // namespace

// The list is kept by reference and must outlive the dialog. deSupervisores changes the object
// name and hides the add button; the table works the same in both modes.
SistEditNivelesSupervisor::SistEditNivelesSupervisor(ClientDataSet &lista, bool deSupervisores,
                                                     Servicios servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_lista(lista)
    , m_deSupervisores(deSupervisores)
    , m_servicios(std::move(servicios))
{
    setObjectName(deSupervisores ? QStringLiteral("EditEmpUsuarioSuperSupervisor")
                                 : QStringLiteral("EditEmpUsuarioSupervisor"));
    setWindowTitle(QString::fromUtf8("Asignar área"));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("Busca"));
    busqueda->addWidget(m_busca, 1);
    m_soloActivos = new QCheckBox(QString::fromUtf8("Mostrar sólo activos"), areaCliente());
    m_soloActivos->setObjectName(QStringLiteral("SoloActivos"));
    busqueda->addWidget(m_soloActivos);
    vertical->addLayout(busqueda);
    m_tabla = new QTableWidget(areaCliente());
    m_tabla->setObjectName(QStringLiteral("Grid"));
    m_tabla->setColumnCount(3);
    m_tabla->setHorizontalHeaderLabels(
        {QString::fromUtf8("Código"), QStringLiteral("Supervisor"), QStringLiteral("Asignada")});
    m_tabla->verticalHeader()->hide();
    m_tabla->horizontalHeader()->setStretchLastSection(false);
    m_tabla->horizontalHeader()->setSectionResizeMode(kNivColSupervisor, QHeaderView::Stretch);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vertical->addWidget(m_tabla, 1);
    m_agrega = new QPushButton(QStringLiteral(" Agregar &Registro"), areaCliente());
    m_agrega->setObjectName(QStringLiteral("AgregarRegistro"));
    m_agrega->setToolTip(QStringLiteral("Agregar Supervisor"));
    m_agrega->setAutoDefault(false);
    m_agrega->setVisible(!deSupervisores);
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_agrega);
    botones->addStretch(1);
    vertical->addLayout(botones);

    connect(m_busca, &QLineEdit::textChanged, this, [this] { aplicaFiltro(); });
    connect(m_soloActivos, &QCheckBox::toggled, this, [this] { aplicaFiltro(); });
    // Fires for cells changed by code too, so notices during a fill and from the other columns are
    // ignored. What is left is the user's tick in the assigned column.
    connect(m_tabla, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_llenando || item->column() != kNivColAsignada) {
            return;
        }
        atrapaError(windowTitle(), [this, item] {
            const bool marcada = item->checkState() == Qt::Checked;
            // The box has already changed when this runs. If marca refuses, the box returns to its
            // former state with the table's signals blocked, as otherwise the correction would
            // come back here as a new tick.
            if (!marca(item->row(), marcada)) {
                const QSignalBlocker bloqueo(m_tabla);
                item->setCheckState(marcada ? Qt::Unchecked : Qt::Checked);
            }
        });
    });
    // The table is filled again from the whole list, so a record added by the callback appears and
    // the filter in use applies to it.
    connect(m_agrega, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.agregaRegistro) {
                    m_servicios.agregaRegistro();
                }
                llena();
            }));
    resize(520, 480);
}

// The search and the active-only box go back to their defaults before the fill, which applies them
// at its end. Without a puedeAgregarRegistro service the add button stays disabled.
void SistEditNivelesSupervisor::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    {
        const QSignalBlocker bloqueo(m_soloActivos);
        m_soloActivos->setChecked(true);
    }
    m_busca->clear();
    m_agrega->setEnabled(m_servicios.puedeAgregarRegistro && m_servicios.puedeAgregarRegistro());
    llena();
}

// Walks the list from its first record and leaves its cursor at the end; marca therefore positions
// it again before writing. A closed list leaves the table empty.
void SistEditNivelesSupervisor::llena()
{
    const QScopedValueRollback<bool> guarda(m_llenando, true);
    m_tabla->setRowCount(0);
    if (!m_lista.isActive()) {
        return;
    }
    int renglon = 0;
    for (m_lista.first(); !m_lista.eof(); m_lista.next(), ++renglon) {
        m_tabla->insertRow(renglon);
        const bool habilitado = nivBooleano(m_lista, "Enabled");
        auto *codigo = new QTableWidgetItem(nivTexto(m_lista, "Codigo"));
        auto *nombre = new QTableWidgetItem(nivTexto(m_lista, "Supervisor"));
        auto *asignada = new QTableWidgetItem;
        // A disabled record gets no ItemIsEnabled or ItemIsUserCheckable flag, so its box shows
        // the state but cannot be clicked. marca checks Enabled again for calls that do not come
        // from a click.
        asignada->setFlags(habilitado ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable
                                      : Qt::ItemIsSelectable);
        asignada->setCheckState(nivBooleano(m_lista, "Equipo") ? Qt::Checked : Qt::Unchecked);
        for (QTableWidgetItem *item : {codigo, nombre, asignada}) {
            if (item != asignada) {
                item->setFlags(habilitado ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsSelectable);
            }
            if (!habilitado) {
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                item->setBackground(palette().color(QPalette::Window));
            }
        }
        // The element of another supervisor, in the shadow colour; the row keeps the list's record.
        codigo->setData(Qt::UserRole, m_lista.recNo());
        // The active state travels with the code cell so that aplicaFiltro can work without moving
        // the list's cursor.
        codigo->setData(Qt::UserRole + 1, nivBooleano(m_lista, "Activo"));
        m_tabla->setItem(renglon, kNivColCodigo, codigo);
        m_tabla->setItem(renglon, kNivColSupervisor, nombre);
        m_tabla->setItem(renglon, kNivColAsignada, asignada);
    }
    m_tabla->resizeColumnToContents(kNivColCodigo);
    m_tabla->resizeColumnToContents(kNivColAsignada);
    // New rows start out visible, so the filter has to run after each fill.
    aplicaFiltro();
}

// A row is shown when it meets both conditions. With "12" typed, an element of code 0123 is shown
// if active, and if inactive only with the box cleared. An empty text matches every row. Hidden
// rows keep their tick.
void SistEditNivelesSupervisor::aplicaFiltro()
{
    // The text is looked for in the element's code and name, whatever their case.
    const QString texto = m_busca->text().trimmed();
    for (int r = 0; r < m_tabla->rowCount(); ++r) {
        const QTableWidgetItem *codigo = m_tabla->item(r, kNivColCodigo);
        const QTableWidgetItem *nombre = m_tabla->item(r, kNivColSupervisor);
        const bool coincide = texto.isEmpty() || codigo->text().contains(texto, Qt::CaseInsensitive) ||
                              nombre->text().contains(texto, Qt::CaseInsensitive);
        const bool activo = !m_soloActivos->isChecked() || codigo->data(Qt::UserRole + 1).toBool();
        m_tabla->setRowHidden(r, !(coincide && activo));
    }
}

QStringList SistEditNivelesSupervisor::visibles() const
{
    QStringList r;
    for (int i = 0; i < m_tabla->rowCount(); ++i) {
        if (!m_tabla->isRowHidden(i)) {
            r.append(m_tabla->item(i, kNivColCodigo)->text());
        }
    }
    return r;
}

// Rows hidden by the filter are included, as their assignment stands even when not on view.
QStringList SistEditNivelesSupervisor::asignados() const
{
    QStringList r;
    for (int i = 0; i < m_tabla->rowCount(); ++i) {
        if (m_tabla->item(i, kNivColAsignada)->checkState() == Qt::Checked) {
            r.append(m_tabla->item(i, kNivColCodigo)->text());
        }
    }
    return r;
}

// Writes one tick to the list and to the table, and returns false without changing either for a
// row out of range or a disabled record. It moves the list's cursor to the record number kept in
// the row, which is good only while the list's records and order are those of the last llena.
bool SistEditNivelesSupervisor::marca(int renglon, bool asignada)
{
    if (renglon < 0 || renglon >= m_tabla->rowCount()) {
        return false;
    }
    m_lista.setRecNo(m_tabla->item(renglon, kNivColCodigo)->data(Qt::UserRole).toInt());
    if (!nivBooleano(m_lista, "Enabled")) {
        return false;
    }
    m_lista.edit();
    m_lista.field(QStringLiteral("Equipo")).setAsBoolean(asignada);
    m_lista.post();
    // Needed when the call comes from code: the box is brought in line with the record, and the
    // flag keeps that change from being taken as another tick.
    const QScopedValueRollback<bool> guarda(m_llenando, true);
    m_tabla->item(renglon, kNivColAsignada)->setCheckState(asignada ? Qt::Checked : Qt::Unchecked);
    return true;
}

// The ticks were posted one by one, so here the change log is merged into the data before the
// caller's callback runs. If either step throws, the dialog stays open.
void SistEditNivelesSupervisor::accept()
{
    bool listo = false;
    atrapaError(windowTitle(), [this, &listo] {
        m_lista.mergeChangeLog();
        if (m_servicios.aceptado) {
            m_servicios.aceptado();
        }
        listo = true;
    });
    if (listo) {
        VelaDlgModal::accept();
    }
}

// The dialog does not undo the posted ticks itself; cancelado is the place for that. An error in
// it is caught first, and the dialog closes all the same.
void SistEditNivelesSupervisor::reject()
{
    atrapaError(windowTitle(), [this] {
        if (m_servicios.cancelado) {
            m_servicios.cancelado();
        }
    });
    VelaDlgModal::reject();
}

} // namespace cardo
