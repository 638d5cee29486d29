/*
 * Dialogs for working with a course session: choosing and filtering candidates to enrol, editing
 * one enrolled or one approved row, and asking for the conditions to fill an empty approved list.
 * The candidate list lends its parameters and range to the filter dialog and then sends those same
 * parameters to the query, so what the filter leaves there shapes the next listing. The two edit
 * forms work directly on data sets of the module and finish by posting the current row. The
 * conditions dialog touches no data: it validates the answers and leaves them as parameters.
 */
#include "recursos/widgets/dialogos_sesion.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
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
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_hora.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kDsEntidadEmpleado = 10;
const char *const kDsNoAgregar = "No Se Pueden Agregar Registros En Esta Pantalla";
const char *const kDsNoBorrar = "No Se Pueden Borrar Registros En Esta Pantalla";
// The position of each text is also the MOSTRAR value sent to the query, so the order cannot
// change on its own.
const char *const kDsMostrar[] = {"Empleados con el curso programado", "Empleados con el curso reprobado",
                                  "Todos"};

// Finds a catalogue by name, first among the module's catalogues and then among the lookup tables,
// and connects it before returning it. Gives nullptr when neither source has it, so callers pass
// on a possibly null result.
VelaLookupDataSet *dsCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    // The cast also yields nullptr for a data set of another kind, which sends the search on to
    // the second source.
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

QPushButton *dsBotonBusca(QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(QStringLiteral("..."), padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(QString::fromUtf8("Invocar Búsqueda de Empleados"));
    // In a dialog, an auto-default button can take the Enter key; with this off, Enter in an edit
    // box does not open the search.
    b->setAutoDefault(false);
    b->setMaximumWidth(32);
    return b;
}

// Builds the heading of both row forms, for example "123: " followed by the employee's name. The
// text stays empty while the source has no open data set or the set has no rows, since there is no
// record to read then.
ServiciosForma::Encabezado dsEncabezadoEmpleado(const DataSource *fuente)
{
    ServiciosForma::Encabezado e;
    e.tipo1 = TipoEstado::stEmpleado;
    const ClientDataSet *ds = fuente->dataSet();
    if (ds != nullptr && ds->isActive() && !ds->isEmpty()) {
        e.texto1 = QStringLiteral("%1: %2").arg(ds->field(QStringLiteral("CB_CODIGO")).asString(),
                                                ds->field(QStringLiteral("PRETTYNAME")).asString());
    }
    return e;
}

// OK of a row dialog only posts the row: the grid under it sends.
void dsPostRenglon(DataSource *fuente)
{
    // Posting applies only to a row in insert or edit; a form accepted without changes has nothing
    // to post.
    if (ClientDataSet *ds = fuente->dataSet(); ds != nullptr && ds->isEditing()) {
        ds->post();
    }
}

} // namespace

// ---- Employee filter ----

