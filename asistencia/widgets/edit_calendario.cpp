/*
 * Lays out a form for one day of the attendance calendar, with the date on top and the tabs Horas,
 * Clasificación and Niveles below. Controls are created without data and bound by field name to
 * the base form's data source; conectaDatos later hangs the calendar data set on that source. From
 * then on its dataChanged signal runs habilitaCalendario, so the turn's calendar button follows
 * the CB_TURNO of the row. habilitaControles decides between a new and a stored day, which changes
 * both the date's state and the first control.
 */
#include "asistencia/widgets/edit_calendario.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cardo {

namespace {

const char *const kEditCalendarioCaption = "Calendario";

// Creates a control bound to one field. The field name is also the object name, so a control can
// be found by its column; the parent given here owns it.
template <class Control> Control *ecControl(DataSource *fuente, QWidget *parent, const char *campo)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(campo));
    control->setDataSource(fuente);
    control->setDataField(QString::fromLatin1(campo));
    return control;
}

// Gives the turn code of the current row, or an empty string when the data set is null, closed or
// empty or has no CB_TURNO. Callers therefore need just one test. Trimming makes a code of blanks
// count as no turn: "T1  " gives "T1" and "   " gives "".
QString ecTurno(const ClientDataSet *ds)
{
    const Field *f = ds != nullptr && ds->isActive() && !ds->isEmpty()
                         ? ds->findField(QStringLiteral("CB_TURNO"))
                         : nullptr;
    return f != nullptr ? f->asString().trimmed() : QString();
}

} // namespace

