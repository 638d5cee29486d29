/*
 * Prepares the review lists of the employee imports when they are shown: errors found, new hires,
 * missing catalogue codes and business e-mails. Each list waits for its showEvent to set captions
 * and visible columns, because that is where it asks for its data set. The simple lists go through
 * aplicaColumnasImportacion, while the hire list uses gridsImportacionMuestra, which also sets
 * widths. The hire list splits one data set in two by NUM_ERROR: a copy for the rejected rows, and
 * a filter on the list itself for the good ones. Captions and formats are stored in the fields, so
 * the grid's header has to be told of them afterwards.
 */
#include "recursos/widgets/grids_importacion.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/listas_arrancadores.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kGridsImportacionErrores = "Lista de Errores Detectados";
const char *const kGridsImportacionCorreoAviso =
    "Uno o varios empleados tienen un correo empresarial asignado\r\nactualmente, de ser actualizado con "
    "este proceso, puede afectar los\r\nmecanismos de Reportes Email, Notificaciones y Workflow en la "
    "nube\r\ndonde el empleado revisa la informacion\r\n\r\n¿Desea continuar?";

// One column of the hire list: its field, caption, format and least width.
struct GridsImportacionAlta
{
    // Field name, matched against the data set's without regard to case. Both pointers are
    // borrowed: the text has to live as long as the entry is in use.
    const char *campo;
    const char *titulo;
    FormatoColumna formato = FormatoColumna::Texto;
    // Zero sets no least width, leaving the caption and the contents to decide.
    int ancho = 0;
};

const GridsImportacionAlta kGridsImportacionErroresAlta[] = {
    {"RENGLON", "Renglón"},
    {"CB_CODIGO", "Empleado"},
    {"CB_APE_PAT", "Apellido Paterno"},
    {"CB_APE_MAT", "Apellido Materno"},
    {"CB_NOMBRES", "Nombre (s)"},
    {"CB_FEC_ING", "Fecha Ingreso", FormatoColumna::Fecha},
    {"CB_SALARIO", "Salario", FormatoColumna::Moneda},
    {"NUM_ERROR", "Errores"},
    {"DESC_ERROR", "Descripción de Errores"},
};

// The good rows; the org levels in use go between the shift and the salary table flag.
const GridsImportacionAlta kGridsImportacionAltaAntesNiveles[] = {
    {"CB_CODIGO", "Código"},
    {"CB_APE_PAT", "Apellido Paterno"},
    {"CB_APE_MAT", "Apellido Materno"},
    {"CB_NOMBRES", "Nombre (s)"},
    {"CB_RFC", "R.F.C.", FormatoColumna::Texto, 110},
    {"CB_SEGSOC", "I.M.S.S.", FormatoColumna::Texto, 90},
    {"CB_CURP", "C.U.R.P.", FormatoColumna::Texto, 110},
    {"CB_BAN_ELE", "Banca Electrónica", FormatoColumna::Texto, 110},
    {"CB_FEC_ING", "Ingreso", FormatoColumna::Fecha, 70},
    {"CB_FEC_ANT", "Antig. desde", FormatoColumna::Fecha, 70},
    {"CB_CONTRAT", "Contrato", FormatoColumna::Texto, 45},
    {"CB_FEC_CON", "Inicio Contrato", FormatoColumna::Fecha, 75},
    {"CB_PUESTO", "Puesto", FormatoColumna::Texto, 43},
    {"CB_CLASIFI", "Clasif.", FormatoColumna::Texto, 40},
    {"CB_TURNO", "Turno", FormatoColumna::Texto, 42},
};
const GridsImportacionAlta kGridsImportacionAltaDespuesNiveles[] = {
    {"CB_AUTOSAL", "Tab", FormatoColumna::Texto, 25},
    {"CB_SALARIO", "Salario", FormatoColumna::Moneda, 65},
    {"CB_PER_VAR", "Percep. Variables", FormatoColumna::Moneda, 100},
    {"COD_PERCEPS", "Percep. Fijas", FormatoColumna::Texto, 80},
    {"CB_ZONA_GE", "Zona", FormatoColumna::Texto, 30},
    {"CB_TABLASS", "Tabla Ley", FormatoColumna::Texto, 54},
    {"CB_NOMINA", "Nómina", FormatoColumna::Texto, 45},
};

