/*
 * Builds the report editor pages for listing fields, groups, parameters and printer output, and
 * runs the report. Each list row matches the entry at the same index in definicion(): the muestra
 * methods copy an entry into the controls, the guarda methods copy it back, and the refresca
 * methods rebuild a list and then show one row. Printer controls instead go to and from the header
 * data set, through cargaImpresora and grabaControles. Programmatic loads must run with m_cargando
 * set or signals blocked, otherwise the handlers take them for user edits and call marcaCambio.
 */
#include "reportes/widgets/listados.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/campos_encabezado.h"
#include "reportes/formatea_valor.h"
#include "reportes/widgets/campos_encabezado.h"
#include "reportes/widgets/panel_campo_listado.h"
#include "reportes/widgets/prop_grupos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGrupoEmpresa = "Grupo Nivel Empresa";
// This bare text goes into RE_PRINTER when the first combo row is chosen. The row itself also
// shows a printer name in parentheses, so the stored text does not equal the row text and loading
// relies on the fallback to row 0.
const char *const kImpresoraDefault = "IMPRESORA DEFAULT:";

// Needs an index inside the vector, since operator[] does no range check. refrescaCampos only
// calls it from its own loop over the same vector.
QString lsLineaItems(const std::vector<CampoListado> &items, int i)
{
    return items[std::size_t(i)].titulo;
}

} // namespace

