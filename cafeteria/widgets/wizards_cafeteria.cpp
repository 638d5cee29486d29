/*
 * Builds two cafeteria wizards on top of WizNomBasico. Each constructor lays out the parameter
 * page, showEvent sets what must be fresh on showing, wizardBeforeMove checks the input and picks
 * the page to go to, and cargaParametros turns the controls into two lists. One list,
 * parameterList(), carries the values under fixed keys; the other, descripciones(), carries the
 * choices under readable captions. The showEvent and cargaParametros overrides run the base method
 * first and then add to what it did.
 */
#include "cafeteria/widgets/wizards_cafeteria.h"

#include "foundation/date_utils.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_hora.h"
#include "ui/forms/edicion_comun.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCorCafCaption = "Corregir Fechas Globales de Cafetería";
const char *const kCorCafTitulo = "Corregir fechas globales de cafetería";
const char *const kCorCafDescripcion =
    "Proceso que ofrece el mecanismo de corrección a las fechas de los consumos de cafetería.";
const char *const kCorCafAdvertencia =
    "Al ejecutar el proceso se corregirán las fechas de consumo indicadas.";
const char *const kCorCafIguales = "¡ La fecha actual y la nueva deben ser diferentes !";
// Position of the invitations choice in the fixed list that fills the radio group.
// wizardBeforeMove compares it with corregir(), so reordering that list would change which choice
// skips the filter page.
constexpr int kCorCafSoloInvitaciones = 2;

const char *const kGrpCaption = "Registro Grupal de Comidas";
const char *const kGrpTitulo = "Registro grupal de comidas";
const char *const kGrpDescripcion =
    "Proceso para realizar el registro de varios consumos a un grupo de empleados o invitadores.";
const char *const kGrpAdvertencia =
    "Al ejecutar el proceso se registrará la comida al grupo de empleados indicado.";

} // namespace

// ---- Group meals ----

WizEmpComidasGrupales::WizEmpComidasGrupales(const ContextoWizardNomina &contexto, QStringList estaciones,
                                             QWidget *parent)
    : WizNomBasico(contexto, parent)
    , m_estaciones(std::move(estaciones))
{
    setObjectName(QStringLiteral("WizEmpComidasGrupales"));
    setWindowTitle(QString::fromUtf8(kGrpCaption));
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    // A starting value; cargaParametros sets the launcher again by the mode chosen when the
    // parameters are gathered.
    setArrancador("ComidasGrupales");
    setEncabezado(paginaParametros(), QString::fromUtf8(kGrpTitulo), QString::fromUtf8(kGrpDescripcion));
    wizard().setSaltoEspecial(true);
    QWidget *pagina = paginaParametros();
    auto *columna = new QVBoxLayout(pagina);
    // Both radio buttons are children of the page itself, not of the group boxes under them. Qt
    // makes radio buttons with the same parent exclusive, so moving one into its box would let
    // both be checked at once.
    m_manual = new QRadioButton(QStringLiteral("Generar Checadas"), pagina);
    m_manual->setObjectName(QStringLiteral("rbGenerar"));
    columna->addWidget(m_manual);
    auto *generar = new QGroupBox(pagina);
    generar->setObjectName(QStringLiteral("gbGenerar"));
    auto *forma = new QFormLayout(generar);
    m_fecha = new VelaFecha(generar);
    m_fecha->setObjectName(QStringLiteral("Fecha"));
    forma->addRow(QStringLiteral("Fecha del Registro:"), m_fecha);
    m_hora = new VelaHora(generar);
    m_hora->setObjectName(QStringLiteral("Hora"));
    m_hora->setTope(24);
    forma->addRow(QStringLiteral("Hora del Registro:"), m_hora);
    m_tipo = new QComboBox(generar);
    m_tipo->setObjectName(QStringLiteral("TipoComida"));
    // The items are the texts "1" to "9", and cargaParametros converts the text, not the index:
    // index 0 gives meal type 1.
    for (int i = 1; i <= 9; ++i) {
        m_tipo->addItem(QString::number(i));
    }
    forma->addRow(QStringLiteral("Tipo de Comida:"), m_tipo);
    m_cantidad = new QSpinBox(generar);
    m_cantidad->setObjectName(QStringLiteral("Cantidad"));
    // The box accepts zero and negative numbers; they are refused in wizardBeforeMove, on leaving
    // the page forwards in manual mode.
    m_cantidad->setRange(-999, 999);
    m_cantidad->setValue(1);
    forma->addRow(QStringLiteral("Cantidad:"), m_cantidad);
    m_estacion = new QComboBox(generar);
    m_estacion->setObjectName(QStringLiteral("Estacion"));
    forma->addRow(QString::fromUtf8("Estación:"), m_estacion);
    columna->addWidget(generar);
    m_importar = new QRadioButton(QStringLiteral("Importar Archivo"), pagina);
    m_importar->setObjectName(QStringLiteral("rbImportar"));
    columna->addWidget(m_importar);
    auto *importar = new QGroupBox(pagina);
    importar->setObjectName(QStringLiteral("gbImportar"));
    auto *fila = new QHBoxLayout(importar);
    fila->addWidget(new QLabel(QStringLiteral("Archivo de Checadas:"), importar));
    m_archivo = new QLineEdit(importar);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setMaxLength(79);
    fila->addWidget(m_archivo, 1);
    m_buscar = new QPushButton(QStringLiteral("..."), importar);
    m_buscar->setObjectName(QStringLiteral("BuscarArchivo"));
    m_buscar->setToolTip(QStringLiteral("Buscar Archivo"));
    fila->addWidget(m_buscar);
    columna->addWidget(importar);
    columna->addStretch(1);
    // One connection is enough: the buttons exclude each other, so choosing the file mode also
    // toggles this one.
    connect(m_manual, &QRadioButton::toggled, this, [this] { eligeModo(); });
    connect(m_buscar, &QPushButton::clicked, this, [this] {
        DialogoArchivo d;
        d.titulo = QStringLiteral("Seleccione el archivo deseado");
        d.filtro =
            QStringLiteral("Archivos DAT ( *.dat )|*.dat|Archivos TXT ( *.txt )|*.txt|Todos ( *.* )|*.*");
        m_archivo->setText(abreDialogoArchivo(d, m_archivo->text(), QStringLiteral("DAT")));
    });
    setParametrosControl(m_cantidad);
}