FiltroEmpleados::FiltroEmpleados(DmRecursos &dm, VelaParams &parametros, Rango &rango, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_parametros(parametros)
    , m_guardado(rango)
{
    setObjectName(QStringLiteral("FiltroEmpleados"));
    setWindowTitle(QStringLiteral("Filtro Empleados"));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *caja = new QGroupBox(QStringLiteral(" Para Generar Lista de Empleados "), areaCliente());
    vertical->addWidget(caja);
    auto *rejilla = new QGridLayout(caja);
    // The three buttons share one parent, which is what makes Qt keep them mutually exclusive.
    m_todos = new QRadioButton(QStringLiteral("&Todos"), caja);
    m_rango = new QRadioButton(QStringLiteral("&Rango"), caja);
    m_lista = new QRadioButton(QStringLiteral("&Lista"), caja);
    m_todos->setObjectName(QStringLiteral("rbTodos"));
    m_rango->setObjectName(QStringLiteral("rbRango"));
    m_lista->setObjectName(QStringLiteral("rbLista"));
    const auto numero = [caja](const char *nombre) {
        auto *e = new QLineEdit(caja);
        e->setObjectName(QLatin1String(nombre));
        // Nine digits at most means 999999999 as the largest number, which still fits a 32-bit
        // integer.
        e->setMaxLength(9);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
        return e;
    };
    m_inicial = numero("edInicial");
    m_final = numero("edFinal");
    m_listaEmpleados = new QLineEdit(caja);
    m_listaEmpleados->setObjectName(QStringLiteral("edLista"));
    // Limits the list to digits, commas and blanks; the numbers themselves are not looked up here.
    m_listaEmpleados->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9, ]*")), m_listaEmpleados));
    m_buscaInicial = dsBotonBusca(caja, "btnBuscaInicial");
    m_buscaFinal = dsBotonBusca(caja, "btnBuscaFinal");
    m_buscaLista = dsBotonBusca(caja, "btnBuscaLista");
    rejilla->addWidget(m_todos, 0, 0);
    rejilla->addWidget(m_rango, 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Inicial:"), caja), 1, 1);
    rejilla->addWidget(m_inicial, 1, 2);
    rejilla->addWidget(m_buscaInicial, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Final:"), caja), 1, 4);
    rejilla->addWidget(m_final, 1, 5);
    rejilla->addWidget(m_buscaFinal, 1, 6);
    rejilla->addWidget(m_lista, 2, 0);
    rejilla->addWidget(m_listaEmpleados, 2, 1, 1, 5);
    rejilla->addWidget(m_buscaLista, 2, 6);
    m_condicion = new VelaKeyLookup(caja);
    m_condicion->setObjectName(QStringLiteral("Condicion"));
    m_condicion->setWidthLlave(70);
    auto *etiquetaCondicion = new QLabel(QString::fromUtf8("Con&dición:"), caja);
    etiquetaCondicion->setBuddy(m_condicion->editLlave());
    rejilla->addWidget(etiquetaCondicion, 3, 0);
    rejilla->addWidget(m_condicion, 3, 1, 1, 6);
    m_filtro = new QPlainTextEdit(caja);
    m_filtro->setObjectName(QStringLiteral("Filtro"));
    m_filtro->setMaximumHeight(70);
    auto *formula = new QPushButton(QStringLiteral("..."), caja);
    formula->setObjectName(QStringLiteral("btnFormula"));
    formula->setToolTip(QString::fromUtf8("Invocar al Constructor de Fórmulas"));
    formula->setAutoDefault(false);
    auto *etiquetaFiltro = new QLabel(QStringLiteral("&Filtro:"), caja);
    etiquetaFiltro->setBuddy(m_filtro);
    rejilla->addWidget(etiquetaFiltro, 4, 0);
    rejilla->addWidget(m_filtro, 4, 1, 1, 5);
    rejilla->addWidget(formula, 4, 6, Qt::AlignTop);
    resize(620, 300);
    for (QRadioButton *r : {m_todos, m_rango, m_lista}) {
        // A change of choice emits toggled twice, from the button going off and from the one going
        // on. That is fine because habilita() only reads the current state.
        connect(r, &QRadioButton::toggled, this, [this] { habilita(); });
    }
    connect(m_buscaInicial, &QPushButton::clicked, this,
            enSlot(this, [this] { buscaEmpleadoEn(m_inicial, false); }));
    connect(m_buscaFinal, &QPushButton::clicked, this,
            enSlot(this, [this] { buscaEmpleadoEn(m_final, false); }));
    connect(m_buscaLista, &QPushButton::clicked, this,
            enSlot(this, [this] { buscaEmpleadoEn(m_listaEmpleados, true); }));
    connect(formula, &QPushButton::clicked, this, enSlot(this, [this] {
                // The builder receives the present text and the cursor position, and what it
                // returns replaces the whole text.
                m_filtro->setPlainText(construyeFormula(kDsEntidadEmpleado, m_filtro->toPlainText(),
                                                        m_filtro->textCursor().position(),
                                                        TipoEvaluador::evBase));
            }));
}

// Rebuilds the starting state at every show: the condition begins blank, the list begins with the
// current employee, and the range and the filter text come back from what was kept earlier. All of
// it happens before the base class handles the event.
void FiltroEmpleados::showEvent(QShowEvent *event)
{
    m_condicion->setLookupDataset(dsCatalogo(m_dm, "cdsCondiciones"));
    m_condicion->setLlave(QString());
    m_filtro->clear();
    // An employee number of zero or less means there is no current employee, so the list starts
    // empty.
    m_listaEmpleados->setText(m_dm.empleado() > 0 ? QString::number(m_dm.empleado()) : QString());
    (m_guardado.tipo == 2 ? m_rango : m_guardado.tipo == 3 ? m_lista : m_todos)->setChecked(true);
    m_inicial->setText(m_guardado.inicial);
    m_final->setText(m_guardado.final_);
    // A filter accepted earlier is still among the parameters and is offered again; a missing or
    // empty one leaves the box cleared.
    const int i = m_parametros.indexOf(QStringLiteral("Filtro"));
    if (i >= 0 && !m_parametros.at(i).value.toString().isEmpty()) {
        m_filtro->setPlainText(m_parametros.at(i).value.toString());
    }
    // Needed even after setChecked(): a button that was already checked emits no toggled, and the
    // boxes would keep their former enabled state.
    habilita();
    VelaDlgModal::showEvent(event);
}

// Gives 2 for a range, 3 for a list and 0 for all employees. The same numbers are stored in the
// kept range and passed to filtroRangoLista(), so showEvent() and that call depend on them.
int FiltroEmpleados::tipo() const
{
    return m_rango->isChecked() ? 2 : m_lista->isChecked() ? 3 : 0;
}

// Only the boxes of the chosen option are open to typing. The others keep their text, so switching
// back and forth loses nothing.
void FiltroEmpleados::habilita()
{
    const bool rango = tipo() == 2;
    const bool lista = tipo() == 3;
    for (QWidget *w : {static_cast<QWidget *>(m_inicial), static_cast<QWidget *>(m_final),
                       static_cast<QWidget *>(m_buscaInicial), static_cast<QWidget *>(m_buscaFinal)}) {
        w->setEnabled(rango);
    }
    m_listaEmpleados->setEnabled(lista);
    m_buscaLista->setEnabled(lista);
}

// Searches for an employee and puts the number in the box. With agrega set it is added to what is
// there: "12,15" and a chosen 20 give "12,15,20". Otherwise, or when the box is empty, the number
// becomes the whole text.
void FiltroEmpleados::buscaEmpleadoEn(QLineEdit *edit, bool agrega)
{
    const ContextoRecursos &c = m_dm.contexto();
    auto *lookup = dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr);
    QString numero;
    QString nombre;
    // Without a lookup, or when the search ends with no choice, the box stays as it was.
    if (lookup == nullptr || !lookup->search(QString(), numero, nombre)) {
        return;
    }
    edit->setText(agrega && !edit->text().isEmpty() ? edit->text() + QLatin1Char(',') + numero : numero);
}

void FiltroEmpleados::guardaRango()
{
    m_guardado = {tipo(), m_inicial->text(), m_final->text()};
}

void FiltroEmpleados::accept()
{
    QString condicion;
    // Turns the chosen condition code into its formula, taken from QU_FILTRO. The locate moves the
    // catalogue to that record, which is why the field is read right after it. A blank or unknown
    // code leaves the condition empty.
    if (VelaLookupDataSet *condiciones = m_condicion->lookupDataset();
        condiciones != nullptr && !m_condicion->llave().trimmed().isEmpty() &&
        condiciones->locate(condiciones->lookupKeyField(), OleVariant(m_condicion->llave().trimmed()))) {
        if (const Field *f = condiciones->findField(QStringLiteral("QU_FILTRO"))) {
            condicion = f->asString().trimmed();
        }
    }
    // All the texts are passed whatever the option chosen; the type tells filtroRangoLista() which
    // of them applies.
    m_parametros.addString(QStringLiteral("RangoLista"),
                           CapacitacionRecursos::filtroRangoLista(tipo(), m_inicial->text(), m_final->text(),
                                                                  m_listaEmpleados->text()));
    // Written even when empty, so the query finds the parameter whether or not a condition was
    // chosen.
    m_parametros.addString(QStringLiteral("Condicion"), condicion);
    m_parametros.addString(QStringLiteral("Filtro"), m_filtro->toPlainText().trimmed());
    guardaRango();
    VelaDlgModal::accept();
}

// Cancelling still keeps the option and the range typed, while the parameters stay untouched, so
// the next listing is filtered as before.
void FiltroEmpleados::reject()
{
    guardaRango();
    VelaDlgModal::reject();
}

// ---- Candidate selection ----

EmpInscribirGridSelect::EmpInscribirGridSelect(DmRecursos &dm, QWidget *parent)
    : BaseGridSelect(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EmpInscribirGridSelect"));
    setWindowTitle(QStringLiteral("Inscribir empleados a curso"));
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelMostrar"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(4, 4, 4, 0);
    auto *caja = new QGroupBox(QStringLiteral("Mos&trar"), panel);
    auto *radios = new QVBoxLayout(caja);
    for (int i = 0; i < 3; ++i) {
        m_mostrar[i] = new QRadioButton(QString::fromUtf8(kDsMostrar[i]), caja);
        m_mostrar[i]->setObjectName(QStringLiteral("rbMostrar%1").arg(i));
        radios->addWidget(m_mostrar[i]);
    }
    m_mostrar[0]->setChecked(true);
    fila->addWidget(caja);
    auto *acciones = new QVBoxLayout;
    m_mostrarLista = new QPushButton(QStringLiteral("   &Mostrar lista"), panel);
    m_mostrarLista->setObjectName(QStringLiteral("btnMostrarLista"));
    m_mostrarLista->setToolTip(QStringLiteral("Generar Lista de Empleados Inscritos"));
    m_filtros = new QPushButton(QStringLiteral("  Filtro&s y Condiciones"), panel);
    m_filtros->setObjectName(QStringLiteral("btnFiltros"));
    m_filtros->setToolTip(QStringLiteral("Aplicar Filtros"));
    m_limitar = new QCheckBox(QStringLiteral("&Al agregar lista limitar al cupo del grupo. "), panel);
    m_limitar->setObjectName(QStringLiteral("chbLimitarCupo"));
    m_limitar->setChecked(true);
    for (QPushButton *b : {m_mostrarLista, m_filtros}) {
        // Keeps Enter from triggering a new query or the filter dialog.
        b->setAutoDefault(false);
        acciones->addWidget(b);
    }
    acciones->addWidget(m_limitar);
    fila->addLayout(acciones);
    fila->addStretch(1);
    // Relies on the base class having given the client area a vertical box layout; the cast is not
    // checked, so a different layout there would break this line. Index 0 places the panel above
    // everything the base put in.
    static_cast<QVBoxLayout *>(areaCliente()->layout())->insertWidget(0, panel);
    resize(640, 480);
    const VelaClientDataSet &s = m_dm.cdsSesion();
    // The session's folio, start date and course are copied once, at construction. A dialog that
    // outlived a change of session would go on asking for the old one; with no session row the
    // three parameters are not set.
    if (s.isActive() && !s.isEmpty()) {
        m_parametros.addInteger(QStringLiteral("GRUPO"), s.field(QStringLiteral("SE_FOLIO")).asInteger());
        m_parametros.addDate(QStringLiteral("FECHA"), s.field(QStringLiteral("SE_FEC_INI")).asDateTime());
        m_parametros.addString(QStringLiteral("CURSO"), s.field(QStringLiteral("CU_CODIGO")).asString());
    }
    connect(m_mostrarLista, &QPushButton::clicked, this, enSlot(this, [this] { muestraLista(); }));
    connect(m_filtros, &QPushButton::clicked, this, enSlot(this, [this] {
                // A new filter dialog is made for each click; what has to survive between clicks
                // is in the parameters and the range of this object, which it receives by
                // reference.
                FiltroEmpleados filtro(m_dm, m_parametros, m_rango, this);
                ejecutaModal(filtro);
            }));
    // Excluding or reverting can change how many rows remain, so OK is evaluated again after
    // either of them.
    connect(excluir(), &QPushButton::clicked, this, [this] { habilitaOk(); });
    connect(revertir(), &QPushButton::clicked, this, [this] { habilitaOk(); });
}

void EmpInscribirGridSelect::showEvent(QShowEvent *event)
{
    BaseGridSelect::showEvent(event);
    m_mostrarLista->setFocus();
    habilitaOk();
}

// OK requires an open data set with at least one row. Before the first listing there may be no
// data set, which also leaves it disabled.
void EmpInscribirGridSelect::habilitaOk()
{
    const ClientDataSet *ds = dataset();
    ok()->setEnabled(ds != nullptr && ds->isActive() && ds->recordCount() > 0);
}

// Runs the query with the collected parameters and shows its result. The order matters: the
// parameters are completed first, then the data is fetched, the columns are prepared, and only
// then does the grid receive the data set.
void EmpInscribirGridSelect::muestraLista()
{
    int mostrar = 0;
    for (int i = 0; i < 3; ++i) {
        mostrar = m_mostrar[i]->isChecked() ? i : mostrar;
    }
    m_parametros.addInteger(QStringLiteral("MOSTRAR"), mostrar);
    {
        // The inner block limits the wait cursor to the query, and its destructor ends it also
        // when the query throws.
        const CursorEspera espera;
        CapacitacionRecursos(m_dm).mostrarEmpleadosAInscribir(m_parametros);
    }
    VelaClientDataSet &candidatos = m_dm.cdsInscribirAlumnos();
    // Each field is looked up tolerantly, so a result that lacks one of these columns is still
    // shown.
    if (Field *tomados = candidatos.findField(QStringLiteral("KC_TOMADOS"))) {
        tomados->setVisible(false);
    }
    for (const auto &[campo, titulo] :
         {std::pair{"CB_PUESTO", "Puesto"}, std::pair{"EN_OPCIONA", "Opcional"}}) {
        if (Field *f = candidatos.findField(QLatin1String(campo))) {
            f->setDisplayLabel(QLatin1String(titulo));
        }
    }
    // Handed over after hiding and captioning the columns, so the grid starts from their final
    // settings.
    setDataset(&candidatos);
    // Records in words which group was listed, using the same index that was sent as MOSTRAR.
    m_descripciones.addString(QStringLiteral("Tipo de empleado"), QString::fromUtf8(kDsMostrar[mostrar]));
    grid()->resizeColumnsToContents();
    habilitaOk();
}

// ---- Enrolment row ----

EditInscrito::EditInscrito(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditInscrito"));
    setWindowTitle(QString::fromUtf8("Inscripción"));
    setContextoAyuda(this, 164000);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout;
    vertical->addLayout(forma);
    auto *status = creaControlCampo<VelaDBKeyCombo>("IC_STATUS", area, dataSource());
    status->setListaFija(ListasFijas::lfStatusInscrito);
    // The status is stored as a number, so the combo has to match its keys as numbers and not as
    // text.
    status->setLlaveNumerica(true);
    agregaRenglon(forma, "Status:", status);
    auto *inscripcion = new QGroupBox(QString::fromUtf8(" Inscripción "), area);
    auto *formaInscripcion = new QFormLayout(inscripcion);
    agregaRenglon(formaInscripcion,
                  "Fecha:", creaControlCampo<VelaDBFecha>("IC_FEC_INS", inscripcion, dataSource()));
    agregaRenglon(formaInscripcion,
                  "Hora:", creaControlCampo<VelaDBHora>("IC_HOR_INS", inscripcion, dataSource()));
    forma->addRow(inscripcion);
    agregaRenglon(forma, "Fecha de Baja:", creaControlCampo<VelaDBFecha>("IC_FEC_BAJ", area, dataSource()));
    // Each pair holds a field and its caption; the loop gives the four evaluations the same
    // numeric mask, so another one needs just a new pair.
    const std::pair<const char *, const char *> evaluaciones[] = {{"IC_EVA_1", "Evaluación 1:"},
                                                                  {"IC_EVA_2", "Evaluación 2:"},
                                                                  {"IC_EVA_3", "Evaluación 3:"},
                                                                  {"IC_EVA_FIN", "Evaluación Final:"}};
    for (const auto &[campo, etiqueta] : evaluaciones) {
        auto *n = creaControlCampo<VelaDBNumero>(campo, area, dataSource());
        n->setMascaraNumerica(MascaraNumerica::mnPesos);
        agregaRenglon(forma, etiqueta, n);
    }
    agregaRenglon(forma, "Comentarios:", creaControlCampo<VelaDBEdit>("IC_COMENTA", area, dataSource()));
    agregaRenglon(forma, "Modificó:", creaControlCampo<VelaDBTextBox>("US_CODIGO", area, dataSource()));
    setFirstControl(status);
    resize(440, 420);
}

ServiciosForma::Encabezado EditInscrito::getValoresActivos() const
{
    return dsEncabezadoEmpleado(dataSource());
}

void EditInscrito::conectaDatos()
{
    // The form edits the module's own set of enrolled employees, so a posted change is at once
    // part of the rows that other users of that set see.
    dataSource()->setDataSet(&m_dm.cdsInscritos());
}

bool EditInscrito::puedeAgregar(QString &mensaje) const
{
    // Adding is always refused, and the message is set because the caller receives it together
    // with the refusal.
    mensaje = QString::fromUtf8(kDsNoAgregar);
    return false;
}

bool EditInscrito::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kDsNoBorrar);
    return false;
}

