/*
 * Shows the result of a mass RFC check as counts plus a grid over the caller's employee data set,
 * which it filters in place rather than copying. The constructor lays out the widgets; showing the
 * dialog counts the rows, binds the grid and sorts by employee number. Counting and the check box
 * share the data set's one filter, so the order of steps matters: the count runs before the grid
 * is bound and leaves the filter off. Closing undoes the binding and the filter before the data
 * set is flagged as changed.
 */
#include "timbrado/widgets/detalle_validacion_rfc.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/salida_forma.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCaption = "Validación de RFC de Empleados";
const QColor kRojo(255, 0, 0);

// Field name and title of the grid's columns, in display order. showEvent uses the list twice, to
// choose the columns and to size them, so a column added here gets both.
const std::vector<std::pair<QString, QString>> &columnas()
{
    static const std::vector<std::pair<QString, QString>> lista = {
        {QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
        {QStringLiteral("CB_RFC"), QStringLiteral("RFC")},
        {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre")},
        {QStringLiteral("FILTROS"), QStringLiteral("RFC Correcto")},
    };
    return lista;
}

} // namespace

DetalleMasivosValidacionRFC::DetalleMasivosValidacionRFC(VelaClientDataSet &empleados,
                                                         VelaClientDataSet &errores, QWidget *parent)
    : VelaDlgModal(parent)
    , m_empleados(empleados)
    , m_errores(errores)
{
    setObjectName(QStringLiteral("DetalleMasivosValidacionRFC_DevEx"));
    setWindowTitle(QString::fromUtf8(kCaption));
    // Closing has a single outcome here, since reject() forwards to accept(), so a separate Cancel
    // button would add nothing.
    cancelar()->hide();
    m_exportar = new QPushButton(QStringLiteral("Exportar"), panelBotones());
    m_exportar->setObjectName(QStringLiteral("VelaSpeedButton1"));
    m_exportar->setToolTip(QStringLiteral("Exportar a Excel"));
    m_exportar->setAutoDefault(false);
    // The cast yields null if the button panel has another kind of layout; the export button then
    // still exists as a child of the panel but is not placed by it.
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_exportar);
    }

    auto *vertical = new QVBoxLayout(areaCliente());
    auto *resumen = new QGroupBox(QStringLiteral(" Resumen: "), areaCliente());
    resumen->setObjectName(QStringLiteral("Resumen"));
    auto *filaResumen = new QHBoxLayout(resumen);
    m_imagen = new QLabel(resumen);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setAlignment(Qt::AlignCenter);
    m_imagen->setFixedWidth(64);
    m_detalle = new QPlainTextEdit(resumen);
    m_detalle->setObjectName(QStringLiteral("DetalleVerificacion"));
    m_detalle->setReadOnly(true);
    m_detalle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for four text lines plus 12 pixels; the summary has three.
    m_detalle->setFixedHeight(4 * QFontMetrics(m_detalle->font()).lineSpacing() + 12);
    filaResumen->addWidget(m_imagen);
    filaResumen->addWidget(m_detalle, 1);
    vertical->addWidget(resumen);

    auto *verificados = new QGroupBox(QStringLiteral(" Empleados verificados: "), areaCliente());
    verificados->setObjectName(QStringLiteral("EmpleadosVerificados"));
    auto *lista = new QVBoxLayout(verificados);
    m_soloIncorrectos =
        new QCheckBox(QStringLiteral("Mostrar solo empleados con RFC incorrecto    "), verificados);
    m_soloIncorrectos->setObjectName(QStringLiteral("ckFiltro"));
    m_soloIncorrectos->setLayoutDirection(Qt::RightToLeft);
    lista->addWidget(m_soloIncorrectos, 0, Qt::AlignLeft);
    m_grid = new VelaGrid(verificados);
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setModoGrid(true);
    m_grid->setAgrupamiento(false);
    // Asked for a row's colours: returning nullopt leaves the grid's own, which also keeps a
    // selected row looking selected. The column is looked up again on each call, because the model
    // has no FILTROS column until a data set is bound.
    m_grid->setPintaRenglon(
        [this](int renglon, bool seleccionado) -> std::optional<VelaGrid::ColoresRenglon> {
            const DataSetTableModel *modelo = m_grid->tableModel();
            const int columna = modelo->columnOf(QStringLiteral("FILTROS"));
            if (seleccionado || columna < 0) {
                return std::nullopt;
            }
            // Commas are dropped before the comparison, so a displayed "No," still counts as "No"
            // and the row turns red.
            QString texto = modelo->index(renglon, columna).data().toString();
            texto.remove(u',');
            if (texto != QLatin1String("No")) {
                return std::nullopt;
            }
            return VelaGrid::ColoresRenglon{kRojo, m_grid->palette().color(QPalette::Base)};
        });
    m_grid->horizontalHeader()->setStretchLastSection(true);
    lista->addWidget(m_grid, 1);
    vertical->addWidget(verificados, 1);
    resize(640, 480);

    // clicked fires for the user's action and not for setChecked(), so the reset in showEvent does
    // not run filtra().
    connect(m_soloIncorrectos, &QCheckBox::clicked, this, [this] { filtra(); });
    connect(m_exportar, &QPushButton::clicked, this, [this] { exporta(); });
}