// Runs on each showing, so a wizard shown again starts from manual mode, the default date and the
// current time. The quantity and the file name are not reset here.
void WizEmpComidasGrupales::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    m_manual->setChecked(true);
    m_tipo->setCurrentIndex(0);
    const ContextoWizardNomina &c = contexto();
    // Without a client the date is a default-constructed DateTime.
    m_fecha->setValue(c.cliente != nullptr ? c.cliente->fechaDefault() : DateTime());
    // Four digits on the 24-hour clock without a separator: five past nine in the morning is
    // "0905". The masked form is made only for the summary, in cargaParametros.
    m_hora->setValue(QTime::currentTime().toString(QStringLiteral("hhmm")));
    // Emptied first, or a second showing would list the stations twice.
    m_estacion->clear();
    m_estacion->addItems(m_estaciones);
    // No station is chosen at the start. addItems selects the first entry of an empty combo box,
    // so this has to come after it.
    m_estacion->setCurrentIndex(-1);
    advertencia()->setText(QString::fromUtf8(kGrpAdvertencia));
    // Called directly because toggled is not emitted when the manual button was checked already.
    eligeModo();
}

// Enables the controls of one mode and disables those of the other. The disabled ones keep their
// values, so switching back and forth loses nothing.
void WizEmpComidasGrupales::eligeModo()
{
    const bool manual = m_manual->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_fecha, m_hora, m_tipo, m_cantidad, m_estacion}) {
        w->setEnabled(manual);
    }
    m_archivo->setEnabled(!manual);
    m_buscar->setEnabled(!manual);
}

