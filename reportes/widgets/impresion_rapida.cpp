/*
 * Edits a quick-print report and runs it. cargaListas fills the controls from the header data set,
 * and the fields and groups from the item data set; from then on the handlers write the fields to
 * m_campos, the groups to definicion() and the font to m_fuente, and report each edit through
 * cambio. grabaControles and grabaItems take that state back to the data sets, and ejecutaReporte
 * calls the first of them before it prints. m_cargando is up while code fills the controls, so
 * that their signals are not taken for edits, and m_aceptada holds the last form geometry that
 * passed the check.
 */
#include "reportes/widgets/impresion_rapida.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/campos_encabezado.h"
#include "reportes/widgets/forma_ir_preliminar.h"
#include "reportes/widgets/tipo_fuentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kSinPreview = "El Preview no se puede mostrar cuando hay reportes subsecuentes";
const char *const kImpresoraDefault = "IMPRESORA DEFAULT:";
// Kept as text because it both fills the last-page box and is compared with it: a box that still
// reads this sets no upper limit on the run.
const char *const kUltimaPagina = "9999";

// Wrapping makes a step past one end continue at the other: with the range 1 to 100, stepping up
// from 100 gives 1 and stepping down from 1 gives 100.
QSpinBox *irSpin(const char *nombre, int minimo, int maximo, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setRange(minimo, maximo);
    s->setWrapping(true);
    return s;
}

void irPonEntero(ClientDataSet &ds, const char *campo, int valor)
{
    ponEncabezado(ds, campo, QString::number(valor));
}

bool irTiene(const Fuente &f, TipoFuente t)
{
    return f.test(std::size_t(t));
}

// The list line of a field: one titled "Neto" at row 3, column 40 reads "Neto (R3, C40)".
// guardaCampo rewrites it after each edit, so the list follows the boxes.
QString irLineaCampo(const CampoIRapida &c)
{
    return QStringLiteral("%1 (R%2, C%3)").arg(c.titulo).arg(c.renglon).arg(c.columna);
}

} // namespace

