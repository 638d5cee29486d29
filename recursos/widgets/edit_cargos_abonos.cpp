/*
 * Common part of the dialogs that edit a record together with a grid of its charges and payments.
 * The derived dialog names the type and formula fields and places the controls created here, while
 * this class handles the page change, the movement through the grid by keyboard and the formula
 * builder. The grid page opens only once the record has a type; from there Enter walks along the
 * columns and then out to the exit button. Saving, cancelling and deleting return the focus to the
 * first column.
 */
#include "recursos/widgets/edit_cargos_abonos.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/editor_flotante.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/memo_tabla.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCargosAbonosPagina = "Cargos y Abonos";
const char *const kCargosAbonosResumen = "Resumen";
const char *const kCargosAbonosHintFormula = "Abrir Constructor de Fórmulas";
constexpr int kCargosAbonosEntidad = 50;
constexpr int kCargosAbonosFormulaMaximo = 255;

} // namespace

EditCargosAbonos::EditCargosAbonos(DmRecursos &dm, const char *campoTipo, const char *campoFormula,
                                   const char *titulo, const char *mensajeTipoVacio, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
    , m_campoTipo(QString::fromLatin1(campoTipo))
    , m_campoFormula(QString::fromLatin1(campoFormula))
    , m_titulo(QString::fromUtf8(titulo))
    , m_mensajeTipoVacio(QString::fromUtf8(mensajeTipoVacio))
{
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    pageControl()->setTabText(pageControl()->indexOf(datos()), QString::fromUtf8(kCargosAbonosResumen));
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QString::fromUtf8(kCargosAbonosPagina));
    bbModificar()->hide();

    m_generales = new QWidget(areaEdicion());
    m_generales->setObjectName(QStringLiteral("PanelGenerales"));
    // The panel goes above what the base already placed. With another kind of layout it is still
    // created, but is not inserted anywhere.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaEdicion()->layout())) {
        vertical->insertWidget(0, m_generales);
    }

    m_fecha = new VelaFecha(tabla());
    m_fecha->setObjectName(QStringLiteral("zFecha"));
    // Ties the date control to the CR_FECHA column, so dates are typed in it and not in a plain
    // cell editor.
    m_flotante = new EditorFlotante(*gridRenglones(), QStringLiteral("CR_FECHA"), m_fecha);
    // When the date editor hands back control, the cursor moves on to CR_CARGO in the same row.
    // With no such column or no current row it stays where it is.
    connect(m_flotante, &EditorFlotante::regresa, this, [this] {
        const int columna = gridRenglones()->tableModel()->columnOf(QStringLiteral("CR_CARGO"));
        const int renglon = gridRenglones()->currentIndex().row();
        if (columna >= 0 && renglon >= 0) {
            gridRenglones()->setCurrentIndex(gridRenglones()->tableModel()->index(renglon, columna));
        }
    });
    connect(pageControl(), &QTabWidget::currentChanged, this, enSlot(this, [this] { paginaCambio(); }));
    // After the base's add and delete: the grid keeps the focus on its first column.
    connect(bbAgregar(), &QPushButton::clicked, this, [this] { seleccionaPrimeraColumna(); });
    connect(bbBorrar(), &QPushButton::clicked, this, [this] { enfocaCargos(); });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraModifico();
        }
    });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { muestraModifico(); });
}

// Returns an empty text when the data set is missing or closed, or lacks the field, so
// paginaCambio treats those cases like a type left blank.
QString EditCargosAbonos::tipo() const
{
    const ClientDataSet *ds = dataSetEdicion();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(m_campoTipo) : nullptr;
    return f != nullptr ? f->asString().trimmed() : QString();
}

// Returns only the memo; the button that opens the builder is left in m_botonFormula, and the
// derived dialog has to place both. Without this call m_formula stays unset and
// abreConstructorFormula does nothing.
MemoTabla *EditCargosAbonos::creaFormula(QWidget *padre)
{
    m_formula = new MemoTabla(padre);
    m_formula->setObjectName(m_campoFormula);
    m_formula->setDataSource(dataSource());
    m_formula->setDataField(m_campoFormula);
    m_formula->setMaxLength(kCargosAbonosFormulaMaximo);
    m_formula->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_formula->setFixedHeight(54);
    m_botonFormula = new QToolButton(padre);
    m_botonFormula->setObjectName(QStringLiteral("SBCO_FORMULA"));
    m_botonFormula->setText(QStringLiteral("..."));
    m_botonFormula->setToolTip(QString::fromUtf8(kCargosAbonosHintFormula));
    connect(m_botonFormula, &QToolButton::clicked, this, enSlot(this, [this] { abreConstructorFormula(); }));
    return m_formula;
}

QLabel *EditCargosAbonos::creaModifico(QWidget *padre)
{
    m_modifico = new QLabel(padre);
    m_modifico->setObjectName(QStringLiteral("US_DESCRIP"));
    m_modifico->setFrameShape(QFrame::StyledPanel);
    m_modifico->setMinimumWidth(160);
    return m_modifico;
}

// Does nothing until creaModifico has made the label. The name is left blank when the user code is
// null or 0, or when the user lookup is not open, so a name from the previous row never remains.
void EditCargosAbonos::muestraModifico()
{
    if (m_modifico == nullptr) {
        return;
    }
    const ClientDataSet *ds = dataSetEdicion();
    const Field *usuario =
        ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("US_CODIGO")) : nullptr;
    QString nombre;
    if (usuario != nullptr && !usuario->isNull() && usuario->asInteger() != 0 && m_dm.sistema() != nullptr) {
        VelaLookupDataSet &usuarios = m_dm.sistema()->cdsUsuariosLookup();
        if (usuarios.isActive()) {
            nombre = usuarios.getDescripcion(usuario->asString());
        }
    }
    m_modifico->setText(nombre);
}

