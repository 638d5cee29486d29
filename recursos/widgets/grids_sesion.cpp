/*
 * Runs the grid windows of one training group: enrolment, evaluations, approved employees,
 * attendance and room reservations. BaseSesion builds the heading above the grid, and its
 * descendants add their own figures and buttons to it from their constructors. Each window's
 * conectaDatos then binds a data set of DmRecursos to the grid, with a load first where the window
 * needs one. The headings read the group from cdsSesion, which the windows share, and are written
 * again after loading because some counts come from the loaded rows. Pending changes are tracked
 * through hayCambios and setHuboCambios.
 */
#include "recursos/widgets/grids_sesion.h"

#include "foundation/cell_view.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/dialogos_sesion.h"
#include "recursos/widgets/reserva_aula.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGsExcedeCupo = "El número de empleados inscritos es mayor que el cupo del grupo";
const char *const kGsSinReservas = "No existen sesiones para este grupo";
const char *const kGsSinSeleccion = "No se ha seleccionado ningún grupo";

// Gives an empty text for a closed or empty data set or an unknown field, so the headings can call
// it without checking first.
QString gsTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr ? QString() : f->displayText();
}

// Callers take a negative result to mean that the grid has no such column.
int gsColumna(const VelaDbGrid *grid, const char *campo)
{
    return grid->tableModel()->columnOf(QLatin1String(campo));
}

} // namespace

// The function given here is called each time a cell is painted, so the icon follows the data
// without being stored. It should therefore be quick.
CeldaImagenDelegate::CeldaImagenDelegate(Imagen imagen, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_imagen(std::move(imagen))
{}

CeldaImagenDelegate::Imagen CeldaImagenDelegate::conflictoReserva()
{
    // The icon is fetched once and captured by value, which spares asking the style for it at each
    // cell.
    const QIcon aviso = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return [aviso](const QModelIndex &index) {
        const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
        const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
        // The row is compared with the record count before the cell is read: an index past the end
        // gets no icon. A value of 0 or less gets none either.
        const bool hay = campo != nullptr && index.row() < campo->dataSet().recordCount() &&
                         campo->cellAt(index.row()).asInteger() > 0;
        return hay ? aviso : QIcon();
    };
}

// Paints in two steps: the style draws the cell with its text and icon removed, which keeps the
// selection and background, and the icon goes on top.
void CeldaImagenDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem fondo = option;
    initStyleOption(&fondo, index);
    fondo.text.clear();
    fondo.icon = QIcon();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, fondo.widget);
    const QIcon icono = m_imagen(index);
    // No icon means a cell with just its background; the raw value is not shown.
    if (icono.isNull()) {
        return;
    }
    // At most 16 pixels, less in low rows: a height of 20 gives 16, a height of 14 gives 12.
    const int lado = std::min(16, option.rect.height() - 2);
    const int libre = option.rect.width() - lado;
    // Centres the icon, rounding the half up, plus one pixel. A width of 24 with an icon of 16
    // leaves 8 free, so it starts 5 pixels from the left edge. In a column narrower than the icon
    // it starts 1 pixel in.
    const QRect donde(option.rect.left() + (libre > 0 ? (libre + 1) / 2 : 0) + 1, option.rect.top() + 1, lado,
                      lado);
    icono.paint(painter, donde);
}