void EditInscrito::escribirCambios()
{
    dsPostRenglon(dataSource());
}

// ---- Approved row ----

EditAprobado::EditAprobado(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditAprobado"));
    setWindowTitle(QString::fromUtf8("Clasificación"));
    setContextoAyuda(this, 168000);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(8, 8, 8, 8);
    auto *paginas = new QTabWidget(area);
    paginas->setObjectName(QStringLiteral("Paginas"));
    vertical->addWidget(paginas);
    auto *clasificacion = new QWidget(paginas);
    auto *forma = new QFormLayout(clasificacion);
    // This array and the one of catalogues are matched by index: CB_PUESTO, at 1, goes with
    // cdsPuestos. Both have to be extended or reordered together.
    const std::pair<const char *, const char *> lookups[] = {
        {"CB_TURNO", "Turno:"}, {"CB_PUESTO", "Puesto:"}, {"CB_CLASIFI", "Clasificación:"}};
    const char *const catalogos[] = {"cdsTurnos", "cdsPuestos", "cdsClasifi"};
    for (std::size_t i = 0; i < std::size(lookups); ++i) {
        auto *l = creaControlCampo<VelaDBKeyLookup>(lookups[i].first, clasificacion, dataSource());
        l->setWidthLlave(70);
        agregaRenglon(forma, lookups[i].second, l);
        // Only the name is kept here; the catalogue itself is found and connected in
        // conectaDatos(). The names are string literals, so they remain valid after this local
        // array is gone.
        m_lookups.emplace_back(catalogos[i], l);
    }
    auto *evaluacion = creaControlCampo<VelaDBNumero>("KC_EVALUA", clasificacion, dataSource());
    evaluacion->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaRenglon(forma, "Evaluación:", evaluacion);
    auto *horas = creaControlCampo<VelaDBNumero>("KC_HORAS", clasificacion, dataSource());
    horas->setMascaraNumerica(MascaraNumerica::mnHoras);
    agregaRenglon(forma, "Horas:", horas);
    paginas->addTab(clasificacion, QString::fromUtf8("Clasificación"));
    auto *niveles = new QWidget(paginas);
    auto *formaNiveles = new QFormLayout(niveles);
    const EstadoPlazas &plazas = m_dm.estado<EstadoPlazas>();
    // Level fields run from CB_NIVEL1 to CB_NIVEL9, hence the limit of nine; without a callback
    // the second page has no rows.
    const int usados = plazas.numNiveles ? std::clamp(plazas.numNiveles(), 0, 9) : 0;
    for (int n = 1; n <= usados; ++n) {
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        // Built by hand because the caption is only known at run time, while agregaRenglon() takes
        // a fixed text.
        auto *l = new VelaDBKeyLookup(niveles);
        l->setObjectName(QString::fromLatin1(campo));
        l->setDataSource(dataSource());
        l->setDataField(QString::fromLatin1(campo));
        l->setWidthLlave(70);
        l->setOpcional(true);
        formaNiveles->addRow(plazas.nombreNivel ? plazas.nombreNivel(n) + QLatin1Char(':')
                                                : QStringLiteral("Nivel%1:").arg(n),
                             l);
        // A null name marks a level. Its catalogue is worked out later from its order among the
        // null entries, so levels must be added in ascending order with none skipped.
        m_lookups.emplace_back(nullptr, l);
    }
    paginas->addTab(niveles, QStringLiteral("Niveles"));
    setFirstControl(evaluacion);
    resize(480, 340);
}

