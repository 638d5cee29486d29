/*
 * Shows and corrects the pre-payroll day cards of one employee, in a grid and in a dialog for a
 * single card. Two data sets of the module work together: cdsDatosAsist holds the header and
 * cdsMovDatosAsist the cards; this code connects, refreshes and sends through the header. The grid
 * picks the employee through m_dm.empleadoGrid and keeps a second DataSource, m_encabezado, for
 * the header panel. The day dialog edits the same card set as the grid and merely posts its card,
 * so the change reaches the server when the grid is saved.
 */
#include "nomina/widgets/grid_prenomina.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/forms/barra_edicion.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kPrenominaCaption = "Pre-Nómina";
const char *const kPrenominaCalendario = "Mostrar Calendario del Turno";

const std::pair<const char *, const char *> kPrenominaColumnas[] = {
    {"AU_POSICIO", "#"},         {"AU_FECHA", "Fecha"},       {"AU_HORAS", "Ordinarias"},
    {"AU_DOBLES", "Dobles"},     {"AU_TRIPLES", "Triples"},   {"AU_PER_CG", "Permiso CG"},
    {"AU_PER_SG", "Permiso SG"}, {"AU_DES_TRA", "Des. Tra."}, {"AU_TARDES", "Tardes"},
    {"US_CODIGO", "Modificó"},
};

// Gives an empty text when the set is closed, has no rows or lacks CB_TURNO. Callers use that
// empty text to disable the calendar button, so the value is trimmed: a code of blanks counts as
// no shift.
QString prenominaTurno(const ClientDataSet &ds)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("CB_TURNO")) : nullptr;
    return f != nullptr ? f->asString().trimmed() : QString();
}

QPushButton *prenominaBotonCalendario(DmNomina &dm, QWidget *parent, const ClientDataSet &ds)
{
    auto *boton = new QPushButton(QString::fromUtf8(kPrenominaCalendario), parent);
    boton->setObjectName(QStringLiteral("bbMostrarCalendario"));
    // The shift is read at the click, not when the button is made, so it follows the current
    // record. dm and ds are captured by reference and must outlive the connection, which ends with
    // parent.
    QObject::connect(boton, &QPushButton::clicked, parent, [&dm, &ds] {
        if (dm.contexto().mostrarCalendarioTurno) {
            dm.contexto().mostrarCalendarioTurno(prenominaTurno(ds));
        }
    });
    return boton;
}

// A data-bound control of the day dialog, named after its field, on a row of the form.
template <class Control>
Control *prenominaControl(DataSource *fuente, QFormLayout *forma, const char *campo, const QString &titulo)
{
    // The form must already be installed on its page, since parentWidget is what gives the control
    // its parent.
    auto *control = new Control(forma->parentWidget());
    control->setObjectName(QString::fromLatin1(campo));
    control->setDataSource(fuente);
    control->setDataField(QString::fromLatin1(campo));
    forma->addRow(titulo, control);
    return control;
}

} // namespace