// Creates the widgets page by page and connects each page once its controls exist. The order
// matters because filling a combo or setting a spin box range can emit change signals, and the
// handlers touch controls from the whole page.
Listados::Listados(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosListados listados,
                   QWidget *parent)
    : BaseReportes(dm, std::move(servicios), parent)
    , m_listados(std::move(listados))
{
    setObjectName(QStringLiteral("Listados_DevEx"));

    m_tablaPrincipal = botonEditor(QStringLiteral("Seleccionar Tabla Principal"), "bTablaPrincipal",
                                   QStyle::SP_DirIcon, pagina(PaginaEditor::peGenerales));
    // The button already has the page as its parent, so if the page's layout is not a form the
    // button still exists but no layout positions it.
    if (auto *forma = qobject_cast<QFormLayout *>(pagina(PaginaEditor::peGenerales)->layout())) {
        forma->addRow(QString(), m_tablaPrincipal);
    }
    connect(m_tablaPrincipal, &QPushButton::clicked, this, &Listados::cambiaTablaPrincipal);
    auto *grafica = botonEditor(QString::fromUtf8("Gráfica"), "BGrafica", QStyle::SP_ComputerIcon, this);
    grafica->setToolTip(QString::fromUtf8("Gráfica (Ctrl + G)"));
    // Expects the base constructor to have given the client area a layout whose first item is the
    // button bar. Index 2 puts the chart button third in that bar. If the first item is not a box
    // layout, the button is left as a plain child of this window.
    if (auto *barra = qobject_cast<QBoxLayout *>(areaCliente()->layout()->itemAt(0)->layout())) {
        barra->insertWidget(2, grafica);
    }
    // The value 2 is the highest output choice that ejecutaReporte lets through its clamp to 0..2.
    connect(grafica, &QPushButton::clicked, this, [this] { ejecutaReporte(2); });

    // Lista de Campos.
    auto *campos = new QWidget;
    campos->setObjectName(QStringLiteral("tsCampos"));
    m_lbCampos = new QListWidget(campos);
    m_lbCampos->setObjectName(QStringLiteral("LbCampos"));
    auto *agregaCampoBtn =
        botonEditor(QStringLiteral("Agrega Campo"), "BAgregaCampo", QStyle::SP_FileDialogNewFolder, campos);
    auto *formulaCampoBtn =
        botonEditor(QString::fromUtf8("Agrega Fórmula"), "BAgregaFormulaCampo", QStyle::SP_FileIcon, campos);
    auto *renglonBtn =
        botonEditor(QString::fromUtf8("Renglón Nuevo"), "BRenglonNuevo", QStyle::SP_ArrowRight, campos);
    m_borraCampo = botonEditor(QStringLiteral("Borra Campo"), "BBorraCampo", QStyle::SP_TrashIcon, campos);
    auto *subeCampo =
        botonEditor(QStringLiteral("Subir Registro"), "BArribaCampo", QStyle::SP_ArrowUp, campos);
    auto *bajaCampo =
        botonEditor(QStringLiteral("Bajar Registro"), "BAbajoCampo", QStyle::SP_ArrowDown, campos);
    auto *botonesCampo = new QVBoxLayout;
    for (QPushButton *b : {agregaCampoBtn, formulaCampoBtn, renglonBtn, m_borraCampo, subeCampo, bajaCampo}) {
        botonesCampo->addWidget(b);
    }
    botonesCampo->addStretch(1);
    m_panelCampo = new PanelCampoListado(true, campos);
    // Runs after the panel has changed the field, and rewrites just the current row so that the
    // list follows the title as it is edited. Row 0 with the title "Nombre" becomes "1: Nombre",
    // the same format refrescaCampos uses. The range check covers an empty list, where the current
    // row is -1.
    m_panelCampo->alCambiar = [this] {
        const int fila = m_lbCampos->currentRow();
        if (fila >= 0 && fila < int(definicion().campos.size())) {
            m_lbCampos->item(fila)->setText(
                QStringLiteral("%1: %2").arg(fila + 1).arg(definicion().campos[std::size_t(fila)].titulo));
        }
        marcaCambio();
    };
    auto *layoutCampos = new QHBoxLayout(campos);
    layoutCampos->addWidget(m_lbCampos, 1);
    layoutCampos->addLayout(botonesCampo);
    layoutCampos->addWidget(m_panelCampo, 1);
    agregaPagina(campos, QStringLiteral("Lista de Campos"), PaginaEditor::peCampos, 1);
    connect(agregaCampoBtn, &QPushButton::clicked, this, &Listados::agregaCampo);
    connect(formulaCampoBtn, &QPushButton::clicked, this, &Listados::agregaFormulaCampo);
    connect(renglonBtn, &QPushButton::clicked, this, &Listados::agregaRenglonNuevo);
    connect(m_borraCampo, &QPushButton::clicked, this, &Listados::borraCampo);
    // The swap handles the data side of a move, while subeBaja receives the list widget and the
    // step, -1 for up and 1 for down. List rows and entries of campos must stay in the same order
    // because every other method uses the row as the index.
    const auto intercambiaCampo = [this](int a, int b) {
        std::swap(definicion().campos[a], definicion().campos[b]);
    };
    connect(subeCampo, &QPushButton::clicked, this,
            [this, intercambiaCampo] { subeBaja(m_lbCampos, -1, intercambiaCampo); });
    connect(bajaCampo, &QPushButton::clicked, this,
            [this, intercambiaCampo] { subeBaja(m_lbCampos, 1, intercambiaCampo); });
    // Fires for user selection and also for any setCurrentRow, which is why refrescaCampos blocks
    // this list's signals while it rebuilds the rows.
    connect(m_lbCampos, &QListWidget::currentRowChanged, this, &Listados::muestraCampo);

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
    m_subeGrupo = botonEditor(QStringLiteral("Subir Registro"), "BArribaGrupo", QStyle::SP_ArrowUp, grupos);
    m_bajaGrupo = botonEditor(QStringLiteral("Bajar Registro"), "BAbajoGrupo", QStyle::SP_ArrowDown, grupos);
    auto *botonesGrupo = new QVBoxLayout;
    for (QPushButton *b : {agregaGrupoBtn, formulaGrupoBtn, m_borraGrupo, m_subeGrupo, m_bajaGrupo}) {
        botonesGrupo->addWidget(b);
    }
    botonesGrupo->addStretch(1);
    m_tituloGrupo = new QLineEdit(grupos);
    m_tituloGrupo->setObjectName(QStringLiteral("ETituloGrupo"));
    m_formulaGrupo = new QLineEdit(grupos);
    m_formulaGrupo->setObjectName(QStringLiteral("eFormulaGrupo"));
    m_saltoPagina = new QCheckBox(QString::fromUtf8("Salto Página"), grupos);
    m_saltoPagina->setObjectName(QStringLiteral("cbSaltoPagina"));
    auto *cajaEncabezado = new QGroupBox(QStringLiteral("Encabezado:"), grupos);
    m_encabezado = new QCheckBox(QStringLiteral("Mostrar"), cajaEncabezado);
    m_encabezado->setObjectName(QStringLiteral("cbEncabezado"));
    m_centrado = new QCheckBox(QStringLiteral("Centrado"), cajaEncabezado);
    m_centrado->setObjectName(QStringLiteral("cbCentrado"));
    m_lbEncabezado = new QListWidget(cajaEncabezado);
    m_lbEncabezado->setObjectName(QStringLiteral("LBGrupoEncabezado"));
    m_modificaEncabezado =
        botonEditor(QStringLiteral("Modificar Datos del Encabezado"), "bModificaEncabezado",
                    QStyle::SP_FileDialogDetailedView, cajaEncabezado);
    auto *layoutEncabezado = new QGridLayout(cajaEncabezado);
    layoutEncabezado->addWidget(m_encabezado, 0, 0);
    layoutEncabezado->addWidget(m_centrado, 0, 1);
    layoutEncabezado->addWidget(m_lbEncabezado, 1, 0, 1, 2);
    layoutEncabezado->addWidget(m_modificaEncabezado, 2, 0, 1, 2);
    auto *cajaPie = new QGroupBox(QStringLiteral("Pie:"), grupos);
    m_pie = new QCheckBox(QStringLiteral("Mostrar"), cajaPie);
    m_pie->setObjectName(QStringLiteral("cbPie"));
    m_totalizar = new QCheckBox(QStringLiteral("Totalizar"), cajaPie);
    m_totalizar->setObjectName(QStringLiteral("cbTotalizar"));
    m_lbPie = new QListWidget(cajaPie);
    m_lbPie->setObjectName(QStringLiteral("LBGrupoPie"));
    m_modificaPie = botonEditor(QStringLiteral("Modificar Propiedades del Pie"), "bModificaPie",
                                QStyle::SP_FileDialogDetailedView, cajaPie);
    auto *layoutPie = new QGridLayout(cajaPie);
    layoutPie->addWidget(m_pie, 0, 0);
    layoutPie->addWidget(m_totalizar, 0, 1);
    layoutPie->addWidget(m_lbPie, 1, 0, 1, 2);
    layoutPie->addWidget(m_modificaPie, 2, 0, 1, 2);
    m_avisos = new QLabel(grupos);
    m_avisos->setObjectName(QStringLiteral("lblAvisosGrupos"));
    m_avisos->setWordWrap(true);
    m_avisos->setStyleSheet(QStringLiteral("color: #a00000"));
    auto *propiedadesGrupo = new QFormLayout;
    propiedadesGrupo->addRow(QString::fromUtf8("Título:"), m_tituloGrupo);
    propiedadesGrupo->addRow(QString::fromUtf8("Fórmula:"), m_formulaGrupo);
    propiedadesGrupo->addRow(QString(), m_saltoPagina);
    auto *cajas = new QHBoxLayout;
    cajas->addWidget(cajaEncabezado);
    cajas->addWidget(cajaPie);
    auto *derecha = new QVBoxLayout;
    derecha->addLayout(propiedadesGrupo);
    derecha->addLayout(cajas, 1);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(m_lbGrupos, 1);
    arriba->addLayout(botonesGrupo);
    arriba->addLayout(derecha, 2);
    auto *layoutGrupos = new QVBoxLayout(grupos);
    layoutGrupos->addLayout(arriba, 1);
    layoutGrupos->addWidget(m_avisos);
    agregaPagina(grupos, QStringLiteral("Grupos"), PaginaEditor::peGrupos, 3);
    connect(agregaGrupoBtn, &QPushButton::clicked, this, &Listados::agregaGrupo);
    connect(formulaGrupoBtn, &QPushButton::clicked, this, &Listados::agregaFormulaGrupo);
    connect(m_borraGrupo, &QPushButton::clicked, this, &Listados::borraGrupo);
    const auto intercambiaGrupo = [this](int a, int b) {
        std::swap(definicion().grupos[a], definicion().grupos[b]);
    };
    connect(m_subeGrupo, &QPushButton::clicked, this, [this, intercambiaGrupo] {
        // Row 0 is the company-level group. Moving row 1 up would put another group in its place,
        // so the first row that may go up is row 2. The same limit is applied to the button's
        // enabled state in muestraGrupo, and this check keeps the rule even if that state is
        // stale.
        if (m_lbGrupos->currentRow() > 1) {
            subeBaja(m_lbGrupos, -1, intercambiaGrupo);
        }
    });
    connect(m_bajaGrupo, &QPushButton::clicked, this, [this, intercambiaGrupo] {
        // Row 0 may not go down either, as that would bring row 1 into the first position.
        if (m_lbGrupos->currentRow() > 0) {
            subeBaja(m_lbGrupos, 1, intercambiaGrupo);
        }
    });
    connect(m_lbGrupos, &QListWidget::currentRowChanged, this, &Listados::muestraGrupo);
    connect(m_tituloGrupo, &QLineEdit::editingFinished, this, &Listados::guardaGrupo);
    connect(m_formulaGrupo, &QLineEdit::editingFinished, this, &Listados::guardaGrupo);
    // toggled is also emitted by setChecked, so showing a group calls this handler as well.
    // guardaGrupo ignores those calls through m_cargando; without that, the first box to change
    // would write the values of boxes not yet loaded into the group.
    for (QCheckBox *c : {m_saltoPagina, m_encabezado, m_centrado, m_pie, m_totalizar}) {
        connect(c, &QCheckBox::toggled, this, [this](bool) { guardaGrupo(); });
    }
    connect(m_modificaEncabezado, &QPushButton::clicked, this, [this] { modificaEncabezado(false); });
    connect(m_modificaPie, &QPushButton::clicked, this, [this] { modificaEncabezado(true); });
    connect(m_lbEncabezado, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { modificaEncabezado(false); });
    connect(m_lbPie, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { modificaEncabezado(true); });

    // Parámetros.
    auto *parametros = new QWidget;
    parametros->setObjectName(QStringLiteral("tsParametro"));
    m_lbParametros = new QListWidget(parametros);
    m_lbParametros->setObjectName(QStringLiteral("LbParametros"));
    m_agregaParametro = botonEditor(QStringLiteral("Agrega Parametro"), "BAgregaParametro",
                                    QStyle::SP_FileDialogNewFolder, parametros);
    m_borraParametro = botonEditor(QString::fromUtf8("Borra Parámetro"), "BBorraParametro",
                                   QStyle::SP_TrashIcon, parametros);
    auto *botonesParametro = new QVBoxLayout;
    botonesParametro->addWidget(m_agregaParametro);
    botonesParametro->addWidget(m_borraParametro);
    botonesParametro->addStretch(1);
    m_propiedadesParametro = new QGroupBox(QString::fromUtf8("Propiedades del Parámetro"), parametros);
    m_tituloParametro = new QLineEdit(m_propiedadesParametro);
    m_tituloParametro->setObjectName(QStringLiteral("ETituloParametro"));
    m_tituloParametro->setMaxLength(30);
    m_valorParametro = new QLineEdit(m_propiedadesParametro);
    m_valorParametro->setObjectName(QStringLiteral("EFormulaParametro"));
    auto *bFormulaParametro = botonEditor(QString::fromUtf8("Constructor de Fórmulas"), "bFormulaParametro",
                                          QStyle::SP_FileIcon, m_propiedadesParametro);
    auto *formaParametro = new QFormLayout(m_propiedadesParametro);
    formaParametro->addRow(QString::fromUtf8("Título:"), m_tituloParametro);
    formaParametro->addRow(QStringLiteral("Valor:"), m_valorParametro);
    formaParametro->addRow(QString(), bFormulaParametro);
    auto *layoutParametros = new QHBoxLayout(parametros);
    layoutParametros->addWidget(m_lbParametros, 1);
    layoutParametros->addLayout(botonesParametro);
    layoutParametros->addWidget(m_propiedadesParametro, 1);
    agregaPagina(parametros, QString::fromUtf8("Parámetros"), PaginaEditor::peParametros);
    connect(m_agregaParametro, &QPushButton::clicked, this, &Listados::agregaParametro);
    connect(m_borraParametro, &QPushButton::clicked, this, &Listados::borraParametro);
    connect(m_lbParametros, &QListWidget::currentRowChanged, this, &Listados::muestraParametro);
    connect(m_tituloParametro, &QLineEdit::editingFinished, this, &Listados::guardaParametro);
    connect(m_valorParametro, &QLineEdit::editingFinished, this, &Listados::guardaParametro);
    // setText does not emit editingFinished, so the result of the formula builder has to be saved
    // explicitly. The call is made after a cancel too, where it does nothing unless the title or
    // value box differs from the stored parameter.
    connect(bFormulaParametro, &QPushButton::clicked, this, [this] {
        QString formula = m_valorParametro->text();
        if (editaFormula(formula)) {
            m_valorParametro->setText(formula);
        }
        guardaParametro();
    });

    // Impresora.
    auto *impresora = new QWidget;
    impresora->setObjectName(QStringLiteral("tsImpresora"));
    m_formato = new QComboBox(impresora);
    m_formato->setObjectName(QStringLiteral("RE_PFILE"));
    QStringList textos;
    llenaListaFija(ListasFijas::lfTipoFormato, textos);
    // The row number in this list is what gets stored in RE_PFILE and cast to TipoFormato in
    // cambiaFormato, so the texts must come in the same order as the enum values.
    m_formato->addItems(textos);
    m_impresora = new QComboBox(impresora);
    m_impresora->setObjectName(QStringLiteral("RE_PRINTER"));
    m_copias = new QSpinBox(impresora);
    m_copias->setObjectName(QStringLiteral("RE_COPIAS"));
    m_copias->setRange(1, 999);
    // The page range belongs to one run: ejecutaReporte passes it on, cargaImpresora resets it to
    // 1 and 9999, and grabaControles does not store it. That is also why editing it does not mark
    // the report as changed.
    m_paginaInicial = new QLineEdit(QStringLiteral("1"), impresora);
    m_paginaInicial->setObjectName(QStringLiteral("ePaginaInicial"));
    m_paginaFinal = new QLineEdit(QStringLiteral("9999"), impresora);
    m_paginaFinal->setObjectName(QStringLiteral("ePaginaFinal"));
    auto *paginasLayout = new QHBoxLayout;
    paginasLayout->addWidget(m_paginaInicial);
    paginasLayout->addWidget(new QLabel(QStringLiteral("Al:"), impresora));
    paginasLayout->addWidget(m_paginaFinal);
    m_plantilla = new QLineEdit(impresora);
    m_plantilla->setObjectName(QStringLiteral("RE_REPORTE"));
    m_plantilla->setMaxLength(255);
    m_plantillaLbl = new QLabel(QStringLiteral("Nombre de Plantilla:"), impresora);
    m_disenador =
        botonEditor(QString::fromUtf8("Diseñador"), "bDisenador", QStyle::SP_DesktopIcon, impresora);
    auto *plantillaLayout = new QHBoxLayout;
    plantillaLayout->addWidget(m_plantilla, 1);
    plantillaLayout->addWidget(m_disenador);
    m_archivo = new QLineEdit(impresora);
    m_archivo->setObjectName(QStringLiteral("RE_ARCHIVO"));
    m_archivo->setMaxLength(255);
    m_separador = new QLineEdit(impresora);
    // The object names are the header columns behind each control, and several do not describe
    // their content here: RE_CFECHA holds the separator, RE_FONTNAM the sheet name, RE_ALTO the
    // column, RE_ANCHO the row and RE_GENERAL the refresh flag. cargaImpresora and grabaControles
    // must keep the same pairs.
    m_separador->setObjectName(QStringLiteral("RE_CFECHA"));
    m_separador->setMaxLength(1);
    m_hoja = new QLineEdit(impresora);
    m_hoja->setObjectName(QStringLiteral("RE_FONTNAM"));
    m_columna = new QSpinBox(impresora);
    m_columna->setObjectName(QStringLiteral("RE_ALTO"));
    // 16384 columns and, below, 1048576 rows are the limits of an Excel worksheet in the xlsx
    // format. The spin box also clamps values set from code, so a larger stored number is loaded
    // as the limit.
    m_columna->setRange(1, 16384);
    m_renglon = new QSpinBox(impresora);
    m_renglon->setObjectName(QStringLiteral("RE_ANCHO"));
    m_renglon->setRange(1, 1048576);
    m_refrescar = new QCheckBox(QStringLiteral("Refrescar Hoja de Trabajo"), impresora);
    m_refrescar->setObjectName(QStringLiteral("RE_GENERAL"));
    m_vertical = new QCheckBox(QStringLiteral("Vertical"), impresora);
    m_vertical->setObjectName(QStringLiteral("RE_VERTICA"));
    m_soloTotales = new QCheckBox(QString::fromUtf8("Sólo Totales"), impresora);
    m_soloTotales->setObjectName(QStringLiteral("RE_SOLOT"));
    auto *formaImpresora = new QFormLayout(impresora);
    formaImpresora->addRow(QStringLiteral("Tipo de Salida:"), m_formato);
    formaImpresora->addRow(QStringLiteral("Impresora:"), m_impresora);
    formaImpresora->addRow(QStringLiteral("# Copias:"), m_copias);
    formaImpresora->addRow(QString::fromUtf8("Rango de Páginas:"), paginasLayout);
    formaImpresora->addRow(m_plantillaLbl, plantillaLayout);
    formaImpresora->addRow(QStringLiteral("Nombre del Archivo:"), m_archivo);
    formaImpresora->addRow(QStringLiteral("Separador:"), m_separador);
    formaImpresora->addRow(QStringLiteral("Página (Sheet):"), m_hoja);
    formaImpresora->addRow(QStringLiteral("Columna:"), m_columna);
    formaImpresora->addRow(QString::fromUtf8("Renglón:"), m_renglon);
    formaImpresora->addRow(QString(), m_refrescar);
    formaImpresora->addRow(QString(), m_vertical);
    formaImpresora->addRow(QString(), m_soloTotales);
    agregaPagina(impresora, QStringLiteral("Impresora"), PaginaEditor::peImpresora);
    agregaPaginaSuscripciones();
    // Connected after addItems so that filling the combo does not trigger it. During a load the
    // flag blocks it, and cargaImpresora calls cambiaFormato itself with false to keep the stored
    // template and sheet values.
    connect(m_formato, &QComboBox::currentIndexChanged, this, [this](int formato) {
        if (!m_cargando) {
            cambiaFormato(formato, true);
            marcaCambio();
        }
    });
    // textEdited is emitted for typing but not for setText, so these handlers need no m_cargando
    // check.
    for (QLineEdit *e : {m_plantilla, m_archivo, m_separador, m_hoja}) {
        connect(e, &QLineEdit::textEdited, this, [this](const QString &) { marcaCambio(); });
    }
    for (QCheckBox *c : {m_refrescar, m_vertical}) {
        connect(c, &QCheckBox::toggled, this, [this](bool) {
            if (!m_cargando) {
                marcaCambio();
            }
        });
    }
    // With a single group, which is the company level, Vertical follows this box in both
    // directions: ticking one ticks the other, and unticking clears it. With two or more groups
    // Vertical keeps its own value. The early return matters on load, when the stored Vertical
    // value would otherwise be overwritten.
    connect(m_soloTotales, &QCheckBox::toggled, this, [this](bool on) {
        if (m_cargando) {
            return;
        }
        if (definicion().grupos.size() == 1) {
            m_vertical->setChecked(on);
        }
        marcaCambio();
    });
    for (QSpinBox *s : {m_copias, m_columna, m_renglon}) {
        connect(s, &QSpinBox::valueChanged, this, [this](int) {
            if (!m_cargando) {
                marcaCambio();
            }
        });
    }
    connect(m_impresora, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_cargando) {
            marcaCambio();
        }
    });
    // A false result with an empty error text stays silent, which covers both a designer service
    // that is not set and a failure that gives no message.
    connect(m_disenador, &QPushButton::clicked, this, [this] {
        QString error;
        if (!m_listados.abreDisenador || !m_listados.abreDisenador(m_plantilla->text(), error)) {
            if (!error.isEmpty()) {
                dsDialogoError(windowTitle(), error);
            }
        }
    });
}

