/*
 * Builds the edit dialogs of schedules and of holidays, and hands out the right one by data set
 * name. The schedule dialog is a table-driven form: a configuration lists its fields, and a rules
 * function adds the enabling logic and one unbound combo. The holiday dialog is built by hand,
 * because its year choice and date are not bound and must be moved to and from FE_YEAR, FE_MES and
 * FE_DIA, where a year of 0 means every year. The confidentiality source has to be installed
 * before a schedule dialog is created, since it is copied into the configuration at that moment.
 */
#include "catalogos/widgets/ediciones_turnos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/turnos.h"
#include "catalogos/widgets/calendario_ritmo.h"
#include "catalogos/turnos_reglas.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

// What the dialogs of the shifts keep in the catalogs module: where the schedules' levels come
// from.
struct EdicionTurnosEstado
{
    // Copied into a schedule dialog's configuration at creation, so installing another source
    // later does not reach dialogs that already exist.
    FuenteConfidencialidad fuente;
};

static const char *const kHorariosTodos = "Todos";
static const char *const kHorariosTipoJornada = "Tipo de Jornada:";
static const char *const kFestivoCaptionTurno = "Dias Festivos por Turno";
static const char *const kFestivoCaptionGeneral = "Dias Festivos Generales";
static const char *const kFestivoSinFecha = "Indique La Fecha Del Festivo En El Año De Vigencia";

// The working-day kinds of the combo, item by item: "Todos" (none) first.
static constexpr double kHorariosHorasJornada[] = {0, 8, 7.5, 7};

static int horariosItemJornada(double horas)
{
    for (int i = 1; i < 4; ++i) {
        if (horas == kHorariosHorasJornada[i]) {
            return i;
        }
    }
    return 0;
}