// Shows the columns of the list in its order with their captions, formats and widths (at least
// the caption's plus 30); every other column hidden.
void gridsImportacionMuestra(VelaGrid &grid, const std::vector<GridsImportacionAlta> &columnas)
{
    DataSetTableModel *modelo = grid.tableModel();
    // Captions are measured in the grid's own font.
    const QFontMetrics metricas(grid.font());
    // First pass: visibility, captions and formats. Widths wait for a second pass, because they
    // are measured from the text that these settings produce.
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        Field *campo = modelo->fieldAt(c);
        const auto fila =
            std::find_if(columnas.begin(), columnas.end(), [campo](const GridsImportacionAlta &a) {
                // A column without a field matches nothing and is hidden, so campo cannot be null
                // past the continue below.
                return campo != nullptr &&
                       campo->fieldName().compare(QLatin1String(a.campo), Qt::CaseInsensitive) == 0;
            });
        grid.setColumnHidden(c, fila == columnas.end());
        if (fila == columnas.end()) {
            continue;
        }
        campo->setDisplayLabel(QString::fromUtf8(fila->titulo));
        const QString formato = formatoColumnaWizard(fila->formato);
        // An empty format means the field keeps the one it already has.
        if (!formato.isEmpty()) {
            campo->setDisplayFormat(formato);
        }
    }
    // The captions were changed in the fields, behind the view's back, so the header is told to
    // read them again. The guard avoids a last section of -1 when there are no columns.
    if (grid.model()->columnCount() > 0) {
        emit grid.model()->headerDataChanged(Qt::Horizontal, 0, grid.model()->columnCount() - 1);
    }
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        Field *campo = modelo->fieldAt(c);
        if (grid.isColumnHidden(c) || campo == nullptr) {
            continue;
        }
        // This search always succeeds: the first pass left visible only the columns found in the
        // same list, so fila can be dereferenced without a check.
        const auto fila =
            std::find_if(columnas.begin(), columnas.end(), [campo](const GridsImportacionAlta &a) {
                return campo->fieldName().compare(QLatin1String(a.campo), Qt::CaseInsensitive) == 0;
            });
        grid.resizeColumnToContents(c);
        const int titulo = metricas.horizontalAdvance(QString::fromUtf8(fila->titulo)) + 30;
        // The widest of three wins. With contents of 55, a caption measuring 40 (70 with its
        // margin) and a least width of 110, the column gets 110; with a least width of 0 it gets
        // 70.
        grid.setColumnWidth(c, std::max({grid.columnWidth(c), titulo, fila->ancho}));
    }
}

} // namespace

// Captions go to the fields of dataSet, but visibility is decided from the fields of the grid's
// model, so the grid should be showing that same data set. Widths are left alone.
void aplicaColumnasImportacion(ClientDataSet &dataSet, VelaGrid &grid,
                               const std::vector<ColumnaGridWizard> &columnas)
{
    for (const ColumnaGridWizard &columna : columnas) {
        // A listed field that the data set lacks is skipped, so one table can serve data sets with
        // fewer fields.
        if (Field *campo = dataSet.findField(QLatin1String(columna.campo))) {
            campo->setDisplayLabel(QString::fromUtf8(columna.titulo));
            const QString formato = formatoColumnaWizard(columna.formato);
            if (!formato.isEmpty()) {
                campo->setDisplayFormat(formato);
            }
        }
    }
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const Field *campo = grid.tableModel()->fieldAt(c);
        // A model column without a field is hidden as well.
        const bool visible =
            campo != nullptr &&
            std::any_of(columnas.begin(), columnas.end(), [campo](const ColumnaGridWizard &col) {
                return campo->fieldName().compare(QLatin1String(col.campo), Qt::CaseInsensitive) == 0;
            });
        grid.setColumnHidden(c, !visible);
    }
    if (grid.model()->columnCount() > 0) {
        emit grid.model()->headerDataChanged(Qt::Horizontal, 0, grid.model()->columnCount() - 1);
    }
}

ErroresImportacionGridShow::ErroresImportacionGridShow(std::vector<ColumnaGridWizard> columnas,
                                                       QWidget *parent)
    : BaseGridShow(parent)
    , m_columnas(std::move(columnas))
{
    setObjectName(QStringLiteral("ErroresImportacionGridShow"));
    setWindowTitle(QString::fromUtf8(kGridsImportacionErrores));
    resize(760, 420);
}