// Picks the target page from the current page, the direction and the mode. Manual mode goes
// parameters, filters, execution; file mode goes from parameters to execution, and back the same
// way. Pages are found with indexOf, so no page number is fixed here.
void WizEmpComidasGrupales::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    const int actual = paginas->currentIndex();
    const int parametros = paginas->indexOf(paginaParametros());
    const int filtros = paginas->indexOf(paginaFiltros());
    const int ejecucion = paginas->indexOf(paginaEjecucion());
    const bool manual = m_manual->isChecked();
    if (!wizard().adelante()) {
        // Going back from the execution page returns to the filters in manual mode, since they
        // were visited on the way; any other backward move ends on the parameters.
        iNewPage = actual == ejecucion && manual ? filtros : parametros;
        return;
    }
    // The checks below belong to the parameter page, so a forward move from another page skips
    // them.
    if (actual != parametros) {
        iNewPage = ejecucion;
        return;
    }
    if (!manual) {
        const QString nombre = m_archivo->text().trimmed();
        if (nombre.isEmpty()) {
            // What errorEnControl returns decides whether the move goes on; iNewPage is left as it
            // came in.
            canMove = errorEnControl(QStringLiteral("No se ha especificado archivo"), m_archivo);
            return;
        }
        // isFile() is false for a folder as well as for a missing path, so both are refused here
        // with the same message.
        if (!QFileInfo(nombre).isFile()) {
            canMove = errorEnControl(QStringLiteral("El archivo especificado no existe"), m_archivo);
            return;
        }
        iNewPage = ejecucion;
        return;
    }
    // Checked in manual mode alone, because the file mode sends no quantity.
    if (m_cantidad->value() <= 0) {
        canMove = errorEnControl(QStringLiteral("La cantidad debe de ser mayor que cero"), m_cantidad);
        return;
    }
    iNewPage = filtros;
}

// Sends one of two parameter sets, told apart by GenerarChecadas. The launcher is set in both
// branches, as the user can go back and change the mode before running.
void WizEmpComidasGrupales::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    VelaParams &d = descripciones();
    if (m_importar->isChecked()) {
        setArrancador("ComidasGrupalesListaASCII");
        p.addBoolean(QStringLiteral("GenerarChecadas"), false);
        p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
        d.addBoolean(QStringLiteral("Importar archivo"), true);
        d.addString(QStringLiteral("Archivo de checadas"), m_archivo->text().trimmed());
        // Leaves out date, hour, type, quantity and station, whose controls may still hold values
        // from manual mode.
        return;
    }
    setArrancador("ComidasGrupales");
    const QString hora = m_hora->value();
    const QString estacion = m_estacion->currentIndex() >= 0 ? m_estacion->currentText() : QString();
    p.addBoolean(QStringLiteral("GenerarChecadas"), true);
    p.addDate(QStringLiteral("Fecha"), m_fecha->value());
    p.addString(QStringLiteral("Hora"), hora);
    p.addInteger(QStringLiteral("TipoComida"), m_tipo->currentText().toInt());
    p.addInteger(QStringLiteral("Cantidad"), m_cantidad->value());
    // Sent even when no station is chosen, then as an empty string; the summary below leaves the
    // row out in that case.
    p.addString(QStringLiteral("Reloj"), estacion);
    d.addBoolean(QStringLiteral("Generar checadas"), true);
    d.addDate(QStringLiteral("Registro"), m_fecha->value());
    d.addString(QStringLiteral("Hora"), mascaraHora(hora));
    d.addInteger(QStringLiteral("Tipo de comida"), m_tipo->currentText().toInt());
    d.addInteger(QStringLiteral("Cantidad"), m_cantidad->value());
    if (!estacion.isEmpty()) {
        d.addString(QString::fromUtf8("Estación"), estacion);
    }
}

// ---- Date correction ----