// Adds to the generated form what its field list cannot express: fields that open or close with
// others, and the working-day combo. The dialog is the context object of each connection, so Qt
// drops them when it is destroyed.
static void horariosReglas(EditaTabla &e)
{
    // The controls are found by field name and cast to the expected widget. A missing one gives
    // null, which the rules below read as an unticked box or as type 0 instead of failing.
    auto *chkEat = qobject_cast<QCheckBox *>(e.control(QStringLiteral("HO_CHK_EAT")));
    auto *addEat = qobject_cast<QCheckBox *>(e.control(QStringLiteral("HO_ADD_EAT")));
    auto *tipo = qobject_cast<QComboBox *>(e.control(QStringLiteral("HO_TIPO")));
    // Recomputes all the dependent fields from the widgets, not from the record, so a tick takes
    // effect before it is stored.
    const auto aplica = [&e, chkEat, addEat, tipo] {
        e.habilitaCampo(QStringLiteral("HO_IGN_EAT"), chkEat != nullptr && chkEat->isChecked());
        for (const char *c : {"HO_OUT_BRK", "HO_IN_BRK"}) {
            e.habilitaCampo(QString::fromLatin1(c), addEat != nullptr && addEat->isChecked());
        }
        // A combo with no selection reports index -1, so the lower bound matters: HO_PARES is open
        // for items 0 to 2 and closed both with no selection and from item 3 on.
        const int t = tipo == nullptr ? 0 : tipo->currentIndex();
        e.habilitaCampo(QStringLiteral("HO_PARES"), t >= 0 && t <= 2);
    };
    for (QCheckBox *c : {chkEat, addEat}) {
        if (c != nullptr) {
            QObject::connect(c, &QCheckBox::toggled, &e, aplica);
        }
    }
    if (tipo != nullptr) {
        QObject::connect(tipo, &QComboBox::currentIndexChanged, &e, aplica);
    }
    if (e.selector() != nullptr) {
        e.selector()->setCampo(QStringLiteral("HO_NIVEL0"));
    }

    // The working-day kind: not bound, since the field holds hours and the combo kinds.
    auto *jornada = new QComboBox(e.pagina(QStringLiteral("Generales")));
    jornada->setObjectName(QStringLiteral("HO_TIP_JT"));
    QStringList items{QString::fromUtf8(kHorariosTodos)};
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoJornadaTrabajo, tipos);
    items.append(tipos);
    jornada->addItems(items);
    if (auto *forma = qobject_cast<QFormLayout *>(e.pagina(QStringLiteral("Generales"))->layout())) {
        forma->addRow(QString::fromUtf8(kHorariosTipoJornada), jornada);
    }
    // The base's part only: its destructor empties the data source, which tells the handlers
    // below after the dialog's own part is gone.
    BaseEdicion &base = e;
    const auto muestra = [&base, jornada] {
        const ClientDataSet *ds = base.dataSetEdicion();
        const QSignalBlocker bloqueo(jornada);
        if (ds == nullptr || !ds->isActive() || ds->state() == DataSetState::Insert) {
            jornada->setCurrentIndex(0);
            return;
        }
        jornada->setCurrentIndex(horariosItemJornada(ds->field(QStringLiteral("HO_TIP_JT")).asFloat()));
    };
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showing a record cannot write back to it. Choosing the kind already stored returns early and
    // does not put the row in edit mode. The range check also guards the array access: items 0 to
    // 3 are its whole extent.
    QObject::connect(jornada, &QComboBox::activated, &e, [&base](int item) {
        ClientDataSet *ds = base.dataSetEdicion();
        if (ds == nullptr || item < 0 || item > 3) {
            return;
        }
        const double horas = kHorariosHorasJornada[item];
        Field &campo = ds->field(QStringLiteral("HO_TIP_JT"));
        if (campo.asFloat() == horas) {
            return;
        }
        // The row must be in edit or insert state before the field is assigned. The combo is
        // unbound, so nothing else opens the edit for it.
        if (!ds->isEditing()) {
            ds->edit();
        }
        campo.setAsFloat(horas);
    });
    // Follows notices that carry no field and skips those about a single field. Outside editing,
    // both the combo and the enabling are refreshed; during an insert only the combo is, and
    // during an edit neither, so the user's current choices stay as they are.
    QObject::connect(e.dataSource(), &DataSource::dataChanged, &e,
                     [&base, muestra, aplica](const Field *campo) {
                         const ClientDataSet *ds = base.dataSetEdicion();
                         if (campo != nullptr || ds == nullptr) {
                             return;
                         }
                         if (!ds->isEditing()) {
                             muestra();
                             aplica();
                         } else if (ds->state() == DataSetState::Insert) {
                             muestra();
                         }
                     });
    // Runs the same refresh when the dialog is shown, because the record may already be in place
    // and no data notice need arrive to set the first state.
    e.alMostrar = [muestra, aplica] {
        muestra();
        aplica();
    };
}