void ErroresImportacionGridShow::showEvent(QShowEvent *event)
{
    // Without a data set the columns stay as they are and the window still opens.
    if (ClientDataSet *ds = dataset()) {
        aplicaColumnasImportacion(*ds, *grid(), m_columnas);
    }
    BaseGridShow::showEvent(event);
    // Wide enough for every column (the descriptions of the errors last) up to 1280.
    int ancho = 0;
    for (int c = 0; c < grid()->model()->columnCount(); ++c) {
        // Hidden columns add nothing to the total.
        ancho += grid()->isColumnHidden(c) ? 0 : grid()->columnWidth(c);
    }
    // The window grows but does not shrink. From a width of 760, columns adding up to 900 give
    // 948, columns adding up to 500 leave 760, and 1500 stops at 1280.
    resize(std::clamp(ancho + 48, width(), 1280), height());
}

QStringList ErroresImportacionGridShow::titulosVisibles() const
{
    QStringList titulos;
    for (int c = 0; c < grid()->model()->columnCount(); ++c) {
        if (!grid()->isColumnHidden(c)) {
            // Read through the model's header, so the result is what the header offers to the view
            // and not the configured list.
            titulos << grid()->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    return titulos;
}

ListaEmpGridSelect::ListaEmpGridSelect(std::vector<QString> nombresNiveles, QWidget *parent)
    : BaseGridSelect(parent)
    , m_niveles(std::move(nombresNiveles))
{
    setObjectName(QStringLiteral("ListaEmpGridSelect"));
    setWindowTitle(QStringLiteral("Lista de Empleados"));
    m_cajaErrores = new QGroupBox(QStringLiteral(" Errores Encontrados "), areaCliente());
    m_cajaErrores->setObjectName(QStringLiteral("gbErrores"));
    auto *caja = new QVBoxLayout(m_cajaErrores);
    m_gridErrores = new VelaGrid(m_cajaErrores);
    m_gridErrores->setObjectName(QStringLiteral("GridErrores"));
    // Every cell of a rejected row is red.
    m_gridErrores->setStyleSheet(QStringLiteral("QTableView { color: #c00000; }"));
    caja->addWidget(m_gridErrores);
    if (auto *area = qobject_cast<QBoxLayout *>(areaCliente()->layout())) {
        // Index 0 puts the box above whatever the client area already holds.
        area->insertWidget(0, m_cajaErrores);
    }
    resize(1000, 560);
}

ListaEmpGridSelect::~ListaEmpGridSelect()
{
    // m_errores is a member and is destroyed before the base class deletes the child widgets, the
    // grid among them. Without this the grid would still point at a data set that is gone.
    m_gridErrores->setDataSet(nullptr);
}

void ListaEmpGridSelect::showEvent(QShowEvent *event)
{
    ClientDataSet *ds = dataset();
    int buenos = 0;
    if (ds != nullptr) {
        // The grid lets go of the copy before it is closed and refilled, and gets it back once the
        // filter is in place.
        m_gridErrores->setDataSet(nullptr);
        m_errores.close();
        m_errores.setData(ds->data());
        // The filter belongs to the copy, so the rejected rows can be listed here while the main
        // data set shows the good ones.
        m_errores.setFilter(QStringLiteral("NUM_ERROR > 0"));
        m_errores.setFiltered(true);
        m_errores.first();
        m_gridErrores->setDataSet(&m_errores);
        ListasArrancadores::altasAfterOpen(m_errores);
        std::vector<GridsImportacionAlta> columnas(std::begin(kGridsImportacionErroresAlta),
                                                   std::end(kGridsImportacionErroresAlta));
        gridsImportacionMuestra(*m_gridErrores, columnas);
        // The list's own filter while the grid is open: its search joins it, its close undoes it.
        const QString propio = QStringLiteral("NUM_ERROR = 0");
        // The parentheses keep an OR inside the earlier filter from escaping the condition. A
        // filter "A = 1 OR B = 2" becomes "(A = 1 OR B = 2) AND (NUM_ERROR = 0)"; with no earlier
        // filter the condition stands alone.
        setFiltro(hayFiltro() && !filtro().isEmpty() ? QStringLiteral("(%1) AND (%2)").arg(filtro(), propio)
                                                     : propio);
        setHayFiltro(true);
        // Filtering is switched off while the text changes and on again afterwards. The count
        // below must follow this, as it decides whether the list can be accepted.
        ds->setFiltered(false);
        ds->setFilter(filtro());
        ds->setFiltered(true);
        ds->first();
        buenos = ds->recordCount();
    }
    // The copy is not active if no data set was ever given; the box is then hidden too.
    const bool hayErrores = m_errores.isActive() && m_errores.recordCount() > 0;
    m_cajaErrores->setVisible(hayErrores);
    grid()->setVisible(buenos > 0);
    ok()->setEnabled(buenos > 0);
    excluir()->setEnabled(buenos > 0);
    BaseGridSelect::showEvent(event);
    // Done after the base's showEvent, and it can only take away: with good rows the button keeps
    // the state it had, without them it is disabled.
    revertir()->setEnabled(buenos > 0 && revertir()->isEnabled());
    if (ds != nullptr) {
        std::vector<GridsImportacionAlta> columnas(std::begin(kGridsImportacionAltaAntesNiveles),
                                                   std::end(kGridsImportacionAltaAntesNiveles));
        // These arrays own the characters that the entries of columnas point to, so they must
        // outlive it. The fields receive QString copies, which is why the arrays may go at the end
        // of the block.
        std::vector<QByteArray> nombres;
        nombres.reserve(m_niveles.size());
        std::vector<QByteArray> titulos;
        titulos.reserve(m_niveles.size());
        for (std::size_t i = 0; i < m_niveles.size(); ++i) {
            // Levels are numbered from 1: the first name in m_niveles becomes the caption of
            // CB_NIVEL1, the second that of CB_NIVEL2.
            nombres.push_back(QByteArray("CB_NIVEL") + QByteArray::number(int(i) + 1));
            titulos.push_back(m_niveles[i].toUtf8());
        }
        for (std::size_t i = 0; i < m_niveles.size(); ++i) {
            columnas.push_back({nombres[i].constData(), titulos[i].constData(), FormatoColumna::Texto, 60});
        }
        columnas.insert(columnas.end(), std::begin(kGridsImportacionAltaDespuesNiveles),
                        std::end(kGridsImportacionAltaDespuesNiveles));
        gridsImportacionMuestra(*grid(), columnas);
    }
}

EmpVerificaTablasGridSelect::EmpVerificaTablasGridSelect(QWidget *parent)
    : BasicoGridSelect(parent)
{
    setObjectName(QStringLiteral("EmpVerificaTablasGridSelect"));
    setWindowTitle(QString::fromUtf8("Lista de Tablas y Catálogos No Existentes"));
    resize(640, 400);
}

void EmpVerificaTablasGridSelect::showEvent(QShowEvent *event)
{
    static const std::vector<ColumnaGridWizard> columnas = {
        {"DESC_ENTIDAD", "Nombre de la Tabla"}, {"CODIGO", "Código"}, {"DESCRIPCION", "Descripción"}};
    if (ClientDataSet *ds = dataset()) {
        aplicaColumnasImportacion(*ds, *grid(), columnas);
    }
    BasicoGridSelect::showEvent(event);
    // Both buttons are disabled after the base's showEvent, so that nothing it does to them can
    // bring them back for this display.
    excluir()->setEnabled(false);
    revertir()->setEnabled(false);
}

CorreoEmpresarialGridSelect::CorreoEmpresarialGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("CorreoEmpresarialGridSelect"));
    setWindowTitle(QStringLiteral("Importar"));
}

