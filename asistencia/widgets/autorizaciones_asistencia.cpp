/*
 * Builds the screens and dialogs that show, edit and approve the overtime and leave
 * authorizations, plus the temporary schedule grid and its date range dialog. The widgets hold no
 * records: each works on a client data set of the shared DmAsistencia and reaches the rest of the
 * program through the optional callbacks in its context, tested before they are called. The grids
 * follow one path in conectaDatos: load the set, choose visible and read-only fields, then attach
 * it to the data source. instalaDialogosAutorizaciones has to run before the module can use the
 * repeated-authorization and date-range dialogs through that context.
 */
#include "asistencia/widgets/autorizaciones_asistencia.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/editor_flotante.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

// The right entry and bit of "Modificar Todas" and of the authorizations grid.
constexpr int kDerechoGridAutorizaciones = 59;
constexpr int kBitGridAutorizaciones = 1;
// The letters of the authorization kinds 5 to 12, in the order of their fixed list.
constexpr char kLetrasAutorizacion[] = "XYESQRPB";
// The letter at position i of kLetrasAutorizacion stands for kind 5 + i, so X is 5, E is 7 and B
// is 12. The letters, the fixed list and this base must change together, because the code converts
// between them by position alone.
constexpr int kPrimerTipoAutorizacion = 5;

// The key that means "all" in the approval grid's combos.
const char *const kTodos = "X8G7";

// Hides all the fields first, so a field left visible by another screen on the same set does not
// leak into this one. Listed fields the set lacks are skipped. Titles are read as UTF-8 because
// some carry accents; field names are plain Latin-1.
void autMuestraCampos(VelaClientDataSet &ds,
                      std::initializer_list<std::pair<const char *, const char *>> campos)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : campos) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

// Writes the flag both ways: passing false lifts a read-only mark left by an earlier call. Fields
// that are not listed keep whatever they had, and absent ones are skipped.
void autSoloLectura(VelaClientDataSet &ds, std::initializer_list<const char *> campos,
                    bool soloLectura = true)
{
    for (const char *campo : campos) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setReadOnly(soloLectura);
        }
    }
}

// Columns the grid does not let the user edit; the module's own handlers still write their fields
// (the motive's description, the manual flag of a changed day).
void autColumnasFijas(BaseGridEdicion &forma, std::initializer_list<const char *> campos)
{
    QSet<QString> fijas;
    for (const char *campo : campos) {
        fijas.insert(QString::fromLatin1(campo));
    }
    forma.grid()->tableModel()->setColumnasSoloLectura(std::move(fijas));
}

// Puts a new row at the top of a vertical layout, which becomes its owner on insertion. With
// another kind of layout, or none, the row is returned without being inserted, so callers pass a
// QVBoxLayout.
QHBoxLayout *autFilaSuperior(QWidget *dueno, QLayout *layout)
{
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(layout)) {
        vertical->insertLayout(0, fila);
    }
    Q_UNUSED(dueno);
    return fila;
}

} // namespace

// ---- The authorizations screen ----

AsisAutorizaciones::AsisAutorizaciones(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisConsulta(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Autorizaciones de Extras y Permisos"));
    setIndexDerechos(kDerechoAprobar);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    QHBoxLayout *fila = autFilaSuperior(areaCliente(), areaCliente()->layout());
    m_modificarTodas = new QPushButton(QStringLiteral("Modificar Todas"), areaCliente());
    m_modificarTodas->setObjectName(QStringLiteral("BtnModificarTodas"));
    m_modificarTodas->setToolTip(QStringLiteral("Modificar Todas las autorizaciones de Extras y Permisos"));
    const auto &c = m_dm.contexto();
    // The right is looked up once, while the screen is built. Without the tieneDerecho callback
    // the button stays disabled.
    m_modificarTodas->setEnabled(c.tieneDerecho &&
                                 c.tieneDerecho(kDerechoGridAutorizaciones, kBitGridAutorizaciones));
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("AsistenciaFechaZF"));
    m_fecha->setToolTip(QStringLiteral("Fecha Default para Tarjetas de Asistencia"));
    fila->addWidget(m_modificarTodas);
    fila->addSpacing(24);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Activa :"), areaCliente()));
    fila->addWidget(m_fecha);
    fila->addStretch(1);
    // The edit grid works on the same data set as this screen, so the columns are fitted again
    // once the call returns.
    connect(m_modificarTodas, &QPushButton::clicked, this, [this] {
        m_dm.editarGridAutorizaciones(false);
        doBestFit();
    });
    // An empty date (zero days) or the date already active is ignored, which spares a reload that
    // would bring nothing new.
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] {
        const auto &ctx = m_dm.contexto();
        const DateTime fecha = m_fecha->value();
        if (fecha.days() == 0 || (ctx.fechaAsistencia && ctx.fechaAsistencia() == fecha)) {
            return;
        }
        if (ctx.setAsistencia) {
            ctx.setAsistencia(fecha);
        }
        // Must follow setAsistencia: refrescaDatos reads the active date back from the context, so
        // in the opposite order the picker would return to the old date.
        refrescaDatos();
        m_dm.cdsAutorizaciones().resetDataChange();
    });
    resize(900, 520);
}

