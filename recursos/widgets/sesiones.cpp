/*
 * Lets the user pick training groups by date range, course and teacher, and edit one group at a
 * time. Both windows work on the module's one session data set, cdsSesion: the grid writes its
 * filters into shared parameters, runs the query and rebinds its columns, while the dialog edits
 * whichever record is current there. Each window carries the same row of five buttons, which run
 * operations of CapacitacionRecursos. Their enabled state is worked out again after queries, edits
 * and data source signals. In both windows conectaDatos attaches the lookup catalogues before the
 * session data is fetched or bound.
 */
#include "recursos/widgets/sesiones.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "session/derechos_acceso.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_hora.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaSesiones = 155000;
const char *const kSesDuracion = "La duración debe ser mayor a cero \r\n¿Desea continuar?";
const char *const kSesSinMaestro = "No se tiene asignado un maestro\r\n¿Desea continuar?";

// Data set field and column title of the grid, handed to muestraColumnas. SE_FOLIO must stay in
// the list, because enlaza looks that column up by name to hang the record count on it.
const std::pair<const char *, const char *> kColumnasSesiones[] = {
    {"SE_FOLIO", "Grupo"},         {"CU_NOMBRE", "Curso"},       {"SE_FEC_INI", "Fecha inicial"},
    {"SE_FEC_FIN", "Fecha final"}, {"MA_NOMBRE", "Maestro"},     {"SE_CUPO", "Cupo"},
    {"SE_INSCRITO", "Inscritos"},  {"SE_APROBADO", "Aprobados"}, {"SE_COSTOT", "Costo total"},
};

// Finds a catalogue by name and connects it before handing it out. The result is null when the
// context has no dataSetCatalogos callback, or when what it returns is null or not a
// VelaLookupDataSet; callers pass that null straight on to setLookupDataset.
VelaLookupDataSet *sesCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    auto *ds = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

QLabel *sesEtiqueta(const char *texto, QWidget *control, QWidget *padre)
{
    auto *etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setBuddy(control);
    return etiqueta;
}

} // namespace

// The widget must already have its box layout, since the buttons are added to it here; with
// another layout or none they are still created as children but not placed. Captions and hints are
// read by Boton value, so both arrays must follow the enum's order. The click handlers keep a
// reference to dm, which therefore has to outlive the buttons.
void BotonesSesion::crea(DmRecursos &dm, QWidget *padre, const std::array<const char *, Cuantos> &captions,
                         const std::array<const char *, Cuantos> &hints)
{
    // Object names in the order of Boton; a new operation needs its name here at the same
    // position.
    static const char *const nombres[] = {"btnInscripciones", "btnAsistencia", "btnAprobados",
                                          "btnReservaciones", "btnEvaluaciones"};
    auto *fila = qobject_cast<QBoxLayout *>(padre->layout());
    for (int i = 0; i < Cuantos; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[std::size_t(i)]), padre);
        b->setObjectName(QString::fromLatin1(nombres[i]));
        b->setToolTip(QString::fromUtf8(hints[std::size_t(i)]));
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could
        // then start one of these operations instead of the dialog's own default button.
        b->setAutoDefault(false);
        if (fila != nullptr) {
            fila->addWidget(b);
        }
        botones[std::size_t(i)] = b;
        // The index is captured by value because the loop variable is gone by the time of a click.
        // The CapacitacionRecursos object lives only for that click.
        QObject::connect(b, &QPushButton::clicked, padre, enSlot(padre, [&dm, i] {
                             CapacitacionRecursos cap(dm);
                             switch (i) {
                             case Inscripciones:
                                 cap.editarInscripciones();
                                 break;
                             case Asistencia:
                                 cap.editarListaAsistencia();
                                 break;
                             case Aprobados:
                                 cap.editarAprobados();
                                 break;
                             case Reservaciones:
                                 cap.editarGridReservacionesSesion();
                                 break;
                             // The loop runs from 0 to Cuantos - 1, so Evaluaciones is the one
                             // value left for this branch.
                             default:
                                 cap.editarEvaluaciones();
                                 break;
                             }
                         }));
    }
}