WizEmpCorregirFechasCafe::WizEmpCorregirFechasCafe(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBasico(contexto, parent)
{
    setObjectName(QStringLiteral("WizEmpCorregirFechasCafe"));
    setWindowTitle(QString::fromUtf8(kCorCafCaption));
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    setArrancador("CorregirFechasGlobalesCafe");
    setEncabezado(paginaParametros(), QString::fromUtf8(kCorCafTitulo),
                  QString::fromUtf8(kCorCafDescripcion));
    seleccionar()->hide();
    wizard().setSaltoEspecial(true);
    QWidget *pagina = paginaParametros();
    auto *grupo = new QGroupBox(QStringLiteral(" Corregir "), pagina);
    grupo->setObjectName(QStringLiteral("rgCorregir"));
    // The group boxes are placed by coordinates, as no layout is set on this page here.
    grupo->setGeometry(60, 12, 280, 118);
    auto *radios = new QVBoxLayout(grupo);
    QStringList textos;
    llenaListaFija(ListasFijas::lfTipoCorregirFechas, textos);
    // The position of a text in the fixed list becomes the position of its button, and corregir()
    // sends that number as the parameter. The order of the list is therefore part of what the
    // process receives.
    for (int i = 0; i < textos.size(); ++i) {
        auto *opcion = new QRadioButton(textos.at(i), grupo);
        opcion->setObjectName(QStringLiteral("rgCorregir%1").arg(i));
        radios->addWidget(opcion);
        m_opciones.push_back(opcion);
    }
    // Needs at least one text in the list: front() on an empty vector is undefined.
    m_opciones.front()->setChecked(true);
    const DateTime fecha = contexto.cliente != nullptr ? contexto.cliente->fechaAsistencia() : DateTime();
    auto *fechas = new QGroupBox(QStringLiteral(" Fechas "), pagina);
    fechas->setObjectName(QStringLiteral("gbFechas"));
    fechas->setGeometry(60, 140, 280, 84);
    m_actual = new VelaFecha(fechas);
    m_actual->setObjectName(QStringLiteral("FechaActual"));
    m_actual->setGeometry(120, 22, 136, 22);
    // Both date boxes start with the same attendance date, so the user must change one of them
    // before wizardBeforeMove lets the page go forwards.
    m_actual->setValue(fecha);
    etiquetaDe(QStringLiteral("&Actual:"), m_actual, fechas, 8, 22, 108);
    m_nueva = new VelaFecha(fechas);
    m_nueva->setObjectName(QStringLiteral("FechaNueva"));
    m_nueva->setGeometry(120, 52, 136, 22);
    m_nueva->setValue(fecha);
    etiquetaDe(QStringLiteral("&Nueva:"), m_nueva, fechas, 8, 52, 108);
    setParametrosControl(m_actual);
}

// Gives the position of the checked button, or 0, the first choice, if none is checked. The
// buttons share one parent and so exclude each other.
int WizEmpCorregirFechasCafe::corregir() const
{
    for (std::size_t i = 0; i < m_opciones.size(); ++i) {
        if (m_opciones[i]->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

// Sets the warning text alone; dates and choice keep what they held at the last showing.
void WizEmpCorregirFechasCafe::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kCorCafAdvertencia));
}

// The next page is chosen here: the filter page only while the meals are corrected.
void WizEmpCorregirFechasCafe::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    const int actual = paginas->currentIndex();
    const int parametros = paginas->indexOf(paginaParametros());
    const int filtros = paginas->indexOf(paginaFiltros());
    const int ejecucion = paginas->indexOf(paginaEjecucion());
    // True for each choice but the invitations one, where the filter page is skipped in both
    // directions.
    const bool conFiltros = corregir() != kCorCafSoloInvitaciones;
    if (wizard().adelante()) {
        // Equal dates block only the step forward from the parameter page; going back is free.
        if (actual == parametros && m_actual->value() == m_nueva->value()) {
            canMove = errorEnControl(QString::fromUtf8(kCorCafIguales), m_actual);
            return;
        }
        // From the parameters with choice 0 the wizard goes to the filters, with choice 2 straight
        // to execution; from the filters it goes to execution.
        iNewPage = actual == parametros && conFiltros ? filtros : ejecucion;
        return;
    }
    iNewPage = actual == ejecucion && conFiltros ? filtros : parametros;
}

void WizEmpCorregirFechasCafe::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaActual"), m_actual->value());
    p.addDate(QStringLiteral("FechaNueva"), m_nueva->value());
    p.addInteger(QStringLiteral("Corregir"), corregir());
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha actual"), m_actual->value());
    d.addDate(QStringLiteral("Fecha nueva"), m_nueva->value());
    // Takes the text with the same number that was sent above, so the summary names the choice the
    // process gets.
    d.addString(QStringLiteral("Corregir"), m_opciones.at(std::size_t(corregir()))->text());
}

} // namespace cardo
