/*
 * Lists the courses an employee has taken or has programmed, edits one record of either kind in a
 * dialog, and captures one course for many employees as a group. Catalogues are attached when a
 * window connects, not when it is built. A taken course with a non-zero SE_FOLIO belongs to a
 * group, and its dialog locks it. The capture grid writes its header to cdsSesiones and then
 * copies shared values into the rows of cdsHisCursos; m_grupoPendiente marks a group whose save is
 * unfinished, so that the next OK edits it instead of appending another.
 */
#include "recursos/widgets/his_cursos.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "recursos/widgets/controles_edicion.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_hora.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaHisCursos = 10135;
constexpr int kAyudaCursosProg = 10136;
constexpr int kAyudaGridCursos = 10169;
constexpr int kGlobalValidaStatus = 291;
const char *const kHcBorrarDeGrupo = "Este registro debe ser borrado en la edición de grupos de capacitación";
const char *const kHcDeGrupo = "Este registro pertenece a un grupo";
const char *const kHcSoloModificarProg = "Solo Se Pueden Modificar Cursos Programados Individualmente";
const char *const kHcSoloBorrarProg = "Solo Se Pueden Borrar Cursos Programados Individualmente";
const char *const kHcSinCurso = "No Se Ha Especificado Un Curso";
const char *const kHcDuracion = "La Duración Debe Ser Mayor A Cero";
const char *const kHcFechas = "Fecha de Terminación debe ser Mayor o Igual a Inicio";
const char *const kHcRegistrados = "Los cursos fueron registrados en el grupo No. ";

// KC_FEC_TOM is also the column that conectaDatos looks up for the summary, so removing it from
// here affects more than the display.
const ColumnaGrid kColumnasHisCursos[] = {
    {"KC_FEC_TOM", "Fecha"}, {"CU_CODIGO", "Código"},     {"CU_NOMBRE", "Curso"}, {"KC_REVISIO", "Revisión"},
    {"KC_HORAS", "Horas"},   {"KC_EVALUA", "Evaluación"}, {"SE_FOLIO", "Grupo"},
};

// Here KC_FEC_PRO is the column that takes the summary. CP_MANUAL is more than information: a row
// without "S" in it can be neither modified nor deleted from the list.
const ColumnaGrid kColumnasCursosProg[] = {
    {"KC_FEC_PRO", "Programado"}, {"CU_CODIGO", "Código"},
    {"NOMBRE", "Curso"},          {"KC_REVISIO", "Revisión Tomada"},
    {"KC_FEC_TOM", "Tomado"},     {"KC_PROXIMO", "Próximo"},
    {"KC_HORAS", "Horas"},        {"KC_EVALUA", "Evaluación"},
    {"EN_OPCIONA", "Opcional"},   {"MA_CODIGO", "Maestro"},
    {"CP_MANUAL", "Manual"},      {"EP_GLOBAL", "Global"},
};

// Looks the catalogue up by name, first among the context's datasets and then through
// lookupTablas, and connects it before handing it back. A dataset of another type under that name
// counts as not found, because the dynamic_cast gives null. The result is null when neither source
// has it, and either source may itself be unset.
VelaLookupDataSet *hcCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    auto *ds = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
    if (ds == nullptr && c.lookupTablas) {
        ds = c.lookupTablas(QString::fromLatin1(nombre));
    }
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

QLabel *hcEtiqueta(const char *texto, QWidget *control, QWidget *padre)
{
    auto *l = new QLabel(QString::fromUtf8(texto), padre);
    l->setBuddy(control);
    return l;
}

} // namespace

// ---- Courses taken ----

HisCursos::HisCursos(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Historial de Cursos Tomados"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaHisCursos);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(820, 420);
}

void HisCursos::conectaDatos()
{
    hcCatalogo(m_dm, "cdsCursos");
    VelaClientDataSet &h = m_dm.cdsHisCursos();
    h.conectar();
    muestraColumnas(*this, h, kColumnasHisCursos);
    // m_sumatoria makes the summary a one-time step: a later connection would otherwise create it
    // again on the same column.
    if (!m_sumatoria) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("KC_FEC_TOM")), 0, QString(),
                             TipoSumatoria::Registros);
    }
    applyMinWidth();
}

void HisCursos::refrescaDatos()
{
    m_dm.cdsHisCursos().refrescar();
    muestraColumnas(*this, m_dm.cdsHisCursos(), kColumnasHisCursos);
}

// The base checks come first and supply their own message. A record that checaFolioSesion rejects
// is refused with a text that sends the user to the edition of groups, where it has to be deleted.
bool HisCursos::puedeBorrar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    if (!CapacitacionRecursos(m_dm).checaFolioSesion()) {
        mensaje = QString::fromUtf8(kHcBorrarDeGrupo);
        return false;
    }
    return true;
}