void AsisAutorizaciones::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsAutorizaciones();
    ds.conectar();
    const bool aprobacion = m_dm.aprobarPrendido();
    autMuestraCampos(ds, {{"CB_CODIGO", "Número"},
                          {"PRETTYNAME", "Nombre Completo"},
                          {"AU_FECHA", "Fecha"},
                          {"HORAS", "Horas"},
                          {"CH_TIPO", "Tipo"},
                          {"MOTIVOAUTO", "Motivo"},
                          {"US_DESCRIP", "Capturado Por"},
                          {"CH_HOR_DES", "Aprobadas"},
                          {"US_DES_OK", "Aprobadas Por"}});
    // Both approval columns were just made visible with the rest; they are hidden again when
    // approval is switched off in the module.
    for (const char *campo : {"CH_HOR_DES", "US_DES_OK"}) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(aprobacion);
        }
    }
    const auto &c = m_dm.contexto();
    // Setting the date from code must not look like a change by the user: with signals on, the
    // valueChanged handler could set the attendance date and refresh in the middle of connecting.
    m_fecha->blockSignals(true);
    m_fecha->setValue(c.fechaAsistencia ? c.fechaAsistencia() : DateTime());
    m_fecha->blockSignals(false);
    // Passing through null makes the next call a real change even if the source already held this
    // set. It comes last, so the set is attached with its visibility and titles already in place.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

// Reads the active date again as well as the records, because it may have been changed from
// elsewhere while this screen was open. Signals are blocked so that showing the date does not call
// this method again.
void AsisAutorizaciones::refrescaDatos()
{
    m_dm.cdsAutorizaciones().refrescar();
    const auto &c = m_dm.contexto();
    m_fecha->blockSignals(true);
    m_fecha->setValue(c.fechaAsistencia ? c.fechaAsistencia() : DateTime());
    m_fecha->blockSignals(false);
    doBestFit();
}

// The general refusal of the base class comes first. After that, a record with an approver
// (US_COD_OK above 0) can be deleted only by someone with the approval right, as long as approval
// is switched on. With US_COD_OK = 7, approval on and no right, it fills mensaje and returns
// false; with US_COD_OK = 0 it returns true.
bool AsisAutorizaciones::puedeBorrar(QString &mensaje) const
{
    if (!BaseAsisConsulta::puedeBorrar(mensaje)) {
        return false;
    }
    const VelaClientDataSet &ds = m_dm.cdsAutorizaciones();
    const Field *aprobo = ds.findField(QStringLiteral("US_COD_OK"));
    if (m_dm.aprobarPrendido() && aprobo != nullptr && aprobo->asInteger() > 0 &&
        !m_dm.tieneDerechoAprobar()) {
        mensaje = QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada");
        return false;
    }
    return true;
}

// Like borrar and modificar below, leaves the work to the data set and fits the columns
// afterwards, since the operation may have changed the texts shown.
void AsisAutorizaciones::agregar()
{
    m_dm.cdsAutorizaciones().agregar();
    doBestFit();
}

void AsisAutorizaciones::borrar()
{
    m_dm.cdsAutorizaciones().borrar();
    doBestFit();
}

void AsisAutorizaciones::modificar()
{
    m_dm.cdsAutorizaciones().modificar();
    doBestFit();
}

// ---- The authorizations edit grid ----

GridAutorizaciones::GridAutorizaciones(DmAsistencia &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridAutorizaciones"));
    setWindowTitle(QStringLiteral("Autorizaciones de Extras y Permisos"));
    setIndexDerechos(kDerechoAprobar);
    setContextoAyuda(this, AsisAutorizaciones::kAyuda);
    setTiposValorActivo(TipoEstado::stFecha, TipoEstado::stNinguno);
    QHBoxLayout *fila = autFilaSuperior(this, grid()->parentWidget()->layout());
    m_operacion = new QComboBox(this);
    m_operacion->setObjectName(QStringLiteral("cbOperacion"));
    m_operacion->setToolTip(QStringLiteral("Si ya existen :"));
    // Adding or replacing the hours of an approved authorization belongs to the approvers.
    const bool limitada = m_dm.aprobarPrendido() && !m_dm.tieneDerechoAprobar();
    // A limited user gets only the first two choices, the ones that do not touch existing hours.
    // The limited list is a prefix of the full one, so each item keeps the same index and the same
    // number in its data.
    const int opciones = limitada ? 2 : 4;
    static const char *const kOperaciones[] = {"Reportar Error", "Dejar Anteriores", "Sumar Horas",
                                               "Sustituir Horas"};
    for (int i = 0; i < opciones; ++i) {
        m_operacion->addItem(QString::fromLatin1(kOperaciones[i]), i);
    }
    const int actual = int(m_dm.operacionConflicto());
    m_operacion->setCurrentIndex(actual < opciones ? actual : 0);
    fila->addWidget(new QLabel(QStringLiteral("Si ya existen :"), this));
    fila->addWidget(m_operacion);
    fila->addStretch(1);
    m_editorFecha = new VelaFecha(this);
    m_editorFecha->setObjectName(QStringLiteral("VFecha"));
    m_flotante = new EditorFlotante(*grid(), QStringLiteral("AU_FECHA"), m_editorFecha);
    // Cells are selected one by one because the search and the letter keys act on the column of
    // the current cell.
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The number stored with the item, not its text, becomes the OperacionConflicto value. The
    // order of kOperaciones therefore has to match that enumeration.
    connect(m_operacion, &QComboBox::currentIndexChanged, this, [this](int indice) {
        m_dm.setOperacionConflicto(OperacionConflicto(m_operacion->itemData(indice).toInt()));
    });
    // From the date the hours come next.
    connect(m_flotante, &EditorFlotante::regresa, this, [this] { vaAColumna("HORAS"); });
    resize(1000, 520);
}