// Describes the schedule dialog as data: each entry gives field, label, control kind and page. The
// data set is captured by reference in the source function, so it must outlive the configuration
// and any dialog made from it. A page named in a field entry has to match one in the page list.
ConfigEdicionTabla configEdicionHorarios(VelaLookupDataSet &horarios, FuenteConfidencialidad fuente)
{
    using T = TipoControlTabla;
    const auto numero = [](const char *campo, const char *etiqueta, const char *pagina,
                           MascaraNumerica mascara = MascaraNumerica::mnDiasNoFraccion) {
        return CampoTabla{
            .campo = campo, .etiqueta = etiqueta, .tipo = T::Numero, .mascara = mascara, .pagina = pagina};
    };
    const auto texto = [](const char *campo, const char *etiqueta, const char *pagina, T tipo = T::Texto) {
        return CampoTabla{.campo = campo, .etiqueta = etiqueta, .tipo = tipo, .pagina = pagina};
    };
    ConfigEdicionTabla config{
        .tabla = 11,
        .dataSet = "cdsHorarios",
        .caption = "Horario",
        .derecho = 140,
        .ayuda = 60615,
        .campos =
            {
                texto("HO_CODIGO", "Código:", "", T::Codigo),
                texto("HO_DESCRIP", "Descripción:", ""),
                {.campo = "HO_TIPO",
                 .etiqueta = "Tipo:",
                 .tipo = T::Lista,
                 .lista = ListasFijas::lfTipoHorario,
                 .pagina = "Generales"},
                texto("HO_ACTIVO", "Activo:", "Generales", T::Check),
                texto("HO_INTIME", "Entrada (HHMM):", "Generales"),
                numero("HO_IN_TEMP", "Minutos antes:", "Generales"),
                numero("HO_IN_TARD", "Minutos después:", "Generales"),
                texto("HO_PARES", "Revisa salida de día anterior:", "Generales", T::Check),
                texto("HO_OUTTIME", "Salida (HHMM):", "Generales"),
                numero("HO_OU_TEMP", "Minutos antes:", "Generales"),
                numero("HO_OU_TARD", "Minutos después:", "Generales"),
                texto("HO_LASTOUT", "Última salida madrugada:", "Generales"),
                {.campo = "HO_JORNADA",
                 .etiqueta = "Horas de jornada:",
                 .tipo = T::SoloLectura,
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .pagina = "Generales"},
                numero("HO_DOBLES", "Tope horas dobles:", "Generales", MascaraNumerica::mnDiasFraccion),
                numero("HO_EXT_FIJ", "Extras pre-autorizadas:", "Generales", MascaraNumerica::mnDiasFraccion),
                texto("HO_INGLES", "Inglés:", "Generales"),
                numero("HO_NUMERO", "Número:", "Generales", MascaraNumerica::mnNumeroGlobal),
                texto("HO_TEXTO", "Texto:", "Generales"),
                numero("HO_COMER", "Minutos de comida:", "Comidas"),
                numero("HO_MIN_EAT", "Mínimo para descontar:", "Comidas"),
                texto("HO_CHK_EAT", "Checan comida:", "Comidas", T::Check),
                texto("HO_IGN_EAT", "Ignorar checadas de comida:", "Comidas", T::Check),
                texto("HO_OUT_EAT", "Salida a comer (HHMM):", "Comidas"),
                texto("HO_IN_EAT", "Regreso de comer (HHMM):", "Comidas"),
                texto("HO_ADD_EAT", "Agregar comida automática:", "Comidas", T::Check),
                texto("HO_OUT_BRK", "Segunda salida (HHMM):", "Comidas"),
                texto("HO_IN_BRK", "Segundo regreso (HHMM):", "Comidas"),
                numero("HO_EXT_COM", "Minutos extra de comida:", "Comidas"),
                numero("HO_EXT_MIN", "Mínimo para el extra:", "Comidas"),
            },
        .alto = 560,
        .confidencialidad = ConfidencialidadTabla::Pagina,
        .reglas = horariosReglas,
        .paginas = {"Generales", "Comidas", "Confidencialidad"},
        .ancho = 480,
        .fuente = [&horarios](const QString &nombre) -> VelaClientDataSet * {
            // Answers for the one data set this dialog edits; another name yields nullptr.
            return nombre == QLatin1String("cdsHorarios") ? &horarios : nullptr;
        },
        .fuenteConfidencialidad = std::move(fuente),
    };
    return config;
}