void HisCursos::agregar()
{
    m_dm.cdsHisCursos().agregar();
}

void HisCursos::modificar()
{
    m_dm.cdsHisCursos().modificar();
}

void HisCursos::borrar()
{
    DmRecursos::cdsAlBorrar(m_dm.cdsHisCursos());
    doBestFit();
}

// Builds three pages: the taken course, the classification and the levels. The lookup helper
// registers what it creates twice: in m_lookups with its catalogue's name, for conectaDatos, and
// in m_controles, the list that muestraRegistro locks for a group's record.
EditHisCurso::EditHisCurso(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditHisCurso"));
    setWindowTitle(QStringLiteral("Cursos"));
    setIndexDerechos(HisCursos::kDerecho);
    setContextoAyuda(this, kAyudaHisCursos);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(8, 8, 8, 8);
    m_paginas = new QTabWidget(area);
    m_paginas->setObjectName(QStringLiteral("Paginas"));
    vertical->addWidget(m_paginas);
    auto *tomado = new QWidget(m_paginas);
    auto *forma = new QFormLayout(tomado);
    const auto lookup = [this](const char *campo, QWidget *padre, const char *catalogo, bool opcional) {
        auto *l = creaControlCampo<VelaDBKeyLookup>(campo, padre, dataSource());
        l->setWidthLlave(70);
        l->setOpcional(opcional);
        l->setEditarSoloActivos(true);
        // Only the catalogue's name is kept, because the dataset is fetched in conectaDatos. The
        // names are string literals, so a stored pointer to one stays valid for the whole life of
        // the dialog.
        m_lookups.emplace_back(catalogo, l);
        m_controles.push_back(l);
        return l;
    };
    // Registers a control for locking and hands it back, so that it can wrap the creation inside
    // agregaRenglon. A new editable field that skips this step would stay enabled on a group's
    // record.
    const auto control = [this](QWidget *c) {
        m_controles.push_back(c);
        return c;
    };
    m_curso = lookup("CU_CODIGO", tomado, "cdsCursos", false);
    agregaRenglon(forma, "Curso:", m_curso);
    agregaRenglon(forma,
                  "Inicio:", control(creaControlCampo<VelaDBFecha>("KC_FEC_TOM", tomado, dataSource())));
    agregaRenglon(forma,
                  "Final:", control(creaControlCampo<VelaDBFecha>("KC_FEC_FIN", tomado, dataSource())));
    auto *horas = creaControlCampo<VelaDBNumero>("KC_HORAS", tomado, dataSource());
    horas->setMascaraNumerica(MascaraNumerica::mnHoras);
    agregaRenglon(forma, "Duración:", control(horas));
    auto *evaluacion = creaControlCampo<VelaDBNumero>("KC_EVALUA", tomado, dataSource());
    evaluacion->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaRenglon(forma, "Evaluación:", control(evaluacion));
    agregaRenglon(forma, "Maestro:", lookup("MA_CODIGO", tomado, "cdsMaestros", true));
    agregaRenglon(forma,
                  "Revisión:", control(creaControlCampo<VelaDBEdit>("KC_REVISIO", tomado, dataSource())));
    // The folio is created without either helper, so it is not among the controls that
    // muestraRegistro disables.
    agregaRenglon(forma, "Grupo:", creaControlCampo<VelaDBTextBox>("SE_FOLIO", tomado, dataSource()));
    agregaRenglon(forma, "Establecimiento:", lookup("KC_EST", tomado, "cdsEstablecimientos", true));
    m_paginas->addTab(tomado, QStringLiteral("Curso Tomado"));
    auto *clasificacion = new QWidget(m_paginas);
    auto *formaClasificacion = new QFormLayout(clasificacion);
    agregaRenglon(formaClasificacion, "Turno:", lookup("CB_TURNO", clasificacion, "cdsTurnos", true));
    agregaRenglon(formaClasificacion, "Puesto:", lookup("CB_PUESTO", clasificacion, "cdsPuestos", true));
    agregaRenglon(formaClasificacion,
                  "Clasificación:", lookup("CB_CLASIFI", clasificacion, "cdsClasifi", true));
    m_paginas->addTab(clasificacion, QString::fromUtf8("Clasificación"));
    auto *niveles = new QWidget(m_paginas);
    auto *formaNiveles = new QFormLayout(niveles);
    const EstadoPlazas &plazas = m_dm.estado<EstadoPlazas>();
    // The two tables below hold nine levels, hence the clamp: a count of 12 builds nine rows.
    // Without numNiveles the count is 0 and the page stays empty.
    const int usados = plazas.numNiveles ? std::clamp(plazas.numNiveles(), 0, 9) : 0;
    static const char *const campos[] = {"CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5",
                                         "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9"};
    static const char *const tablas[] = {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5",
                                         "cdsNivel6", "cdsNivel7", "cdsNivel8", "cdsNivel9"};
    // Levels count from 1 and the arrays from 0, so level 3 takes CB_NIVEL3 and cdsNivel3 at index
    // 2. Without nombreNivel its label is "Nivel3:".
    for (int n = 1; n <= usados; ++n) {
        auto *l = lookup(campos[n - 1], niveles, tablas[n - 1], true);
        formaNiveles->addRow(plazas.nombreNivel ? plazas.nombreNivel(n) + QLatin1Char(':')
                                                : QStringLiteral("Nivel%1:").arg(n),
                             l);
    }
    m_paginas->addTab(niveles, QStringLiteral("Niveles"));
    setFirstControl(m_curso);
    resize(520, 400);
    // The lock is worked out again only when the notice carries no field, that is, when it is not
    // about a single value; typing in one control does not rerun it.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraRegistro();
        }
    });
}