ServiciosForma::Encabezado EditAprobado::getValoresActivos() const
{
    return dsEncabezadoEmpleado(dataSource());
}

// Gives each lookup its catalogue and then connects the row. Entries with a name use it directly;
// the others count upwards, so the third null entry gets cdsNivel3.
void EditAprobado::conectaDatos()
{
    int nivel = 0;
    for (auto &[catalogo, lookup] : m_lookups) {
        if (catalogo != nullptr) {
            lookup->setLookupDataset(dsCatalogo(m_dm, catalogo));
        } else {
            const QByteArray tabla = "cdsNivel" + QByteArray::number(++nivel);
            lookup->setLookupDataset(dsCatalogo(m_dm, tabla.constData()));
        }
    }
    // Connected last, so the lookups already have their catalogues when the row's codes reach
    // them.
    dataSource()->setDataSet(&m_dm.cdsAprobados());
}

bool EditAprobado::puedeAgregar(QString &mensaje) const
{
    // Rows of this list cannot be added from the form; the answer does not depend on the row or on
    // the user's rights.
    mensaje = QString::fromUtf8(kDsNoAgregar);
    return false;
}

bool EditAprobado::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kDsNoBorrar);
    return false;
}

void EditAprobado::escribirCambios()
{
    dsPostRenglon(dataSource());
}

