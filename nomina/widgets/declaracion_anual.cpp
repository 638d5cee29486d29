/*
 * Builds the three windows of the yearly statement: a formula editor, the wizard that collects the
 * calculation's parameters and the wizard that closes or reopens a year. Both wizards get the
 * year's status from statusDeclaracion, where 0 means not calculated, 1 open and 2 closed, and use
 * it to decide whether the user may leave the parameters page. The formula editor opens from the
 * calculation wizard and fills its boxes from the process data set when first shown. On accept it
 * rewrites that data set from the boxes and sends it; export and import move the same boxes to and
 * from a text file.
 */
#include "nomina/widgets/declaracion_anual.h"

#include "foundation/ascii_out.h"
#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/dm_procesos.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kDecFormulasCaption = "Configuración de Fórmulas";
const char *const kDecArchivo = "Declaracion.txt";
const char *const kDecFiltro = "Archivos Texto (*.txt);;Todos (*.*)";
const char *const kDecEncabezado = "Fórmulas Para el Wizard de la Declaración Anual";
const char *const kDecExportado = "Archivo Exportado con Exito";
const char *const kDecImportado = "Archivo Importado con Exito";
const char *const kDecNoGrabadas = "El servidor no aceptó %1 de las fórmulas; no se cerró la configuración "
                                   "para que pueda corregirlas.";
const char *const kDecHintFormula = "Abrir constructor de fórmulas";
const int kDecEntidadEmpleado = 10;
const int kDecRenglonesPorTab = 11;

const char *const kDecCaption = "Declaración Anual";
const char *const kDecTitulo = "Declaración anual";
const char *const kDecDescripcion = " Este proceso  permite obtener los datos necesarios para realizar la "
                                    "Declaración Anual de Sueldos y Salarios.";
const char *const kDecAdvertencia =
    "El proceso calcula y almacena los datos para posteriormente obtener los "
    "reportes que permiten presentar la Declaración Anual de Sueldos y Salarios.";
const char *const kDecCerrada = "No es posible calcular una Declaración que ya está cerrada";
const char *const kDecProporcion =
    "¡ La Proporción Del Subsidio Acreditable Debe De Ser Un Valor Entre 0 - 1";
const int kDecAyuda = 33518;

const char *const kCieCaption = "Cierre Declaración Anual";
const char *const kCieTitulo = "Cierre declaración anual";
const char *const kCieDescripcion =
    "Este proceso protege de cualquier cambio la Declaración de Sueldos y Salarios. ";
const char *const kCieSinCalcular =
    "El año %1 no cuenta con una Declaración calculada, realice el cálculo de la "
    "Declaración Anual para ese año antes de ejecutar este proceso";
const int kCieAyuda = 10020555;
// Indexed by the year's current status, 0 to 2: the lead-in, the word shown in bold and the
// consequence. Rows 1 and 2 name the status the year will have afterwards, so an open year (1)
// reads "Cerrada".
const char *const kCieLineas[3][3] = {
    {"El proceso de Cierre de Declaración Anual no puede cerrar una declaración:", "Sin Calcular",
     "realice el cálculo de la Declaración Anual antes de ejecutar este proceso"},
    {"Al ejecutar el proceso la declaración quedará marcada como:", "Cerrada",
     "una vez cerrada, ya no será posible volver a realizar el cálculo de la Declaración Anual"},
    {"Al ejecutar el proceso la declaración quedará marcada como:", "Abierta",
     "una vez abierta, es posible volver a realizar el cálculo de la Declaración Anual"},
};