// The lambda uses members of this class, while a connection with this as its context lasts until
// the QObject base is destroyed, when those members are already gone. It is cut here, while they
// still exist.
EditHisCurso::~EditHisCurso()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

// A record being inserted does not count as a group's, so a new course can be typed. In other
// states a SE_FOLIO of 15 gives true and 0 gives false. The checks for a closed or empty dataset
// come before the field is read and also give false.
bool EditHisCurso::deGrupo() const
{
    const ClientDataSet &h = m_dm.cdsHisCursos();
    return h.isActive() && !h.isEmpty() && h.state() != DataSetState::Insert &&
           h.field(QStringLiteral("SE_FOLIO")).asInteger() != 0;
}

// Enables or disables the registered controls as deGrupo says, then remembers the record's course
// as ultimoCurso in the shared training state. That second step is skipped when the setting
// kGlobalValidaStatus is on; an unset globalBooleano counts as off.
void EditHisCurso::muestraRegistro()
{
    const bool grupo = deGrupo();
    for (QWidget *w : m_controles) {
        w->setEnabled(!grupo);
    }
    const ContextoRecursos &c = m_dm.contexto();
    const ClientDataSet &h = m_dm.cdsHisCursos();
    if (!(c.globalBooleano && c.globalBooleano(kGlobalValidaStatus)) && h.isActive() && !h.isEmpty()) {
        CapacitacionRecursos(m_dm).estado().ultimoCurso = h.field(QStringLiteral("CU_CODIGO")).asString();
    }
}

// The catalogues are attached before the dataset, so that the lookups have them when the record
// arrives. muestraRegistro is then called directly, and the lock does not depend on the data
// source announcing the new dataset.
void EditHisCurso::conectaDatos()
{
    for (auto &[catalogo, lookup] : m_lookups) {
        lookup->setLookupDataset(hcCatalogo(m_dm, catalogo));
    }
    dataSource()->setDataSet(&m_dm.cdsHisCursos());
    muestraRegistro();
}

// A dialog shown again would otherwise open on the page left last, while its first control,
// m_curso, is on page 0.
void EditHisCurso::showEvent(QShowEvent *event)
{
    m_paginas->setCurrentIndex(0);
    BaseEdicion::showEvent(event);
}

// Refuses a group's record before asking the base, and puedeModificar does the same. This dialog
// reads SE_FOLIO through deGrupo, whereas the list relies on checaFolioSesion.
bool EditHisCurso::puedeBorrar(QString &mensaje) const
{
    if (deGrupo()) {
        mensaje = QString::fromUtf8(kHcDeGrupo);
        return false;
    }
    return BaseEdicion::puedeBorrar(mensaje);
}

bool EditHisCurso::puedeModificar(QString &mensaje) const
{
    if (deGrupo()) {
        mensaje = QString::fromUtf8(kHcDeGrupo);
        return false;
    }
    return BaseEdicion::puedeModificar(mensaje);
}

// ---- Programmed courses ----

HisCursosProg::HisCursosProg(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Historial de Cursos Programados"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaCursosProg);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(980, 420);
}

// The list shows cdsHisCursosProg, but adding, modifying and deleting go through cdsCursosProg.
// Keep the two datasets apart when changing either side.
void HisCursosProg::conectaDatos()
{
    hcCatalogo(m_dm, "cdsCursos");
    VelaClientDataSet &h = m_dm.cdsHisCursosProg();
    h.conectar();
    muestraColumnas(*this, h, kColumnasCursosProg);
    if (!m_sumatoria) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("KC_FEC_PRO")), 0, QString(),
                             TipoSumatoria::Registros);
    }
    applyMinWidth();
}