// With no current cell the column passed on is -1. Callers test the result for null before using
// it.
Field *GridAutorizaciones::campoActual() const
{
    return grid()->tableModel()->fieldAt(grid()->currentIndex().column());
}

// Writing an equal value does nothing, so choosing again what is already there does not put the
// record in edit mode or leave a change pending. Otherwise the set is put in edit mode before the
// field is written.
void GridAutorizaciones::ponCampo(Field &campo, const OleVariant &valor)
{
    if (campo.value() == valor) {
        return;
    }
    ClientDataSet &ds = campo.dataSet();
    if (!ds.isEditing()) {
        ds.edit();
    }
    campo.setValue(valor);
}

// Moves along the current row only. If the field has no column or no cell is current, the position
// stays as it is, but the grid still takes the focus back, for instance from the floating date
// editor.
void GridAutorizaciones::vaAColumna(const char *campo)
{
    const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
    const QModelIndex actual = grid()->currentIndex();
    if (columna >= 0 && actual.isValid()) {
        grid()->setCurrentIndex(grid()->model()->index(actual.row(), columna));
    }
    grid()->setFocus(Qt::OtherFocusReason);
}

// What opens depends on the current column: the employee search, the kind chooser or the motive
// search. In other columns nothing happens. The field is written only when a search succeeds, and
// through ponCampo, so an unchanged answer leaves the record alone.
void GridAutorizaciones::buscar()
{
    Field *campo = campoActual();
    ClientDataSet &ds = m_dm.cdsAutorizaciones();
    // An empty set normally has no record to write to; the exception is a first record being
    // inserted, which must still be able to use the searches.
    if (campo == nullptr || !ds.isActive() || (ds.isEmpty() && ds.state() != DataSetState::Insert)) {
        return;
    }
    const QString nombre = campo->fieldName();
    const ContextoAsistencia &c = m_dm.contexto();
    if (nombre == QLatin1String("CB_CODIGO")) {
        VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr;
        QString numero;
        QString descripcion;
        if (empleados != nullptr && empleados->search(QString(), numero, descripcion)) {
            ponCampo(*campo, OleVariant(numero.toInt()));
        }
    } else if (nombre == QLatin1String("CH_TIPO")) {
        const int actual = campo->asInteger();
        // escogeTipo, when set, takes the place of the modal dialog. A cancelled dialog returns
        // the kind it was given, and ponCampo then finds nothing to change.
        const int elegido = escogeTipo ? escogeTipo(actual) : escogeTipoAutorizacion(actual);
        ponCampo(*campo, OleVariant(elegido));
    } else if (nombre == QLatin1String("CH_RELOJ")) {
        VelaLookupDataSet *motivos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsMotAuto")) : nullptr;
        if (motivos == nullptr) {
            return;
        }
        motivos->conectar();
        const int tipo = ds.field(QStringLiteral("CH_TIPO")).asInteger();
        QString llave = campo->asString();
        QString descripcion;
        // The motives table counts kinds from 0 while CH_TIPO starts at 5, hence the subtraction.
        // For kind 7 the condition reads TB_TIPO = -1 or TB_TIPO = 2, so motives marked -1 are
        // offered whatever the kind.
        if (motivos->search(
                QStringLiteral(" TB_TIPO = %1 or TB_TIPO = %2  ").arg(-1).arg(tipo - kPrimerTipoAutorizacion),
                llave, descripcion)) {
            ponCampo(*campo, OleVariant(llave));
        }
    }
}

// Keys pressed on the grid go first to the floating editor, then to the letters of the kind
// column, and what is left to the base class. The floating editor has to be asked first, or a key
// meant for the date could be handled as an ordinary grid key.
bool GridAutorizaciones::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == grid()) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (m_flotante->tomaTecla(*tecla)) {
            return true;
        }
        const Field *campo = campoActual();
        const QString texto = tecla->text();
        // Only single printable characters are taken, so arrows, Enter and Tab keep their usual
        // work in the base class. Returning true for unknown letters too keeps the grid from using
        // them as typed text in the kind cell.
        if (campo != nullptr && campo->fieldName() == QLatin1String("CH_TIPO") && texto.size() == 1 &&
            tecla->key() != Qt::Key_Tab && texto.at(0).isPrint()) {
            // A letter of the kinds sets the kind and moves on to the motive; any other key does nothing.
            const int tipo = tipoAutorizacionDeLetra(texto.at(0));
            if (tipo != 0) {
                // Writing and moving are in one guarded call: if the write throws, the move is
                // skipped and the cursor stays on the kind.
                atrapaError(windowTitle(), [&] {
                    ponCampo(*campoActual(), OleVariant(tipo));
                    vaAColumna("CH_RELOJ");
                });
            }
            return true;
        }
    }
    return BaseGridEdicion::eventFilter(watched, event);
}

// Ties closing on cancel to the module's soloAltas mode; in the other mode a cancel leaves the
// grid open.
bool GridAutorizaciones::cierraAlCancelar() const
{
    return m_dm.soloAltas();
}