// Keeps a formula on one line of the exported file, which is read back line by line. Nothing
// replaces the breaks: "A", a line break and "B" become "AB".
QString decSinSaltos(QString texto)
{
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

QVBoxLayout *decCuerpo(QWidget *pagina)
{
    // A widget holds a single layout, so a vertical one already on the page is reused and the new
    // controls go below what it has.
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

QSpinBox *decYear(QWidget *padre, DmCliente *cliente);

// The parameters' form with its first row: the year (the active one minus 1) and its status.
QFormLayout *decFilaYear(QWidget *caja, DmCliente *cliente, QSpinBox *&year, QLabel *&status)
{
    auto *forma = new QFormLayout(caja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    year = decYear(caja, cliente);
    status = new QLabel(caja);
    status->setObjectName(QStringLiteral("lblStatus"));
    auto *fila = new QWidget(caja);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(year);
    h->addWidget(status);
    h->addStretch(1);
    forma->addRow(QString::fromUtf8("&Año:"), fila);
    return forma;
}

QSpinBox *decYear(QWidget *padre, DmCliente *cliente)
{
    auto *year = new QSpinBox(padre);
    year->setObjectName(QStringLiteral("zmYear"));
    // The range has to come before the value: a spin box starts with a maximum of 99 and would cut
    // a year such as 2024 down to that.
    year->setRange(0, 9999);
    year->setMinimumWidth(90);
    // Without a client there is no active period and the box stays at 0.
    if (cliente != nullptr) {
        year->setValue(cliente->getDatosPeriodoActivo().year - 1);
    }
    return year;
}

} // namespace

// Answers 0 for a missing data set, a failed connection and a year with no record alike, so
// callers handle 0 as "not calculated" and need no error handling for the connection.
int statusDeclaracion(VelaClientDataSet *declaraciones, int year)
{
    if (declaraciones == nullptr) {
        return 0;
    }
    try {
        // The data set is connected on the first request and left open; later calls go straight to
        // the search.
        if (!declaraciones->isActive()) {
            declaraciones->conectar();
        }
    } catch (const Error &) {
        return 0;
    }
    if (!declaraciones->locate(QStringLiteral("TD_YEAR"), OleVariant(year))) {
        return 0;
    }
    return declaraciones->field(QStringLiteral("TD_STATUS")).asInteger();
}

// ---- Configuración de Fórmulas ----

QString NomDeclaracionAnualFormulas::textoEtiqueta(const QString &caption, int resultado)
{
    // The number is padded to two places, so the caption "Sueldos" with result 5 gives "Sueldos (#
    // 5):" and with result 12 "Sueldos (#12):". An empty caption leaves just the number part.
    return caption + QStringLiteral(" (#") + QStringLiteral("%1").arg(resultado, 2) + QStringLiteral("):");
}

// Creates the tabs and their boxes from declaracion::kGrupos, leaving the formulas themselves for
// the first showEvent. The year matters here alone, for two captions that changed in 2008.
NomDeclaracionAnualFormulas::NomDeclaracionAnualFormulas(
    DmProcesos &procesos, std::function<void(int, ClientDataSet &)> camposEntidad, int year, QString carpeta,
    QWidget *parent)
    : VelaDlgModal(parent)
    , m_procesos(procesos)
    , m_carpeta(std::move(carpeta))
{
    setObjectName(QStringLiteral("NomDeclaracionAnualFormulas"));
    setWindowTitle(QString::fromUtf8(kDecFormulasCaption));
    // The dictionary's titles of the fields, by field name.
    QHash<QString, QString> titulos;
    // The dictionary titles are optional. With no callback, or after an error that is shown to the
    // user, the built-in captions serve and the dialog still opens.
    if (camposEntidad) {
        ClientDataSet campos;
        try {
            camposEntidad(declaracion::kEntidad, campos);
            const Field *campo = campos.findField(QStringLiteral("AT_CAMPO"));
            const Field *titulo = campos.findField(QStringLiteral("AT_TITULO"));
            const Field *entidad = campos.findField(QStringLiteral("EN_CODIGO"));
            if (campo != nullptr && titulo != nullptr) {
                for (campos.first(); !campos.eof(); campos.next()) {
                    // A result without EN_CODIGO cannot be filtered, so its rows are then taken as
                    // belonging to the entity.
                    if (entidad == nullptr || entidad->asInteger() == declaracion::kEntidad) {
                        // The search by field name further down is exact, hence the trimmed
                        // upper-case key. A repeated field keeps its last title.
                        titulos.insert(campo->asString().trimmed().toUpper(), titulo->asString());
                    }
                }
            }
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
    m_tabs = new QTabWidget(areaCliente());
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    auto *v = new QVBoxLayout(areaCliente());
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(m_tabs);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(8);
    // Both counters run on across tabs and groups and are not reset. The first counts rows and
    // picks the caption; the second counts formulas and moves twice per row in a group of pairs.
    // Reordering kGrupos therefore shifts captions and formula codes together.
    int renglon = 0;
    int numero = declaracion::kPrimera;
    for (const declaracion::Grupo &g : declaracion::kGrupos) {
        // Division rounded up: 25 rows give (25 + 10) / 11 = 3 tabs, of 11, 11 and 3 rows, while
        // exactly 11 rows give one.
        const int tabsDelGrupo = (g.renglones + kDecRenglonesPorTab - 1) / kDecRenglonesPorTab;
        for (int t = 0; t < tabsDelGrupo; ++t) {
            // The page joins the tabs before its rows are made: a page filled first and added
            // afterwards sends every one of its widgets the font and palette of its new parent.
            auto *tab = new QWidget(m_tabs);
            const QString nombreTab = QString::fromLatin1(g.tab) + QString::number(t + 1);
            tab->setObjectName(nombreTab);
            m_tabs->addTab(tab,
                           QString::fromUtf8(g.caption) + (g.numerado ? QString::number(t + 1) : QString()));
            auto *rejilla = new QGridLayout(tab);
            rejilla->setVerticalSpacing(1);
            int fila = 0;
            if (g.pares) {
                // Columns 1 and 4 are those of the two boxes in a row, matching k * 3 + 1 below.
                // The headings take grid row 0, so the formulas start at row 1.
                for (const auto &[columna, texto] : {std::pair{1, "Gravado"}, std::pair{4, "Exento"}}) {
                    auto *cabeza = new QLabel(QString::fromLatin1(texto), tab);
                    QFont negrita = cabeza->font();
                    negrita.setBold(true);
                    cabeza->setFont(negrita);
                    cabeza->setStyleSheet(QStringLiteral("color: navy;"));
                    rejilla->addWidget(cabeza, 0, columna);
                }
                fila = 1;
            }
            const int desde = t * kDecRenglonesPorTab;
            // The last tab of a group stops at the group's end: with 25 rows, the third tab covers
            // rows 22 up to, but not including, 25.
            const int hasta = std::min(g.renglones, desde + kDecRenglonesPorTab);
            for (int r = desde; r < hasta; ++r, ++renglon, ++fila) {
                QString caption = QString::fromUtf8(declaracion::kCaptions.at(std::size_t(renglon)));
                if (g.conTitulos) {
                    // In a group of pairs this is the title of the row's first field, since numero
                    // has not advanced yet. A field the dictionary lacks keeps the built-in
                    // caption.
                    caption = titulos.value(declaracion::campoDeclaracion(numero - 10000), caption);
                }
                // These two captions depend on the year and are set after the dictionary's title,
                // so they win over it. Year 2007 still shows the "Crédito al Salario" wording and
                // 2008 the "Subsidio al Empleo" one.
                if (numero == declaracion::kSubsidioAplicado) {
                    caption = year < 2008 ? QString::fromUtf8("Crédito al Salario Aplicado")
                                          : QString::fromUtf8("Subsidio al Empleo Aplicado");
                } else if (numero == declaracion::kSubsidioPagado) {
                    caption = year < 2008 ? QString::fromUtf8("Crédito al Salario Pagado")
                                          : QString::fromUtf8("Subsidio al Empleo Pagado");
                }
                // One pass per box, with numero advancing in the loop header. The second box of a
                // pair gets a label with its number and no caption.
                for (int k = 0; k < (g.pares ? 2 : 1); ++k, ++numero) {
                    // Formula code 10005 is result 5; the result number also gives the field name.
                    const int resultado = numero - 10000;
                    const QString lado = k == 0 ? QStringLiteral("Primero") : QStringLiteral("Segundo");
                    // The row number in the object name restarts at 1 on each tab and the tab's
                    // name follows it, which keeps the names of different tabs apart.
                    const QString sufijo = QString::number(r - desde + 1) + nombreTab;
                    auto *label = new QLabel(textoEtiqueta(k == 0 ? caption : QString(), resultado), tab);
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    auto *memo = new QPlainTextEdit(tab);
                    memo->setObjectName(QStringLiteral("oMemo_") + lado + sufijo);
                    memo->setFont(courier);
                    memo->setFixedSize(185, 34);
                    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    memo->setToolTip(QStringLiteral("Campo \"%1\" \nResult( %2 )")
                                         .arg(declaracion::campoDeclaracion(resultado))
                                         .arg(resultado));
                    // Caps the formula's length however the text arrives: typed, pasted, loaded or
                    // imported. Setting the cut text fires this signal again, but the length is
                    // then exactly kMaximo and the second pass does nothing. The cursor is moved
                    // because setPlainText puts it back at the start.
                    connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
                        const QString texto = memo->toPlainText();
                        if (texto.size() > declaracion::kMaximo) {
                            memo->setPlainText(texto.left(declaracion::kMaximo));
                            memo->moveCursor(QTextCursor::End);
                        }
                    });
                    label->setBuddy(memo);
                    // Tool buttons: 102 of them open the dialog noticeably faster than push buttons.
                    auto *boton = new QToolButton(tab);
                    boton->setText(QStringLiteral("..."));
                    boton->setObjectName(QStringLiteral("oBoton_") + lado + sufijo);
                    boton->setToolTip(QString::fromUtf8(kDecHintFormula));
                    boton->setFixedSize(24, 22);
                    // The builder receives the current text and cursor position, and what it
                    // returns replaces the whole text. With the box as context object, the
                    // connection ends when the box is destroyed.
                    connect(boton, &QToolButton::clicked, memo, [memo] {
                        memo->setPlainText(construyeFormula(kDecEntidadEmpleado, memo->toPlainText(),
                                                            memo->textCursor().position(),
                                                            TipoEvaluador::evNomina));
                    });
                    rejilla->addWidget(label, fila, k * 3);
                    rejilla->addWidget(memo, fila, k * 3 + 1);
                    rejilla->addWidget(boton, fila, k * 3 + 2, Qt::AlignTop);
                    // Position n holds the formula with code kPrimera + n. Loading, exporting,
                    // importing and saving rely on this order and use the pointers without a
                    // check, so kGrupos must fill all kFormulas positions; one formula too many
                    // would make at() throw.
                    m_editores.at(std::size_t(numero - declaracion::kPrimera)) = memo;
                    m_etiquetas.at(std::size_t(numero - declaracion::kPrimera)) = label;
                }
            }
            // The free space goes to the row after the last formula and to column 6, past the two
            // sets of three columns (0 to 5), so the boxes stay packed at the top left.
            rejilla->setRowStretch(fila, 1);
            rejilla->setColumnStretch(6, 1);
        }
    }
    m_tabs->setCurrentIndex(1);

    m_exportar = new QPushButton(QStringLiteral("Exportar"), panelBotones());
    m_exportar->setObjectName(QStringLiteral("Exportar"));
    m_exportar->setToolTip(QString::fromUtf8("Exportar Configuración de Fórmulas"));
    m_importar = new QPushButton(QStringLiteral("Importar"), panelBotones());
    m_importar->setObjectName(QStringLiteral("Importar"));
    m_importar->setToolTip(QString::fromUtf8("Importar Configuración de Fórmulas"));
    // Positions 0 and 1 put the two buttons ahead of those the dialog already has.
    if (auto *botones = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, m_exportar);
        botones->insertWidget(1, m_importar);
    }
    for (QPushButton *b : {m_exportar, m_importar}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // start an export or an import.
        b->setAutoDefault(false);
    }
    connect(m_exportar, &QPushButton::clicked, this, [this] {
        const QString archivo = QFileDialog::getSaveFileName(this, windowTitle(), archivoInicial(),
                                                             QString::fromUtf8(kDecFiltro));
        if (!archivo.isEmpty()) {
            exporta(archivo);
        }
    });
    connect(m_importar, &QPushButton::clicked, this, [this] {
        const QString archivo = QFileDialog::getOpenFileName(this, windowTitle(), archivoInicial(),
                                                             QString::fromUtf8(kDecFiltro));
        if (!archivo.isEmpty()) {
            importa(archivo);
        }
    });
    resize(1010, 540);
}

QString NomDeclaracionAnualFormulas::archivoInicial() const
{
    return QDir(m_carpeta).filePath(QString::fromLatin1(kDecArchivo));
}

void NomDeclaracionAnualFormulas::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // The flag is raised before reading, so a failed read is reported once, and hiding and showing
    // the dialog again does not overwrite what the user has typed.
    if (!m_leidas) {
        m_leidas = true;
        try {
            leeFormulas();
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
}

void NomDeclaracionAnualFormulas::leeFormulas()
{
    const CursorEspera espera;
    m_procesos.getDeclaracionAnualGlobales();
    ClientDataSet &ds = m_procesos.cdsDeclaraGlobales();
    // Collecting the rows by code first makes their order irrelevant. A code with no row leaves
    // its box empty, a code outside the range is ignored and the last of two equal codes counts.
    QHash<int, QString> formulas;
    for (ds.first(); !ds.eof(); ds.next()) {
        formulas.insert(ds.field(QStringLiteral("GL_CODIGO")).asInteger(),
                        ds.field(QStringLiteral("GL_FORMULA")).asString());
    }
    for (int n = 0; n < declaracion::kFormulas; ++n) {
        m_editores.at(std::size_t(n))->setPlainText(formulas.value(declaracion::kPrimera + n));
    }
}

// Writes what the boxes hold now, saved or not, as a heading and one "field=formula" line per box.
// Returns false after showing the error.
bool NomDeclaracionAnualFormulas::exporta(const QString &archivo)
{
    try {
        const CursorEspera espera;
        AsciiOut out;
        QString falla;
        // The writer reports its reason through this callback; it is kept for the exception below,
        // which falls back on a general text when no reason came.
        out.setAvisaError([&falla](const QString &, const QString &texto, const QString &error) {
            falla = texto + QLatin1Char(' ') + error;
        });
        if (!out.abre(archivo, true)) {
            throw Error(falla.isEmpty() ? QStringLiteral("No se pudo crear el archivo %1").arg(archivo)
                                        : falla);
        }
        // The heading has no "=", which is what makes importa skip it.
        out.agregaRenglon(QString::fromUtf8(kDecEncabezado));
        for (int n = 0; n < declaracion::kFormulas; ++n) {
            out.agregaRenglon(declaracion::campoDeclaracion(n + 1) + u'=' +
                              decSinSaltos(m_editores.at(std::size_t(n))->toPlainText()));
        }
        // Closing belongs inside the try: an Error raised here still leads to the failure message
        // and not to the one of success.
        out.cierra();
    } catch (const Error &error) {
        dialogoError(windowTitle(), error.message(), 0);
        return false;
    }
    dialogoInformacion(windowTitle(), QString::fromUtf8(kDecExportado), 0);
    return true;
}

// Reads the whole file before touching a box, so a read that fails leaves the formulas as they
// were. The result stays in the boxes until the user accepts the dialog.
bool NomDeclaracionAnualFormulas::importa(const QString &archivo)
{
    QHash<QString, QString> lineas;
    try {
        const CursorEspera espera;
        AsciiServer in;
        // Opening already places the reader on the first line, so data() comes before read() in
        // the loop; an empty file skips it.
        bool hay = in.open(archivo);
        while (hay) {
            const QString linea = in.data();
            const int igual = linea.indexOf(u'=');
            // Splits at the first "=", so "CAMPO=A=B" gives the formula "A=B". Lines with no "="
            // or with nothing before it are passed over.
            if (igual > 0) {
                const QString nombre = linea.left(igual).trimmed().toUpper();
                // When a name is repeated, its first line counts.
                if (!lineas.contains(nombre)) {
                    lineas.insert(nombre, linea.mid(igual + 1));
                }
            }
            hay = in.read();
        }
        in.close();
    } catch (const Error &error) {
        dialogoError(windowTitle(), error.message(), 0);
        return false;
    }
    for (int n = 0; n < declaracion::kFormulas; ++n) {
        // The file replaces the complete set: a field it does not mention ends with an empty box.
        m_editores.at(std::size_t(n))->setPlainText(lineas.value(declaracion::campoDeclaracion(n + 1)));
    }
    dialogoInformacion(windowTitle(), QString::fromUtf8(kDecImportado), 0);
    return true;
}

// Closes the dialog only when the server has taken every formula; after an exception or a rejected
// row it stays open with the texts intact.
void NomDeclaracionAnualFormulas::accept()
{
    int errores = 0;
    try {
        const CursorEspera espera;
        ClientDataSet &ds = m_procesos.cdsDeclaraGlobales();
        // The data set needs its columns before rows can be appended, so it is fetched again if it
        // is not open.
        if (!ds.isActive()) {
            m_procesos.getDeclaracionAnualGlobales();
        }
        ds.emptyDataSet();
        // Merging the log after emptying leaves no earlier change pending; what goes to the server
        // is then the rows appended below, one per formula and empty ones included.
        ds.mergeChangeLog();
        for (int n = 0; n < declaracion::kFormulas; ++n) {
            ds.append();
            ds.field(QStringLiteral("GL_CODIGO")).setAsInteger(declaracion::kPrimera + n);
            ds.field(QStringLiteral("GL_FORMULA")).setAsString(m_editores.at(std::size_t(n))->toPlainText());
            ds.post();
        }
        errores = m_procesos.grabaDeclaracionAnualGlobales();
    } catch (const Error &error) {
        dialogoError(windowTitle(), error.message(), 0);
        return;
    }
    if (errores > 0) {
        dialogoError(windowTitle(), QString::fromUtf8(kDecNoGrabadas).arg(errores), 0);
        return;
    }
    VelaDlgModal::accept();
}

// ---- Declaración Anual ----

WizNomDeclaracionAnual::WizNomDeclaracionAnual(const ContextoWizardsAnuales &contexto, QWidget *parent)
    : WizNomBasico(contexto.pares.nomina.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomDeclaracionAnual"));
    setWindowTitle(QString::fromUtf8(kDecCaption));
    setProperty("ayuda", kDecAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kDecTitulo), QString::fromUtf8(kDecDescripcion));
    setArrancador("DeclaracionAnual");
    seleccionar()->show();
    auto *caja = new QWidget(paginaParametros());
    // Creates the year box and the status label and hands them back through the two members, which
    // muestraStatus needs later.
    QFormLayout *forma = decFilaYear(caja, contexto.pares.nomina.proceso.cliente, m_year, m_status);
    m_repetidos = new VelaKeyCombo(caja);
    m_repetidos->setObjectName(QStringLiteral("cbRepetidos"));
    m_repetidos->setListaFija(ListasFijas::lfEmpleadoRepetido);
    m_repetidos->setValor(0);
    forma->addRow(QStringLiteral("Empleados Repetidos:"), m_repetidos);
    m_subsidio = new VelaNumero(caja);
    m_subsidio->setObjectName(QStringLiteral("SubsidioAcreditable"));
    m_subsidio->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    m_subsidio->setValue(0);
    forma->addRow(QString::fromUtf8("Proporción del S&ubsidio:"), m_subsidio);
    m_redondear = new QCheckBox(caja);
    m_redondear->setObjectName(QStringLiteral("chbRedonEnteros"));
    m_redondear->setChecked(true);
    forma->addRow(QStringLiteral("Redondear a enteros:"), m_redondear);
    m_configurar = new QPushButton(QString::fromUtf8("Configurar Fórmulas"), caja);
    m_configurar->setObjectName(QStringLiteral("btnConfigurarFormulas"));
    m_configurar->setToolTip(QString::fromUtf8("Configurar Fórmulas para el proceso"));
    m_configurar->setAutoDefault(false);
    forma->addRow(QString(), m_configurar);
    QVBoxLayout *cuerpo = decCuerpo(paginaParametros());
    cuerpo->addWidget(caja);
    cuerpo->addStretch(1);
    setParametrosControl(m_repetidos);
    // The same two global numbers are read in showEvent to fill these controls.
    setNumeroGlobal(eCondicion(), 2072);
    setNumeroGlobal(sFiltro(), 2073);
    // editingFinished waits for Enter or the loss of focus, so the status is not looked up for
    // each digit typed.
    connect(m_year, &QSpinBox::editingFinished, this, [this] { muestraStatus(); });
    connect(m_configurar, &QPushButton::clicked, this, [this] {
        DmProcesos *procesos = this->contexto().procesos;
        if (procesos == nullptr) {
            return;
        }
        // Without a folder callback the file dialogs start in the user's home folder.
        const QString carpeta = m_contexto.pares.nomina.carpetaDocumentos
                                    ? m_contexto.pares.nomina.carpetaDocumentos()
                                    : QDir::homePath();
        // The dialog takes the year as it stands now; its captions do not follow later changes,
        // but it is built anew at each click.
        NomDeclaracionAnualFormulas dialogo(*procesos, m_contexto.camposEntidad, m_year->value(), carpeta,
                                            this);
        dialogo.exec();
    });
    muestraStatus();
}

int WizNomDeclaracionAnual::statusDelAnio() const
{
    return statusDeclaracion(m_contexto.declaraciones, m_year->value());
}

// The year box loses its focus as the window goes, when this part of it is gone already.
WizNomDeclaracionAnual::~WizNomDeclaracionAnual()
{
    disconnect(m_year, nullptr, this, nullptr);
}

void WizNomDeclaracionAnual::muestraStatus()
{
    m_status->setText(QStringLiteral("Status: ") +
                      obtieneElemento(ListasFijas::lfStatusDeclaracionAnual, statusDelAnio()));
}

void WizNomDeclaracionAnual::showEvent(QShowEvent *event)
{
    // The base class goes first, and the values set here then stand over whatever it leaves in
    // these controls. They are read again at each show; without the global module the condition
    // and filter are left alone.
    WizNomBasico::showEvent(event);
    if (DmBaseGlobal *global = contexto().global) {
        eCondicion()->setLlave(global->getGlobalString(2072));
        sFiltro()->setPlainText(global->getGlobalString(2073));
    }
    advertencia()->setText(QString::fromUtf8(kDecAdvertencia));
}

void WizNomDeclaracionAnual::wizardBeforeMove(int &, bool &canMove)
{
    // The checks apply just when moving forward from the parameters page; going back is not held
    // up by a wrong value.
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // Looked up again here, not taken from the label, so it refers to the year now in the box.
    if (statusDelAnio() == 2) {
        canMove = errorEnControl(QString::fromUtf8(kDecCerrada), m_year);
    }
    // Both ends are valid: 0 and 1 pass, 1.01 does not.
    if (m_subsidio->value() < 0 || m_subsidio->value() > 1) {
        canMove = errorEnControl(QString::fromUtf8(kDecProporcion), m_subsidio);
    }
}

void WizNomDeclaracionAnual::cargaParametros()
{
    // The base class loads its own parameters first and the ones below are added to them, unlike
    // in the closing wizard, which starts from empty lists.
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_year->value());
    p.addInteger(QStringLiteral("Repetidos"), m_repetidos->valor());
    p.addFloat(QStringLiteral("Subsidio"), m_subsidio->value());
    p.addBoolean(QStringLiteral("Redondear"), m_redondear->isChecked());
    // The readable counterpart of the parameters: the combo gives its text here and its value
    // above, and the proportion goes as it is displayed.
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_year->value());
    d.addString(QStringLiteral("Empleados repetidos"), m_repetidos->currentText());
    d.addString(QString::fromUtf8("Proporción de subsidio"), m_subsidio->text());
    d.addBoolean(QStringLiteral("Redondear a enteros"), m_redondear->isChecked());
}