// Attendance is judged apart from the rest: with activos true and SE_INSCRITO at 0, four buttons
// are on and the attendance list is off; with SE_INSCRITO at 3 all five are on. With activos false
// none is.
void BotonesSesion::habilita(DmRecursos &dm, bool activos)
{
    VelaClientDataSet &s = dm.cdsSesion();
    // The order of the tests matters: the field is read only once the data set is known to be open
    // and to have a record.
    const bool inscritos =
        activos && s.isActive() && !s.isEmpty() && s.field(QStringLiteral("SE_INSCRITO")).asInteger() > 0;
    for (int i = 0; i < Cuantos; ++i) {
        // The array starts out as null pointers, so a call made before crea does nothing.
        if (botones[std::size_t(i)] != nullptr) {
            botones[std::size_t(i)]->setEnabled(i == Asistencia ? inscritos : activos);
        }
    }
}

// Builds the filter and operation panels and connects the signals, but runs no query: that waits
// for conectaDatos.
Sesiones::Sesiones(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Grupos"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaSesiones);
    resize(1000, 480);
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *rejilla = new QGridLayout(panel);
    rejilla->setContentsMargins(8, 4, 8, 4);
    m_inicio = new VelaFecha(panel);
    m_inicio->setObjectName(QStringLiteral("FechaInicial"));
    m_fin = new VelaFecha(panel);
    m_fin->setObjectName(QStringLiteral("FechaFinal"));
    m_curso = new VelaKeyLookup(panel);
    m_curso->setObjectName(QStringLiteral("Curso"));
    m_curso->setEditarSoloActivos(true);
    m_curso->setWidthLlave(70);
    m_curso->setMinimumWidth(300);
    m_maestro = new VelaKeyLookup(panel);
    m_maestro->setObjectName(QStringLiteral("Maestro"));
    m_maestro->setEditarSoloActivos(true);
    m_maestro->setWidthLlave(70);
    m_maestro->setMinimumWidth(300);
    m_aplicar = new QPushButton(QStringLiteral("Aplicar Filtros"), panel);
    m_aplicar->setObjectName(QStringLiteral("btnAplicarFiltros"));
    m_aplicar->setToolTip(QStringLiteral("Refrescar Filtros"));
    rejilla->addWidget(sesEtiqueta("Fecha inicial:", m_inicio, panel), 0, 0);
    rejilla->addWidget(m_inicio, 0, 1);
    // The buddy is the key editor inside the lookup, not the lookup as a whole.
    rejilla->addWidget(sesEtiqueta("Curso:", m_curso->editLlave(), panel), 0, 2);
    rejilla->addWidget(m_curso, 0, 3);
    rejilla->addWidget(sesEtiqueta("Fecha final:", m_fin, panel), 1, 0);
    rejilla->addWidget(m_fin, 1, 1);
    rejilla->addWidget(sesEtiqueta("Maestro:", m_maestro->editLlave(), panel), 1, 2);
    rejilla->addWidget(m_maestro, 1, 3);
    rejilla->addWidget(m_aplicar, 0, 4, 2, 1);
    // The empty column after the button takes the spare width, which keeps the filters together on
    // the left.
    rejilla->setColumnStretch(5, 1);
    auto *operaciones = new QWidget(areaCliente());
    operaciones->setObjectName(QStringLiteral("PanelOperaciones"));
    auto *fila = new QHBoxLayout(operaciones);
    fila->setContentsMargins(8, 0, 8, 4);
    m_botones.crea(m_dm, operaciones,
                   {"Inscripciones", "Lista de Asistencia", "Aprobados", "Reservaciones", "Evaluaciones"},
                   {"Inscripciones", "Lista de Asistencia", "Aprobados", "Reservaciones", "Evaluaciones"});
    fila->addStretch(1);
    // Positions 0 and 1 put the filters first and the operations second, above whatever the base
    // form has already placed in its client area.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, panel);
        vertical->insertWidget(1, operaciones);
    }
    // Every opening starts on the current month.
    const auto [primero, ultimo] = CapacitacionRecursos(m_dm).mesActual();
    // Set before refrescaDatos first runs, because that method reads its date range from these two
    // controls.
    m_inicio->setValue(primero);
    m_fin->setValue(ultimo);
    connect(m_aplicar, &QPushButton::clicked, this, enSlot(this, [this] { refrescaDatos(); }));
    // A null field means a change wider than one field, such as another current record; changes to
    // a single field are passed over here.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            actualizaBotones();
        }
    });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { actualizaBotones(); });
    // The buttons stay off until a query or a data source signal shows that there is a group to
    // work on.
    m_botones.habilita(m_dm, false);
}