BaseSesion::BaseSesion(DmRecursos &dm, const char *nombre, const char *caption, int ayuda, QWidget *parent)
    : GridCapturaRecursos(dm, nombre, caption, ayuda, 0, parent)
{
    QWidget *panel = panelSuperior();
    // The order of the rows matters: the group's data are item 0 and the row for extra data and
    // buttons is item 1, where barraBotones looks for it.
    auto *vertical = new QVBoxLayout(panel);
    vertical->setContentsMargins(8, 4, 8, 4);
    auto *grupo = new QHBoxLayout;
    // Adds a bold caption and its value to the first row and returns the value's label, which
    // muestraEncabezado fills later.
    const auto dato = [panel, grupo](const char *etiqueta, const char *nombreDato) {
        auto *valor = new QLabel(panel);
        valor->setObjectName(QLatin1String(nombreDato));
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *l = new QLabel(QString::fromUtf8(etiqueta), panel);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        grupo->addWidget(l);
        grupo->addWidget(valor);
        grupo->addSpacing(16);
        return valor;
    };
    m_curso = dato("Curso:", "lblCurso");
    m_maestro = dato("Maestro:", "lblMaestro");
    m_folio = dato("Folio:", "lblFolio");
    grupo->addStretch(1);
    vertical->addLayout(grupo);
    auto *fila = new QHBoxLayout;
    // The extra data have a widget of their own, so labels added later by agregaDato stay left of
    // the stretch and the buttons stay right of it.
    m_datos = new QWidget(panel);
    auto *datos = new QHBoxLayout(m_datos);
    datos->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(m_datos);
    fila->addStretch(1);
    vertical->addLayout(fila);
    resize(760, 460);
    connect(grid(), &QAbstractItemView::doubleClicked, this, enSlot(this, [this] { modificar(); }));
    // Only a notice without a field rewrites the heading; a change in a single field is ignored
    // here.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraEncabezado();
        }
    });
}

BaseSesion::~BaseSesion()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Created on first use, so a window without buttons has no empty bar. Later calls return the same
// widget.
QWidget *BaseSesion::barraBotones()
{
    if (m_botones == nullptr) {
        m_botones = new QWidget(panelSuperior());
        auto *fila = new QHBoxLayout(m_botones);
        fila->setContentsMargins(0, 0, 0, 0);
        auto *vertical = static_cast<QVBoxLayout *>(panelSuperior()->layout());
        // The casts rely on the layouts that the constructor built: a vertical one whose item 1 is
        // a horizontal row. Change one and the other must follow.
        static_cast<QHBoxLayout *>(vertical->itemAt(1)->layout())->addWidget(m_botones);
    }
    return m_botones;
}

// Data appear in the order of the calls. The labels are children of m_datos, which deletes them;
// the caller just keeps the pointer to set the text.
QLabel *BaseSesion::agregaDato(const char *etiqueta, const char *nombre)
{
    auto *valor = new QLabel(m_datos);
    valor->setObjectName(QLatin1String(nombre));
    auto *l = new QLabel(QString::fromUtf8(etiqueta), m_datos);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto *fila = static_cast<QHBoxLayout *>(m_datos->layout());
    fila->addWidget(l);
    fila->addWidget(valor);
    fila->addSpacing(16);
    return valor;
}

QString BaseSesion::periodo(DateTime inicio, DateTime fin)
{
    const QString formato = QStringLiteral("dd/mmm/yy");
    // The values themselves are compared, not their formatted text. Equal ends give a single date,
    // different ones the full "del ... al ..." phrase.
    if (inicio != fin) {
        return QStringLiteral("del  %1  al  %2 ")
            .arg(formatDateTime(formato, inicio), formatDateTime(formato, fin));
    }
    return formatDateTime(formato, inicio);
}

// Before a group is loaded gsTexto returns empty texts, so the labels are simply blank.
void BaseSesion::muestraEncabezado()
{
    const VelaClientDataSet &s = dm().cdsSesion();
    m_curso->setText(gsTexto(s, "CU_CODIGO") + QStringLiteral("  ") + gsTexto(s, "CU_NOMBRE"));
    m_maestro->setText(gsTexto(s, "MA_CODIGO") + QStringLiteral("  ") + gsTexto(s, "MA_NOMBRE"));
    m_folio->setText(gsTexto(s, "SE_FOLIO"));
}

void BaseSesion::modificar()
{
    auto *ds = dynamic_cast<VelaClientDataSet *>(dataSetEdicion());
    // A missing data set, or one of another type, leaves ds null and nothing happens, as with an
    // empty list.
    if (puedeModificar() && ds != nullptr && ds->isActive() && !ds->isEmpty()) {
        // What is being captured in the grid is posted before the row's own modificar() takes
        // over.
        ds->postData();
        ds->modificar();
    }
}