// Builds the pages and wires them, without reading any report data; cargaListas does that later.
// The combo boxes get their items before their signals are connected, because adding the first
// item already changes the current index and would call handlers whose controls do not exist yet.
ImpresionRapida::ImpresionRapida(DmReportes &dm, ServiciosEditorReportes servicios,
                                 ServiciosImpresionRapida rapida, QWidget *parent)
    : BaseReportes(dm, std::move(servicios), parent)
    , m_rapida(std::move(rapida))
{
    setObjectName(QStringLiteral("ImpresionRapida_DevEx"));

    // Lista de Campos.
    auto *campos = new QWidget;
    campos->setObjectName(QStringLiteral("tsCampos"));
    m_bandaSel = new QComboBox(campos);
    m_bandaSel->setObjectName(QStringLiteral("CBBandaSel"));
    // bandaMostrada casts the position in this box to TipoBanda, so the order of the items has to
    // follow that enum. The same holds for m_bandaCampo below.
    m_bandaSel->addItems({QStringLiteral("Encabezado"), QStringLiteral("Detalle"), QStringLiteral("Pie")});
    m_lbCampos = new QListWidget(campos);
    m_lbCampos->setObjectName(QStringLiteral("LbCampos"));
    auto *agregaCampoBtn =
        botonEditor(QStringLiteral("Agrega Campo"), "BAgregaCampo", QStyle::SP_FileDialogNewFolder, campos);
    auto *formulaCampoBtn =
        botonEditor(QString::fromUtf8("Agrega Fórmula"), "BAgregaFormulaCampo", QStyle::SP_FileIcon, campos);
    m_borraCampo = botonEditor(QStringLiteral("Borra Campo"), "BBorraCampo", QStyle::SP_TrashIcon, campos);
    auto *botonesCampo = new QVBoxLayout;
    for (QPushButton *b : {agregaCampoBtn, formulaCampoBtn, m_borraCampo}) {
        botonesCampo->addWidget(b);
    }
    botonesCampo->addStretch(1);
    m_propiedades = new QGroupBox(QStringLiteral("Propiedades del Campo"), campos);
    m_tituloCampo = new QLineEdit(m_propiedades);
    m_tituloCampo->setObjectName(QStringLiteral("ETituloCampo"));
    m_tituloCampo->setMaxLength(DefinicionListado::kMaxTitulo);
    m_formulaCampo = new QLineEdit(m_propiedades);
    m_formulaCampo->setObjectName(QStringLiteral("EFormulaCampo"));
    auto *bFormula = botonEditor(QString(), "bFormulaCampo", QStyle::SP_FileIcon, m_propiedades);
    bFormula->setToolTip(QString::fromUtf8("Constructor de Fórmulas"));
    auto *formulaLayout = new QHBoxLayout;
    formulaLayout->addWidget(m_formulaCampo, 1);
    formulaLayout->addWidget(bFormula);
    m_mascaraCampo = new QLineEdit(m_propiedades);
    m_mascaraCampo->setObjectName(QStringLiteral("EMascaraCampo"));
    m_anchoCampo = irSpin("EAnchoCampo", 0, 999, m_propiedades);
    m_columnaCampo = irSpin("EColumna", 0, 999, m_propiedades);
    m_renglonCampo = irSpin("ERenglon", 0, 1000, m_propiedades);
    m_negrita = new QCheckBox(QStringLiteral("Negrita"), m_propiedades);
    m_negrita->setObjectName(QStringLiteral("cbNegrita"));
    m_italica = new QCheckBox(QString::fromUtf8("Itálica"), m_propiedades);
    m_italica->setObjectName(QStringLiteral("cbItalica"));
    m_subrayado = new QCheckBox(QStringLiteral("Subrayado"), m_propiedades);
    m_subrayado->setObjectName(QStringLiteral("cbSubrayado"));
    m_comprimido = new QCheckBox(QStringLiteral("Comprimido"), m_propiedades);
    m_comprimido->setObjectName(QStringLiteral("cbComprimido"));
    auto *atributos = new QGridLayout;
    atributos->addWidget(m_negrita, 0, 0);
    atributos->addWidget(m_italica, 0, 1);
    atributos->addWidget(m_subrayado, 1, 0);
    atributos->addWidget(m_comprimido, 1, 1);
    m_alineacion = new QComboBox(m_propiedades);
    m_alineacion->setObjectName(QStringLiteral("CBAlineacion"));
    // The position is cast to Justificacion when the field is saved and back when it is shown, so
    // these items must keep the order of the enum.
    m_alineacion->addItems(
        {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centro")});
    m_bandaCampo = new QComboBox(m_propiedades);
    m_bandaCampo->setObjectName(QStringLiteral("CbBanda"));
    m_bandaCampo->addItems({QStringLiteral("Encabezado"), QStringLiteral("Detalle"), QStringLiteral("Pie")});
    auto *forma = new QFormLayout(m_propiedades);
    forma->addRow(QString::fromUtf8("Título:"), m_tituloCampo);
    forma->addRow(QString::fromUtf8("Fórmula:"), formulaLayout);
    forma->addRow(QStringLiteral("Máscara:"), m_mascaraCampo);
    forma->addRow(QStringLiteral("Ancho:"), m_anchoCampo);
    forma->addRow(QStringLiteral("Columna:"), m_columnaCampo);
    forma->addRow(QString::fromUtf8("Renglón:"), m_renglonCampo);
    forma->addRow(QString(), atributos);
    forma->addRow(QString::fromUtf8("Alineación:"), m_alineacion);
    forma->addRow(QStringLiteral("Banda:"), m_bandaCampo);
    auto *izquierda = new QVBoxLayout;
    auto *bandaLayout = new QHBoxLayout;
    bandaLayout->addWidget(new QLabel(QStringLiteral("Banda:"), campos));
    bandaLayout->addWidget(m_bandaSel, 1);
    izquierda->addLayout(bandaLayout);
    izquierda->addWidget(m_lbCampos, 1);
    auto *layoutCampos = new QHBoxLayout(campos);
    layoutCampos->addLayout(izquierda, 1);
    layoutCampos->addLayout(botonesCampo);
    layoutCampos->addWidget(m_propiedades, 1);
    agregaPagina(campos, QStringLiteral("Lista de Campos"), PaginaEditor::peCampos, 1);
    // Another band means another list: its first field is selected, or -1 is passed when the band
    // is empty, which blanks and disables the properties.
    connect(m_bandaSel, &QComboBox::currentIndexChanged, this,
            [this](int) { refrescaCampos(listaMostrada().empty() ? -1 : 0); });
    connect(m_lbCampos, &QListWidget::currentRowChanged, this, &ImpresionRapida::muestraCampo);
    connect(agregaCampoBtn, &QPushButton::clicked, this, &ImpresionRapida::agregaCampo);
    connect(formulaCampoBtn, &QPushButton::clicked, this, &ImpresionRapida::agregaFormulaCampo);
    connect(m_borraCampo, &QPushButton::clicked, this, &ImpresionRapida::borraCampo);
    // Texts are saved when Enter is pressed or the box loses the focus, not at each key. The spin
    // boxes, check boxes and combos below save at each change, including changes made by code,
    // which is why guardaCampo has to look at m_cargando.
    for (QLineEdit *e : {m_tituloCampo, m_formulaCampo, m_mascaraCampo}) {
        connect(e, &QLineEdit::editingFinished, this, &ImpresionRapida::guardaCampo);
    }
    for (QSpinBox *s : {m_anchoCampo, m_columnaCampo, m_renglonCampo}) {
        connect(s, &QSpinBox::valueChanged, this, [this](int) { guardaCampo(); });
    }
    for (QCheckBox *c : {m_negrita, m_italica, m_subrayado, m_comprimido}) {
        connect(c, &QCheckBox::toggled, this, [this](bool) { guardaCampo(); });
    }
    connect(m_alineacion, &QComboBox::currentIndexChanged, this, [this](int) { guardaCampo(); });
    connect(m_bandaCampo, &QComboBox::currentIndexChanged, this, [this](int) { guardaCampo(); });
    connect(bFormula, &QPushButton::clicked, this, [this] {
        CampoIRapida *c = campoActual();
        if (c == nullptr) {
            return;
        }
        // The builder works on a copy, so cancelling it, or accepting the same formula, leaves the
        // field and the change mark alone.
        QString formula = c->formula;
        if (editaFormula(formula) && formula != c->formula) {
            // A field with calculado at 0 or above turns into a formula of its own: calculado
            // becomes -1, the type goes back to automatic and the mask that went with the former
            // type is dropped. A field already at -1 keeps its type and mask.
            if (c->calculado >= 0) {
                c->calculado = -1;
                c->tipoCampo = TipoGlobal::tgAutomatico;
                c->mascara.clear();
            }
            c->formula = formula;
            // Shows the field again because calculado may have left 0, and then the formula box
            // has to open for typing.
            muestraCampo(m_lbCampos->currentRow());
            cambio();
        }
    });

    // Grupos.
    auto *grupos = new QWidget;
    grupos->setObjectName(QStringLiteral("tsGrupos"));
    m_lbGrupos = new QListWidget(grupos);
    m_lbGrupos->setObjectName(QStringLiteral("LbGrupos"));
    auto *agregaGrupoBtn =
        botonEditor(QStringLiteral("Agrega Grupo"), "BAgregaGrupo", QStyle::SP_FileDialogNewFolder, grupos);
    auto *formulaGrupoBtn =
        botonEditor(QString::fromUtf8("Agrega Fórmula"), "BAgregaFormulaGrupo", QStyle::SP_FileIcon, grupos);
    m_borraGrupo = botonEditor(QStringLiteral("Borra Grupo"), "BBorraGrupo", QStyle::SP_TrashIcon, grupos);
    auto *botonesGrupo = new QVBoxLayout;
    for (QPushButton *b : {agregaGrupoBtn, formulaGrupoBtn, m_borraGrupo}) {
        botonesGrupo->addWidget(b);
    }
    botonesGrupo->addStretch(1);
    m_tituloGrupo = new QLineEdit(grupos);
    m_tituloGrupo->setObjectName(QStringLiteral("ETituloGrupo"));
    m_formulaGrupo = new QLineEdit(grupos);
    m_formulaGrupo->setObjectName(QStringLiteral("eFormulaGrupo"));
    auto *nota = new QLabel(QString::fromUtf8("Cada cambio en los grupos inicia una forma nueva."), grupos);
    nota->setWordWrap(true);
    auto *propiedadesGrupo = new QFormLayout;
    propiedadesGrupo->addRow(QString::fromUtf8("Título:"), m_tituloGrupo);
    propiedadesGrupo->addRow(QString::fromUtf8("Fórmula:"), m_formulaGrupo);
    propiedadesGrupo->addRow(QString(), nota);
    auto *layoutGrupos = new QHBoxLayout(grupos);
    layoutGrupos->addWidget(m_lbGrupos, 1);
    layoutGrupos->addLayout(botonesGrupo);
    layoutGrupos->addLayout(propiedadesGrupo, 1);
    agregaPagina(grupos, QStringLiteral("Grupos"), PaginaEditor::peGrupos, 2);
    connect(m_lbGrupos, &QListWidget::currentRowChanged, this, &ImpresionRapida::muestraGrupo);
    connect(agregaGrupoBtn, &QPushButton::clicked, this, &ImpresionRapida::agregaGrupo);
    connect(formulaGrupoBtn, &QPushButton::clicked, this, &ImpresionRapida::agregaFormulaGrupo);
    connect(m_borraGrupo, &QPushButton::clicked, this, &ImpresionRapida::borraGrupo);
    connect(m_tituloGrupo, &QLineEdit::editingFinished, this, &ImpresionRapida::guardaGrupo);
    connect(m_formulaGrupo, &QLineEdit::editingFinished, this, &ImpresionRapida::guardaGrupo);

    // Impresora.
    auto *impresora = new QWidget;
    impresora->setObjectName(QStringLiteral("tsImpresora"));
    // Makes a port and printer pair; it is used for the printer page and again for the subsequent
    // prints. The port box is editable, so a destination outside the list can be typed, while the
    // printer box takes listed names only and stays empty when no printer list was supplied.
    // m_rapida must already be set when this runs.
    const auto combos = [this](QWidget *padre, const char *puerto, const char *impresora) {
        auto *p = new QComboBox(padre);
        p->setObjectName(QString::fromLatin1(puerto));
        p->setEditable(true);
        p->addItems(puertosImpresion());
        auto *i = new QComboBox(padre);
        i->setObjectName(QString::fromLatin1(impresora));
        if (m_rapida.corrida.impresoras) {
            i->addItems(m_rapida.corrida.impresoras());
        }
        return std::pair{p, i};
    };
    std::tie(m_puerto, m_impresora) = combos(impresora, "RE_REPORTE", "RE_PRINTER");
    auto *red =
        botonEditor(QStringLiteral("Impresoras de Red"), "bPUERTO", QStyle::SP_DriveNetIcon, impresora);
    auto *puertoLayout = new QHBoxLayout;
    puertoLayout->addWidget(m_puerto, 1);
    puertoLayout->addWidget(red);
    // The object names are the header columns that grabaControles saves these boxes to, and the
    // column names do not tell the use: RE_ANCHO holds the lines per form, RE_RENESPA the header
    // lines, RE_COLESPA the detail lines, RE_HOJA the compensation and RE_ALTO the number of forms
    // between compensations.
    m_lineasForma = irSpin("RE_ANCHO", 1, 1000, impresora);
    m_lineasEncabezado = irSpin("RE_RENESPA", 0, 1000, impresora);
    m_lineasDetalle = irSpin("RE_COLESPA", 0, 1000, impresora);
    // A label and not a box: the footer's lines are derived from the other three numbers in
    // calculaLineas and are not saved.
    m_lineasPie = new QLabel(QStringLiteral("0"), impresora);
    m_lineasPie->setObjectName(QStringLiteral("lblLineasPie"));
    m_compensacion = irSpin("RE_HOJA", -1000, 1000, impresora);
    m_compensaCada = irSpin("RE_ALTO", 0, 1000, impresora);
    m_copias = irSpin("RE_COPIAS", 1, 100, impresora);
    for (QSpinBox *s :
         {m_lineasForma, m_lineasEncabezado, m_lineasDetalle, m_compensacion, m_compensaCada, m_copias}) {
        s->setMaximumWidth(110);
    }
    const auto conSufijo = [impresora](QSpinBox *s, const char *sufijo) {
        auto *l = new QHBoxLayout;
        l->addWidget(s);
        l->addWidget(new QLabel(QString::fromUtf8(sufijo), impresora));
        l->addStretch(1);
        return l;
    };
    m_codigosTexto = new QLabel(impresora);
    m_codigosTexto->setObjectName(QStringLiteral("lblCodigos"));
    m_codigosTexto->setWordWrap(true);
    auto *codigosBtn = botonEditor(QString::fromUtf8("Códigos de Impresión"), "BGuardaArchivo",
                                   QStyle::SP_FileDialogContentsView, impresora);
    auto *codigosLayout = new QHBoxLayout;
    codigosLayout->addWidget(m_codigosTexto, 1);
    codigosLayout->addWidget(codigosBtn);
    m_inicial = new QLineEdit(impresora);
    m_inicial->setObjectName(QStringLiteral("eCodigoInicial"));
    m_inicial->setMaxLength(79);
    m_final = new QLineEdit(impresora);
    m_final->setObjectName(QStringLiteral("eCodigoFinal"));
    m_final->setMaxLength(39);
    m_paginaInicial = new QLineEdit(QStringLiteral("1"), impresora);
    m_paginaInicial->setObjectName(QStringLiteral("ePaginaInicial"));
    m_paginaFinal = new QLineEdit(QString::fromLatin1(kUltimaPagina), impresora);
    m_paginaFinal->setObjectName(QStringLiteral("ePaginaFinal"));
    auto *rango = new QHBoxLayout;
    rango->addWidget(m_paginaInicial);
    rango->addWidget(new QLabel(QStringLiteral("Al:"), impresora));
    rango->addWidget(m_paginaFinal);
    auto *formaImpresora = new QFormLayout(impresora);
    formaImpresora->addRow(QStringLiteral("Puerto:"), puertoLayout);
    formaImpresora->addRow(QStringLiteral("Impresora:"), m_impresora);
    formaImpresora->addRow(QString::fromUtf8("Líneas por Forma:"), m_lineasForma);
    formaImpresora->addRow(QString::fromUtf8("Líneas Encabezado:"), m_lineasEncabezado);
    formaImpresora->addRow(QString::fromUtf8("Líneas Detalle:"), m_lineasDetalle);
    formaImpresora->addRow(QString::fromUtf8("Líneas Pie:"), m_lineasPie);
    formaImpresora->addRow(QString::fromUtf8("Compensación:"), conSufijo(m_compensacion, "Líneas"));
    formaImpresora->addRow(QStringLiteral("Compensar Cada:"), conSufijo(m_compensaCada, "Formas"));
    formaImpresora->addRow(QStringLiteral("# Copias:"), m_copias);
    formaImpresora->addRow(QString::fromUtf8("Códigos:"), codigosLayout);
    formaImpresora->addRow(QStringLiteral("Inicial:"), m_inicial);
    formaImpresora->addRow(QStringLiteral("Final:"), m_final);
    formaImpresora->addRow(QString::fromUtf8("Rango de Páginas:"), rango);
    agregaPagina(impresora, QStringLiteral("Impresora"), PaginaEditor::peImpresora);
    connect(red, &QPushButton::clicked, this, &ImpresionRapida::buscaImpresoraRed);
    connect(codigosBtn, &QPushButton::clicked, this, &ImpresionRapida::editaCodigos);
    // The three line counts depend on one another, so they are checked when an edit is finished
    // and not at each key: typing 48 would otherwise be judged at 4. The handler is also told
    // which box was edited, since the adjustment takes that into account.
    const std::pair<QSpinBox *, LineaEditada> lineas[] = {{m_lineasForma, LineaEditada::leForma},
                                                          {m_lineasEncabezado, LineaEditada::leEncabezado},
                                                          {m_lineasDetalle, LineaEditada::leDetalle}};
    for (const auto &[spin, editada] : lineas) {
        connect(spin, &QSpinBox::editingFinished, this, [this, e = editada] { calculaLineas(e); });
    }
    for (QSpinBox *s : {m_compensacion, m_compensaCada, m_copias}) {
        connect(s, &QSpinBox::valueChanged, this, [this](int) { cambio(); });
    }
    // textEdited comes only from the user's typing, so the setText calls of cargaListas do not
    // reach this handler. Code that fills one of these boxes and wants the change to count has to
    // call cambio itself.
    for (QLineEdit *e : {m_inicial, m_final}) {
        connect(e, &QLineEdit::textEdited, this, [this](const QString &) { cambio(); });
    }

    // Impresiones Subsecuentes.
    auto *sub = new QWidget;
    sub->setObjectName(QStringLiteral("tsSubsecuentes"));
    m_subsecuentes = new QLineEdit(sub);
    m_subsecuentes->setObjectName(QStringLiteral("RE_FONTNAM"));
    m_subsecuentes->setMaxLength(79);
    auto *busca = botonEditor(QStringLiteral("..."), "bBusccaReporte_IS", QStyle::SP_FileDialogStart, sub);
    auto *subLayout = new QHBoxLayout;
    subLayout->addWidget(m_subsecuentes, 1);
    subLayout->addWidget(busca);
    auto *organizacion = new QGroupBox(QString::fromUtf8(" Organización de las hojas "), sub);
    m_porHoja = new QRadioButton(QStringLiteral("Por Hoja"), organizacion);
    m_porHoja->setObjectName(QStringLiteral("rbPorHoja"));
    m_porReporte = new QRadioButton(QStringLiteral("Por Reporte"), organizacion);
    m_porReporte->setObjectName(QStringLiteral("rbPorReporte"));
    auto *orgLayout = new QHBoxLayout(organizacion);
    orgLayout->addWidget(m_porHoja);
    orgLayout->addWidget(m_porReporte);
    orgLayout->addStretch(1);
    auto *salida = new QGroupBox(QStringLiteral(" Impresora de Salida (Para todos los reportes) "), sub);
    std::tie(m_puertoSub, m_impresoraSub) = combos(salida, "RE_REPORTE_IS", "RE_PRINTER_IS");
    auto *salidaLayout = new QFormLayout(salida);
    salidaLayout->addRow(QStringLiteral("Puerto:"), m_puertoSub);
    salidaLayout->addRow(QStringLiteral("Impresora:"), m_impresoraSub);
    auto *formaSub = new QFormLayout(sub);
    formaSub->addRow(QStringLiteral(" IR Subsecuentes:"), subLayout);
    formaSub->addRow(organizacion);
    formaSub->addRow(salida);
    agregaPagina(sub, QStringLiteral("Impresiones Subsecuentes"), PaginaEditor::peParametros);
    connect(busca, &QPushButton::clicked, this, &ImpresionRapida::buscaReporteSubsecuente);
    // The preview button is looked at when the edit is finished, whereas the change mark below is
    // set from the first key.
    connect(m_subsecuentes, &QLineEdit::editingFinished, this, &ImpresionRapida::habilitaPreliminar);
    connect(m_subsecuentes, &QLineEdit::textEdited, this, [this](const QString &) { cambio(); });
    for (QRadioButton *r : {m_porHoja, m_porReporte}) {
        connect(r, &QRadioButton::toggled, this, [this](bool) { cambio(); });
    }
    // The two port and printer controls show the same header columns.
    for (const auto &[a, b] : {std::pair{m_puerto, m_puertoSub}, std::pair{m_impresora, m_impresoraSub}}) {
        // The blocker keeps the copied text from coming back through the opposite connection. The
        // pointer is captured by copy because the bound names end with the loop, long before the
        // signal arrives.
        connect(a, &QComboBox::currentTextChanged, this, [this, b = b](const QString &t) {
            const QSignalBlocker bloqueo(b);
            b->setCurrentText(t);
            cambio();
        });
        connect(b, &QComboBox::currentTextChanged, this, [this, a = a](const QString &t) {
            const QSignalBlocker bloqueo(a);
            a->setCurrentText(t);
            cambio();
        });
    }
}

ImpresionRapida::~ImpresionRapida() = default;

// The gate for change marks: values that code puts in the controls while m_cargando or
// m_conectando is up do not count as the user's edits. Handlers call this and not marcaCambio.
void ImpresionRapida::cambio()
{
    if (!m_cargando && !m_conectando) {
        marcaCambio();
    }
}

// Comes after the base class has done its own work on showing, so the preview button ends in the
// state that the subsequent reports call for.
void ImpresionRapida::showEvent(QShowEvent *event)
{
    BaseReportes::showEvent(event);
    habilitaPreliminar();
}

// Refills each control from the active report. The base class goes first because the groups shown
// at the end come from the definition it keeps.
void ImpresionRapida::cargaListas()
{
    BaseReportes::cargaListas();
    m_cargando = true;
    // Lowers the flag on each way out, a thrown error included; left up, it would make guardaCampo
    // and cambio ignore the user from then on.
    const auto fin = qScopeGuard([this] { m_cargando = false; });
    ClientDataSet &h = dm().cdsEditReporte();
    m_campos.carga(dm().cdsCampoRep());
    // The fields live in m_campos, by band, so the definition's own list is emptied and the two
    // never hold the same fields side by side. The definition goes on holding the groups.
    definicion().campos.clear();
    const bool nuevo = h.state() == DataSetState::Insert;
    QString inicial;
    QString final;
    // A report being inserted starts with the default font and empty codes. An existing one has
    // both codes packed in RE_GENERAL and its font spread over RE_COLNUM and RE_MAR_SUP;
    // grabaControles packs them again the same way.
    if (nuevo) {
        m_fuente = fuenteNueva();
    } else {
        decodificaCodigosInicioFin(textoEncabezado(h, "RE_GENERAL"), inicial, final);
        m_fuente = fuenteDeEncabezado(enteroEncabezado(h, "RE_COLNUM"), enteroEncabezado(h, "RE_MAR_SUP"));
    }
    m_inicial->setText(inicial);
    m_final->setText(final);
    QString puerto = textoEncabezado(h, "RE_REPORTE").trimmed();
    // An empty port and the word DEFAULT in either case both open as LPT1, and that is what a
    // later save writes.
    if (puerto.isEmpty() || puerto.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
        puerto = QStringLiteral("LPT1");
    }
    m_puerto->setCurrentText(puerto);
    m_puertoSub->setCurrentText(puerto);
    QString impresora = textoEncabezado(h, "RE_PRINTER").trimmed();
    // An empty name, or one that starts with the default printer's mark, becomes the first printer
    // of the list; with an empty list itemText gives an empty text.
    if (impresora.isEmpty() || impresora.startsWith(QLatin1String(kImpresoraDefault))) {
        impresora = m_impresora->itemText(0);
    }
    // The printer boxes are not editable, so setCurrentText selects a name only if it is in the
    // list and otherwise leaves the selection where it was.
    m_impresora->setCurrentText(impresora);
    m_impresoraSub->setCurrentText(impresora);
    // Without stored lines the form opens at 66, and so does the header, whatever RE_RENESPA
    // holds. With RE_ANCHO at 44 and RE_RENESPA at 10 the boxes show 44 and 10.
    const int lineas = enteroEncabezado(h, "RE_ANCHO");
    m_lineasForma->setValue(lineas > 0 ? lineas : 66);
    m_lineasEncabezado->setValue(lineas > 0 ? enteroEncabezado(h, "RE_RENESPA") : 66);
    m_lineasDetalle->setValue(enteroEncabezado(h, "RE_COLESPA"));
    m_compensacion->setValue(enteroEncabezado(h, "RE_HOJA"));
    m_compensaCada->setValue(enteroEncabezado(h, "RE_ALTO"));
    m_copias->setValue(std::max(1, enteroEncabezado(h, "RE_COPIAS", 1)));
    m_subsecuentes->setText(textoEncabezado(h, "RE_FONTNAM").trimmed());
    (enteroEncabezado(h, "RE_FONTSIZ") == 1 ? m_porReporte : m_porHoja)->setChecked(true);
    // The page range is not part of the report: grabaControles does not save it, and each load
    // puts it back to its full extent.
    m_paginaInicial->setText(QStringLiteral("1"));
    m_paginaFinal->setText(QString::fromLatin1(kUltimaPagina));
    // m_aceptada has to be set before calculaLineas, which measures the boxes against it; with the
    // previous report's geometry there, the check would start from the wrong numbers. It is read
    // back from the boxes because they may have clamped the stored values to their ranges. The
    // call also fills the footer label.
    m_aceptada = {m_lineasForma->value(), m_lineasEncabezado->value(), m_lineasDetalle->value()};
    calculaLineas(LineaEditada::leForma);
    muestraCodigos();
    {
        // The fields are listed by the explicit call below. Relying on the signal would not do,
        // since none is sent when the box already stands at 0.
        const QSignalBlocker bloqueo(m_bandaSel);
        m_bandaSel->setCurrentIndex(0);
    }
    refrescaCampos(m_campos.encabezado.empty() ? -1 : 0);
    refrescaGrupos(definicion().grupos.empty() ? -1 : 0);
}

// Copies the controls to the header data set, which the save and ejecutaReporte both build on. It
// writes what the boxes hold without checking the geometry again, as calculaLineas has already
// settled it.
void ImpresionRapida::grabaControles()
{
    ClientDataSet &h = dm().cdsEditReporte();
    // The codes first: a code text that is not valid stops the save before anything changes.
    const QString general = codificaCodigosInicioFin(m_inicial->text(), m_final->text());
    ponEncabezado(h, "RE_GENERAL", general);
    irPonEntero(h, "RE_COLNUM", colnumDeFuente(m_fuente));
    irPonEntero(h, "RE_MAR_SUP", marSupDeFuente(m_fuente));
    ponEncabezado(h, "RE_REPORTE", m_puerto->currentText().trimmed());
    ponEncabezado(h, "RE_PRINTER", m_impresora->currentText().trimmed());
    irPonEntero(h, "RE_ANCHO", m_lineasForma->value());
    irPonEntero(h, "RE_RENESPA", m_lineasEncabezado->value());
    irPonEntero(h, "RE_COLESPA", m_lineasDetalle->value());
    irPonEntero(h, "RE_HOJA", m_compensacion->value());
    irPonEntero(h, "RE_ALTO", m_compensaCada->value());
    irPonEntero(h, "RE_COPIAS", m_copias->value());
    ponEncabezado(h, "RE_FONTNAM", m_subsecuentes->text().trimmed());
    // Only 1 means by report. cargaListas reads any other number as by sheet, so a header without
    // a value opens that way.
    irPonEntero(h, "RE_FONTSIZ", m_porReporte->isChecked() ? 1 : 0);
}

// The base class writes its items first and the fields of the three bands are then added to the
// same data set under the same report number.
void ImpresionRapida::grabaItems(ClientDataSet &items, int reporte)
{
    BaseReportes::grabaItems(items, reporte);
    m_campos.graba(items, reporte);
}

// ---- Geometry and codes ----

void ImpresionRapida::calculaLineas(LineaEditada editada)
{
    // Takes the numbers in the boxes as a proposal and lets the free function of the same name,
    // hence the cardo:: prefix, settle them from the last accepted geometry and the box that was
    // edited. Its answer goes back to the boxes whether or not there was an error.
    const GeometriaForma nueva{m_lineasForma->value(), m_lineasEncabezado->value(), m_lineasDetalle->value()};
    const AjusteGeometria ajuste = cardo::calculaLineas(nueva, m_aceptada, editada);
    {
        const QSignalBlocker b1(m_lineasForma);
        const QSignalBlocker b2(m_lineasEncabezado);
        const QSignalBlocker b3(m_lineasDetalle);
        m_lineasForma->setValue(ajuste.geometria.lineas);
        m_lineasEncabezado->setValue(ajuste.geometria.encabezado);
        m_lineasDetalle->setValue(ajuste.geometria.detalle);
    }
    m_lineasPie->setText(QString::number(ajuste.geometria.pie()));
    // Compared before m_aceptada is overwritten on the next statement; afterwards the two would be
    // equal and the change would go unmarked.
    const bool cambiada = ajuste.geometria.lineas != m_aceptada.lineas ||
                          ajuste.geometria.encabezado != m_aceptada.encabezado ||
                          ajuste.geometria.detalle != m_aceptada.detalle;
    m_aceptada = ajuste.geometria;
    // By the time the message opens, and takes the focus from the box, the boxes and m_aceptada
    // already agree.
    if (!ajuste.error.isEmpty()) {
        dsDialogoError(windowTitle(), ajuste.error);
    }
    if (cambiada) {
        cambio();
    }
}

void ImpresionRapida::muestraCodigos()
{
    m_codigosTexto->setText(descripcionFuente(m_fuente));
}

// The codes are edited on a copy, so m_fuente and its description stay as they were unless the
// dialog is accepted.
void ImpresionRapida::editaCodigos()
{
    Fuente f = m_fuente;
    if (editaCodigosImpresion(f, this)) {
        m_fuente = f;
        muestraCodigos();
        cambio();
    }
}

// No call to cambio is needed here: setCurrentText on the port sends currentTextChanged, whose
// handler copies the text to the twin box and marks the change. Choosing the port already shown
// sends nothing and marks nothing.
void ImpresionRapida::buscaImpresoraRed()
{
    QString destino = m_puerto->currentText();
    if (m_rapida.escogeImpresoraRed && m_rapida.escogeImpresoraRed(destino)) {
        m_puerto->setCurrentText(destino);
    }
}

// Adds the chosen report at the end of the comma-separated list: "12,15" and report 20 give
// "12,15,20", and an empty list becomes "20". setText sends neither textEdited nor
// editingFinished, so the change mark and the preview button are handled by hand below.
void ImpresionRapida::buscaReporteSubsecuente()
{
    int reporte = 0;
    if (!m_rapida.escogeReporte || !m_rapida.escogeReporte(reporte)) {
        return;
    }
    const QString actual = m_subsecuentes->text().trimmed();
    m_subsecuentes->setText(actual.isEmpty() ? QString::number(reporte)
                                             : actual + QLatin1Char(',') + QString::number(reporte));
    cambio();
    habilitaPreliminar();
}

// Preview is offered only while no subsequent reports are listed; a text of blanks counts as none.
// ejecutaReporte applies the same rule again for a run that does not come from the button.
void ImpresionRapida::habilitaPreliminar()
{
    preliminarBtn()->setEnabled(m_subsecuentes->text().trimmed().isEmpty());
}

// ---- Fields ----

TipoBanda ImpresionRapida::bandaMostrada() const
{
    // A combo box without a selection has index -1; the clamp turns it into 0, the header band, so
    // the cast stays within the three bands.
    return TipoBanda(std::clamp(m_bandaSel->currentIndex(), 0, 2));
}

// Gives the band's own list, not a copy. Which list that is changes with m_bandaSel, so code that
// moves the box must finish its work on the old band first.
std::vector<CampoIRapida> &ImpresionRapida::listaMostrada()
{
    return m_campos.banda(bandaMostrada());
}

// Null when no row is selected or the row is outside the list. The pointer goes into a vector, so
// it must not be used after a field is added to or erased from that band.
CampoIRapida *ImpresionRapida::campoActual()
{
    const int fila = m_lbCampos->currentRow();
    std::vector<CampoIRapida> &l = listaMostrada();
    return fila >= 0 && fila < int(l.size()) ? &l[std::size_t(fila)] : nullptr;
}

// Rebuilds the list for the band shown and selects fila, with -1 for no field. Signals are blocked
// so that clearing and filling do not show fields halfway, and the field is shown once at the end,
// even if the row number did not change.
void ImpresionRapida::refrescaCampos(int fila)
{
    {
        const QSignalBlocker bloqueo(m_lbCampos);
        m_lbCampos->clear();
        for (const CampoIRapida &c : listaMostrada()) {
            m_lbCampos->addItem(irLineaCampo(c));
        }
        m_lbCampos->setCurrentRow(fila);
    }
    muestraCampo(fila);
}

// Takes the field from campoActual and not from the argument, so the list's current row must be
// set before the call. Without a field it shows a blank one and disables the properties.
void ImpresionRapida::muestraCampo(int)
{
    const bool previo = m_cargando;
    // Without this flag the first spin box to change would call guardaCampo, which would write the
    // boxes not yet refilled, still holding the previous field's values, over the field being
    // shown. The former value is put back, not false, because cargaListas also gets here while its
    // own loading is still going on.
    m_cargando = true;
    const auto fin = qScopeGuard([this, previo] { m_cargando = previo; });
    const CampoIRapida vacio;
    const CampoIRapida *actual = campoActual();
    const CampoIRapida &c = actual != nullptr ? *actual : vacio;
    m_tituloCampo->setText(c.titulo);
    m_formulaCampo->setText(c.formula);
    m_mascaraCampo->setText(c.mascara);
    m_anchoCampo->setValue(c.ancho);
    m_columnaCampo->setValue(c.columna);
    m_renglonCampo->setValue(c.renglon);
    m_negrita->setChecked(irTiene(c.fuente, TipoFuente::eNegrita));
    m_italica->setChecked(irTiene(c.fuente, TipoFuente::eItalica));
    m_subrayado->setChecked(irTiene(c.fuente, TipoFuente::eSubrayado));
    m_comprimido->setChecked(irTiene(c.fuente, TipoFuente::eComprimido));
    m_alineacion->setCurrentIndex(int(c.justificacion));
    m_bandaCampo->setCurrentIndex(actual != nullptr ? int(c.banda) : 0);
    const bool editable = actual != nullptr && !soloImpresion();
    m_propiedades->setEnabled(editable);
    // With calculado at 0 the formula is shown but not typed over. The builder button stays
    // enabled, and accepting a different formula there turns the field into a formula.
    m_formulaCampo->setEnabled(editable && c.calculado != 0);
    m_borraCampo->setEnabled(editable);
}

// Writes all the boxes to the selected field at once, whichever of them changed. It does nothing
// while muestraCampo is filling them or when no field is selected.
void ImpresionRapida::guardaCampo()
{
    CampoIRapida *c = campoActual();
    if (m_cargando || c == nullptr) {
        return;
    }
    c->titulo = m_tituloCampo->text();
    // The short title follows the title at each save, so the two do not drift apart when the user
    // renames the field.
    c->tCorto = c->titulo;
    if (c->calculado != 0) {
        c->formula = m_formulaCampo->text();
    }
    c->mascara = m_mascaraCampo->text();
    c->ancho = m_anchoCampo->value();
    c->columna = m_columnaCampo->value();
    c->renglon = m_renglonCampo->value();
    // Only these four attributes are set or cleared; other members of the field's font set keep
    // their state.
    c->fuente.set(std::size_t(TipoFuente::eNegrita), m_negrita->isChecked());
    c->fuente.set(std::size_t(TipoFuente::eItalica), m_italica->isChecked());
    c->fuente.set(std::size_t(TipoFuente::eSubrayado), m_subrayado->isChecked());
    c->fuente.set(std::size_t(TipoFuente::eComprimido), m_comprimido->isChecked());
    c->justificacion = Justificacion(std::clamp(m_alineacion->currentIndex(), 0, 2));
    const auto banda = TipoBanda(std::clamp(m_bandaCampo->currentIndex(), 0, 2));
    const int fila = m_lbCampos->currentRow();
    if (banda != c->banda) {
        // Moving to another band needs a copy first, because the erase below leaves c pointing at
        // another field or past the end. The erase must also come before m_bandaSel moves, as
        // listaMostrada still has to mean the old band.
        CampoIRapida movido = *c;
        movido.banda = banda;
        listaMostrada().erase(listaMostrada().begin() + fila);
        m_campos.banda(banda).push_back(movido);
        {
            // The signal would select the first field of the new band. The moved one is at its end
            // instead: joining a band of 4 fields it becomes row 4, counted from 0, and
            // refrescaCampos selects that row.
            const QSignalBlocker bloqueo(m_bandaSel);
            m_bandaSel->setCurrentIndex(int(banda));
        }
        refrescaCampos(int(m_campos.banda(banda).size()) - 1);
    } else if (QListWidgetItem *item = m_lbCampos->item(fila)) {
        // The field stayed in its band, so rewriting its line is enough; rebuilding the list would
        // be needless work at each step of a spin box.
        item->setText(irLineaCampo(*c));
    }
    cambio();
}

// Starts a formula field in the band shown, with calculado at -1 so that its formula box is open
// for typing, and leaves the title selected for the user to replace.
void ImpresionRapida::agregaFormulaCampo()
{
    CampoIRapida c;
    c.entidad = 101;
    c.titulo = QString::fromUtf8("Título");
    c.tCorto = c.titulo;
    c.ancho = 10;
    c.tipoCampo = TipoGlobal::tgAutomatico;
    c.calculado = -1;
    c.banda = bandaMostrada();
    // The position is asked for before the field joins the list and after its band is set. It is
    // based on the accepted geometry, not on numbers that may be half typed in the boxes.
    m_campos.posicionNuevoCampo(c, m_aceptada);
    listaMostrada().push_back(c);
    refrescaCampos(int(listaMostrada().size()) - 1);
    cambio();
    m_tituloCampo->setFocus(Qt::OtherFocusReason);
    m_tituloCampo->selectAll();
}

// Adds a field picked from the dictionary to the band shown. Nothing changes when no picker was
// supplied or the pick comes back empty.
void ImpresionRapida::agregaCampo()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord d = m_servicios.escogeCampo(entidad());
    if (d.vacio()) {
        return;
    }
    CampoIRapida c;
    asignaDiccionCampo(d, c);
    // The dictionary's short title is preferred and the long one is used when there is none;
    // either way both titles of the field start out equal, as guardaCampo keeps them.
    c.titulo = d.tcorto.isEmpty() ? d.titulo : d.tcorto;
    c.tCorto = c.titulo;
    c.mascara = d.mascara;
    c.ancho = d.ancho;
    c.banda = bandaMostrada();
    // Numbers start aligned to the right; other types keep the alignment a new field has.
    if (c.tipoCampo == TipoGlobal::tgFloat || c.tipoCampo == TipoGlobal::tgNumero) {
        c.justificacion = Justificacion::taRightJustify;
    }
    m_campos.posicionNuevoCampo(c, m_aceptada);
    listaMostrada().push_back(c);
    refrescaCampos(int(listaMostrada().size()) - 1);
    cambio();
}

void ImpresionRapida::borraCampo()
{
    const int fila = m_lbCampos->currentRow();
    if (campoActual() == nullptr) {
        return;
    }
    listaMostrada().erase(listaMostrada().begin() + fila);
    // The row that moves up takes the selection. Erasing the last of 4 fields, row 3, selects row
    // 2, and erasing the only one gives -1, which blanks the properties.
    refrescaCampos(std::min(fila, int(listaMostrada().size()) - 1));
    cambio();
}

// ---- Groups ----

void ImpresionRapida::refrescaGrupos(int fila)
{
    {
        // Works as refrescaCampos does: a silent rebuild, then one explicit call that shows the
        // group.
        const QSignalBlocker bloqueo(m_lbGrupos);
        m_lbGrupos->clear();
        for (const GrupoListado &g : definicion().grupos) {
            m_lbGrupos->addItem(g.grupo.titulo);
        }
        m_lbGrupos->setCurrentRow(fila);
    }
    muestraGrupo(fila);
}

void ImpresionRapida::muestraGrupo(int fila)
{
    const bool hay = fila >= 0 && fila < int(definicion().grupos.size());
    const GrupoOpciones vacio;
    const GrupoOpciones &g = hay ? definicion().grupos[std::size_t(fila)].grupo : vacio;
    const QSignalBlocker b1(m_tituloGrupo);
    const QSignalBlocker b2(m_formulaGrupo);
    m_tituloGrupo->setText(g.titulo);
    m_formulaGrupo->setText(g.formula);
    // The first group is fixed: row 0 can be neither edited nor deleted here, and guardaGrupo
    // refuses it as well. Of the others, those with calculado at 0 can be deleted but not edited.
    const bool editable = hay && !soloImpresion() && fila > 0;
    m_tituloGrupo->setEnabled(editable && g.calculado != 0);
    m_formulaGrupo->setEnabled(editable && g.calculado != 0);
    m_borraGrupo->setEnabled(editable);
}

// Saves the title and formula of the selected group, leaving out row 0 and groups with calculado
// at 0, the same ones whose boxes muestraGrupo disables.
void ImpresionRapida::guardaGrupo()
{
    const int fila = m_lbGrupos->currentRow();
    if (fila <= 0 || fila >= int(definicion().grupos.size())) {
        return;
    }
    GrupoOpciones &g = definicion().grupos[std::size_t(fila)].grupo;
    // editingFinished also arrives when the focus merely leaves the box, so equal texts return
    // here and the report is not marked as changed.
    if (g.calculado == 0 || (g.titulo == m_tituloGrupo->text() && g.formula == m_formulaGrupo->text())) {
        return;
    }
    g.titulo = m_tituloGrupo->text();
    g.formula = m_formulaGrupo->text();
    m_lbGrupos->item(fila)->setText(g.titulo);
    cambio();
}

// Adds a group picked from the dictionary after the existing ones and selects it. A missing picker
// or an empty pick changes nothing.
void ImpresionRapida::agregaGrupo()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord d = m_servicios.escogeCampo(entidad());
    if (d.vacio()) {
        return;
    }
    GrupoListado g;
    asignaDiccionCampo(d, g.grupo);
    definicion().grupos.push_back(g);
    refrescaGrupos(int(definicion().grupos.size()) - 1);
    cambio();
}