Listados::~Listados() = default;

PaginaEditor Listados::paginaInicial() const
{
    return PaginaEditor::peCampos;
}

void Listados::showEvent(QShowEvent *event)
{
    // The warnings are read after the base has handled the event. They are shown twice on purpose
    // of reach: the label stays on the Grupos page, while the dialog is seen whatever page is
    // open. With no warnings the label is hidden and no dialog appears.
    BaseReportes::showEvent(event);
    const QStringList avisos = definicion().avisos();
    m_avisos->setText(avisos.join(QLatin1Char('\n')));
    m_avisos->setVisible(!avisos.isEmpty());
    if (!avisos.isEmpty()) {
        dsDialogoError(windowTitle(), avisos.join(QStringLiteral("\r\n")));
    }
}

// Reloads every page from the definition and the header. Each list starts on its first row, or on
// -1 when it is empty, which makes the muestra methods blank and disable their controls. The flag
// stays set until the printer page is loaded, because that page's combos, spin boxes and check
// boxes emit signals as they are filled.
void Listados::cargaListas()
{
    BaseReportes::cargaListas();
    m_cargando = true;
    refrescaCampos(definicion().campos.empty() ? -1 : 0);
    refrescaGrupos(definicion().grupos.empty() ? -1 : 0);
    refrescaParametros(definicion().parametros.empty() ? -1 : 0);
    cargaImpresora();
    m_cargando = false;
}