// The data source comes from the base class and outlives this class's members. Without the
// disconnect, a signal sent while the base is being destroyed would run a handler that uses
// m_botones after its end.
Sesiones::~Sesiones()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

void Sesiones::conectaDatos()
{
    m_curso->setLookupDataset(sesCatalogo(m_dm, "cdsCursos"));
    m_maestro->setLookupDataset(sesCatalogo(m_dm, "cdsMaestros"));
    refrescaDatos();
}

// Also the handler of the filter button. The filters travel through the parametrosSesion state, so
// they have to be written before obtieneSesiones is called. A lookup left blank, or holding just
// spaces, goes as an empty string.
void Sesiones::refrescaDatos()
{
    CapacitacionRecursos cap(m_dm);
    VelaParams &p = cap.estado().parametrosSesion;
    p.addString(QStringLiteral("Curso"), m_curso->llave().trimmed());
    p.addString(QStringLiteral("Maestro"), m_maestro->llave().trimmed());
    p.addDate(QStringLiteral("FechaIniSesion"), m_inicio->value());
    p.addDate(QStringLiteral("FechaFinSesion"), m_fin->value());
    cap.obtieneSesiones();
    enlaza();
    actualizaBotones();
}

// Runs after each query and after adding or modifying, so it must bear being repeated.
void Sesiones::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsSesion();
    muestraColumnas(*this, ds, kColumnasSesiones);
    grid()->setAgrupamiento(true);
    // The count column is made once. If the grid has no columns yet the flag stays false and a
    // later call tries again; once it is made, applying the filters again skips this block.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("SE_FOLIO")), 0, QString(),
                             TipoSumatoria::Registros);
    }
}

// Rows alone are not enough: a user without the modification right on kDerecho sees the groups
// with all five buttons off.
void Sesiones::actualizaBotones()
{
    VelaClientDataSet &s = m_dm.cdsSesion();
    m_botones.habilita(m_dm, s.isActive() && !s.isEmpty() &&
                                 ServiciosForma::actuales().derecho(kDerecho, kBitModificacion));
}

void Sesiones::agregar()
{
    m_dm.cdsSesion().agregar();
    enlaza();
    actualizaBotones();
}

void Sesiones::borrar()
{
    // Deleting the only group leaves the data set empty, and the update that follows then turns
    // the buttons off. The columns are not rebound here, unlike after adding or modifying.
    m_dm.cdsSesion().borrar();
    actualizaBotones();
}

void Sesiones::modificar()
{
    m_dm.cdsSesion().modificar();
    enlaza();
    actualizaBotones();
}