// Appends a line of sign, label and control below the existing ones. An empty QGridLayout already
// reports one row, so the first total goes to row 1 and the next to row 2. The control needs its
// parent beforehand, since both labels are created on it.
void EditCargosAbonos::agregaTotal(QGridLayout *grid, const char *signo, const char *etiqueta,
                                   QWidget *control)
{
    const int renglon = grid->rowCount();
    auto *s = new QLabel(QString::fromUtf8(signo), control->parentWidget());
    auto *l = new QLabel(QString::fromUtf8(etiqueta), control->parentWidget());
    l->setObjectName(control->objectName() + QStringLiteral("lbl"));
    l->setBuddy(control);
    grid->addWidget(s, renglon, 0);
    grid->addWidget(l, renglon, 1, Qt::AlignRight);
    grid->addWidget(control, renglon, 2);
}

// Hides every field and then shows the listed ones with their titles, so a column not named stays
// hidden. The row data set must be open, otherwise the call has no effect; names it does not have
// are skipped.
void EditCargosAbonos::columnasCargos(std::initializer_list<std::pair<const char *, const char *>> columnas)
{
    ClientDataSet *ds = dataSetRenglon();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    for (int i = 0; i < ds->fieldCount(); ++i) {
        ds->fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds->findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

void EditCargosAbonos::conectaUsuarios()
{
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
}

void EditCargosAbonos::abreConstructorFormula()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive() || m_formula == nullptr) {
        return;
    }
    // Only a row in Browse needs edit(); one being edited or inserted can take the formula as it
    // is.
    if (ds->state() == DataSetState::Browse) {
        ds->edit();
    }
    const QString formula = construyeFormula(kCargosAbonosEntidad, m_formula->toPlainText(),
                                             m_formula->textCursor().position(), TipoEvaluador::evNomina);
    // The result goes to the field and not to the memo, so it becomes part of the row's pending
    // changes. It replaces the whole formula.
    ds->field(m_campoFormula).setAsString(formula);
}

void EditCargosAbonos::enfocaCargos()
{
    if (pageControl()->currentWidget() != tabla()) {
        return;
    }
    // Through the next column and back, so that the cell editor opens on the first one.
    const int siguiente = siguienteColumna();
    const int renglon = gridRenglones()->tableModel()->currentRow();
    gridRenglones()->setFocus(Qt::OtherFocusReason);
    // With a single usable column the next one is the first again, so there is no detour to make.
    // With no current row there is no cell to pass through either.
    if (renglon >= 0 && siguiente != primerColumna()) {
        gridRenglones()->setCurrentIndex(gridRenglones()->tableModel()->index(renglon, siguiente));
    }
    seleccionaPrimeraColumna();
}

// Turns the user back from the grid page while the record has no type.
void EditCargosAbonos::paginaCambio()
{
    if (pageControl()->currentWidget() != tabla()) {
        return;
    }
    if (tipo().isEmpty()) {
        // This changes the page and so calls paginaCambio again, but that inner call ends at its
        // first test because the current page is no longer the grid. Going back before the message
        // means the right page is behind it.
        pageControl()->setCurrentWidget(datos());
        dialogoInformacion(m_titulo, m_mensajeTipoVacio, 0);
        enfocaPrimerControl();
        return;
    }
    enfocaCargos();
}

void EditCargosAbonos::siguienteColumnaCargos()
{
    const int siguiente = siguienteColumna();
    // A next column that is not beyond the first means the row has been walked to its end. If the
    // first is 0 and siguienteColumna gives 3, the cursor moves to 3; if it gives 0, the focus
    // leaves for the exit button.
    if (siguiente <= primerColumna()) {
        enfocaBotonSalida();
        return;
    }
    const int renglon = gridRenglones()->currentIndex().row();
    // With no current row the index is -1, and qMax turns it into row 0.
    gridRenglones()->setCurrentIndex(gridRenglones()->tableModel()->index(qMax(renglon, 0), siguiente));
}

void EditCargosAbonos::escribirCambios()
{
    BaseEdicionRenglon::escribirCambios();
    enfocaCargos();
}

void EditCargosAbonos::cancelarCambios()
{
    BaseEdicionRenglon::cancelarCambios();
    enfocaCargos();
}

// The floating date editor gets the key first, since a key it takes must not also move the cursor.
// Enter is always consumed, while Escape is consumed only outside the first column: there it goes
// on to the base.
bool EditCargosAbonos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridRenglones() && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (m_flotante->tomaTecla(*tecla)) {
            return true;
        }
        // The Enter key of the numeric pad carries KeypadModifier, so it has to be accepted along
        // with plain keys.
        if (tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier) {
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                if (ClientDataSet *renglones = dataSetRenglon();
                    renglones != nullptr && renglones->isEditing()) {
                    // The cell being typed is written before moving on.
                    gridRenglones()->setFocus(Qt::OtherFocusReason);
                }
                siguienteColumnaCargos();
                return true;
            }
            if (tecla->key() == Qt::Key_Escape &&
                gridRenglones()->currentIndex().column() != primerColumna()) {
                seleccionaPrimeraColumna();
                return true;
            }
        }
    }
    return BaseEdicionRenglon::eventFilter(watched, event);
}

// QObject would drop these connections only in its own destructor, which runs after those of this
// class and of BaseEdicionRenglon. Cutting them here keeps the lambdas from reaching members such
// as m_modifico in between.
EditCargosAbonos::~EditCargosAbonos()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
    disconnect(dsRenglon(), nullptr, this, nullptr);
}

} // namespace cardo