// Copies the stored header values into the printer page. Must run with m_cargando set, as
// cargaListas does; otherwise clearing the printer combo or setting a spin box would mark the
// report as changed.
void Listados::cargaImpresora()
{
    const ClientDataSet &h = dm().cdsEditReporte();
    m_impresora->clear();
    const QStringList instaladas = m_listados.impresoras ? m_listados.impresoras() : QStringList{};
    if (!instaladas.isEmpty()) {
        // The first installed printer appears twice, once as the default row and once under its
        // own name. With printers A and B the rows are "IMPRESORA DEFAULT:(A)", "A" and "B". A
        // stored "B" selects row 2, while the default text or a printer that is no longer
        // installed gives -1 from findText and falls back to row 0.
        m_impresora->addItem(QStringLiteral("IMPRESORA DEFAULT:(") + instaladas.front() + QLatin1Char(')'));
        m_impresora->addItems(instaladas);
        const int i = m_impresora->findText(textoEncabezado(h, "RE_PRINTER"));
        m_impresora->setCurrentIndex(std::max(0, i));
    }
    // toInt gives 0 for empty or non-numeric text, so such a header selects the first format. The
    // clamp keeps larger or negative numbers on an existing row: with ten formats, 12 becomes 9.
    const int formato = std::clamp(textoEncabezado(h, "RE_PFILE").toInt(), 0, m_formato->count() - 1);
    m_formato->setCurrentIndex(formato);
    // Empty or zero becomes one copy. The column and row below are treated the same way, as all
    // three count from 1.
    m_copias->setValue(std::max(1, textoEncabezado(h, "RE_COPIAS").toInt()));
    m_plantilla->setText(textoEncabezado(h, "RE_REPORTE"));
    m_archivo->setText(textoEncabezado(h, "RE_ARCHIVO"));
    m_separador->setText(textoEncabezado(h, "RE_CFECHA").left(1));
    m_hoja->setText(textoEncabezado(h, "RE_FONTNAM"));
    m_columna->setValue(std::max(1, textoEncabezado(h, "RE_ALTO").toInt()));
    m_renglon->setValue(std::max(1, textoEncabezado(h, "RE_ANCHO").toInt()));
    m_refrescar->setChecked(textoEncabezado(h, "RE_GENERAL") == QLatin1String("S"));
    m_vertical->setChecked(textoEncabezado(h, "RE_VERTICA") == QLatin1String("S"));
    m_soloTotales->setChecked(textoEncabezado(h, "RE_SOLOT") == QLatin1String("S"));
    m_paginaInicial->setText(QStringLiteral("1"));
    m_paginaFinal->setText(QStringLiteral("9999"));
    // Comes last because it looks at the loaded file name and separator: it fills them in only
    // when they are blank, and run earlier it would judge the values of the previous load.
    cambiaFormato(formato, false);
}