void GridAutorizaciones::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsAutorizaciones();
    ds.conectar();
    const bool aprobacion = m_dm.aprobarPrendido();
    autMuestraCampos(ds, {{"CB_CODIGO", "Número"},
                          {"PRETTYNAME", "Nombre Completo"},
                          {"AU_FECHA", "Fecha"},
                          {"HORAS", "Horas"},
                          {"CH_TIPO", "Tipo"},
                          {"CH_RELOJ", "Motivo"},
                          {"MOTIVOAUTO", "Descripción"},
                          {"US_DESCRIP", "Capturado Por"},
                          {"CH_HOR_DES", "Aprobadas"},
                          {"US_DES_OK", "Aprobadas Por"}});
    // Approval can be on or off each time the grid connects, so the visibility of both columns is
    // set in either direction.
    for (const char *campo : {"CH_HOR_DES", "US_DES_OK"}) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(aprobacion);
        }
    }
    autColumnasFijas(*this, {"PRETTYNAME", "MOTIVOAUTO", "US_DESCRIP", "US_DES_OK"});
    // The approved hours can be typed only by users with the approval right. The mark sits on the
    // field of the shared data set, so it is set or lifted at each connection rather than taken
    // from the last screen that used it.
    autSoloLectura(ds, {"CH_HOR_DES"}, !m_dm.tieneDerechoAprobar());
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    grid()->resizeColumnsToContents();
}

void GridAutorizaciones::escribirCambios()
{
    // Lowered before the write, not after, so that a flag raised while writing survives for
    // whoever reads it next.
    m_dm.setCambioAutorizacion(false);
    BaseGridEdicion::escribirCambios();
}

// ---- Approval ----

GridAutorizacionesXAprobar::GridAutorizacionesXAprobar(DmAsistencia &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridAutorizacionesXAprobar"));
    setWindowTitle(QStringLiteral("Autorizaciones Por Aprobar"));
    setIndexDerechos(kDerechoAprobar);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    setPermiteAltas(false);
    // Counting from zero in the list of conectaDatos, column 6 is CH_HOR_DES, the one shown field
    // that an approver can change.
    setPrimerColumna(6);
    for (QAction *a : {barra()->agregar(), barra()->borrar(), barra()->modificar(), barra()->buscar()}) {
        a->setVisible(false);
    }
    auto *panel = new QGridLayout();
    panel->setContentsMargins(6, 4, 6, 4);
    panel->setHorizontalSpacing(6);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("cbTipo"));
    m_tipo->addItem(QStringLiteral("Todos"), QString::fromLatin1(kTodos));
    // The first entry of the fixed list is kind 5, so entry i carries the key i + 5: the first
    // item holds 5 and the last 12. The key is text because it is placed directly in the filter.
    for (int i = 0; i < 8; ++i) {
        m_tipo->addItem(obtieneElemento(ListasFijas::lfAutorizaChecadas, i), QString::number(i + 5));
    }
    m_fecha = new VelaFecha(this);
    m_fecha->setObjectName(QStringLiteral("vFecha"));
    // The supervisors are the codes of the organisation level of setting 120.
    m_supervisor = new VelaKeyLookup(this);
    m_supervisor->setObjectName(QStringLiteral("Supervisores"));
    // Being optional, the supervisor may stay blank, and filtro then adds no condition for it.
    m_supervisor->setOpcional(true);
    if (m_dm.contexto().lookupTablas) {
        m_supervisor->setLookupDataset(m_dm.contexto().lookupTablas(QStringLiteral("cdsSupervisores")));
    }
    m_estado = new QComboBox(this);
    m_estado->setObjectName(QStringLiteral("cbAutorizaciones"));
    m_estado->addItem(QStringLiteral("Todas"), QString::fromLatin1(kTodos));
    m_estado->addItem(QStringLiteral("Aprobadas"), QStringLiteral("1"));
    m_estado->addItem(QStringLiteral("Sin Aprobar"), QStringLiteral("2"));
    m_aprobarTodas = new QPushButton(QStringLiteral("&Aprobar Todas"), this);
    m_aprobarTodas->setObjectName(QStringLiteral("bbAutorizarTodas"));
    m_aprobarTodas->setToolTip(QStringLiteral("Aprobar Todas las Autorizaciones"));
    m_desaprobarTodas = new QPushButton(QStringLiteral("&Desaprobar Todas"), this);
    m_desaprobarTodas->setObjectName(QStringLiteral("bbBorrarTodas"));
    m_desaprobarTodas->setToolTip(QStringLiteral("Borrar Todas las Aprobaciones"));
    const QString nivel = nombreNivelSupervisores();
    panel->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 0, 0);
    panel->addWidget(m_tipo, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 2, Qt::AlignRight);
    panel->addWidget(m_fecha, 0, 3);
    panel->addWidget(m_aprobarTodas, 0, 4);
    m_supervisorLbl = new QLabel(nivel + QLatin1Char(':'), this);
    m_supervisorLbl->setObjectName(QStringLiteral("lblSupervisor"));
    m_supervisorLbl->setBuddy(m_supervisor);
    panel->addWidget(m_supervisorLbl, 1, 0);
    panel->addWidget(m_supervisor, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Autorizaciones:"), this), 1, 2, Qt::AlignRight);
    panel->addWidget(m_estado, 1, 3);
    panel->addWidget(m_desaprobarTodas, 1, 4);
    panel->setColumnStretch(5, 1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(grid()->parentWidget()->layout())) {
        vertical->insertLayout(0, panel);
    }
    // Starts on "Sin Aprobar". This is done before the signals are connected, so choosing it does
    // not run aplicaFiltro on a data set that conectaDatos has not loaded yet.
    m_estado->setCurrentIndex(2);
    const bool aprueba = m_dm.tieneDerechoAprobar();
    m_aprobarTodas->setEnabled(aprueba);
    m_desaprobarTodas->setEnabled(aprueba);
    // The combos and the supervisor only filter the records already loaded; the date is the
    // control that loads them again.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] { aplicaFiltro(); });
    connect(m_estado, &QComboBox::currentIndexChanged, this, [this] { aplicaFiltro(); });
    connect(m_supervisor, &VelaKeyLookup::validKey, this, [this] { aplicaFiltro(); });
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] { cambiaFecha(); });
    connect(m_aprobarTodas, &QPushButton::clicked, this, [this] { masiva(true); });
    connect(m_desaprobarTodas, &QPushButton::clicked, this, [this] { masiva(false); });
    resize(900, 520);
}