void HisCursosProg::refrescaDatos()
{
    m_dm.cdsHisCursosProg().refrescar();
    muestraColumnas(*this, m_dm.cdsHisCursosProg(), kColumnasCursosProg);
    doBestFit();
}

// Only a row with "S" in CP_MANUAL may be modified. An inactive or empty list is refused with the
// same message, and that check has to come before the field is read.
bool HisCursosProg::puedeModificar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeModificar(mensaje)) {
        return false;
    }
    const ClientDataSet &h = m_dm.cdsHisCursosProg();
    if (!h.isActive() || h.isEmpty() ||
        h.field(QStringLiteral("CP_MANUAL")).asString() != QLatin1String("S")) {
        mensaje = QString::fromUtf8(kHcSoloModificarProg);
        return false;
    }
    return true;
}

// Applies the same CP_MANUAL test as puedeModificar with the message for deletion, so this test
// opens a row to both operations or to neither.
bool HisCursosProg::puedeBorrar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    const ClientDataSet &h = m_dm.cdsHisCursosProg();
    if (!h.isActive() || h.isEmpty() ||
        h.field(QStringLiteral("CP_MANUAL")).asString() != QLatin1String("S")) {
        mensaje = QString::fromUtf8(kHcSoloBorrarProg);
        return false;
    }
    return true;
}

// The operation runs on cdsCursosProg, and the columns of the visible list are set again once it
// returns; modificar and borrar follow the same pattern.
void HisCursosProg::agregar()
{
    m_dm.cdsCursosProg().agregar();
    muestraColumnas(*this, m_dm.cdsHisCursosProg(), kColumnasCursosProg);
}

void HisCursosProg::modificar()
{
    m_dm.cdsCursosProg().modificar();
    muestraColumnas(*this, m_dm.cdsHisCursosProg(), kColumnasCursosProg);
}

void HisCursosProg::borrar()
{
    m_dm.cdsCursosProg().borrar();
    muestraColumnas(*this, m_dm.cdsHisCursosProg(), kColumnasCursosProg);
}

// The choice between days and date lies in two radio buttons that are not bound to a field:
// siguePorDias and showEvent read EP_PORDIAS into them, and escribirCambios writes it back. The
// other inputs are bound through the data source.
EditCurProg::EditCurProg(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCurProg"));
    setWindowTitle(QStringLiteral("Cursos Programados"));
    setIndexDerechos(HisCursosProg::kDerecho);
    setContextoAyuda(this, kAyudaCursosProg);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QWidget *area = areaEdicion();
    auto *rejilla = new QGridLayout(area);
    rejilla->setContentsMargins(12, 8, 12, 8);
    m_curso = creaControlCampo<VelaDBKeyLookup>("CU_CODIGO", area, dataSource());
    m_curso->setWidthLlave(70);
    m_curso->setEditarSoloActivos(true);
    rejilla->addWidget(hcEtiqueta("Curso:", m_curso, area), 0, 0);
    rejilla->addWidget(m_curso, 0, 1, 1, 3);
    auto *opcional = creaControlCampo<CheckTabla>("EP_OPCIONA", area, dataSource());
    opcional->setValores(QStringLiteral("S"), QStringLiteral("N"));
    rejilla->addWidget(hcEtiqueta("Opcional:", opcional, area), 1, 0);
    rejilla->addWidget(opcional, 1, 1);
    auto *global = creaControlCampo<CheckTabla>("EP_GLOBAL", area, dataSource());
    global->setValores(QStringLiteral("S"), QStringLiteral("N"));
    // EP_GLOBAL is shown for information only, so the box is both read-only on its field and
    // disabled.
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    rejilla->addWidget(hcEtiqueta("Global:", global, area), 2, 0);
    rejilla->addWidget(global, 2, 1);
    // Both radio buttons have the same parent, which makes Qt treat them as exclusive: checking
    // one unchecks the other. Moving one into another container would break that.
    m_porDias = new QRadioButton(QString::fromUtf8("Por Días:"), area);
    m_porDias->setObjectName(QStringLiteral("rbPorDias"));
    m_porFecha = new QRadioButton(QStringLiteral("Por Fecha a:"), area);
    m_porFecha->setObjectName(QStringLiteral("rbPorFecha"));
    // Labels and input share one container, so habilitaRadios switches the whole option with a
    // single call. m_fecha is built the same way.
    m_dias = new QWidget(area);
    auto *filaDias = new QHBoxLayout(m_dias);
    filaDias->setContentsMargins(0, 0, 0, 0);
    auto *dias = creaControlCampo<VelaDBNumero>("EP_DIAS", m_dias, dataSource());
    dias->setMascaraNumerica(MascaraNumerica::mnDias);
    filaDias->addWidget(new QLabel(QString::fromUtf8("Antigüedad:"), m_dias));
    filaDias->addWidget(dias);
    filaDias->addWidget(new QLabel(QString::fromUtf8("Días"), m_dias));
    m_fecha = new QWidget(area);
    auto *filaFecha = new QHBoxLayout(m_fecha);
    filaFecha->setContentsMargins(0, 0, 0, 0);
    filaFecha->addWidget(new QLabel(QString::fromUtf8("Fecha Específica:"), m_fecha));
    filaFecha->addWidget(creaControlCampo<VelaDBFecha>("EP_FECHA", m_fecha, dataSource()));
    rejilla->addWidget(m_porDias, 3, 0);
    rejilla->addWidget(m_dias, 3, 1, 1, 3);
    rejilla->addWidget(m_porFecha, 4, 0);
    rejilla->addWidget(m_fecha, 4, 1, 1, 3);
    rejilla->setRowStretch(5, 1);
    setFirstControl(m_curso);
    resize(520, 260);
    for (QRadioButton *r : {m_porDias, m_porFecha}) {
        // setChecked does not raise clicked, so loading a record does not put the dataset into
        // edit. A click by the user does so when the dataset is only browsing: the radios are
        // unbound, and without edit() escribirCambios would not write the new choice.
        connect(r, &QRadioButton::clicked, this, [this] {
            habilitaRadios();
            if (ClientDataSet *ds = dataSource()->dataSet();
                ds != nullptr && ds->state() == DataSetState::Browse) {
                ds->edit();
            }
        });
    }
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        const ClientDataSet *ds = dataSource()->dataSet();
        // During editing the radios may hold a choice that has not reached EP_PORDIAS yet, and
        // following the field would undo it. They therefore follow only notices without a field
        // that arrive outside editing.
        if (campo == nullptr && ds != nullptr && !ds->isEditing()) {
            siguePorDias();
        }
    });
}