// Enables the controls that apply to the format and fills in defaults. The file name and separator
// are filled whenever they are needed and blank, even on load. Template and sheet values are
// replaced only when delUsuario is true, so opening a report does not discard what it had stored.
void Listados::cambiaFormato(int formato, bool delUsuario)
{
    const auto f = TipoFormato(formato);
    const bool impresora = f == TipoFormato::tfImpresora;
    m_impresora->setEnabled(impresora);
    m_copias->setEnabled(impresora);
    m_paginaInicial->setEnabled(impresora);
    m_paginaFinal->setEnabled(impresora);
    // The output file name is used by every format except the printer and the Excel merge.
    const bool archivo = !impresora && f != TipoFormato::tfMailMergeXLS;
    m_archivo->setEnabled(archivo);
    if (archivo && m_archivo->text().trimmed().isEmpty()) {
        // Builds the name from the report title and the extension listed for this format. The
        // title "Altas" gives "Altas." followed by that extension. A name already typed is kept
        // when the format changes, including its old extension.
        m_archivo->setText(titulo()->toPlainText().trimmed() + QLatin1Char('.') +
                           obtieneElemento(ListasFijas::lfExtFormato, formato));
    }
    // The fixed-width, delimited and CSV outputs take no template. The designer is further
    // limited, since for the two merge formats the template box names a Word or Excel document.
    const bool plantilla =
        f != TipoFormato::tfASCIIFijo && f != TipoFormato::tfASCIIDel && f != TipoFormato::tfCSV;
    m_plantilla->setEnabled(plantilla);
    m_disenador->setEnabled(plantilla && f != TipoFormato::tfMailMerge && f != TipoFormato::tfMailMergeXLS);
    if (f == TipoFormato::tfMailMerge) {
        m_plantillaLbl->setText(QStringLiteral("Documento - MS Word:"));
        if (delUsuario) {
            m_plantilla->setText(QStringLiteral("CONTRATO.DOC"));
        }
    } else if (f == TipoFormato::tfMailMergeXLS) {
        m_plantillaLbl->setText(QStringLiteral("Documento - MS Excel:"));
        if (delUsuario) {
            // Choosing the Excel merge starts from an empty document name and cell column 1, row 1
            // of "Sheet1". These setValue and setChecked calls run with m_cargando clear, so they
            // also mark the change through their own handlers.
            m_plantilla->clear();
            m_hoja->setText(QStringLiteral("Sheet1"));
            m_columna->setValue(1);
            m_renglon->setValue(1);
            m_refrescar->setChecked(true);
        }
    } else {
        m_plantillaLbl->setText(QStringLiteral("Nombre de Plantilla:"));
    }
    const bool excel = f == TipoFormato::tfMailMergeXLS;
    for (QWidget *w : std::initializer_list<QWidget *>{m_hoja, m_columna, m_renglon, m_refrescar}) {
        w->setEnabled(excel);
    }
    const bool separador =
        f == TipoFormato::tfASCIIDel || f == TipoFormato::tfCSV || f == TipoFormato::tfMailMerge;
    m_separador->setEnabled(separador);
    // A comma is supplied only when the box is empty, so a separator the user chose survives
    // switching between the formats that need one.
    if (separador && m_separador->text().isEmpty()) {
        m_separador->setText(QStringLiteral(","));
    }
}