// Only levels 1 to 9 are valid. Level 3 with a name gives that name, level 3 with a blank one
// gives "Nivel 3", and level 0 or a missing setting gives "Supervisor".
QString GridAutorizacionesXAprobar::nombreNivelSupervisores() const
{
    const ContextoAsistencia &c = m_dm.contexto();
    const int nivel = c.globalEntero ? c.globalEntero(120) : 0;
    const QString nombre =
        nivel >= 1 && nivel <= 9 && c.nombreNivel ? c.nombreNivel(nivel).trimmed() : QString();
    if (!nombre.isEmpty()) {
        return nombre;
    }
    return nivel >= 1 && nivel <= 9 ? QStringLiteral("Nivel %1").arg(nivel) : QStringLiteral("Supervisor");
}

// Without the approval right the grid is for reading only, in line with the read-only mark
// conectaDatos puts on CH_HOR_DES.
bool GridAutorizacionesXAprobar::puedeModificar() const
{
    return m_dm.tieneDerechoAprobar();
}

// Joins one condition per control that is not on "all", so the result is empty when none
// restricts. Kind 7, supervisor A1 and "Sin Aprobar" give ( CH_TIPO = '7' ) and ( CB_NIVEL = 'A1'
// ) and ( US_COD_OK = 0 ).
QString GridAutorizacionesXAprobar::filtro() const
{
    QStringList partes;
    const QString tipo = m_tipo->currentData().toString();
    if (tipo != QLatin1String(kTodos)) {
        partes << QStringLiteral("( CH_TIPO = '%1' )").arg(tipo);
    }
    // The supervisor's code goes quoted, with any quote in it doubled.
    const QString supervisor = m_supervisor->llave().trimmed();
    if (!supervisor.isEmpty()) {
        partes << QStringLiteral("( CB_NIVEL = '%1' )")
                      .arg(QString(supervisor).replace(u'\'', QStringLiteral("''")));
    }
    const QString estado = m_estado->currentData().toString();
    // US_COD_OK holds the approver's number, and zero means nobody has approved. The "all" key
    // matches neither test and adds no condition.
    if (estado == QStringLiteral("1")) {
        partes << QStringLiteral("( US_COD_OK > 0 )");
    } else if (estado == QStringLiteral("2")) {
        partes << QStringLiteral("( US_COD_OK = 0 )");
    }
    return partes.join(QStringLiteral(" and "));
}

// The text is set before filtering is switched on, so the set never filters by the previous
// condition. An empty text switches filtering off and all loaded records show.
void GridAutorizacionesXAprobar::aplicaFiltro()
{
    VelaClientDataSet &ds = m_dm.cdsAutoXAprobar();
    const QString texto = filtro();
    ds.setFilter(texto);
    ds.setFiltered(!texto.trimmed().isEmpty());
}

// An empty date or the one already loaded is ignored. The new date goes to the module before the
// refresh, so the reload runs with it in place, and the filter is applied again to the new
// records.
void GridAutorizacionesXAprobar::cambiaFecha()
{
    if (m_fecha->value().days() == 0 || m_fecha->value() == m_dm.fechaGridAuto()) {
        return;
    }
    m_dm.setFechaGridAuto(m_fecha->value());
    // The wait cursor lasts as long as this object, which is until the method returns, and so
    // covers both the reload and the filter.
    const CursorEspera espera;
    m_dm.cdsAutoXAprobar().refrescar();
    aplicaFiltro();
}

void GridAutorizacionesXAprobar::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsAutoXAprobar();
    // The module keeps the date of this grid between openings; the active attendance date is used
    // only while none has been chosen.
    if (m_dm.fechaGridAuto().days() == 0 && m_dm.contexto().fechaAsistencia) {
        m_dm.setFechaGridAuto(m_dm.contexto().fechaAsistencia());
    }
    ds.refrescar();
    autMuestraCampos(ds, {{"CB_CODIGO", "# Empleado"},
                          {"PRETTYNAME", "Nombre Completo"},
                          {"TB_ELEMENT", ""},
                          {"CH_TIPO", "Tipo"},
                          {"CH_HORAS", "Autorizadas"},
                          {"US_DESCRIP", "Autorizadas Por"},
                          {"CH_HOR_DES", "Aprobadas"},
                          {"US_DES_OK", "Aprobadas Por"}});
    // The title depends on the configured level, so it replaces the blank one given just above.
    if (Field *supervisor = ds.findField(QStringLiteral("TB_ELEMENT"))) {
        supervisor->setDisplayLabel(nombreNivelSupervisores());
    }
    if (VelaLookupDataSet *supervisores =
            m_dm.contexto().lookupTablas ? m_dm.contexto().lookupTablas(QStringLiteral("cdsSupervisores"))
                                         : nullptr) {
        supervisores->conectar();
    }
    // All the shown fields except CH_HOR_DES are locked for everyone; that one is then set by the
    // user's right.
    autSoloLectura(
        ds, {"CB_CODIGO", "PRETTYNAME", "TB_ELEMENT", "CH_TIPO", "CH_HORAS", "US_DESCRIP", "US_DES_OK"});
    autSoloLectura(ds, {"CH_HOR_DES"}, !m_dm.tieneDerechoAprobar());
    m_fecha->blockSignals(true);
    m_fecha->setValue(m_dm.fechaGridAuto());
    m_fecha->blockSignals(false);
    // The controls already hold a choice, at first "Sin Aprobar", so the filter has to be applied
    // before the records are shown or the grid would disagree with them.
    aplicaFiltro();
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    grid()->resizeColumnsToContents();
}