// ---- Enrolment ----

Inscritos::Inscritos(DmRecursos &dm, QWidget *parent)
    : Inscritos(dm, "Inscritos", "Inscritos", 164000, parent)
{}

// Shared with Evaluaciones, which passes its own name, title and help number and so also gets the
// enrolment button and the three figures.
Inscritos::Inscritos(DmRecursos &dm, const char *nombre, const char *caption, int ayuda, QWidget *parent)
    : BaseSesion(dm, nombre, caption, ayuda, parent)
{
    m_periodo = agregaDato("Periodo:", "lblPeriodo");
    m_cupo = agregaDato("Cupo:", "lblCupo");
    m_inscritos = agregaDato("Inscritos:", "lblInscritos");
    m_inscribir = new QPushButton(QStringLiteral(" Inscribir &alumnos"), barraBotones());
    m_inscribir->setObjectName(QStringLiteral("btnInscribirAlumnos"));
    m_inscribir->setToolTip(QStringLiteral("Inscribir Alumnos"));
    // In a dialog Qt lets Enter press an auto-default button; turned off so that Enter while
    // capturing does not start an enrolment.
    m_inscribir->setAutoDefault(false);
    barraBotones()->layout()->addWidget(m_inscribir);
    connect(m_inscribir, &QPushButton::clicked, this, enSlot(this, [this] { inscribeAlumnos(); }));
}

void Inscritos::inscribeAlumnos()
{
    EmpInscribirGridSelect seleccion(dm());
    registraFormaDeAplicacion(&seleccion);
    // Leaving the selection in any way other than mrOk changes nothing.
    if (ejecutaModal(seleccion) != mrOk) {
        return;
    }
    // Declared after the selection has closed, so the wait cursor covers the enrolment itself and
    // ends with the method.
    const CursorEspera espera;
    CapacitacionRecursos(dm()).agregarAlumnos(seleccion.limitarCupo()->isChecked());
    // The enrolment bypasses the grid, so the mark for changes is worked out again from
    // hayCambios, and the heading is rewritten for the new count.
    setHuboCambios(hayCambios());
    muestraEncabezado();
}

void Inscritos::refrescaInscritos()
{
    dm().cdsInscritos().refrescar();
}

// Called by conectaDatos after the rows are loaded; Evaluaciones supplies its own columns for the
// same data set.
void Inscritos::columnas()
{
    enlaza(dm().cdsInscritos(), {{"CB_CODIGO", "Número"}, {"PRETTYNAME", "Nombre"}}, {"PRETTYNAME"});
}

void Inscritos::conectaDatos()
{
    // The heading is written twice: now, so that the group shows while the rows load, and at the
    // end, when the number enrolled can be counted.
    muestraEncabezado();
    refrescaInscritos();
    columnas();
    muestraEncabezado();
}

void Inscritos::muestraEncabezado()
{
    BaseSesion::muestraEncabezado();
    const VelaClientDataSet &s = dm().cdsSesion();
    // The dates are read directly from the fields, without the checks of gsTexto, so a current
    // group is needed. Without one the previous period stays.
    if (s.isActive() && !s.isEmpty()) {
        m_periodo->setText(periodo(s.field(QStringLiteral("SE_FEC_INI")).asDateTime(),
                                   s.field(QStringLiteral("SE_FEC_FIN")).asDateTime()));
    }
    m_cupo->setText(gsTexto(s, "SE_CUPO"));
    const VelaClientDataSet &i = dm().cdsInscritos();
    // Counted from the loaded rows, so it follows what is added or removed in the grid once the
    // heading is rewritten. A closed list counts as 0.
    m_inscritos->setText(QString::number(i.isActive() ? i.recordCount() : 0));
}