// Builds the form once and connects its handlers. The radio groups and zFecha have no data field,
// so the handlers carry their values to the record, and the data source notice carries them back.
EditFestTurno::EditFestTurno(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_festivos(dm.cdsFestTurno())
    , m_turnosDs(dm.cdsTurnos())
{
    setObjectName(QStringLiteral("EditFestTurno"));
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);

    m_turnoLbl = new QLabel(QStringLiteral("Turno:"), areaEdicion());
    m_turnoLbl->setObjectName(QStringLiteral("TurnoLbl"));
    m_zTurno = new QLabel(areaEdicion());
    m_zTurno->setObjectName(QStringLiteral("zTurno"));
    forma->addRow(m_turnoLbl, m_zTurno);

    auto *descripcion = new VelaDBEdit(areaEdicion());
    descripcion->setObjectName(QStringLiteral("FE_DESCRIP"));
    descripcion->setDataSource(dataSource());
    descripcion->setDataField(QStringLiteral("FE_DESCRIP"));
    forma->addRow(QString::fromUtf8("Descripción:"), descripcion);

    // Makes a framed row of radio buttons whose ids are their positions. The id is what gets
    // stored or compared later: in FE_TIPO, "Día Festivo" is 0 and "Intercambio de Día" is 1.
    // Object names append the position, as in FE_TIPO1.
    const auto grupo = [this](const QString &titulo, const QString &nombre, const QStringList &opciones) {
        auto *caja = new QGroupBox(titulo, areaEdicion());
        caja->setObjectName(nombre);
        auto *botones = new QButtonGroup(caja);
        auto *fila = new QHBoxLayout(caja);
        for (int i = 0; i < opciones.size(); ++i) {
            auto *r = new QRadioButton(opciones[i], caja);
            r->setObjectName(nombre + QString::number(i));
            botones->addButton(r, i);
            fila->addWidget(r);
        }
        return std::pair{caja, botones};
    };
    auto [cajaTipo, tipo] =
        grupo(QStringLiteral("Tipo"), QStringLiteral("FE_TIPO"),
              {QString::fromUtf8("Día Festivo"), QString::fromUtf8("Intercambio de Día")});
    m_tipo = tipo;
    forma->addRow(cajaTipo);

    m_mes = new VelaDBKeyCombo(areaEdicion());
    m_mes->setObjectName(QStringLiteral("FE_MES"));
    m_mes->setListaFija(ListasFijas::lfMeses);
    m_mes->setOffset(1);
    m_mes->setDataSource(dataSource());
    m_mes->setDataField(QStringLiteral("FE_MES"));
    auto *lblMes = new QLabel(QStringLiteral("Mes:"), areaEdicion());
    forma->addRow(lblMes, m_mes);
    m_dia = new VelaDBNumero(areaEdicion());
    m_dia->setObjectName(QStringLiteral("FE_DIA"));
    m_dia->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    m_dia->setDataSource(dataSource());
    m_dia->setDataField(QStringLiteral("FE_DIA"));
    auto *lblDia = new QLabel(QString::fromUtf8("Día:"), areaEdicion());
    forma->addRow(lblDia, m_dia);

    auto [cajaVigencia, vigencia] =
        grupo(QStringLiteral("Vigencia"), QStringLiteral("RGVigencia"),
              {QString::fromUtf8("Todos los años"), QString::fromUtf8("Solamente un año")});
    m_vigencia = vigencia;
    forma->addRow(cajaVigencia);
    m_zFecha = new VelaFecha(areaEdicion());
    m_zFecha->setObjectName(QStringLiteral("zFecha"));
    auto *lblFecha = new QLabel(QStringLiteral("Fecha:"), areaEdicion());
    forma->addRow(lblFecha, m_zFecha);
    m_cambio = new VelaDBFecha(areaEdicion());
    m_cambio->setObjectName(QStringLiteral("FE_CAMBIO"));
    m_cambio->setDataSource(dataSource());
    m_cambio->setDataField(QStringLiteral("FE_CAMBIO"));
    auto *lblCambio = new QLabel(QStringLiteral("Fecha de intercambio:"), areaEdicion());
    forma->addRow(lblCambio, m_cambio);
    // The order is part of the contract with habilita(), which addresses these entries by
    // position: month, day, date, exchange date and the year choice. The last has no separate
    // label, hence the null.
    m_controles = {{m_mes, lblMes},
                   {m_dia, lblDia},
                   {m_zFecha, lblFecha},
                   {m_cambio, lblCambio},
                   {cajaVigencia, nullptr}};
    setFirstControl(m_mes);

    // The field is written before alCambiarTipo() runs, because that method and habilita() read
    // the type from the record and not from the buttons. With no row to edit, the write is skipped
    // and the controls are still recomputed from the record.
    connect(m_tipo, &QButtonGroup::idClicked, this, [this](int id) {
        atrapaError(windowTitle(), [this, id] {
            if (editaRegistro()) {
                m_festivos.field(QStringLiteral("FE_TIPO")).setAsInteger(id);
            }
            alCambiarTipo();
        });
    });
    connect(m_vigencia, &QButtonGroup::idClicked, this,
            [this] { atrapaError(windowTitle(), [this] { alClickVigencia(); }); });
    connect(m_zFecha, &VelaFecha::valueChanged, this,
            [this] { atrapaError(windowTitle(), [this] { alCambiarFecha(); }); });
    // The type buttons follow the field at any time, but the year choice and date are reloaded
    // only outside editing. During an edit the user may have picked "Solamente un año" with no
    // date yet, so FE_YEAR is still 0 and a reload would undo that choice.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (!m_festivos.isActive()) {
            return;
        }
        if (campo == nullptr || campo->fieldName() == QLatin1String("FE_TIPO")) {
            const QSignalBlocker bloqueo(m_tipo);
            const int t = m_festivos.field(QStringLiteral("FE_TIPO")).asInteger();
            if (QAbstractButton *b = m_tipo->button(t)) {
                b->setChecked(true);
            }
        }
        if (campo == nullptr && !m_festivos.isEditing()) {
            // Without the blocker, loading the date would reach alCambiarFecha(), which would put
            // the row in edit mode merely by moving to it. The year choice is set first because
            // fechaDesdeRegistro() depends on it.
            const QSignalBlocker bloqueo(m_zFecha);
            setRgVigencia(m_festivos.field(QStringLiteral("FE_YEAR")).asInteger() != 0 ? 1 : 0);
            fechaDesdeRegistro();
            habilita(m_festivos.field(QStringLiteral("FE_TIPO")).asInteger() == 0 && rgVigencia() == 0);
        }
    });
    resize(420, 400);
}