// The markers are filled from the lowest number up, so the order of the arg calls is the order of
// the figures: 10, 7 and 3 give 10 employees, 7 correct and 3 incorrect. The numbers are passed in
// as they are, with no check that the last two add up to the first.
QString DetalleMasivosValidacionRFC::textoResumen(int total, int correctos, int incorrectos)
{
    return QStringLiteral("Empleados: %1 \r\n    Con RFC Correcto: %2\r\n    Con RFC Incorrecto: %3")
        .arg(total)
        .arg(correctos)
        .arg(incorrectos);
}

// Puts the dialog in its starting state each time it is shown. The box is cleared to agree with
// cuenta(), which leaves an open data set unfiltered, and the grid is bound after the counting so
// that it is not attached while the filter changes.
void DetalleMasivosValidacionRFC::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_soloIncorrectos->setChecked(false);
    cuenta();
    m_imagen->setPixmap(imagenTipo(MsgDlgType::mtInformation));
    m_grid->setDataSet(&m_empleados);
    m_grid->muestraSoloColumnas(columnas());
    const QFontMetrics fm(font());
    DataSetTableModel *modelo = m_grid->tableModel();
    m_grid->resizeColumnsToContents();
    for (const auto &[campo, titulo] : columnas()) {
        const int c = modelo->columnOf(campo);
        if (c >= 0) {
            // A column is never narrower than its title plus 40 pixels: contents 50 wide under a
            // title of 60 give 100, while contents of 200 stay at 200.
            m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), fm.horizontalAdvance(titulo) + 40));
        }
    }
    // By number, ascending, every time it is shown.
    if (m_empleados.isActive() && m_empleados.findField(QStringLiteral("CB_CODIGO")) != nullptr) {
        m_empleados.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    }
}

// Gets each figure by filtering the data set itself and reading its record count, with the
// attached controls disabled until the guard leaves scope. A closed data set gives three zeros.
void DetalleMasivosValidacionRFC::cuenta()
{
    int total = 0;
    int correctos = 0;
    int incorrectos = 0;
    if (m_empleados.isActive()) {
        const ClientDataSet::ControlsDisabled sinControles(m_empleados);
        const auto cuantos = [this](const char *valor) {
            // The old filter is switched off before its text changes and the new one on after, so
            // the count reflects the new condition.
            m_empleados.setFiltered(false);
            m_empleados.setFilter(QStringLiteral("FILTROS = '%1'").arg(QLatin1String(valor)));
            m_empleados.setFiltered(true);
            return m_empleados.recordCount();
        };
        correctos = cuantos("Si");
        incorrectos = cuantos("No");
        // The total comes from the unfiltered list, so a row whose FILTROS is neither "Si" nor
        // "No" is in the total alone: 10 rows with 7 "Si" and 2 "No" show 10, 7 and 2. This also
        // leaves the list complete for the grid.
        m_empleados.setFiltered(false);
        total = m_empleados.recordCount();
    }
    QString texto = textoResumen(total, correctos, incorrectos);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_detalle->setPlainText(texto);
}

void DetalleMasivosValidacionRFC::filtra()
{
    if (!m_empleados.isActive()) {
        return;
    }
    // Done for both states of the box: unchecked, this is the whole job and brings back the full
    // list; checked, it clears the way for the new condition.
    m_empleados.setFiltered(false);
    if (m_soloIncorrectos->isChecked()) {
        m_empleados.setFilter(QStringLiteral("FILTROS = 'No'"));
        m_empleados.setFiltered(true);
    }
}

void DetalleMasivosValidacionRFC::exporta()
{
    exportaFormaGrid(*this, m_grid,
                     {.texto1 = QString::fromUtf8(kCaption),
                      .texto2 = QString(),
                      .tipo1 = TipoEstado::stTodos,
                      .tipo2 = TipoEstado::stNinguno},
                     QStringLiteral("¿ Desea exportar a Excel la información de ") + windowTitle() +
                         QStringLiteral(" ?"),
                     QString());
}

// The error list is emptied here and not in done(), so code that closes the dialog through done()
// directly leaves that list filled.
void DetalleMasivosValidacionRFC::accept()
{
    if (m_errores.isActive()) {
        m_errores.emptyDataSet();
    }
    VelaDlgModal::accept();
}

// The grid lets go of the data set first, so the changes below do not reach a grid that is
// closing. The filter must come off because the data set belongs to the caller and outlives the
// dialog; otherwise it could be left showing the rejected employees alone.
void DetalleMasivosValidacionRFC::done(int resultado)
{
    m_grid->setDataSet(nullptr);
    if (m_empleados.isActive()) {
        m_empleados.setFiltered(false);
    }
    m_empleados.setDataChange();
    VelaDlgModal::done(resultado);
}

void muestraDetalleValidacionRFC(VelaClientDataSet &empleados, VelaClientDataSet &errores)
{
    DetalleMasivosValidacionRFC dialogo(empleados, errores);
    ejecutaModal(dialogo);
}

} // namespace cardo