// The dataChanged lambda ends up using the radios and their containers, so it is disconnected
// before the base classes are torn down.
EditCurProg::~EditCurProg()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Enables the input of the checked radio and disables the other. Neither EP_DIAS nor EP_FECHA is
// cleared, so switching back and forth loses no value.
void EditCurProg::habilitaRadios()
{
    m_dias->setEnabled(m_porDias->isChecked());
    m_fecha->setEnabled(m_porFecha->isChecked());
}

// Anything but "S" in EP_PORDIAS selects the date option, and so does a missing, closed or empty
// dataset. The inputs are then adjusted by hand, because setChecked does not run the clicked
// handler.
void EditCurProg::siguePorDias()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const bool dias = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                      ds->field(QStringLiteral("EP_PORDIAS")).asString() == QLatin1String("S");
    (dias ? m_porDias : m_porFecha)->setChecked(true);
    habilitaRadios();
}

void EditCurProg::conectaDatos()
{
    m_curso->setLookupDataset(hcCatalogo(m_dm, "cdsCursos"));
    dataSource()->setDataSet(&m_dm.cdsCursosProg());
}

// Reads EP_PORDIAS into the radios on each show, even if the record is already being edited, a
// case that the dataChanged handler leaves out. Without this, a record opened in that state would
// show the choice of an earlier one.
void EditCurProg::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    const ClientDataSet *ds = dataSource()->dataSet();
    const bool dias = ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                      ds->field(QStringLiteral("EP_PORDIAS")).asString() == QLatin1String("S");
    (dias ? m_porDias : m_porFecha)->setChecked(true);
    habilitaRadios();
}