void Inscritos::escribirCambios()
{
    VelaClientDataSet &i = dm().cdsInscritos();
    // Posted first, so that a row still being captured enters the count below.
    i.postData();
    // The warning informs but does not stop the saving. With a quota of 20, 20 enrolled save
    // silently and 21 give the message and then are saved.
    if (dm().cdsSesion().field(QStringLiteral("SE_CUPO")).asInteger() < i.recordCount()) {
        dialogoAdvertencia(QString::fromUtf8("Información"), QString::fromUtf8(kGsExcedeCupo), 0,
                           MsgDlgBtn::mbOK);
    }
    BaseSesion::escribirCambios();
}

Evaluaciones::Evaluaciones(DmRecursos &dm, QWidget *parent)
    : Inscritos(dm, "Evaluaciones", "Evaluaciones", 175000, parent)
{
    // This window grades employees who are already enrolled; it does not add rows.
    setPermiteAltas(false);
}

void Evaluaciones::columnas()
{
    // The same data set as the enrolment window, here with its marks and comment.
    enlaza(dm().cdsInscritos(),
           {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre"},
            {"IC_EVA_1", "Eval. 1"},
            {"IC_EVA_2", "Eval. 2"},
            {"IC_EVA_3", "Eval. 3"},
            {"IC_EVA_FIN", "Eval. Fin"},
            {"IC_COMENTA", "Comentario"}},
           {"CB_CODIGO", "PRETTYNAME"});
}

void Evaluaciones::escribirCambios()
{
    const CursorEspera espera;
    // Goes straight to BaseSesion and skips the version in Inscritos, so saving marks does not
    // bring up the quota warning.
    BaseSesion::escribirCambios();
}

// ---- Approved list ----

Aprobados::Aprobados(DmRecursos &dm, QWidget *parent)
    : BaseSesion(dm, "Aprobados", "Aprobados", 168000, parent)
{
    m_inscritos = agregaDato("Inscritos:", "lblInscritos");
    m_aprobados = agregaDato("Aprobados:", "lblAprobados");
    m_periodo = agregaDato("Periodo:", "lblPeriodo");
}

// Reloads the approved employees each time the data are connected, then writes the heading again
// because their number comes from those rows.
void Aprobados::conectaDatos()
{
    muestraEncabezado();
    dm().cdsAprobados().refrescar();
    enlaza(dm().cdsAprobados(),
           {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre"},
            {"KC_EVALUA", "Evaluación"},
            {"KC_HORAS", "Horas"}},
           {"PRETTYNAME"});
    muestraEncabezado();
}

void Aprobados::muestraEncabezado()
{
    BaseSesion::muestraEncabezado();
    const VelaClientDataSet &s = dm().cdsSesion();
    // The number enrolled comes from the group's own record here, since the enrolment list need
    // not be loaded in this window. The number approved is counted from the rows.
    m_inscritos->setText(gsTexto(s, "SE_INSCRITO"));
    if (s.isActive() && !s.isEmpty()) {
        m_periodo->setText(periodo(s.field(QStringLiteral("SE_FEC_INI")).asDateTime(),
                                   s.field(QStringLiteral("SE_FEC_FIN")).asDateTime()));
    }
    const VelaClientDataSet &a = dm().cdsAprobados();
    m_aprobados->setText(QString::number(a.isActive() ? a.recordCount() : 0));
}

// ---- Attendance ----