// Writes the printer page into the header, mirroring cargaImpresora column by column. A control
// added to one of the two has to be added to the other, or its value is lost on reload.
void Listados::grabaControles()
{
    ClientDataSet &h = dm().cdsEditReporte();
    ponEncabezado(h, "RE_PFILE", QString::number(m_formato->currentIndex()));
    // Row 0 is the default row and -1 means that no printers were listed; both store the default
    // text. The parenthesised name is left out, so the report follows whichever printer is the
    // default when it is opened later.
    ponEncabezado(h, "RE_PRINTER",
                  m_impresora->currentIndex() <= 0 ? QString::fromLatin1(kImpresoraDefault)
                                                   : m_impresora->currentText());
    ponEncabezado(h, "RE_COPIAS", QString::number(m_copias->value()));
    ponEncabezado(h, "RE_REPORTE", m_plantilla->text());
    ponEncabezado(h, "RE_ARCHIVO", m_archivo->text());
    ponEncabezado(h, "RE_CFECHA", m_separador->text());
    ponEncabezado(h, "RE_FONTNAM", m_hoja->text());
    ponEncabezado(h, "RE_ALTO", QString::number(m_columna->value()));
    ponEncabezado(h, "RE_ANCHO", QString::number(m_renglon->value()));
    ponEncabezado(h, "RE_GENERAL", m_refrescar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    ponEncabezado(h, "RE_VERTICA", m_vertical->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    ponEncabezado(h, "RE_SOLOT", m_soloTotales->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// ---- Fields ----

void Listados::refrescaCampos(int fila)
{
    {
        const QSignalBlocker bloqueo(m_lbCampos);
        m_lbCampos->clear();
        for (int i = 0; i < int(definicion().campos.size()); ++i) {
            m_lbCampos->addItem(
                QStringLiteral("%1: %2").arg(i + 1).arg(lsLineaItems(definicion().campos, i)));
        }
        m_lbCampos->setCurrentRow(fila);
    }
    muestraCampo(fila);
}

QLineEdit *Listados::tituloCampo() const
{
    return m_panelCampo->titulo();
}

QComboBox *Listados::operacionCampo() const
{
    return m_panelCampo->operacion();
}

// Hands the panel a pointer to the entry inside campos, or null when no row is valid. Adding or
// removing fields can move the vector's storage, so each such change must be followed by
// refrescaCampos, which comes back here with a fresh pointer.
void Listados::muestraCampo(int fila)
{
    const bool hay = fila >= 0 && fila < int(definicion().campos.size());
    m_panelCampo->muestra(hay ? &definicion().campos[std::size_t(fila)] : nullptr,
                          hay ? QStringLiteral("Propiedades del Campo #%1").arg(fila + 1)
                              : QStringLiteral("Propiedades del Campo"),
                          !soloImpresion());
    m_borraCampo->setEnabled(hay && !soloImpresion());
}

void Listados::agregaCampo()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord campo = m_servicios.escogeCampo(entidad());
    // An empty record means that no field was picked, so nothing is added and the report is not
    // marked as changed.
    if (campo.vacio()) {
        return;
    }
    definicion().campos.push_back(campoDeDiccion(campo, true));
    refrescaCampos(int(definicion().campos.size()) - 1);
    marcaCambio();
}

void Listados::agregaFormulaCampo()
{
    definicion().agregaFormulaCampo();
    // Refreshing comes before the focus calls because it loads the new last field into the panel.
    // Only then does selectAll mark the new title, ready to be typed over.
    refrescaCampos(int(definicion().campos.size()) - 1);
    marcaCambio();
    tituloCampo()->setFocus(Qt::OtherFocusReason);
    tituloCampo()->selectAll();
}

void Listados::agregaRenglonNuevo()
{
    // The definition chooses where the new line goes, based on the current row, and returns the
    // row to select.
    refrescaCampos(definicion().agregaRenglonNuevo(m_lbCampos->currentRow()));
    marcaCambio();
}

void Listados::borraCampo()
{
    const int fila = m_lbCampos->currentRow();
    if (fila < 0) {
        return;
    }
    definicion().campos.erase(definicion().campos.begin() + fila);
    // Selects the entry that moved into the deleted position, or the new last one. Deleting row 2
    // of three fields gives min(2, 1) = 1, and deleting the only field gives min(0, -1) = -1,
    // which blanks the panel.
    refrescaCampos(std::min(fila, int(definicion().campos.size()) - 1));
    marcaCambio();
}

// ---- Groups ----

void Listados::refrescaGrupos(int fila)
{
    {
        const QSignalBlocker bloqueo(m_lbGrupos);
        m_lbGrupos->clear();
        for (const GrupoListado &g : definicion().grupos) {
            m_lbGrupos->addItem(g.grupo.titulo);
        }
        m_lbGrupos->setCurrentRow(fila);
    }
    muestraGrupo(fila);
}

// Loads one group into the controls and sets what may be edited. An invalid row shows the values
// of a default group with everything disabled.
void Listados::muestraGrupo(int fila)
{
    // The earlier value is restored instead of setting false, because cargaListas calls this with
    // the flag already on. Clearing it here would leave the rest of that load unprotected and mark
    // a freshly opened report as changed.
    const bool previo = m_cargando;
    m_cargando = true;
    const bool hay = fila >= 0 && fila < int(definicion().grupos.size());
    const GrupoListado vacio;
    const GrupoListado &g = hay ? definicion().grupos[std::size_t(fila)] : vacio;
    m_tituloGrupo->setText(g.grupo.titulo);
    m_formulaGrupo->setText(g.grupo.formula);
    m_saltoPagina->setChecked(g.grupo.saltoPagina);
    m_encabezado->setChecked(g.grupo.encabezado);
    m_centrado->setChecked(g.grupo.master);
    m_pie->setChecked(g.grupo.pieGrupo);
    m_totalizar->setChecked(g.grupo.totalizar);
    m_lbEncabezado->clear();
    for (const CampoListado &c : g.encabezado) {
        m_lbEncabezado->addItem(c.titulo);
    }
    m_lbPie->clear();
    for (const CampoListado &c : g.pie) {
        m_lbPie->addItem(c.titulo);
    }
    const bool editable = hay && !soloImpresion();
    // Title and formula can be edited only in calculated groups; for the others guardaGrupo also
    // leaves both values alone.
    const bool formula = editable && g.grupo.calculado != 0;
    m_tituloGrupo->setEnabled(formula);
    m_formulaGrupo->setEnabled(formula);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_encabezado, m_centrado, m_pie, m_totalizar, m_lbEncabezado,
                                          m_lbPie, m_modificaEncabezado, m_modificaPie}) {
        w->setEnabled(editable);
    }
    // The company-level group stays first: it cannot move nor go, and no group takes its place.
    m_saltoPagina->setEnabled(editable && fila > 0);
    m_borraGrupo->setEnabled(editable && fila > 0);
    m_subeGrupo->setEnabled(editable && fila > 1);
    m_bajaGrupo->setEnabled(editable && fila > 0 && fila < int(definicion().grupos.size()) - 1);
    m_cargando = previo;
}

// Copies the controls into the current group, for the text boxes and all five check boxes alike.
// The flag check comes first because muestraGrupo triggers this method while the controls still
// mix old and new values.
void Listados::guardaGrupo()
{
    const int fila = m_lbGrupos->currentRow();
    if (m_cargando || fila < 0 || fila >= int(definicion().grupos.size())) {
        return;
    }
    GrupoOpciones &g = definicion().grupos[std::size_t(fila)].grupo;
    if (g.calculado != 0) {
        g.titulo = m_tituloGrupo->text();
        g.formula = m_formulaGrupo->text();
        m_lbGrupos->item(fila)->setText(g.titulo);
    }
    g.saltoPagina = m_saltoPagina->isChecked();
    g.encabezado = m_encabezado->isChecked();
    g.master = m_centrado->isChecked();
    g.pieGrupo = m_pie->isChecked();
    g.totalizar = m_totalizar->isChecked();
    marcaCambio();
}

void Listados::agregaGrupo()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord campo = m_servicios.escogeCampo(entidad());
    if (campo.vacio()) {
        return;
    }
    // A group whose title is already in the list is refused without a message, and the definition
    // stays as it was.
    for (const GrupoListado &g : definicion().grupos) {
        if (g.grupo.titulo == campo.titulo) {
            return;
        }
    }
    GrupoListado g;
    // A new group starts with header, footer and totals on. Its header gets one line for the same
    // field, labelled with the short title when there is one and the full title otherwise. The
    // footer list gets no entries here.
    asignaDiccionCampo(campo, g.grupo);
    g.grupo.totalizar = true;
    g.grupo.encabezado = true;
    g.grupo.pieGrupo = true;
    CampoListado encabezado = campoDeDiccion(campo, false);
    encabezado.titulo = campo.tcorto.isEmpty() ? campo.titulo : campo.tcorto;
    g.encabezado.push_back(encabezado);
    definicion().grupos.push_back(g);
    refrescaGrupos(int(definicion().grupos.size()) - 1);
    marcaCambio();
}