// The definition makes the group; here the last row is selected and its title left ready to be
// typed over.
void ImpresionRapida::agregaFormulaGrupo()
{
    definicion().agregaFormulaGrupo();
    refrescaGrupos(int(definicion().grupos.size()) - 1);
    cambio();
    m_tituloGrupo->setFocus(Qt::OtherFocusReason);
    m_tituloGrupo->selectAll();
}

void ImpresionRapida::borraGrupo()
{
    // borraGrupo answers with the row to select next, or a negative number when nothing was
    // deleted, in which case neither the list nor the change mark is touched.
    const int fila = definicion().borraGrupo(m_lbGrupos->currentRow());
    if (fila < 0) {
        return;
    }
    refrescaGrupos(fila);
    cambio();
}

// ---- Run ----

void ImpresionRapida::ejecutaReporte(int pantalla)
{
    try {
        // The run reads the header data set and not the controls, so what is on screen has to be
        // written there first. A code text that is not valid ends the run at this point.
        grabaControles();
        if (!m_subsecuentes->text().trimmed().isEmpty()) {
            if (pantalla == 1) {
                dsDialogoInformacion(windowTitle(), QString::fromUtf8(kSinPreview));
                return;
            }
            // Subsequent reports are not printed from here: the dialog closes and leaves the
            // request in this flag. It is raised before reject() so that it already stands when
            // the dialog closes, and lowered again if the dialog is still visible afterwards.
            m_subsecuentesPedidos = true;
            cancelar()->setFocus(Qt::OtherFocusReason);
            reject();
            if (isVisible()) {
                m_subsecuentesPedidos = false;
            }
            return;
        }
        // A copy, so that the default preview set below serves this run only and m_rapida keeps no
        // function tied to this window. A preview supplied from outside is respected; the default
        // one answers true only when it is closed with OK.
        ContextoCorridaIRapida contexto = m_rapida.corrida;
        if (!contexto.preliminar) {
            contexto.preliminar = [this](FastForm &motor) {
                FormaIRPreliminar preliminar(motor, this);
                return ejecutaModal(preliminar) == mrOk;
            };
        }
        CorridaIRapida corrida(dm(), contexto);
        QString error;
        std::unique_ptr<ReporteIRapida> r = corrida.consulta(m_campos, definicion(), error);
        // No report with an error text sends the user to the filters page with that message; no
        // report and no text ends the run silently.
        if (r == nullptr) {
            if (!error.isEmpty()) {
                throw ErrorEnPagina(PaginaEditor::peFiltros, QStringLiteral("LbFiltros"), error);
            }
            return;
        }
        // toInt gives 0 for an empty box or one that is not a number, which the lower limit turns
        // into page 1.
        r->opciones.pagInicial = std::max(1, m_paginaInicial->text().toInt());
        // The range opens as 1 to 9999, which stands for every form: a payroll of more pay slips
        // than that prints them all.
        const QString final = m_paginaFinal->text().trimmed();
        if (!final.isEmpty() && final != QLatin1String(kUltimaPagina)) {
            // The end never falls before the start: 5 and 3 print from 5 to 5, and so do 5 and a
            // text that is not a number. An empty box leaves pagFinal as the report brought it.
            r->opciones.pagFinal = std::max(r->opciones.pagInicial, final.toInt());
        }
        corrida.imprime(*r, pantalla == 1);
    } catch (const ErrorEnPagina &e) {
        muestraErrorEnPagina(e);
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
    }
}

// Prints the subsequent reports of the active report straight from the data sets, with no editor
// window involved. Fields, groups and header are read again here, so it sees what was written to
// the data sets and nothing that is only on screen.
void imprimeSubsecuentesActivo(DmReportes &dm, const ContextoCorridaIRapida &contexto)
{
    try {
        CamposIRapida campos;
        campos.carga(dm.cdsCampoRep());
        DefinicionListado items;
        items.carga(dm.cdsCampoRep());
        // As in cargaListas, the fields travel in the by-band list and the definition carries the
        // other items.
        items.campos.clear();
        ReporteIRapida encabezado;
        leeEncabezadoIRapida(dm.cdsEditReporte(), encabezado);
        CorridaIRapida corrida(dm, contexto);
        // The header reader gives the reports as a list, and they are joined again because the run
        // takes them as one comma-separated text.
        corrida.imprimeSubsecuentes(campos, items, encabezado.subsecuentes.join(QLatin1Char(',')),
                                    encabezado.organizacion);
    } catch (const Error &e) {
        dsDialogoError(QString::fromUtf8("Impresión"), e.message());
    }
}

} // namespace cardo