void CorreoEmpresarialGridSelect::showEvent(QShowEvent *event)
{
    static const std::vector<ColumnaGridWizard> columnas = {{"CB_CODIGO", "Código"},
                                                            {"PRETTYNAME", "Nombre"},
                                                            {"CORREO", "Correo a importar"},
                                                            {"CB_E_INSTI", "Valor existente"}};
    if (ClientDataSet *ds = dataset()) {
        aplicaColumnasImportacion(*ds, *grid(), columnas);
    }
    BaseGridSelect::showEvent(event);
}

// Looks for one employee who already has an address; the question is asked once for the whole
// list, not per row.
void CorreoEmpresarialGridSelect::accept()
{
    bool existente = false;
    // Without a data set, or without that field, there is nothing to overwrite and the list is
    // accepted without asking.
    if (ClientDataSet *ds = dataset();
        ds != nullptr && ds->findField(QStringLiteral("CB_E_INSTI")) != nullptr) {
        // The search moves the current row, so the place is marked and restored before any dialog
        // appears.
        const auto marca = ds->bookmark();
        for (ds->first(); !ds->eof() && !existente; ds->next()) {
            // An address made of blanks counts as none. One hit is enough to end the loop.
            existente = !ds->field(QStringLiteral("CB_E_INSTI")).asString().trimmed().isEmpty();
        }
        ds->gotoBookmark(marca);
    }
    // The question appears only if an address was found. Declining it rejects the whole list
    // instead of returning to it.
    if (existente && !dialogoAdvertenciaConfirma(QStringLiteral("Advertencia"),
                                                 QString::fromUtf8(kGridsImportacionCorreoAviso), 0,
                                                 MsgDlgBtn::mbCancel)) {
        reject();
        return;
    }
    BaseGridSelect::accept();
}

} // namespace cardo