ListaAsistencia::ListaAsistencia(DmRecursos &dm, QWidget *parent)
    : BaseSesion(dm, "ListaAsistencia", "Lista de Asistencia", 166000, parent)
{
    setPermiteAltas(false);
    m_inscritos = agregaDato("Inscritos:", "lblInscritos");
    auto *etiqueta = new QLabel(QString::fromUtf8("Sesión:"), barraBotones());
    etiqueta->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_reservas = new QComboBox(barraBotones());
    m_reservas->setObjectName(QStringLiteral("cbReservas"));
    m_reservas->setMinimumWidth(380);
    m_reservas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    etiqueta->setBuddy(m_reservas);
    m_todos = new QPushButton(QStringLiteral("  Todos Asistieron"), barraBotones());
    m_todos->setObjectName(QStringLiteral("btnTodos"));
    m_todos->setToolTip(QStringLiteral("Todos Asistieron"));
    m_nadie = new QPushButton(QString::fromUtf8("    Nadie Asistió"), barraBotones());
    m_nadie->setObjectName(QStringLiteral("btnNadie"));
    m_nadie->setToolTip(QString::fromUtf8("Nadie Asistío"));
    m_actualizar = new QPushButton(QStringLiteral("Actualizar lista"), barraBotones());
    m_actualizar->setObjectName(QStringLiteral("btnActualizar"));
    m_actualizar->setToolTip(QStringLiteral("Actualizar Lista"));
    // Puts the controls in the bar from left to right. The caption and the combo are not push
    // buttons, so the cast gives null for them and they are just added.
    for (QWidget *w :
         std::initializer_list<QWidget *>{etiqueta, m_reservas, m_todos, m_nadie, m_actualizar}) {
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            b->setAutoDefault(false);
        }
        barraBotones()->layout()->addWidget(w);
    }
    resize(1040, 460);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // conectaDatos has to load the first list itself.
    connect(m_reservas, &QComboBox::activated, this, enSlot(this, [this] { cargaLista(false); }));
    connect(m_actualizar, &QPushButton::clicked, this, enSlot(this, [this] { cargaLista(true); }));
    connect(m_todos, &QPushButton::clicked, this, enSlot(this, [this] { marcaTodos(true); }));
    connect(m_nadie, &QPushButton::clicked, this, enSlot(this, [this] { marcaTodos(false); }));
    connect(grid(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The column is looked up at each click, because the columns do not exist until cargaLista
        // has bound the data.
        if (index.column() == gsColumna(grid(), "CS_ASISTIO")) {
            atrapaError(windowTitle(), [this] { cambiaAsistencia(); });
        }
    });
}

void ListaAsistencia::conectaDatos()
{
    muestraEncabezado();
    // Emptied first, so connecting again does not repeat the entries.
    m_reservas->clear();
    for (const auto &[texto, folio] : CapacitacionRecursos(dm()).llenaReservaCombo()) {
        // The number goes along as the entry's data; cargaLista reads it from there, not from the
        // text.
        m_reservas->addItem(texto, folio);
    }
    // A group without sessions has no attendance to show: the error leaves before a list is
    // requested.
    if (m_reservas->count() == 0) {
        throw Error(QString::fromUtf8(kGsSinReservas));
    }
    m_reservas->setCurrentIndex(0);
    cargaLista(false);
}

// Loads the attendance of the session chosen in the combo. Choosing a session passes false and the
// update button passes true, which getListaAsistencia receives as its refresh argument.
void ListaAsistencia::cargaLista(bool refrescar)
{
    // The combo gives -1 when nothing is chosen, and there would be no number to ask for.
    if (m_reservas->currentIndex() < 0) {
        throw Error(QString::fromUtf8(kGsSinSeleccion));
    }
    const CursorEspera espera;
    CapacitacionRecursos(dm()).getListaAsistencia(m_reservas->currentData().toInt(), refrescar);
    enlaza(dm().cdsListaAsistencia(),
           {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre"},
            {"CS_ASISTIO", "Asistió"},
            {"CS_EVA_1", "Eval. 1"},
            {"CS_EVA_2", "Eval. 2"},
            {"CS_EVA_3", "Eval. 3"},
            {"CS_EVA_FIN", "Eval. Fin"},
            {"CS_COMENTA", "Comentario"}},
           {"CB_CODIGO", "PRETTYNAME", "CS_ASISTIO"});
    // Looked up after enlaza, which is what sets the grid's columns.
    const int columna = gsColumna(grid(), "CS_ASISTIO");
    if (columna >= 0) {
        const QIcon si = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        // The view does not take ownership of a column's delegate, so the grid is made its parent
        // and deletes it.
        grid()->setItemDelegateForColumn(
            columna,
            new CeldaImagenDelegate(
                [this, si](const QModelIndex &index) {
                    const int renglon = index.row();
                    std::vector<CellView> celdas;
                    // Reads one cell: the span covers the single row number held in renglon. Only
                    // "S" gets the tick; "N", a blank or an unread cell shows none.
                    grid()->tableModel()->cellsAt(std::span<const int>(&renglon, 1), index.column(), celdas);
                    return !celdas.empty() && DataSetTableModel::utf8Of(celdas.front()) == "S" ? si : QIcon();
                },
                grid()));
    }
    // Capture starts at the first evaluation, past the attendance mark, which is toggled and not
    // typed. If the column is missing the negative index becomes 0.
    setPrimerColumna(std::max(0, gsColumna(grid(), "CS_EVA_1")));
    // The flag speaks of the list just loaded, on which no bulk marking has been done yet.
    m_marcados = false;
}