EditFestTurno::~EditFestTurno()
{
    // The base destructor empties the data source, which would notify the handler above after this
    // class's members are gone, so the connection is cut first.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Reads the shared shift state at each call, so one dialog can serve both general holidays and
// those of a shift as that state changes.
bool EditFestTurno::general() const
{
    return estadoTurnos(m_dm).turnoFestivo == QLatin1String(EstadoTurnos::kTurnoGeneral);
}

int EditFestTurno::helpContext() const
{
    return general() ? kAyudaGeneral : kAyudaTurno;
}

QRadioButton *EditFestTurno::vigencia(int opcion) const
{
    return qobject_cast<QRadioButton *>(m_vigencia->button(opcion));
}

// With no button checked the group reports -1, which counts here as 0, every year.
int EditFestTurno::rgVigencia() const
{
    return m_vigencia->checkedId() == 1 ? 1 : 0;
}

// Changes the button without running alClickVigencia(); a caller that also wants the record
// updated must call it. An option with no button leaves the choice as it was.
void EditFestTurno::setRgVigencia(int opcion)
{
    const QSignalBlocker bloqueo(m_vigencia);
    if (QAbstractButton *b = m_vigencia->button(opcion)) {
        b->setChecked(true);
    }
}

// Both data sets are opened before the source is attached. The shifts are needed as well, since
// showEvent() takes the shift's description from them.
void EditFestTurno::conectaDatos()
{
    m_turnosDs.conectar();
    m_festivos.conectar();
    dataSource()->setDataSet(&m_festivos);
    setIndexDerechos(general() ? kDerechoGeneral : kDerechoTurno);
}

// Brings the title, rights, shift label and unbound controls in line with the current mode and
// record. The flag spans the whole method because fechaDesdeRegistro() sets the date with its
// signals on, and alCambiarFecha() must not take that for a user's change.
void EditFestTurno::showEvent(QShowEvent *event)
{
    m_conectando = true;
    BaseEdicion::showEvent(event);
    const bool deTurno = !general();
    m_turnoLbl->setVisible(deTurno);
    m_zTurno->setVisible(deTurno);
    setWindowTitle(QString::fromUtf8(deTurno ? kFestivoCaptionTurno : kFestivoCaptionGeneral));
    setIndexDerechos(general() ? kDerechoGeneral : kDerechoTurno);
    if (deTurno && m_festivos.isActive()) {
        // An empty list has no row to give the shift code, so it comes from the shared state. The
        // label reads "code = description", with nothing after the sign when the shifts are not
        // open.
        const QString codigo = m_festivos.isEmpty()
                                   ? estadoTurnos(m_dm).turnoFestivo
                                   : m_festivos.field(QStringLiteral("TU_CODIGO")).asString();
        QString descripcion;
        if (m_turnosDs.isActive()) {
            descripcion = m_turnosDs.getDescripcion(codigo);
        }
        m_zTurno->setText(codigo + QStringLiteral(" = ") + descripcion);
    }
    if (m_festivos.isActive()) {
        setRgVigencia(
            !m_festivos.isEmpty() && m_festivos.field(QStringLiteral("FE_YEAR")).asInteger() != 0 ? 1 : 0);
        fechaDesdeRegistro();
        const int t = m_festivos.isEmpty() ? 0 : m_festivos.field(QStringLiteral("FE_TIPO")).asInteger();
        if (QAbstractButton *b = m_tipo->button(t)) {
            const QSignalBlocker bloqueo(m_tipo);
            b->setChecked(true);
        }
        habilita(t == 0 && rgVigencia() == 0);
    }
    m_conectando = false;
}

// Makes sure the record can be written and tells whether it can. A row already being edited or
// inserted passes straight through; a closed or empty data set gives false, and callers then leave
// the fields alone.
bool EditFestTurno::editaRegistro()
{
    if (!m_festivos.isActive()) {
        return false;
    }
    if (!m_festivos.isEditing()) {
        if (m_festivos.isEmpty()) {
            return false;
        }
        m_festivos.edit();
    }
    return true;
}

// The argument governs month and day; the rest follows from the stored type and the year choice.
// Type 0 for every year opens month and day and closes the date. Type 0 for one year does the
// reverse. Type 1 opens the date and the exchange date and locks the year choice.
void EditFestTurno::habilita(bool e)
{
    const int tipo = m_festivos.isActive() ? m_festivos.field(QStringLiteral("FE_TIPO")).asInteger() : 0;
    const auto pon = [](QWidget *w, QLabel *l, bool on) {
        w->setEnabled(on);
        if (l != nullptr) {
            l->setEnabled(on);
        }
    };
    pon(m_controles[0].first, m_controles[0].second, e);
    pon(m_controles[1].first, m_controles[1].second, e);
    pon(m_controles[2].first, m_controles[2].second, tipo != 0 || rgVigencia() != 0);
    pon(m_controles[3].first, m_controles[3].second, tipo == 1);
    pon(m_controles[4].first, nullptr, tipo != 1);
}

// An exchange of days belongs to one year, so type 1 forces that choice. setRgVigencia() is
// silent, so alClickVigencia() is called explicitly to bring the date and FE_YEAR along. FE_CAMBIO
// is then given the default date.
void EditFestTurno::alCambiarTipo()
{
    const int tipo = m_festivos.field(QStringLiteral("FE_TIPO")).asInteger();
    if (tipo == 1 && rgVigencia() != 1) {
        setRgVigencia(1);
        alClickVigencia();
    }
    habilita(tipo == 0 && rgVigencia() == 0);
    if (m_festivos.isEditing() && tipo == 1) {
        m_festivos.field(QStringLiteral("FE_CAMBIO")).setValue(OleVariant(fechaDefaultTurnos(m_dm)));
    }
}

// Writes only when the buttons and FE_YEAR disagree, so clicking the current choice does not start
// an edit. With 25 December stored for every year and a default year of 2024, choosing one year
// fills in 25 December 2024 and stores 2024. Going back sets FE_YEAR to 0 and keeps month and day.
void EditFestTurno::alClickVigencia()
{
    const int opcion = rgVigencia();
    habilita(opcion == 0 && m_festivos.field(QStringLiteral("FE_TIPO")).asInteger() == 0);
    const int year = m_festivos.field(QStringLiteral("FE_YEAR")).asInteger();
    if ((opcion == 0 && year != 0) || (opcion == 1 && year == 0)) {
        if (!editaRegistro()) {
            return;
        }
        {
            // The date is loaded silently so that alCambiarFecha() does not write it too; the
            // single write is the one after this block.
            const QSignalBlocker bloqueo(m_zFecha);
            fechaDesdeRegistro();
        }
        escribeFecha();
    }
}

void EditFestTurno::alCambiarFecha()
{
    if (m_conectando) {
        return;
    }
    if (editaRegistro()) {
        escribeFecha();
    }
}

// Derives the date shown from the stored month and day and the default year, not from FE_YEAR. For
// every year the date is cleared; for one year without a row it is left untouched.
void EditFestTurno::fechaDesdeRegistro()
{
    if (rgVigencia() != 1 || !m_festivos.isActive() || m_festivos.isEmpty()) {
        if (rgVigencia() != 1) {
            m_zFecha->clear();
        }
        return;
    }
    const int year = yearDefaultTurnos(m_dm);
    // An every-year 29 February has no date in a year that is not a leap year: the date stays
    // empty until the user chooses one.
    m_zFecha->setValue(fechaFestivo(m_festivos.field(QStringLiteral("FE_MES")).asInteger(),
                                    m_festivos.field(QStringLiteral("FE_DIA")).asInteger(), year));
}

// Expects the row to be in edit state already, which its callers obtain through editaRegistro().
// An empty date stores nothing, so FE_YEAR can remain 0 while one year is chosen; accept() stops
// the save in that case.
void EditFestTurno::escribeFecha()
{
    if (rgVigencia() == 0) {
        m_festivos.field(QStringLiteral("FE_YEAR")).setAsInteger(0);
        return;
    }
    const DateTime fecha = m_zFecha->value();
    if (fecha.isEmpty()) {
        return;
    }
    m_festivos.field(QStringLiteral("FE_YEAR")).setAsInteger(anioDeFecha(fecha));
    m_festivos.field(QStringLiteral("FE_MES")).setAsInteger(mesDeFecha(fecha));
    m_festivos.field(QStringLiteral("FE_DIA")).setAsInteger(diaDeFecha(fecha));
}

void EditFestTurno::accept()
{
    if (editando() && rgVigencia() == 1 && m_zFecha->value().isEmpty()) {
        // Thrown inside atrapaError() so that this message takes the same path as errors raised by
        // the other handlers. The dialog stays open with the focus on the date.
        atrapaError(windowTitle(), [] { throw ValidationError(QString::fromUtf8(kFestivoSinFecha)); });
        m_zFecha->setFocus();
        return;
    }
    // Taken before saving, because afterwards the current row may be a different one. If a 2024
    // holiday is moved to 2025 and leaves the list, the row then current has another year or there
    // is none, and the dialog closes. If the record is still being edited after the base call, it
    // stays open.
    const int year = m_festivos.isActive() && !m_festivos.isEmpty()
                         ? m_festivos.field(QStringLiteral("FE_YEAR")).asInteger()
                         : 0;
    BaseEdicion::accept();
    // A row saved for another year than the active one is not in the list any more.
    if (!editando() && m_festivos.isActive() &&
        (m_festivos.isEmpty() || m_festivos.field(QStringLiteral("FE_YEAR")).asInteger() != year)) {
        reject();
    }
}

// Creates a new dialog at each call and hands it to the caller. A name that is neither of the two
// data sets gives nullptr, so the caller must check the result.
QDialog *creaEdicionTurnos(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::Horarios).dataSet)) {
        return new EditaTabla(
            configEdicionHorarios(dm.cdsHorarios(), dm.estado<EdicionTurnosEstado>().fuente));
    }
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::FestTurno).dataSet)) {
        return new EditFestTurno(dm);
    }
    return nullptr;
}

// Stores the source that creaEdicionTurnos() copies, and fills the hook through which the shift
// code opens the rhythm calendar. The hook captures nothing, so it does not depend on the lifetime
// of any object here.
void instalaEdicionTurnos(DmCatalogos &dm, FuenteConfidencialidad fuente)
{
    dm.estado<EdicionTurnosEstado>().fuente = std::move(fuente);
    estadoTurnos(dm).contexto.muestraCalendario = [](const QString &codigo, const QString &descripcion,
                                                     const DatosRitmo &datos, DateTime fecha,
                                                     std::function<QString(const QString &)> horario) {
        muestraCalendarioRitmo(codigo, descripcion, datos, fecha, std::move(horario));
    };
}

} // namespace cardo