// ---- Approval conditions ----

CurDlgAsis::CurDlgAsis(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("CurDlgAsis"));
    setWindowTitle(QStringLiteral("Lista de aprobados"));
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->addWidget(new QLabel(QString::fromUtf8("La lista de aprobados esta vacía. "), areaCliente()));
    vertical->addWidget(
        new QLabel(QString::fromUtf8("¿ Desea agregar los empleados inscritos al curso ?"), areaCliente()));
    auto *caja = new QGroupBox(QStringLiteral(" Aplicar las siguientes condiciones "), areaCliente());
    vertical->addWidget(caja);
    auto *rejilla = new QGridLayout(caja);
    m_validarAsis = new QCheckBox(QStringLiteral("Validar Asistencia:"), caja);
    m_validarAsis->setObjectName(QStringLiteral("chbValidarAsis"));
    m_perfecta = new QRadioButton(QStringLiteral("Asistencia Perfecta"), caja);
    m_perfecta->setObjectName(QStringLiteral("rbPerfecta"));
    m_minima = new QRadioButton(QString::fromUtf8("Asistencia Mínima   "), caja);
    m_minima->setObjectName(QStringLiteral("rbMinima"));
    m_perfecta->setChecked(true);
    m_sesiones = new QSpinBox(caja);
    m_sesiones->setObjectName(QStringLiteral("edSesiones"));
    // Zero can be entered here and is turned down in accept(), but only when a minimum attendance
    // is being validated.
    m_sesiones->setRange(0, 999);
    m_sesiones->setValue(1);
    rejilla->addWidget(m_validarAsis, 0, 0);
    rejilla->addWidget(m_perfecta, 0, 1);
    rejilla->addWidget(m_minima, 1, 1);
    rejilla->addWidget(m_sesiones, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("sesiones"), caja), 1, 3);
    m_validarEval = new QCheckBox(QStringLiteral("Validar Evaluaciones:"), caja);
    m_validarEval->setObjectName(QStringLiteral("chbValidarEval"));
    rejilla->addWidget(m_validarEval, 2, 0);
    const char *const etiquetas[] = {
        "Evaluación #1:", "Evaluación #2:", "Evaluación #3:", "Evaluación Final:"};
    for (int i = 0; i < 4; ++i) {
        m_eval[i] = new QDoubleSpinBox(caja);
        m_eval[i]->setObjectName(QStringLiteral("edEval%1").arg(i + 1));
        m_eval[i]->setRange(0, 99999);
        m_eval[i]->setDecimals(2);
        rejilla->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), caja), 3 + i, 1);
        rejilla->addWidget(m_eval[i], 3 + i, 2);
    }
    resize(460, 340);
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{m_validarAsis, m_perfecta, m_minima, m_validarEval}) {
        connect(b, &QAbstractButton::toggled, this, [this] { habilita(); });
    }
    // The initial choice was set before the connections existed, so the enabled states have to be
    // worked out once by hand.
    habilita();
}