void Listados::agregaFormulaGrupo()
{
    definicion().agregaFormulaGrupo();
    refrescaGrupos(int(definicion().grupos.size()) - 1);
    marcaCambio();
    m_tituloGrupo->setFocus(Qt::OtherFocusReason);
    m_tituloGrupo->selectAll();
}

void Listados::borraGrupo()
{
    // The definition decides whether the group may go. A negative result means that nothing was
    // removed; otherwise it is the row to select next.
    const int fila = definicion().borraGrupo(m_lbGrupos->currentRow());
    if (fila < 0) {
        return;
    }
    refrescaGrupos(fila);
    marcaCambio();
}

void Listados::modificaEncabezado(bool pie)
{
    const int fila = m_lbGrupos->currentRow();
    if (fila < 0 || soloImpresion()) {
        return;
    }
    // The editor works directly on the chosen header or footer list through this reference. When
    // it reports a change, the group is shown again so that the small lists on the page match.
    GrupoListado &g = definicion().grupos[std::size_t(fila)];
    std::vector<CampoListado> &lista = pie ? g.pie : g.encabezado;
    const QString caption = (pie ? QStringLiteral("Pie: ") : QStringLiteral("Encabezado: ")) + g.grupo.titulo;
    if (editaPropiedadesGrupo(entidad(), caption, lista, nombresParametros(), m_servicios.escogeCampo,
                              m_servicios.editaFormula)) {
        marcaCambio();
        muestraGrupo(fila);
    }
}

// ---- Parameters ----

void Listados::refrescaParametros(int fila)
{
    {
        const QSignalBlocker bloqueo(m_lbParametros);
        m_lbParametros->clear();
        for (const CampoMaster &p : definicion().parametros) {
            m_lbParametros->addItem(p.titulo);
        }
        m_lbParametros->setCurrentRow(fila);
    }
    muestraParametro(fila);
}

void Listados::muestraParametro(int fila)
{
    const bool hay = fila >= 0 && fila < int(definicion().parametros.size());
    m_propiedadesParametro->setTitle(hay ? QString::fromUtf8("Propiedades del Parámetro #%1").arg(fila + 1)
                                         : QString::fromUtf8("Propiedades del Parámetro"));
    // Blocking the two boxes keeps loading a parameter separate from editing one. The add button
    // is refreshed here as well, since this runs after each addition or deletion and the
    // definition may have reached or left its limit.
    const QSignalBlocker b1(m_tituloParametro);
    const QSignalBlocker b2(m_valorParametro);
    m_tituloParametro->setText(hay ? definicion().parametros[std::size_t(fila)].titulo : QString());
    m_valorParametro->setText(hay ? definicion().parametros[std::size_t(fila)].formula : QString());
    m_propiedadesParametro->setEnabled(hay && !soloImpresion());
    m_borraParametro->setEnabled(hay && !soloImpresion());
    m_agregaParametro->setEnabled(definicion().puedeAgregarParametro() && !soloImpresion());
}