GridPrenomina::GridPrenomina(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
    , m_encabezado(new DataSource(this))
{
    setObjectName(QStringLiteral("GridPrenomina"));
    setWindowTitle(QString::fromUtf8(kPrenominaCaption));
    setIndexDerechos(NominaNumeros::kDerechoPrenomina);
    setContextoAyuda(this, NominaNumeros::kAyudaPrenomina);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    setPermiteAltas(false);
    // Counted from zero, column 2 is AU_HORAS, the first one that conectaDatos does not make
    // read-only.
    setPrimerColumna(2);
    // No card is added or deleted, and "&Modificar Renglón" edits one: those buttons and the
    // navigator are not shown.
    for (QAction *a : {barra()->agregar(), barra()->borrar(), barra()->modificar(), barra()->primero(),
                       barra()->anterior(), barra()->siguiente(), barra()->ultimo()}) {
        a->setVisible(false);
    }

    auto *arriba = new QWidget(areaCliente());
    auto *vertical = new QVBoxLayout(arriba);
    vertical->setContentsMargins(6, 4, 6, 4);
    auto *fila = new QHBoxLayout();
    m_empleado = creaSelectorEmpleado(fila, arriba, m_nombre);
    m_calendario = prenominaBotonCalendario(m_dm, arriba, m_dm.cdsDatosAsist());
    fila->addWidget(m_calendario);
    vertical->addLayout(fila);
    vertical->addWidget(new PanelDatosNomina(m_encabezado, arriba));
    m_modificar = new QPushButton(QStringLiteral("&Modificar Renglón"), areaCliente());
    m_modificar->setObjectName(QStringLiteral("btnModificarRenglon"));
    if (auto *layout = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        layout->insertWidget(1, arriba);
        layout->addWidget(m_modificar, 0, Qt::AlignLeft);
    }
    resize(980, 560);

    connect(m_empleado, &QLineEdit::returnPressed, this,
            [this] { eligeEmpleado(m_empleado->text().toInt()); });
    connect(m_modificar, &QPushButton::clicked, this, [this] {
        if (m_dm.contexto().abreForma) {
            m_dm.contexto().abreForma(QStringLiteral("EditPrenomina"));
        }
    });
    // A double click goes through the button rather than opening the form itself: click does
    // nothing on a disabled button, so both ways obey habilitaControles.
    connect(grid(), &QAbstractItemView::doubleClicked, m_modificar, &QPushButton::click);
    // Connected last, because habilitaControles uses the chooser and both buttons, which must
    // exist by then. These signals keep the calendar button in step with the header's shift.
    connect(m_encabezado, &DataSource::dataSetReplaced, this, &GridPrenomina::habilitaControles);
    connect(m_encabezado, &DataSource::dataChanged, this, &GridPrenomina::habilitaControles);
}

void GridPrenomina::conectaDatos()
{
    // Each opening starts from the active employee, whoever was shown before. The number must be
    // set before the header is connected.
    m_dm.empleadoGrid = m_dm.empleado();
    m_dm.cdsDatosAsist().conectar();
    VelaClientDataSet &tarjetas = m_dm.cdsMovDatosAsist();
    for (int i = 0; i < tarjetas.fieldCount(); ++i) {
        tarjetas.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kPrenominaColumnas) {
        if (Field *f = tarjetas.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Columns the user does not edit in the grid; the module still writes the user of the change.
    grid()->tableModel()->setColumnasSoloLectura(
        {QStringLiteral("AU_POSICIO"), QStringLiteral("AU_FECHA"), QStringLiteral("US_CODIGO")});
    // Both sources are emptied and filled again so that a reopened dialog attaches its sets anew.
    // The header goes first; its signals already run habilitaControles, which reads the module's
    // sets and not the sources.
    m_encabezado->setDataSet(nullptr);
    m_encabezado->setDataSet(&m_dm.cdsDatosAsist());
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&tarjetas);
    ordenaColumnasNomina(grid(), {"AU_POSICIO", "AU_FECHA", "AU_HORAS", "AU_DOBLES", "AU_TRIPLES",
                                  "AU_PER_CG", "AU_PER_SG", "AU_DES_TRA", "AU_TARDES", "US_CODIGO"});
    muestraEmpleado();
}

// Takes the number from m_dm.empleadoGrid, so callers set it first. Without a lookup or a
// PRETTYNAME field the name is blanked, so that the previous employee's name does not remain
// beside the new number.
void GridPrenomina::muestraEmpleado()
{
    const int numero = m_dm.empleadoGrid;
    m_empleado->setText(QString::number(numero));
    ClientDataSet *lookup = m_dm.contexto().empleadoLookup ? m_dm.contexto().empleadoLookup(numero) : nullptr;
    const Field *nombre = lookup != nullptr ? lookup->findField(QStringLiteral("PRETTYNAME")) : nullptr;
    m_nombre->setText(nombre != nullptr ? nombre->asString() : QString());
    habilitaControles();
}

void GridPrenomina::eligeEmpleado(int numero)
{
    // With employee 15 shown, an empty chooser arrives as 0 and the text goes back to "15".
    // Pending changes are tested here too, because this method is public and can be called without
    // the chooser.
    if (numero <= 0 || numero == m_dm.empleadoGrid || huboCambios()) {
        m_empleado->setText(QString::number(m_dm.empleadoGrid));
        return;
    }
    m_dm.empleadoGrid = numero;
    {
        const CursorEspera espera;
        m_dm.cdsDatosAsist().refrescar();
    }
    muestraEmpleado();
    // An employee without cards leaves the grid disabled by habilitaControles, so the focus goes
    // to the chooser, ready for another number.
    if (m_dm.cdsMovDatosAsist().isEmpty()) {
        m_empleado->setFocus();
    } else {
        grid()->setFocus();
        seleccionaPrimeraColumna();
    }
}

void GridPrenomina::escribirCambios()
{
    VelaClientDataSet &tarjetas = m_dm.cdsMovDatosAsist();
    // A card still being edited must be posted before sending; its values would otherwise not be
    // among the changes that are sent.
    if (tarjetas.isEditing()) {
        tarjetas.post();
    }
    {
        const CursorEspera espera;
        m_dm.cdsDatosAsist().enviar();
    }
    // The flag is worked out again instead of being cleared: if some changes remain after the
    // send, the chooser stays locked. An exception from enviar skips this line and leaves the flag
    // as it was.
    setHuboCambios(hayCambios());
    m_empleado->setFocus();
}

void GridPrenomina::cancelarCambios()
{
    BaseGridEdicion::cancelarCambios();
    // The base class cancels first; the header is a separate set, and an edit still open on it is
    // cancelled here.
    if (m_dm.cdsDatosAsist().isEditing()) {
        m_dm.cdsDatosAsist().cancel();
    }
    m_empleado->setFocus();
}

// Runs after a load, on header signals and when the base class calls it, so it derives every state
// afresh. With no cards, the grid and "&Modificar Renglón" are disabled but the chooser remains
// usable.
void GridPrenomina::habilitaControles()
{
    BaseGridEdicion::habilitaControles();
    const ClientDataSet &tarjetas = m_dm.cdsMovDatosAsist();
    const bool hayTarjetas = tarjetas.isActive() && !tarjetas.isEmpty();
    m_empleado->setEnabled(!huboCambios());
    grid()->setEnabled(hayTarjetas);
    m_modificar->setEnabled(hayTarjetas);
    m_calendario->setEnabled(!prenominaTurno(m_dm.cdsDatosAsist()).isEmpty());
}

// ---- The day dialog ----

NomEditDatosAsist::NomEditDatosAsist(DmNomina &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisEdicion(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("NomEditDatosAsist"));
    setWindowTitle(QString::fromUtf8(kPrenominaCaption));
    barra()->agregar()->setVisible(false);
    barra()->borrar()->setVisible(false);
    setIndexDerechos(NominaNumeros::kDerechoPrenomina);
    setContextoAyuda(this, NominaNumeros::kAyudaPrenomina);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *vertical = new QVBoxLayout(areaEdicion());
    auto *pestanias = new QTabWidget(areaEdicion());
    pestanias->setObjectName(QStringLiteral("Pestanias"));
    vertical->addWidget(pestanias);
    // Builds a page and returns its form already installed on it, as prenominaControl requires.
    const auto pagina = [pestanias](const char *titulo) {
        auto *p = new QWidget(pestanias);
        pestanias->addTab(p, QString::fromUtf8(titulo));
        return new QFormLayout(p);
    };
    QFormLayout *horas = pagina("Horas");
    const auto texto = [this](QFormLayout *forma, const char *campo, const char *titulo) {
        return prenominaControl<VelaDBTextBox>(dataSource(), forma, campo, QString::fromUtf8(titulo));
    };
    const auto numero = [this](QFormLayout *forma, const char *campo, const char *titulo) {
        return prenominaControl<VelaDBNumero>(dataSource(), forma, campo, QString::fromUtf8(titulo));
    };
    texto(horas, "AU_FECHA", "Fecha:");
    texto(horas, "AU_POSICIO", "Posición:");
    texto(horas, "US_CODIGO", "Modificó:");
    texto(horas, "AU_HORASCK", "Ordinarias:");
    texto(horas, "AU_EXTRAS", "Extras:");
    // The controls above are text boxes that display values; AU_HORAS is the first numeric one,
    // hence the first control.
    setFirstControl(numero(horas, "AU_HORAS", "&A Pagar:"));
    numero(horas, "AU_DOBLES", "&Dobles:");
    numero(horas, "AU_TRIPLES", "&Triples:");
    numero(horas, "AU_PER_CG", "Permiso c/&Goce:");
    numero(horas, "AU_PER_SG", "&Permiso s/Goce:");
    numero(horas, "AU_DES_TRA", "Descan&so Trabajado:");
    numero(horas, "AU_TARDES", "Tard&es:");

    QFormLayout *clasifi = pagina("Clasificación");
    const auto busca = [this](QFormLayout *forma, const char *campo, const char *titulo, const char *lookup) {
        agregaLookupNomina(m_dm, dataSource(), forma, campo, QString::fromUtf8(titulo), lookup, false);
    };
    const auto lista = [this](QFormLayout *forma, const char *campo, const char *titulo, ListasFijas cual) {
        prenominaControl<VelaDBKeyCombo>(dataSource(), forma, campo, QString::fromUtf8(titulo))
            ->setListaFija(cual);
    };
    busca(clasifi, "CB_TURNO", "T&urno:", "cdsTurnos");
    busca(clasifi, "CB_PUESTO", "&Puesto:", "cdsPuestos");
    busca(clasifi, "CB_CLASIFI", "&Clasificación:", "cdsClasifi");
    lista(clasifi, "AU_STATUS", "&Día:", ListasFijas::lfStatusAusencia);
    lista(clasifi, "AU_TIPODIA", "&Tipo:", ListasFijas::lfTipoDiaAusencia);
    busca(clasifi, "AU_TIPO", "&Incidencia:", "cdsIncidencias");
    busca(clasifi, "HO_CODIGO", "&Horario:", "cdsHorarios");
    // This button reads the shift of the card, while the one above the grid reads the header's, so
    // the two may open different calendars. addRow moves it onto the page, but its click
    // connection stays tied to the dialog.
    m_calendario = prenominaBotonCalendario(m_dm, this, m_dm.cdsMovDatosAsist());
    clasifi->addRow(QString(), m_calendario);

    // The levels in use, each under its name; the others are not shown.
    agregaNivelesNomina(m_dm, dataSource(), pagina("Niveles"), false);
    pestanias->setCurrentIndex(0);
    resize(440, 420);
    // Connected once m_calendario exists, since the lambda uses it. The button is checked again on
    // each change of data, so clearing the shift disables it.
    connect(dataSource(), &DataSource::dataChanged, this,
            [this] { m_calendario->setEnabled(!prenominaTurno(m_dm.cdsMovDatosAsist()).isEmpty()); });
}

// Qt would drop these connections only in the QObject destructor, after m_calendario and m_dm,
// used by the dataChanged lambda, have ended. The call removes every connection from the source to
// this dialog, whatever the signal.
NomEditDatosAsist::~NomEditDatosAsist()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

void NomEditDatosAsist::conectaDatos()
{
    m_dm.cdsDatosAsist().conectar();
    dataSource()->setDataSet(&m_dm.cdsMovDatosAsist());
    // The first state is set directly and does not depend on a dataChanged signal from the
    // attachment.
    m_calendario->setEnabled(!prenominaTurno(m_dm.cdsMovDatosAsist()).isEmpty());
}

// Posting leaves the card as a pending change in the shared set. GridPrenomina::escribirCambios
// sends it later, together with the other cards.
void NomEditDatosAsist::escribirCambios()
{
    VelaClientDataSet &tarjetas = m_dm.cdsMovDatosAsist();
    if (tarjetas.isEditing()) {
        tarjetas.post();
    }
}

// Refuses without filling the message, as puedeBorrar does, so a caller gets no text to show. The
// matching buttons are hidden in the constructor; these two also cover requests that come by
// another way.
bool NomEditDatosAsist::puedeAgregar(QString &) const
{
    return false;
}

bool NomEditDatosAsist::puedeBorrar(QString &) const
{
    return false;
}

} // namespace cardo