void ListaAsistencia::muestraEncabezado()
{
    BaseSesion::muestraEncabezado();
    m_inscritos->setText(gsTexto(dm().cdsSesion(), "SE_INSCRITO"));
}

void ListaAsistencia::cambiaAsistencia()
{
    VelaClientDataSet &ds = dm().cdsListaAsistencia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    // A row already being edited or inserted stays as it is; edit() is for one that is merely
    // being browsed.
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
    Field &asistio = ds.field(QStringLiteral("CS_ASISTIO"));
    // "S" becomes "N", and anything else, a blank included, becomes "S".
    asistio.setAsString(asistio.asString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    // Posted at once, so one click or one press of the space bar is a complete change.
    ds.post();
    setHuboCambios(true);
    seleccionaPrimeraColumna();
}

void ListaAsistencia::marcaTodos(bool asistieron)
{
    VelaClientDataSet &ds = dm().cdsListaAsistencia();
    if (!ds.isActive()) {
        return;
    }
    const QString nuevo = asistieron ? QStringLiteral("S") : QStringLiteral("N");
    bool cambio = false;
    {
        // Keeps the attached controls quiet while the loop walks the rows. The inner block ends
        // that before the changes are reported below.
        const ClientDataSet::ControlsDisabled quietos(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            // Rows that already have the value are not touched. Marking S, N, S as all present
            // edits one row, and pressing the button again edits none, so no change is reported.
            // An empty list ends the same way.
            if (ds.field(QStringLiteral("CS_ASISTIO")).asString() != nuevo) {
                ds.edit();
                ds.field(QStringLiteral("CS_ASISTIO")).setAsString(nuevo);
                ds.post();
                cambio = true;
            }
        }
        // The walk ends past the last row, so the list is left on its first one.
        ds.first();
    }
    if (cambio) {
        m_marcados = true;
        setHuboCambios(true);
    }
}

bool ListaAsistencia::hayCambios() const
{
    // Bulk marks count as pending changes through their own flag, whatever the base finds.
    return BaseSesion::hayCambios() || m_marcados;
}

// While the grid has the focus on the attendance column, the space bar toggles the mark and other
// keys are swallowed, so that nothing can be typed over the "S" or "N". Tab and Backtab pass on to
// the base, which is how the keyboard leaves the column.
bool ListaAsistencia::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (grid()->hasFocus() && grid()->currentIndex().column() == gsColumna(grid(), "CS_ASISTIO") &&
        key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        if (key == Qt::Key_Space) {
            cambiaAsistencia();
        }
        return true;
    }
    return BaseSesion::keyDown(key, modifiers);
}

// ---- Reservations of the group ----

GridReservacionesSesion::GridReservacionesSesion(DmRecursos &dm, QWidget *parent)
    : BaseSesion(dm, "GridReservacionesSesion", "Reservaciones de sesión", 161000, parent)
{
    setPermiteAltas(false);
    m_inscritos = agregaDato("Inscritos:", "lblInscritos");
    m_periodo = agregaDato("Periodo:", "lblPeriodo");
    resize(1000, 460);
}