void Listados::guardaParametro()
{
    const int fila = m_lbParametros->currentRow();
    if (fila < 0 || fila >= int(definicion().parametros.size())) {
        return;
    }
    CampoMaster &p = definicion().parametros[std::size_t(fila)];
    // editingFinished also fires when a box merely loses focus, so equal values return here and
    // moving through the page does not mark the report as changed.
    if (p.titulo == m_tituloParametro->text() && p.formula == m_valorParametro->text()) {
        return;
    }
    p.titulo = m_tituloParametro->text();
    p.formula = m_valorParametro->text();
    // Any edit sets the type back to automatic, so a type held for the previous formula is not
    // carried over to the new one.
    p.tipoCampo = TipoGlobal::tgAutomatico;
    m_lbParametros->item(fila)->setText(p.titulo);
    marcaCambio();
}

void Listados::agregaParametro()
{
    // The definition can refuse another parameter, and then neither the list nor the change mark
    // is touched.
    if (!definicion().agregaParametro()) {
        return;
    }
    refrescaParametros(int(definicion().parametros.size()) - 1);
    marcaCambio();
    m_tituloParametro->setFocus(Qt::OtherFocusReason);
}

void Listados::borraParametro()
{
    const int fila = m_lbParametros->currentRow();
    if (fila < 0) {
        return;
    }
    definicion().parametros.erase(definicion().parametros.begin() + fila);
    // The same selection rule as for fields: the next parameter, else the new last one, else -1
    // when the list is empty.
    refrescaParametros(std::min(fila, int(definicion().parametros.size()) - 1));
    marcaCambio();
}

// ---- Main table and run ----

void Listados::cambiaTablaPrincipal()
{
    const int anterior = entidad();
    int nueva = anterior;
    ClientDataSet &h = dm().cdsEditReporte();
    const int clasifi = h.field(QStringLiteral("RE_CLASIFI")).asInteger();
    // Counts as true when the service is not set. When it is false the chooser still opens, but
    // its result is not applied.
    const bool modoCardo = !m_servicios.modoCardo || m_servicios.modoCardo();
    if (!m_listados.escogeTablaPrincipal || !m_listados.escogeTablaPrincipal(nueva, clasifi, modoCardo)) {
        return;
    }
    if (!modoCardo || nueva == anterior) {
        return;
    }
    // This only lists what would be lost, so the user can decide; the removal itself happens
    // further down with the same arguments. A missing confirmation service counts as a refusal, so
    // nothing is dropped without consent.
    const QStringList bitacora = definicion().listaIncompatibles(nueva, m_listados.entidadValida);
    if (!bitacora.isEmpty() &&
        (!m_listados.confirmaIncompatibles || !m_listados.confirmaIncompatibles(bitacora))) {
        return;
    }
    QString tabla;
    bool nivel0 = false;
    // Looked up before anything is removed, which is what makes the message's statement that the
    // report remains unchanged true.
    if (!m_listados.tablaDeEntidad || !m_listados.tablaDeEntidad(nueva, tabla, nivel0)) {
        dsDialogoError(windowTitle(),
                       QStringLiteral("Error al buscar la Tabla #%1.\r\nLa Tabla Principal no pudo ser "
                                      "cambiada.\r\nEl Reporte permanece sin cambios.")
                           .arg(nueva));
        return;
    }
    definicion().quitaIncompatibles(nueva, m_listados.entidadValida);
    const auto nombre = [this](int e) {
        // Falls back to the number itself, so without a name service table 12 appears as "12" both
        // in the message and in RE_TABLA.
        return m_listados.nombreEntidad ? m_listados.nombreEntidad(e) : QString::number(e);
    };
    dsDialogoInformacion(windowTitle(), QStringLiteral("La Tabla Principal fue Cambiada de\r\n") +
                                            nombre(anterior) + QStringLiteral(" a ") + nombre(nueva));
    // The data set must be in edit mode before its fields are assigned. If it is already being
    // edited, the pending changes carry on in the same edit.
    if (!h.isEditing()) {
        h.edit();
    }
    // The main table's columns come with the header from the dictionary, not from the report.
    for (const char *campo : {"EN_NIVEL0", "EN_TABLA", "RE_TABLA"}) {
        if (Field *f = h.findField(QString::fromLatin1(campo))) {
            f->setReadOnly(false);
        }
    }
    ponEncabezado(h, "EN_NIVEL0", nivel0 ? QStringLiteral("S") : QStringLiteral("N"));
    ponEncabezado(h, "EN_TABLA", tabla);
    h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(nueva);
    ponEncabezado(h, "RE_TABLA", nombre(nueva));
    marcaCambio();
    const bool previo = m_cargando;
    m_cargando = true;
    // Calls the base version on purpose: this class's own cargaListas would also reload the
    // printer page from the header and discard values there that have not been written yet. Fields
    // and groups are refreshed because incompatible entries may have been removed from them.
    BaseReportes::cargaListas();
    refrescaCampos(definicion().campos.empty() ? -1 : 0);
    refrescaGrupos(definicion().grupos.empty() ? -1 : 0);
    m_cargando = previo;
}

// Runs the report with what is on screen. The printer controls are written to the header first
// because the run receives the data module, not the widgets, while the page range is handed over
// separately.
void Listados::ejecutaReporte(int pantalla)
{
    grabaControles();
    CorridaListado corrida(dm(), m_listados.corrida);
    corrida.setRangoPaginas(m_paginaInicial->text(), m_paginaFinal->text());
    // The run works on a copy: the links to the query's columns never reach the edited items.
    DefinicionListado copia = definicion();
    try {
        // Numbers outside the three outputs are brought to the nearest one: -1 becomes 0 and 5
        // becomes 2. Errors of the two types caught below end in this method, the first handed to
        // muestraErrorEnPagina and the other shown in a dialog, so the editor stays open with its
        // contents.
        corrida.ejecuta(copia, PantallaReporte(std::clamp(pantalla, 0, 2)));
    } catch (const ErrorEnPagina &e) {
        muestraErrorEnPagina(e);
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
    }
}

} // namespace cardo