// Lays the fields out in two form columns and ties each control to its field by name. The data
// source has no session data until conectaDatos attaches it.
EditSesion::EditSesion(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditSesion"));
    setWindowTitle(QStringLiteral("Grupo"));
    setIndexDerechos(Sesiones::kDerecho);
    setContextoAyuda(this, kAyudaSesiones);
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *columnas = new QHBoxLayout;
    auto *izquierda = new QFormLayout;
    auto *derecha = new QFormLayout;
    columnas->addLayout(izquierda, 3);
    columnas->addSpacing(16);
    columnas->addLayout(derecha, 2);
    vertical->addLayout(columnas);
    // Adds a labelled row and binds the control according to its type, the first matching cast
    // winning. A control of a type not tested here would be shown but not bound, so a new kind of
    // editor needs its own branch. The field name doubles as the object name.
    const auto agrega = [this, area](QFormLayout *forma, const char *campo, const char *etiqueta,
                                     QWidget *control) {
        control->setObjectName(QString::fromLatin1(campo));
        forma->addRow(sesEtiqueta(etiqueta, control, area), control);
        if (auto *l = qobject_cast<VelaDBKeyLookup *>(control)) {
            l->setDataSource(dataSource());
            l->setDataField(QString::fromLatin1(campo));
        } else if (auto *e = qobject_cast<VelaDBEdit *>(control)) {
            e->setDataSource(dataSource());
            e->setDataField(QString::fromLatin1(campo));
        } else if (auto *f = qobject_cast<VelaDBFecha *>(control)) {
            f->setDataSource(dataSource());
            f->setDataField(QString::fromLatin1(campo));
        } else if (auto *h = qobject_cast<VelaDBHora *>(control)) {
            h->setDataSource(dataSource());
            h->setDataField(QString::fromLatin1(campo));
        } else if (auto *n = qobject_cast<VelaDBNumero *>(control)) {
            n->setDataSource(dataSource());
            n->setDataField(QString::fromLatin1(campo));
        } else if (auto *k = qobject_cast<VelaDBKeyCombo *>(control)) {
            k->setDataSource(dataSource());
            k->setDataField(QString::fromLatin1(campo));
        }
        return control;
    };
    const auto numero = [area](MascaraNumerica mascara) {
        auto *n = new VelaDBNumero(area);
        n->setMascaraNumerica(mascara);
        return n;
    };
    const auto lookup = [area](bool opcional) {
        auto *l = new VelaDBKeyLookup(area);
        l->setOpcional(opcional);
        l->setEditarSoloActivos(true);
        l->setWidthLlave(70);
        return l;
    };
    m_curso = lookup(false);
    agrega(izquierda, "CU_CODIGO", "Curso:", m_curso);
    agrega(izquierda, "SE_REVISIO", "Revisión:", new VelaDBEdit(area));
    // The teacher may be left blank, which is why escribirCambios asks about it.
    m_maestro = lookup(true);
    agrega(izquierda, "MA_CODIGO", "Maestro:", m_maestro);
    agrega(izquierda, "SE_LUGAR", "Lugar:", new VelaDBEdit(area));
    agrega(izquierda, "SE_COMENTA", "Comentarios:", new VelaDBEdit(area));
    m_establecimiento = lookup(true);
    agrega(izquierda, "SE_EST", "Establecimiento:", m_establecimiento);
    auto *status = new VelaDBKeyCombo(area);
    status->setListaFija(ListasFijas::lfStatusSesiones);
    status->setLlaveNumerica(true);
    agrega(izquierda, "SE_STATUS", "Status:", status);
    agrega(derecha, "SE_FEC_INI", "Fecha inicial:", new VelaDBFecha(area));
    agrega(derecha, "SE_FEC_FIN", "Fecha final:", new VelaDBFecha(area));
    agrega(derecha, "SE_HOR_INI", "Hora inicial:", new VelaDBHora(area));
    agrega(derecha, "SE_HOR_FIN", "Hora final:", new VelaDBHora(area));
    agrega(derecha, "SE_HORAS", "Duración:", numero(MascaraNumerica::mnHoras));
    agrega(derecha, "SE_CUPO", "Cupo:", numero(MascaraNumerica::mnDias));
    agrega(derecha, "SE_COSTO1", "Costo 1:", numero(MascaraNumerica::mnPesos));
    agrega(derecha, "SE_COSTO2", "Costo 2:", numero(MascaraNumerica::mnPesos));
    agrega(derecha, "SE_COSTO3", "Costo 3:", numero(MascaraNumerica::mnPesos));
    auto *barraBotones = new QWidget(area);
    barraBotones->setObjectName(QStringLiteral("PanelOperaciones"));
    auto *fila = new QHBoxLayout(barraBotones);
    fila->setContentsMargins(0, 8, 0, 0);
    m_botones.crea(m_dm, barraBotones,
                   {" Inscripciones", "  Asistencia", "  Aprobados", "Reservaciones", "Evaluaciones"},
                   {"Inscribir ", "Capturar Asistencia", "Aprobados", "Reservar", "Capturar Evaluaciones"});
    fila->addStretch(1);
    vertical->addWidget(barraBotones);
    vertical->addStretch(1);
    setFirstControl(m_curso);
    resize(780, 400);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            // The record shown: its own course, so that showing it copies nothing.
            const ClientDataSet *ds = dataSource()->dataSet();
            // Only a record in Browse is remembered. While editing, CU_CODIGO may already hold a
            // newly chosen course, and storing it here would hide the change from the comparison
            // with sesionCurso.
            if (ds != nullptr && ds->isActive() && !ds->isEmpty() && ds->state() == DataSetState::Browse) {
                CapacitacionRecursos(m_dm).estado().sesionCurso =
                    ds->field(QStringLiteral("CU_CODIGO")).asString();
            }
        }
        actualiza();
    });
    // Starting, saving or cancelling an edit changes the state, and the buttons have to follow it.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState) { actualiza(); });
}