void GridReservacionesSesion::conectaDatos()
{
    muestraEncabezado();
    // Users and rooms are connected before the grid is bound to the reservations. Either source
    // may be absent, and its step is then skipped.
    if (dm().sistema() != nullptr) {
        dm().sistema()->conectaUsuarios();
    }
    const ContextoRecursos &c = dm().contexto();
    // The catalogue function itself may be unset, so it is tested before it is called, and its
    // result is tested too.
    if (auto *aulas = c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsAulas")) : nullptr) {
        aulas->conectar();
    }
    // Bound without a refrescar() call here, unlike the enrolment and approved lists.
    VelaClientDataSet &r = dm().cdsReserva();
    enlaza(r,
           {{"CONFLICTO", " "},
            {"RV_ORDEN", "Referencia"},
            {"RV_DIA", "Día"},
            {"RV_FEC_INI", "Fecha inicial"},
            {"RV_HOR_INI", "Hora inicial"},
            {"RV_HOR_FIN", "Hora final"},
            {"AL_CODIGO", "Aula"},
            {"MA_NOMBRE", "Maestro"},
            {"ASISTENCIA", "Asistencia"},
            {"RV_RESUMEN", "Resumen"},
            {"US_DESCRIP", "Reservó"}},
           {"CONFLICTO", "RV_ORDEN", "RV_DIA", "RV_FEC_INI", "RV_HOR_INI", "RV_HOR_FIN", "AL_CODIGO",
            "MA_NOMBRE", "ASISTENCIA", "RV_RESUMEN", "US_DESCRIP"});
    const int columna = gsColumna(grid(), "CONFLICTO");
    if (columna >= 0) {
        // The conflict value is replaced by a warning icon when greater than 0; the column has a
        // blank caption and just enough width for the icon.
        grid()->setItemDelegateForColumn(
            columna, new CeldaImagenDelegate(CeldaImagenDelegate::conflictoReserva(), grid()));
        grid()->setColumnWidth(columna, 24);
    }
}

void GridReservacionesSesion::muestraEncabezado()
{
    BaseSesion::muestraEncabezado();
    const VelaClientDataSet &s = dm().cdsSesion();
    m_inscritos->setText(gsTexto(s, "SE_INSCRITO"));
    // Without a current group the dates cannot be read, so the period keeps its text.
    if (s.isActive() && !s.isEmpty()) {
        m_periodo->setText(periodo(s.field(QStringLiteral("SE_FEC_INI")).asDateTime(),
                                   s.field(QStringLiteral("SE_FEC_FIN")).asDateTime()));
    }
}

void GridReservacionesSesion::agregar()
{
    VelaClientDataSet &r = dm().cdsReserva();
    if (!puedeAgregar() || !r.isActive()) {
        return;
    }
    // The new row must exist before the defaults are put in it, and the defaults before the dialog
    // is built, so that the dialog opens on a prepared row.
    r.append();
    EditReservaSesion::ponDefaults(dm());
    EditReservaSesion dialogo(dm());
    registraFormaDeAplicacion(&dialogo);
    ejecutaModal(dialogo);
    // The dialog's result is not looked at: whether there is something to save is asked of
    // hayCambios, which covers both an accepted and an abandoned reservation.
    setHuboCambios(hayCambios());
}

// Edits the current reservation in the same dialog that agregar uses, without appending a row or
// setting defaults. An empty list has no row to edit, so nothing opens.
void GridReservacionesSesion::modificar()
{
    VelaClientDataSet &r = dm().cdsReserva();
    if (!puedeModificar() || !r.isActive() || r.isEmpty()) {
        return;
    }
    EditReservaSesion dialogo(dm());
    registraFormaDeAplicacion(&dialogo);
    ejecutaModal(dialogo);
    setHuboCambios(hayCambios());
}

} // namespace cardo