// The radios' choice has to be in EP_PORDIAS before the base saves, or the record would be stored
// with the old value. Outside editing there is no open record to write it into.
void EditCurProg::escribirCambios()
{
    if (ClientDataSet *ds = dataSource()->dataSet(); ds != nullptr && ds->isEditing()) {
        ds->field(QStringLiteral("EP_PORDIAS"))
            .setAsString(m_porDias->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    }
    BaseEdicion::escribirCambios();
}

// ---- Capture grid ----

GridCursos::GridCursos(DmRecursos &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridCursos"));
    setWindowTitle(QStringLiteral("Captura de Cursos"));
    setContextoAyuda(this, kAyudaGridCursos);
    // The controls of the header are not bound to a dataset: their values reach the group only in
    // escribirCambios. Their object names look like field names but do not all match the field
    // written there; KC_EST, for one, goes to SE_EST.
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelCurso"));
    auto *rejilla = new QGridLayout(panel);
    rejilla->setContentsMargins(8, 4, 8, 4);
    const auto llave = [panel](const char *nombre) {
        auto *l = new VelaKeyLookup(panel);
        l->setObjectName(QLatin1String(nombre));
        l->setWidthLlave(70);
        l->setEditarSoloActivos(true);
        l->setMinimumWidth(260);
        return l;
    };
    const auto numero = [panel](const char *nombre, MascaraNumerica mascara) {
        auto *n = new VelaNumero(panel);
        n->setObjectName(QLatin1String(nombre));
        n->setMascaraNumerica(mascara);
        return n;
    };
    const auto texto = [panel](const char *nombre, int maximo) {
        auto *t = new QLineEdit(panel);
        t->setObjectName(QLatin1String(nombre));
        t->setMaxLength(maximo);
        return t;
    };
    m_curso = llave("CU_CODIGO");
    m_maestro = llave("MA_CODIGO");
    m_establecimiento = llave("KC_EST");
    m_inicio = new VelaFecha(panel);
    m_inicio->setObjectName(QStringLiteral("KC_FEC_TOM"));
    m_fin = new VelaFecha(panel);
    m_fin->setObjectName(QStringLiteral("KC_FEC_FIN"));
    m_duracion = numero("KC_HORAS", MascaraNumerica::mnHoras);
    m_revision = texto("KC_REVISIO", 10);
    m_horaInicio = new VelaHora(panel);
    m_horaInicio->setObjectName(QStringLiteral("SE_HOR_INI"));
    m_horaFin = new VelaHora(panel);
    m_horaFin->setObjectName(QStringLiteral("SE_HOR_FIN"));
    m_cupo = numero("SE_CUPO", MascaraNumerica::mnDias);
    m_lugar = texto("SE_LUGAR", 50);
    m_comentarios = texto("SE_COMENTA", 50);
    for (int i = 0; i < 3; ++i) {
        // The name is built in a temporary that lasts until the call ends. By then numero has
        // copied it into a QString, so no pointer to it is kept. The results are SE_COSTO1 to
        // SE_COSTO3.
        m_costos[i] =
            numero(QByteArray("SE_COSTO" + QByteArray::number(i + 1)).constData(), MascaraNumerica::mnPesos);
    }
    const std::pair<const char *, QWidget *> izquierda[] = {
        {"Curso:", m_curso}, {"Maestro:", m_maestro},         {"Establecimiento:", m_establecimiento},
        {"Lugar:", m_lugar}, {"Comentarios:", m_comentarios}, {"Revisión:", m_revision}};
    const std::pair<const char *, QWidget *> centro[] = {
        {"Inicio:", m_inicio},       {"Final:", m_fin},         {"Hora de Inicio:", m_horaInicio},
        {"Hora de Fin:", m_horaFin}, {"Duración:", m_duracion}, {"Cupo:", m_cupo}};
    const std::pair<const char *, QWidget *> derecha[] = {
        {"Costo 1:", m_costos[0]}, {"Costo 2:", m_costos[1]}, {"Costo 3:", m_costos[2]}};
    // Each list fills its own pair of grid columns, label and control: 0 and 1, 2 and 3, 4 and 5.
    // renglon grows only in the second addWidget, so that both land in the same row, and it
    // restarts at 0 for the next list.
    int renglon = 0;
    for (const auto &[etiqueta, control] : izquierda) {
        rejilla->addWidget(hcEtiqueta(etiqueta, control, panel), renglon, 0);
        rejilla->addWidget(control, renglon++, 1);
    }
    renglon = 0;
    for (const auto &[etiqueta, control] : centro) {
        rejilla->addWidget(hcEtiqueta(etiqueta, control, panel), renglon, 2);
        rejilla->addWidget(control, renglon++, 3);
    }
    renglon = 0;
    for (const auto &[etiqueta, control] : derecha) {
        rejilla->addWidget(hcEtiqueta(etiqueta, control, panel), renglon, 4);
        rejilla->addWidget(control, renglon++, 5);
    }
    // The header goes after the first two items of the base's layout, so this position depends on
    // what the base puts there.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(2, panel);
    }
    resize(1040, 560);
    const ContextoRecursos &c = m_dm.contexto();
    const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
    m_inicio->setValue(hoy);
    m_fin->setValue(hoy);
    // A new employee row takes the duration of the header.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        ClientDataSet *r = dataSource()->dataSet();
        if (estado == DataSetState::Insert && r != nullptr) {
            if (Field *horas = r->findField(QStringLiteral("KC_HORAS"))) {
                horas->setAsFloat(m_duracion->value());
            }
        }
    });
    connect(m_curso, &VelaKeyLookup::validKey, this, enSlot(this, [this] { eligeCurso(); }));
    // Runs when the end date changes. With a start on the 10th, an end on the 8th brings the
    // message and goes back to the 10th. The error is thrown and caught within atrapaError,
    // because an exception must not leave a Qt slot and the lines that restore the date still have
    // to run.
    connect(m_fin, &VelaFecha::valueChanged, this, [this](DateTime fecha) {
        if (fecha < m_inicio->value()) {
            atrapaError(windowTitle(), [] { throw Error(QString::fromUtf8(kHcFechas)); });
            m_fin->setValue(m_inicio->value());
            m_fin->setFocus();
        }
    });
}