// ---- Cierre Declaración Anual ----

WizNomDeclaracionAnualCierre::WizNomDeclaracionAnualCierre(const ContextoWizardsAnuales &contexto,
                                                           QWidget *parent)
    : WizNomBasico(contexto.pares.nomina.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomDeclaracionAnualCierre"));
    setWindowTitle(QString::fromUtf8(kCieCaption));
    setProperty("ayuda", kCieAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kCieTitulo), QString::fromUtf8(kCieDescripcion));
    setArrancador("DeclaracionAnualCierre");
    quitaPaginaFiltros();
    auto *caja = new QWidget(paginaParametros());
    QFormLayout *forma = decFilaYear(caja, contexto.pares.nomina.proceso.cliente, m_year, m_status);
    for (std::size_t i = 0; i < m_lineas.size(); ++i) {
        m_lineas.at(i) = new QLabel(caja);
        m_lineas.at(i)->setObjectName(QStringLiteral("Mensaje%1").arg(i + 1));
        m_lineas.at(i)->setWordWrap(true);
        if (i == 1 || i == 3) {
            QFont negrita = m_lineas.at(i)->font();
            negrita.setBold(true);
            m_lineas.at(i)->setFont(negrita);
        }
        forma->addRow(m_lineas.at(i));
    }
    QVBoxLayout *cuerpo = decCuerpo(paginaParametros());
    cuerpo->addWidget(caja);
    cuerpo->addStretch(1);
    setParametrosControl(m_year);
    connect(m_year, &QSpinBox::editingFinished, this, [this] { muestraMensajes(); });
    // Needs the year box and the labels in place, and also sets m_statusInicial, which the later
    // steps read.
    muestraMensajes();
}