void CurDlgAsis::habilita()
{
    const bool asistencia = m_validarAsis->isChecked();
    m_perfecta->setEnabled(asistencia);
    m_minima->setEnabled(asistencia);
    // The number of sessions matters only for minimum attendance, so it needs both the check box
    // and that option.
    m_sesiones->setEnabled(asistencia && m_minima->isChecked());
    for (QDoubleSpinBox *e : m_eval) {
        e->setEnabled(m_validarEval->isChecked());
    }
}

void CurDlgAsis::accept()
{
    const bool asistencia = m_validarAsis->isChecked();
    // Perfect attendance is sent as 0 sessions. In the other cases the box's value goes as it is,
    // even with attendance unchecked: its initial 1 is then sent along with ValidarAsis false.
    const int sesiones = asistencia && m_perfecta->isChecked() ? 0 : m_sesiones->value();
    // Tests the option as well as the number, because 0 is a proper value for perfect attendance.
    // The dialog stays open and no parameter has been written yet.
    if (asistencia && m_minima->isChecked() && sesiones == 0) {
        dialogoError(QString::fromUtf8("¡ Error de Número de Sesiones !"),
                     QString::fromUtf8("La Asistencia Mínima Debe Ser Mayor a Cero"), 0);
        return;
    }
    // The parameters are written whether or not their check is active, so a reader has to look at
    // ValidarAsis and ValidarEval before using the sessions or the evaluations.
    m_parametros.addBoolean(QStringLiteral("ValidarAsis"), asistencia);
    m_parametros.addBoolean(QStringLiteral("ValidarEval"), m_validarEval->isChecked());
    m_parametros.addBoolean(QStringLiteral("AsisPerfecta"), m_perfecta->isChecked());
    m_parametros.addInteger(QStringLiteral("AsisSesiones"), sesiones);
    // Matched by index with the boxes: the fourth, named edEval4, is sent as EvalFin.
    const char *const nombres[] = {"Eval1", "Eval2", "Eval3", "EvalFin"};
    for (int i = 0; i < 4; ++i) {
        m_parametros.addFloat(QLatin1String(nombres[i]), m_eval[i]->value());
    }
    VelaDlgModal::accept();
}

} // namespace cardo