// A new date reloads the data set, so the date is locked while there are changes still to be
// written.
void GridAutorizacionesXAprobar::habilitaControles()
{
    BaseGridEdicion::habilitaControles();
    m_fecha->setEnabled(!hayCambios());
}

// Passes the same choices the filter uses, with "all" turned into an empty text. For kind 5, no
// supervisor and all states, the module receives "5" and two empty texts.
void GridAutorizacionesXAprobar::masiva(bool aprobar)
{
    const auto clave = [](const QComboBox *combo) {
        const QString k = combo->currentData().toString();
        return k == QLatin1String(kTodos) ? QString() : k;
    };
    // Only a result above zero marks the form as changed. The controls are brought up to date in
    // either case, since the date depends on pending changes.
    if (m_dm.aprobarTodas(aprobar, clave(m_tipo), m_supervisor->llave().trimmed(), clave(m_estado)) > 0) {
        setHuboCambios(true);
    }
    habilitaControles();
}

// ---- Temporary schedules ----

HorarioTempRango::HorarioTempRango(DmAsistencia &dm, DateTime inicial, DateTime final, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("HorarioTemp"));
    setWindowTitle(QStringLiteral("Horario Temporal"));
    setContextoAyuda(this, kAyuda);
    auto *layout = new QGridLayout(areaCliente());
    // Without the callback the employee is 0, and without the lookup the name stays blank; the
    // label is built either way.
    const int empleado = dm.contexto().empleado ? dm.contexto().empleado() : 0;
    QString nombre;
    if (dm.contexto().empleadoLookup) {
        dm.contexto().empleadoLookup(empleado, nombre);
    }
    auto *activo = new QLabel(QStringLiteral("%1: %2").arg(empleado).arg(nombre), areaCliente());
    activo->setObjectName(QStringLiteral("ValorActivo1"));
    m_inicial = new VelaFecha(areaCliente());
    m_inicial->setObjectName(QStringLiteral("FechaInicial"));
    m_final = new VelaFecha(areaCliente());
    m_final->setObjectName(QStringLiteral("FechaFinal"));
    m_inicial->setValue(inicial);
    m_final->setValue(final);
    layout->addWidget(activo, 0, 0, 1, 2);
    auto *etiquetaInicial = new QLabel(QStringLiteral("Fecha &Inicial:"), areaCliente());
    etiquetaInicial->setBuddy(m_inicial);
    auto *etiquetaFinal = new QLabel(QStringLiteral("Fecha &Final:"), areaCliente());
    etiquetaFinal->setBuddy(m_final);
    layout->addWidget(etiquetaInicial, 1, 0);
    layout->addWidget(m_inicial, 1, 1);
    layout->addWidget(etiquetaFinal, 2, 0);
    layout->addWidget(m_final, 2, 1);
    m_inicial->setFocus();
}

// The order of the dates is checked before the days are walked, and equal dates are valid. A
// refused range returns without calling the base class, so the dialog stays open and what was
// typed is kept.
void HorarioTempRango::accept()
{
    if (m_inicial->value() > m_final->value()) {
        dialogoError(QStringLiteral("¡ Error En Rango De Fechas !"),
                     QStringLiteral("La Fecha Final Debe Ser Mayor o Igual A La Fecha Inicial"), kAyuda);
        m_final->setFocus();
        return;
    }
    // Every day of the range passes the gate; the first refusal keeps the dialog open.
    const auto &c = m_dm.contexto();
    // Both ends are included: from the 3rd to the 5th the gate is asked three times, and once when
    // the dates are equal. Without the callback the loop does not run and the range is accepted.
    for (DateTime d = m_inicial->value(); c.puedeCambiarTarjeta && d <= m_final->value(); d = d + 1) {
        if (!c.puedeCambiarTarjeta(d, 0)) {
            return;
        }
    }
    VelaDlgModal::accept();
}