// Builds the whole form before data is attached. The widget members have no initializer and are
// set in the body, so the dataChanged connection comes near the end, when m_calendario, which its
// slot uses, exists.
EditCalendario::EditCalendario(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisEdicion(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCalendario"));
    setWindowTitle(QString::fromUtf8(kEditCalendarioCaption));
    setIndexDerechos(AsistenciaNumeros::kDerechoCalendario);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stFecha);
    // The form works on a single day, so adding, exporting and moving between rows are taken off
    // the bar.
    barra()->agregar()->setVisible(false);
    barra()->exportar()->setVisible(false);
    barra()->setNavegadorEnabled(false);
    for (QAction *a : {barra()->primero(), barra()->anterior(), barra()->siguiente(), barra()->ultimo()}) {
        a->setVisible(false);
    }

    auto *vertical = new QVBoxLayout(areaEdicion());
    auto *arriba = new QFormLayout();
    auto *fila = new QHBoxLayout();
    m_fecha = ecControl<VelaDBFecha>(dataSource(), areaEdicion(), "AU_FECHA");
    fila->addWidget(m_fecha);
    auto *diaSemana = ecControl<VelaDBTextBox>(dataSource(), areaEdicion(), "AU_DIA_SEM");
    fila->addWidget(diaSemana, 1);
    // QFormLayout makes no buddy for a row whose field is a layout, so the label is tied to the
    // date by hand; otherwise the &F shortcut would lead nowhere.
    auto *etiquetaFecha = new QLabel(QStringLiteral("&Fecha:"), areaEdicion());
    etiquetaFecha->setBuddy(m_fecha);
    arriba->addRow(etiquetaFecha, fila);
    vertical->addLayout(arriba);

    m_pestanias = new QTabWidget(areaEdicion());
    m_pestanias->setObjectName(QStringLiteral("Pestanias"));
    vertical->addWidget(m_pestanias, 1);
    // Adds a tab and returns its form layout. The page itself is recovered through parentWidget()
    // of that layout. Calling order sets the tab index: Horas is 0, Clasificación 1 and Niveles 2,
    // and the code below and showEvent use those numbers.
    const auto pagina = [this](const char *titulo) {
        auto *p = new QWidget(m_pestanias);
        m_pestanias->addTab(p, QString::fromUtf8(titulo));
        return new QFormLayout(p);
    };

    QFormLayout *horas = pagina("Horas");
    const std::pair<const char *, const char *> kHoras[] = {
        {"AU_HORASCK", "Ordinarias:"},    {"AU_HORAS", "A Pagar:"},
        {"AU_DOBLES", "Dobles:"},         {"AU_TRIPLES", "Triples:"},
        {"AU_EXTRAS", "Extras:"},         {"AU_PER_CG", "Permiso c/Goce:"},
        {"AU_PER_SG", "Permiso s/Goce:"}, {"AU_DES_TRA", "Descanso Trabajado:"},
        {"AU_TARDES", "Tardes:"},
    };
    for (const auto &[campo, titulo] : kHoras) {
        // Text boxes keep these hours for display, and the page is passed as parent so the box
        // lives and dies with its tab.
        horas->addRow(QString::fromUtf8(titulo),
                      ecControl<VelaDBTextBox>(dataSource(), horas->parentWidget(), campo));
    }

    QFormLayout *clasifi = pagina("Clasificación");
    QWidget *parentClasifi = clasifi->parentWidget();
    // Adds a combo fed by a fixed list. It is returned because the day's status has to be kept as
    // m_status, the first control of a stored day.
    const auto lista = [&](const char *campo, const char *titulo, ListasFijas cual) {
        auto *combo = ecControl<VelaDBKeyCombo>(dataSource(), parentClasifi, campo);
        combo->setListaFija(cual);
        clasifi->addRow(QString::fromUtf8(titulo), combo);
        return combo;
    };
    // Adds a lookup on the named data set of m_dm. It takes the form as an argument because both
    // Clasificación and Niveles use it, and returns the control so the levels can be collected.
    const auto busca = [&](QFormLayout *forma, const char *campo, const QString &titulo, const char *fuente) {
        auto *control = ecControl<VelaDBKeyLookup>(dataSource(), forma->parentWidget(), campo);
        control->setLookupDataset(m_dm.lookupConectado(QString::fromLatin1(fuente)));
        control->setEditarSoloActivos(true);
        forma->addRow(titulo, control);
        return control;
    };
    m_status = lista("AU_STATUS", "&Día:", ListasFijas::lfStatusAusencia);
    lista("AU_TIPODIA", "&Tipo:", ListasFijas::lfTipoDiaAusencia);
    busca(clasifi, "AU_TIPO", QStringLiteral("&Incidencia:"), "cdsIncidencias");
    busca(clasifi, "HO_CODIGO", QStringLiteral("&Horario:"), "cdsHorarios");
    auto *manual = ecControl<VelaDBTextBox>(dataSource(), parentClasifi, "AU_HOR_MAN");
    clasifi->addRow(QStringLiteral("Es Manual:"), manual);
    // The turn shares its row with a button, so it is built by hand instead of through busca, and
    // its label needs an explicit buddy again.
    auto *turno = new QHBoxLayout();
    auto *lookupTurno = ecControl<VelaDBKeyLookup>(dataSource(), parentClasifi, "CB_TURNO");
    lookupTurno->setLookupDataset(m_dm.lookupConectado(QStringLiteral("cdsTurnos")));
    lookupTurno->setEditarSoloActivos(true);
    turno->addWidget(lookupTurno, 1);
    m_calendario = new QPushButton(QStringLiteral("Calendario"), parentClasifi);
    m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
    m_calendario->setToolTip(QStringLiteral("Mostrar Calendario del Turno"));
    turno->addWidget(m_calendario);
    auto *etiquetaTurno = new QLabel(QStringLiteral("&Turno:"), parentClasifi);
    etiquetaTurno->setBuddy(lookupTurno);
    clasifi->addRow(etiquetaTurno, turno);
    busca(clasifi, "CB_PUESTO", QStringLiteral("&Puesto:"), "cdsPuestos");
    busca(clasifi, "CB_CLASIFI", QStringLiteral("&Clasificación:"), "cdsClasifi");
    clasifi->addRow(QStringLiteral("Modificó:"),
                    ecControl<VelaDBTextBox>(dataSource(), parentClasifi, "US_CODIGO"));

    // The levels in use, each under its name.
    QFormLayout *niveles = pagina("Niveles");
    const ContextoAsistencia &c = m_dm.contexto();
    // A missing callback counts as no levels, and the number is held between 0 and 9: 12 gives 9
    // and -1 gives 0.
    const int usados = std::clamp(c.numNiveles ? c.numNiveles() : 0, 0, 9);
    for (int n = 1; n <= usados; ++n) {
        // The two byte arrays stay alive through the call, as busca receives only raw pointers
        // into them. Level 3 gives CB_NIVEL3 and cdsNivel3.
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        const QByteArray fuente = "cdsNivel" + QByteArray::number(n);
        const QString nombre = c.nombreNivel ? c.nombreNivel(n) : QString();
        // A level without a name, or with a blank one, falls back to its number: level 3 is then
        // titled "Nivel3:". Pushing in loop order keeps level 1 at index 0.
        m_niveles.push_back(
            busca(niveles, campo.constData(),
                  (nombre.trimmed().isEmpty() ? QStringLiteral("Nivel%1").arg(n) : nombre) + u':',
                  fuente.constData()));
    }
    // Index 2 is Niveles; with no level in use the tab stays in sight but cannot be opened.
    m_pestanias->setTabEnabled(2, usados > 0);

    setFirstControl(m_status);
    // The turn is read at the click, not captured here, so the calendar shown belongs to the row
    // as it stands then. Without a turn or a callback the click does nothing.
    connect(m_calendario, &QPushButton::clicked, this, [this] {
        const QString codigo = ecTurno(dataSource()->dataSet());
        if (!codigo.isEmpty() && m_dm.contexto().mostrarCalendarioTurno) {
            m_dm.contexto().mostrarCalendarioTurno(codigo);
        }
    });
    connect(dataSource(), &DataSource::dataChanged, this, &EditCalendario::habilitaCalendario);
    resize(460, 440);
}

// QObject drops connections by itself only in its own destructor, when the members that
// habilitaCalendario reads are already gone.
EditCalendario::~EditCalendario()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

void EditCalendario::showEvent(QShowEvent *event)
{
    // Returns to Clasificación on each show, before the base handles the event, so that m_status
    // is on the visible page.
    m_pestanias->setCurrentIndex(1);
    BaseAsisEdicion::showEvent(event);
}

void EditCalendario::conectaDatos()
{
    VelaClientDataSet &calendario = m_dm.cdsAsisCalendario();
    calendario.conectar();
    // Calling this again with the same data set does not bind the controls anew. The button is
    // brought up to date below in either case.
    if (dataSource()->dataSet() != &calendario) {
        dataSource()->setDataSet(&calendario);
    }
    habilitaCalendario();
}

void EditCalendario::habilitaControles()
{
    // The base goes first so that the date's state set below is the one that stays.
    BaseAsisEdicion::habilitaControles();
    // A new day's date is typed first; a stored day keeps its date.
    m_fecha->setEnabled(insertando());
    // The date is disabled on a stored day and could not take the focus, so the status comes first
    // there.
    setFirstControl(insertando() ? static_cast<QWidget *>(m_fecha) : m_status);
    habilitaCalendario();
}

void EditCalendario::habilitaCalendario()
{
    m_calendario->setEnabled(!ecTurno(dataSource()->dataSet()).isEmpty());
}

} // namespace cardo