// The year box loses its focus as the window goes, when this part of it is gone already.
WizNomDeclaracionAnualCierre::~WizNomDeclaracionAnualCierre()
{
    disconnect(m_year, nullptr, this, nullptr);
}

void WizNomDeclaracionAnualCierre::muestraMensajes()
{
    // The status is kept, not just shown: wizardBeforeMove and cargaParametros work with the value
    // of this last refresh and do not search again.
    m_statusInicial = statusDeclaracion(m_contexto.declaraciones, m_year->value());
    const QString texto = obtieneElemento(ListasFijas::lfStatusDeclaracionAnual, m_statusInicial);
    m_lineas.at(0)->setText(
        QString::fromUtf8("La Declaración del año %1 tiene status:").arg(m_year->value()));
    m_lineas.at(1)->setText(texto);
    m_status->setText(QStringLiteral("Status: ") + texto);
    // kCieLineas has rows for 0 to 2 alone, so any other status must leave before the array is
    // indexed.
    if (m_statusInicial < 0 || m_statusInicial > 2) {
        return;
    }
    const auto &lineas = kCieLineas[m_statusInicial];
    for (int i = 0; i < 3; ++i) {
        m_lineas.at(std::size_t(i + 2))->setText(QString::fromUtf8(lineas[i]));
    }
    advertencia()->setText(
        QStringLiteral("%1 %2 %3 %4")
            .arg(QString::fromUtf8(lineas[0]), QString::fromUtf8(lineas[1]), QString::fromUtf8(lineas[2]),
                 QString::fromUtf8("presione el botón 'Aplicar' para iniciar el proceso.")));
}