GridHorarioTemp::GridHorarioTemp(DmAsistencia &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridHorarioTemp"));
    setWindowTitle(QStringLiteral("Horario Temporal"));
    setIndexDerechos(kDerechoTarjetaDiaria);
    setContextoAyuda(this, HorarioTempRango::kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    setPermiteAltas(false);
    // Column 1, counted from zero in the list of conectaDatos, is the schedule, the first one that
    // can be edited.
    setPrimerColumna(1);
    for (QAction *a : {barra()->agregar(), barra()->borrar()}) {
        a->setVisible(false);
    }
    m_listaDia = new VelaKeyCombo(this);
    m_listaDia->setObjectName(QStringLiteral("vCombo"));
    m_listaDia->setListaFija(ListasFijas::lfStatusAusencia);
    m_listaDia->setMaxVisibleItems(3);
    // The list takes the focus by a click but not by Tab, so tabbing does not stop on a control
    // that floats over the grid.
    m_listaDia->setFocusPolicy(Qt::ClickFocus);
    m_flotante = new EditorFlotante(*grid(), QStringLiteral("AU_STATUS"), m_listaDia);
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Enter in the list: the schedule of the next day.
    connect(m_flotante, &EditorFlotante::regresa, this, [this] {
        // The column goes first and the row after, which leaves the cursor on the schedule of the
        // next day and lets a whole range be filled from the keyboard.
        seleccionaPrimeraColumna();
        siguienteRenglon();
    });
    resize(760, 480);
}

// Searches only from the schedule column and only when there are records. Cancelling, or choosing
// the same schedule again, does not put the record in edit mode.
void GridHorarioTemp::buscar()
{
    const Field *actual = grid()->tableModel()->fieldAt(grid()->currentIndex().column());
    ClientDataSet &ds = m_dm.cdsHorarioTemp();
    if (actual == nullptr || actual->fieldName() != QLatin1String("HO_CODIGO") || !ds.isActive() ||
        ds.isEmpty()) {
        return;
    }
    // The cast gives null both when the callback is missing or returns nothing and when its data
    // set is not a lookup one, so the single test below covers these cases.
    auto *horarios =
        dynamic_cast<VelaLookupDataSet *>(m_dm.contexto().horarios ? m_dm.contexto().horarios() : nullptr);
    if (horarios == nullptr) {
        return;
    }
    Field &campo = ds.field(QStringLiteral("HO_CODIGO"));
    QString llave = campo.asString();
    QString descripcion;
    if (horarios->search(QString(), llave, descripcion) && llave != campo.asString()) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        campo.setAsString(llave);
    }
}

bool GridHorarioTemp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == grid() &&
        m_flotante->tomaTecla(*static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return BaseGridEdicion::eventFilter(watched, event);
}

void GridHorarioTemp::conectaDatos()
{
    // Called for its effect alone and before the refresh; the data set it returns is not used
    // here.
    if (m_dm.contexto().horarios) {
        m_dm.contexto().horarios();
    }
    VelaClientDataSet &ds = m_dm.cdsHorarioTemp();
    ds.refrescar();
    autMuestraCampos(ds, {{"AU_FECHA", "Fecha"},
                          {"HO_CODIGO", "Horario"},
                          {"HO_DESCRIP", "Descripción"},
                          {"AU_HOR_MAN", "Manual"},
                          {"AU_STATUS", "Día"},
                          {"AU_HORASCK", "Horas"}});
    autColumnasFijas(*this, {"AU_FECHA", "HO_DESCRIP", "AU_HOR_MAN", "AU_HORASCK"});
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    grid()->resizeColumnsToContents();
    // The list that floats on the kind of day shows its longest kind whole.
    const int dia = grid()->tableModel()->columnOf(QStringLiteral("AU_STATUS"));
    // Has to come after resizeColumnsToContents, which would otherwise undo it. The wider of the
    // two widths wins, so a column already wide enough is not shrunk.
    if (dia >= 0) {
        grid()->setColumnWidth(dia, qMax(grid()->columnWidth(dia), m_listaDia->sizeHint().width()));
    }
}

// ---- The repeated authorization ----

AutorizacionRepetidaDlg::AutorizacionRepetidaDlg(const AutorizacionRepetida &r, bool aprobacion,
                                                 bool puedeAprobar, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AutorizacionRepetida"));
    setWindowTitle(QStringLiteral("Advertencia"));
    setContextoAyuda(this, 22211);
    auto *layout = new QGridLayout(this);
    auto *mensaje = new QLabel(QStringLiteral("¡ Ya hay una Autorización de horas Extras !"), this);
    mensaje->setObjectName(QStringLiteral("Mensaje"));
    layout->addWidget(mensaje, 0, 0, 1, 3);
    int fila = 1;
    // Takes the row counter by reference and advances it, so the lines appear in the order of the
    // calls and the approval line leaves no gap when it is omitted.
    const auto renglon = [&](const QString &etiqueta, const QString &valor, const char *nombre) {
        layout->addWidget(new QLabel(etiqueta, this), fila, 0);
        auto *v = new QLabel(valor, this);
        v->setObjectName(QString::fromLatin1(nombre));
        layout->addWidget(v, fila, 1, 1, 2);
        ++fila;
    };
    renglon(QStringLiteral("Empleado:"), QString::number(r.empleado), "EmpleadoLb");
    renglon(QStringLiteral("Fecha:"), fechaCorta(r.fecha), "FechaLb");
    renglon(QStringLiteral("Autorización:"), r.tipo, "AutorizaLb");
    // The approver is named only if there is one: 2.5 hours by user 7 read "2.50 Horas Por Usuario
    // 7", and with user 0 just "2.50 Horas".
    if (aprobacion) {
        renglon(QStringLiteral("Aprobación:"),
                r.usuarioAprobo != 0 ? QStringLiteral("%1 Horas Por Usuario %2")
                                           .arg(QString::number(r.aprobadas, 'f', 2))
                                           .arg(r.usuarioAprobo)
                                     : QStringLiteral("%1 Horas").arg(QString::number(r.aprobadas, 'f', 2)),
                "AprobacionLb");
    }
    renglon(QStringLiteral("Anterior -->"), QString::number(r.anterior, 'f', 2), "AnteriorNu");
    renglon(QStringLiteral("Nuevo -->"), QString::number(r.nuevo, 'f', 2), "NuevoNu");
    layout->addWidget(new QLabel(QStringLiteral("¿ Que Desea Hacer ?"), this), fila++, 0, 1, 3);
    m_dejar = new QPushButton(QStringLiteral("Dejar &Anterior"), this);
    m_dejar->setObjectName(QStringLiteral("IgnoreBtn"));
    m_sustituir = new QPushButton(QStringLiteral("&Sustituir"), this);
    m_sustituir->setObjectName(QStringLiteral("ReplaceBtn"));
    m_sumar = new QPushButton(QStringLiteral("S&umar"), this);
    m_sumar->setObjectName(QStringLiteral("SumarBtn"));
    // With approval switched off anyone may replace or add hours; with it on, only an approver.
    // Leaving the earlier hours is possible for all.
    const bool puede = !aprobacion || puedeAprobar;
    m_sustituir->setEnabled(puede);
    m_sumar->setEnabled(puede);
    layout->addWidget(m_dejar, fila, 0);
    layout->addWidget(m_sustituir, fila, 1);
    layout->addWidget(m_sumar, fila, 2);
    // Enter keeps the earlier hours, the answer that changes nothing.
    m_dejar->setDefault(true);
    // The answers 1, 2 and 3 follow the numbers of "Dejar Anteriores", "Sumar Horas" and
    // "Sustituir Horas" in the grid's combo, not the order of the buttons. Changing one side means
    // changing the other.
    connect(m_dejar, &QPushButton::clicked, this, [this] {
        m_respuesta = 1;
        reject();
    });
    connect(m_sumar, &QPushButton::clicked, this, [this] {
        m_respuesta = 2;
        accept();
    });
    connect(m_sustituir, &QPushButton::clicked, this, [this] {
        m_respuesta = 3;
        accept();
    });
    m_dejar->setFocus();
}