// As in the grid, the handlers use members that are destroyed before the base's data source.
EditSesion::~EditSesion()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

// The operations act on the current group, so they are offered only while a record is shown and
// not being added or edited.
void EditSesion::actualiza()
{
    m_botones.habilita(m_dm, !editando() && dataSource()->dataSet() != nullptr &&
                                 dataSource()->dataSet()->isActive() && !dataSource()->dataSet()->isEmpty() &&
                                 dataSource()->state() == DataSetState::Browse);
}

void EditSesion::conectaDatos()
{
    m_curso->setLookupDataset(sesCatalogo(m_dm, "cdsCursos"));
    m_maestro->setLookupDataset(sesCatalogo(m_dm, "cdsMaestros"));
    m_establecimiento->setLookupDataset(sesCatalogo(m_dm, "cdsEstablecimientos"));
    VelaClientDataSet &s = m_dm.cdsSesion();
    // The course is remembered before the data set is attached, so whatever reacts to the
    // attachment finds it in place. For a new group the data set is not in Browse and sesionCurso
    // is left alone.
    if (s.state() == DataSetState::Browse && !s.isEmpty()) {
        CapacitacionRecursos(m_dm).estado().sesionCurso = s.field(QStringLiteral("CU_CODIGO")).asString();
    }
    dataSource()->setDataSet(&s);
    actualiza();
}

// Each No returns before the base class writes, leaving the edit pending. With SE_HORAS at 0 and
// no teacher, both questions are asked, the second only after a Yes to the first; 0.5 hours and a
// teacher raise neither. Without an open data set the checks are skipped and the base decides.
void EditSesion::escribirCambios()
{
    ClientDataSet *s = dataSource()->dataSet();
    if (s != nullptr && s->isActive()) {
        if (s->field(QStringLiteral("SE_HORAS")).asFloat() <= 0 &&
            !dialogoConfirma(windowTitle(), QString::fromUtf8(kSesDuracion), 0, MsgDlgBtn::mbNo)) {
            return;
        }
        // Trimmed, so a code made of spaces counts as no teacher.
        if (s->field(QStringLiteral("MA_CODIGO")).asString().trimmed().isEmpty() &&
            !dialogoConfirma(windowTitle(), QString::fromUtf8(kSesSinMaestro), 0, MsgDlgBtn::mbNo)) {
            return;
        }
    }
    BaseEdicion::escribirCambios();
}

} // namespace cardo