// The stateChanged lambda reads m_duracion, so its connection must not outlive this class's part
// of the object.
GridCursos::~GridCursos()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Looked up by name on each use instead of being stored. The result is null without
// dataSetCatalogos, so callers check it.
VelaClientDataSet *GridCursos::sesiones() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsSesiones")) : nullptr;
}

// The employee rows are reached by name through the context, not through the cdsHisCursos()
// accessor that the list of taken courses uses.
VelaClientDataSet *GridCursos::registros() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsHisCursos")) : nullptr;
}

// Attaches the catalogues, connects the groups and calls conectaCursosDeSesion with 0 before the
// rows are bound to the grid. Catalogues and groups may be missing, but without a dataset for the
// rows the connection ends in an error.
void GridCursos::conectaDatos()
{
    m_curso->setLookupDataset(hcCatalogo(m_dm, "cdsCursos"));
    m_maestro->setLookupDataset(hcCatalogo(m_dm, "cdsMaestros"));
    m_establecimiento->setLookupDataset(hcCatalogo(m_dm, "cdsEstablecimientos"));
    if (VelaClientDataSet *s = sesiones()) {
        s->conectar();
    }
    EstadoCapacitacionRecursos &e = CapacitacionRecursos(m_dm).estado();
    if (e.conectaCursosDeSesion) {
        e.conectaCursosDeSesion(0);
    }
    VelaClientDataSet *r = registros();
    if (r == nullptr) {
        throw Error(QStringLiteral("Captura de Cursos: no hay registros de cursos"));
    }
    // Every field is hidden first, so that visibility set elsewhere does not bring extra columns
    // into the capture. The four wanted ones are then shown, and one that the dataset lacks is
    // skipped.
    for (int i = 0; i < r->fieldCount(); ++i) {
        r->fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] :
         {ColumnaGrid{"CB_CODIGO", "Número"}, ColumnaGrid{"PRETTYNAME", "Nombre Completo"},
          ColumnaGrid{"KC_EVALUA", "Evaluación"}, ColumnaGrid{"KC_HORAS", "Horas"}}) {
        if (Field *f = r->findField(QLatin1String(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The name is not typed; number, evaluation and hours are left open for capture.
    grid()->tableModel()->setColumnasSoloLectura({QStringLiteral("PRETTYNAME")});
    // Unbinding first makes the second call a change even when this dataset was already bound, so
    // that the grid takes up the new visibility and headings.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(r);
    // A new connection forgets an unfinished group, so the first OK after it appends one.
    m_grupoPendiente = false;
}

// The duration goes back to 0 on each show. escribirCambios refuses 0, so a value has to come from
// a newly chosen course or from the user.
void GridCursos::showEvent(QShowEvent *event)
{
    m_duracion->setValue(0);
    BaseGridEdicion::showEvent(event);
    m_curso->setFocus();
}

// Fills teacher, duration, revision and costs from the chosen course. An empty code, a code not
// found or the code already taken changes nothing, so validating the same course again keeps what
// the user has typed over. With a CU_HORAS of 8 the header shows 8, and employee rows inserted
// afterwards get 8 in KC_HORAS.
void GridCursos::eligeCurso()
{
    // The locate in the test below is not just a check: it moves the catalogue to the course's
    // row, from which the values are then read. It comes last, so the cursor stays put when an
    // earlier condition already ends the method.
    VelaLookupDataSet *cursos = m_curso->lookupDataset();
    const QString codigo = m_curso->llave().trimmed();
    if (cursos == nullptr || codigo.isEmpty() || codigo == m_cursoElegido ||
        !cursos->locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo))) {
        return;
    }
    m_cursoElegido = codigo;
    m_maestro->setLlave(cursos->field(QStringLiteral("MA_CODIGO")).asString());
    m_duracion->setValue(cursos->field(QStringLiteral("CU_HORAS")).asFloat());
    m_revision->setText(cursos->field(QStringLiteral("CU_REVISIO")).asString());
    for (int i = 0; i < 3; ++i) {
        m_costos[i]->setValue(cursos->field(QStringLiteral("CU_COSTO%1").arg(i + 1)).asFloat());
    }
}

// Works in a fixed order: check the header, post the group, copy its shared values into the rows,
// send. A header error is thrown with the focus already on the control to correct. Rows refused on
// sending raise no error here; they are recognised by the changes still pending.
void GridCursos::escribirCambios()
{
    if (m_curso->llave().trimmed().isEmpty()) {
        m_curso->setFocus();
        throw Error(QString::fromUtf8(kHcSinCurso));
    }
    if (m_duracion->value() <= 0) {
        m_duracion->setFocus();
        throw Error(QString::fromUtf8(kHcDuracion));
    }
    VelaClientDataSet *s = sesiones();
    VelaClientDataSet *r = registros();
    if (s == nullptr || r == nullptr) {
        return;
    }
    const CursorEspera espera;
    // The group appended by an OK whose save left rows refused is filled again (and, once saved,
    // keeps its folio), never appended twice.
    if (m_grupoPendiente && s->isActive() && !s->isEmpty()) {
        s->edit();
    } else {
        s->append();
    }
    try {
        // The stand-in's groups may lack a column (place, comments): what the group has is filled.
        const auto pon = [s](const char *campo, const QVariant &valor) {
            // The type held by the QVariant picks the setter: a double goes through setAsFloat, an
            // int through setAsInteger, and other types are written as text. A number passed as
            // another type, such as a long, would end up as a string.
            Field *f = s->findField(QLatin1String(campo));
            if (f == nullptr) {
                return;
            }
            if (valor.typeId() == QMetaType::Double) {
                f->setAsFloat(valor.toDouble());
            } else if (valor.typeId() == QMetaType::Int) {
                f->setAsInteger(valor.toInt());
            } else {
                f->setAsString(valor.toString());
            }
        };
        pon("CU_CODIGO", m_curso->llave().trimmed());
        pon("SE_REVISIO", m_revision->text());
        pon("MA_CODIGO", m_maestro->llave().trimmed());
        // The dates are set directly, because pon has no branch for them and would write them as
        // text. field() is used instead of findField, so these two columns are expected in the
        // group.
        s->field(QStringLiteral("SE_FEC_INI")).setAsDateTime(m_inicio->value());
        s->field(QStringLiteral("SE_FEC_FIN")).setAsDateTime(m_fin->value());
        pon("SE_HOR_INI", m_horaInicio->value());
        pon("SE_HOR_FIN", m_horaFin->value());
        pon("SE_HORAS", m_duracion->value());
        // The cast drops decimals and selects the integer branch of pon: 12.0 is written as the
        // integer 12.
        pon("SE_CUPO", int(m_cupo->value()));
        pon("SE_LUGAR", m_lugar->text());
        pon("SE_COMENTA", m_comentarios->text());
        pon("SE_COSTO1", m_costos[0]->value());
        pon("SE_COSTO2", m_costos[1]->value());
        pon("SE_COSTO3", m_costos[2]->value());
        pon("SE_EST", m_establecimiento->llave().trimmed());
        s->post();
    } catch (...) {
        // A record still open after a failure is cancelled, so no half-filled group stays in edit,
        // and the exception goes on to the caller. m_grupoPendiente is left as it was: after a
        // failed first attempt the next OK appends again, after a failed retry it edits the same
        // group.
        if (s->isEditing()) {
            s->cancel();
        }
        throw;
    }
    // Set as soon as the group is posted and before the rows are touched: if anything from here on
    // throws, the group already exists and the next OK has to reuse it.
    m_grupoPendiente = true;
    // Comes before the loop, because first() and next() move the cursor away from the row that the
    // user was typing.
    r->postData();
    {
        // Keeps the bound controls still while the loop moves through the rows and edits them. The
        // inner block releases them before the send, and also when a post throws.
        const ClientDataSet::ControlsDisabled quietos(*r);
        for (r->first(); !r->eof(); r->next()) {
            r->edit();
            // Revision, teacher and establishment are taken from the posted group and not from the
            // header controls, so the rows agree with what the group holds. KC_HORAS and KC_EVALUA
            // are not overwritten, since each employee may have different ones.
            r->field(QStringLiteral("KC_REVISIO"))
                .setAsString(s->field(QStringLiteral("SE_REVISIO")).asString());
            r->field(QStringLiteral("MA_CODIGO"))
                .setAsString(s->field(QStringLiteral("MA_CODIGO")).asString());
            r->field(QStringLiteral("KC_EST")).setAsString(s->field(QStringLiteral("SE_EST")).asString());
            r->post();
        }
    }
    // The send is asked of the group's dataset alone, yet success is judged on both: a single
    // employee row still pending holds back the final message and keeps m_grupoPendiente set.
    s->enviar();
    if (s->changeCount() > 0 || r->changeCount() > 0) {
        // Refused rows stay pending with their messages; the group is filled again on the next OK.
        return;
    }
    // Reached only when nothing is pending in either dataset, so the next OK appends a new group.
    // The folio in the message is read after the send.
    m_grupoPendiente = false;
    dialogoInformacion(windowTitle(),
                       QString::fromUtf8(kHcRegistrados) + s->field(QStringLiteral("SE_FOLIO")).asString(),
                       0);
}

} // namespace cardo