void instalaDialogosAutorizaciones(DmAsistencia &dm)
{
    // The callbacks are kept in the module's own context and capture the module by reference, so
    // they must not be copied to something that outlives it.
    ContextoAsistencia &c = dm.contexto();
    c.autorizacionRepetida = [&dm](const AutorizacionRepetida &r) {
        AutorizacionRepetidaDlg dialogo(r, dm.aprobarPrendido(), dm.tieneDerechoAprobar());
        // Escape or closing the window counts as 1, keep the earlier hours, the same answer as the
        // button that rejects the dialog.
        return ejecutaModal(dialogo) == mrCancel ? 1 : dialogo.respuesta();
    };
    // The dates serve as both input and output: they fill the dialog at the start and are
    // overwritten only on OK, so a cancel leaves the caller's values as they were.
    c.rangoHorarioTemp = [&dm](DateTime &inicial, DateTime &final) {
        HorarioTempRango dialogo(dm, inicial, final);
        if (ejecutaModal(dialogo) != mrOk) {
            return false;
        }
        inicial = dialogo.inicial()->value();
        final = dialogo.final()->value();
        return true;
    };
}

// ---- The kind chooser ----

int tipoAutorizacionDeLetra(QChar letra)
{
    // Case does not matter: 'e' becomes E, at position 2, and gives kind 7, while 'A' is not in
    // the list and gives 0. strchr also finds the closing zero of the text, and toLatin1 gives 0
    // for characters outside Latin-1, so without the test for 0 those would come out as kind 13.
    const char *p = std::strchr(kLetrasAutorizacion, letra.toUpper().toLatin1());
    return letra.toUpper().toLatin1() != 0 && p != nullptr
               ? kPrimerTipoAutorizacion + int(p - kLetrasAutorizacion)
               : 0;
}

TipoAutoriza::TipoAutoriza(int tipo, QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("TipoAutoriza"));
    setWindowTitle(QStringLiteral("Tipo de Autorizaciones"));
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("ListAuto"));
    QStringList textos;
    llenaListaFija(ListasFijas::lfAutorizaChecadas, textos);
    // Runs over the letters, not the texts. If the fixed list were shorter, value(i) would give an
    // empty text instead of reading past its end.
    for (int i = 0; i < int(std::strlen(kLetrasAutorizacion)); ++i) {
        m_lista->addItem(QLatin1Char(kLetrasAutorizacion[i]) + QStringLiteral(" : ") + textos.value(i));
    }
    // A kind out of range selects the nearest end: 0 gives row 0 and 99 gives row 7, while 9 gives
    // row 4.
    m_lista->setCurrentRow(std::clamp(tipo - kPrimerTipoAutorizacion, 0, m_lista->count() - 1));
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->addWidget(m_lista);
    // Computed once the list is filled, since it needs the height of a row and the number of rows
    // to show them all without scrolling.
    m_lista->setMinimumSize(260,
                            m_lista->sizeHintForRow(0) * m_lista->count() + 2 * m_lista->frameWidth() + 4);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    m_lista->setFocus(Qt::OtherFocusReason);
}

// With no row selected the current row is -1, which is raised to 0, so the result is a valid kind
// even then.
int TipoAutoriza::tipo() const
{
    return kPrimerTipoAutorizacion + std::max(0, m_lista->currentRow());
}

// A letter of the kinds only moves the selection; the choice still has to be confirmed. Enter
// accepts while the list has the focus, and other keys, Escape among them, go on to the base
// dialog.
void TipoAutoriza::keyPressEvent(QKeyEvent *event)
{
    const int tipo = event->text().size() == 1 ? tipoAutorizacionDeLetra(event->text().at(0)) : 0;
    if (tipo != 0) {
        m_lista->setCurrentRow(tipo - kPrimerTipoAutorizacion);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_lista->hasFocus()) {
        accept();
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

// Cancelling returns the kind received, so the caller needs no separate test and can write the
// result directly.
int escogeTipoAutorizacion(int tipo)
{
    TipoAutoriza dialogo(tipo);
    return ejecutaModal(dialogo) == mrOk ? dialogo.tipo() : tipo;
}

} // namespace cardo