void WizNomDeclaracionAnualCierre::wizardBeforeMove(int &, bool &canMove)
{
    // A year not calculated has nothing to close and stops here. Open and closed years both go on,
    // since the process works in either direction.
    if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
        m_statusInicial == 0) {
        canMove = errorEnControl(QString::fromUtf8(kCieSinCalcular).arg(m_year->value()), m_year);
    }
}

void WizNomDeclaracionAnualCierre::cargaParametros()
{
    // Only the year and the two statuses travel: no filter and no active values.
    parameterList() = VelaParams();
    descripciones() = VelaParams();
    // The process swaps the two states: 1 (open) becomes 2 (closed), 2 becomes 1, and any other
    // status gives 0.
    const int final = m_statusInicial == 1 ? 2 : (m_statusInicial == 2 ? 1 : 0);
    parameterList().addInteger(QStringLiteral("Year"), m_year->value());
    parameterList().addInteger(QStringLiteral("StatusInicial"), m_statusInicial);
    parameterList().addInteger(QStringLiteral("StatusFinal"), final);
    descripciones().addInteger(QString::fromUtf8("Año"), m_year->value());
    descripciones().addString(QStringLiteral("Status Inicial"),
                              obtieneElemento(ListasFijas::lfStatusDeclaracionAnual, m_statusInicial));
    descripciones().addString(QStringLiteral("Status Final"),
                              obtieneElemento(ListasFijas::lfStatusDeclaracionAnual, final));
    setParamInicial(0);
}

} // namespace cardo
