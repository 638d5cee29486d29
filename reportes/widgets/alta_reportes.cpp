/*
 * Creates a new report through a wizard and hands it to the report editor. altaReporte starts a
 * blank definition, runs the wizard modally and, if it finished, opens the editor on the same
 * header dataset; whatever the editor leaves unsaved is cancelled afterwards. Inside the wizard
 * the chosen kind decides which pages are in the stack, the table decides which dictionary fields
 * are offered, and finishing writes first the header and then the items. The preview writes to the
 * same datasets, so both steps are made to be repeated. The dictionary's default and search
 * datasets are shared cursors whose filters and current record the methods set before reading.
 */
#include "reportes/widgets/alta_reportes.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/campo_master.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/definicion_listado.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kAltaTitulo = "Alta de Reportes";
const char *const kAltaSinTablas = "La Clasificación no Contiene Ninguna Tabla";
const char *const kAltaErrorTabla = "Error al buscar la Tabla #%1.\r\nEl reporte no pudo ser dado de alta.";
const char *const kAltaCancelar = "¿ Desea Cancelar la Creación de Reportes ?";
const char *const kAltaGrupoEmpresa = "Grupo Nivel Empresa";
// The main tables of the journals: payrolls, concepts and the accounts' movements.
constexpr int kAltaEntidadesPoliza[] = {50, 5, 144};
// The new employees' listings may take a filter of their own instead of the default "active".
constexpr int kAltaGlobalFiltroActivos = 190;
// Consulted only when the flag above is on; a blank text leaves the default filter in place.
constexpr int kAltaGlobalTextoActivos = 191;
constexpr int kAltaEntidadEmpleados = 10;
// The dictionary's field kinds (AT_TIPO) whose default filters read a list of their own.
constexpr int kAltaTipoBooleano = 0;
constexpr int kAltaTipoFloat = 1;
constexpr int kAltaTipoTexto = 4;
// A field item keeps its AT_CAMPO name under this role and its table's code under the next one.
// The items of the table list carry the code alone.
constexpr int kAltaRolCampo = Qt::UserRole;
constexpr int kAltaRolEntidad = Qt::UserRole + 1;

// The report kind of each entry of the radio group.
int altaTipoDeOpcion(int opcion, int tipoPoliza)
{
    // Options without a case of their own are returned unchanged, so their ids must equal the
    // TipoReporte values. With no button checked the id is -1, and -1 comes back.
    switch (opcion) {
    case AltaReportes::opRapida:
        return int(TipoReporte::trImpresionRapida);
    case AltaReportes::opPoliza:
        // Index 0 is the first entry of the journal combo box, the one by concept; another index
        // gives the journal by group.
        return tipoPoliza == 0 ? int(TipoReporte::trPolizaConcepto) : int(TipoReporte::trPoliza);
    default:
        return opcion;
    }
}

// A missing field and a null one both read as an empty text, so callers need no check of their
// own.
QString altaTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asString() : QString();
}

// Gives 0 for a missing or null field; the callers cannot tell that from a stored 0.
int altaEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

// Lifts the read-only mark before writing, and does not put it back. A dataset without the field
// is left as it was, with no error.
void altaPon(ClientDataSet &ds, const char *campo, const QString &valor)
{
    if (Field *f = ds.findField(QString::fromLatin1(campo))) {
        f->setReadOnly(false);
        f->setAsString(valor);
    }
}

// One item of the new report, as the editors read it.
struct AltaItem final
{
    int tipo = 0;
    // Counted separately for orders and for filters; for a column it is the row in the field list.
    int posicion = 0;
    int entidad = 0;
    QString formula;
    QString titulo;
    // The width for a column; for a filter, the AT_FILTRO code of its default.
    int ancho = 0;
    // The total operation for a column; for a filter, the sum of LV_CODIGO and AT_ENTIDAD.
    int oper = 0;
    int tfield = 0;
    QString mascara;
    // The default value of a filter as text; it stays empty for the other kinds of item.
    QString requiere;
    int calc = 0;
    int show = 0;
    QString descrip;
};

// Appends and posts one complete row, so the dataset is out of insert state again when the next
// item comes.
void altaEscribeItem(ClientDataSet &items, const AltaItem &item)
{
    items.append();
    items.field(QStringLiteral("CR_TIPO")).setAsInteger(item.tipo);
    items.field(QStringLiteral("CR_POSICIO")).setAsInteger(item.posicion);
    items.field(QStringLiteral("CR_SUBPOS")).setAsInteger(-1);
    items.field(QStringLiteral("CR_TABLA")).setAsInteger(item.entidad);
    items.field(QStringLiteral("CR_CLASIFI")).setAsInteger(item.entidad);
    items.field(QStringLiteral("CR_FORMULA")).setAsString(item.formula);
    items.field(QStringLiteral("CR_CALC")).setAsInteger(item.calc);
    items.field(QStringLiteral("CR_ANCHO")).setAsInteger(item.ancho);
    items.field(QStringLiteral("CR_MASCARA")).setAsString(item.mascara);
    items.field(QStringLiteral("CR_TFIELD")).setAsInteger(item.tfield);
    items.field(QStringLiteral("CR_OPER")).setAsInteger(item.oper);
    items.field(QStringLiteral("CR_REQUIER")).setAsString(item.requiere);
    // Titles longer than 30 characters are cut here, since the dictionary's titles are not limited
    // before this point.
    items.field(QStringLiteral("CR_TITULO")).setAsString(item.titulo.left(30));
    // This field and CR_DESCRIP may be absent from the dataset, and are then skipped.
    if (Field *f = items.findField(QStringLiteral("CR_SHOW"))) {
        f->setAsInteger(item.show);
    }
    if (Field *f = items.findField(QStringLiteral("CR_DESCRIP"))) {
        f->setAsString(item.descrip);
    }
    items.post();
}

// The dictionary's field of a table (cdsBuscaPorTabla, unfiltered) as the item of the kind.
AltaItem altaItemDeCampo(const ClientDataSet &campo, int tipo, int posicion)
{
    // Reads the current record of the dataset, so the caller must have located the field first.
    // Width, operation and mask are left at their defaults for the caller to fill in.
    AltaItem item;
    item.tipo = tipo;
    item.posicion = posicion;
    item.entidad = altaEntero(campo, "EN_CODIGO");
    // A table COLABORA with a field CB_CODIGO gives the formula COLABORA.CB_CODIGO.
    item.formula = altaTexto(campo, "EN_TABLA") + QLatin1Char('.') + altaTexto(campo, "AT_CAMPO");
    item.titulo = altaTexto(campo, "AT_TCORTO");
    item.tfield = altaEntero(campo, "AT_TIPO");
    return item;
}

QPushButton *altaBoton(const char *nombre, const QString &texto, const QString &ayuda, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    // In a dialog an auto-default button can take the Enter key; with this off, Enter stays with
    // the wizard's own buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds all the pages once and leaves the stack set for a listing, the kind checked at the start.
// The data that depends on the report is loaded later, in showEvent.
AltaReportes::AltaReportes(DmReportes &dm, DmBaseDiccionario &diccionario, ServiciosAltaReportes servicios,
                           QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
    , m_diccionario(diccionario)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("AltaReportes_DevEx"));
    setWindowTitle(QString::fromUtf8(kAltaTitulo));

    // The kind.
    m_paginaTipo = new QWidget(wizardControl());
    m_paginaTipo->setObjectName(QStringLiteral("tsTipoReporte"));
    auto *grupoTipo = new QGroupBox(QStringLiteral("Tipo de Reporte"), m_paginaTipo);
    grupoTipo->setObjectName(QStringLiteral("RE_TIPO"));
    auto *capaTipo = new QVBoxLayout(grupoTipo);
    m_tipos = new QButtonGroup(this);
    // Button ids run without gaps while i skips two kinds, so an id is not always a TipoReporte
    // value; altaTipoDeOpcion translates it.
    int opcion = 0;
    for (int i = 0; i <= int(TipoReporte::trFuturo); ++i) {
        // The journal by concept has no button of its own: it is chosen in the combo box once the
        // journal option is picked.
        if (i == int(TipoReporte::trPolizaConcepto) || i == int(TipoReporte::trFuturo)) {
            continue;
        }
        auto *boton = new QRadioButton(obtieneElemento(ListasFijas::lfTipoReporte, i), grupoTipo);
        boton->setObjectName(QStringLiteral("RE_TIPO%1").arg(opcion));
        m_tipos->addButton(boton, opcion++);
        capaTipo->addWidget(boton);
    }
    capaTipo->addStretch(1);
    m_tipos->button(opListado)->setChecked(true);
    m_imagen = new QLabel(m_paginaTipo);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setAlignment(Qt::AlignCenter);
    m_imagen->setMinimumSize(120, 120);
    auto *capaPaginaTipo = new QHBoxLayout(m_paginaTipo);
    capaPaginaTipo->addWidget(grupoTipo, 1);
    capaPaginaTipo->addWidget(m_imagen, 1);

    // The classification and the main table, on the base's first page.
    QWidget *paginaTablas = paginaParametros();
    m_grupoClasifi = new QGroupBox(QStringLiteral(" Clasificaciones "), paginaTablas);
    m_grupoClasifi->setObjectName(QStringLiteral("GBClasificacion"));
    m_clasificaciones = new QListWidget(m_grupoClasifi);
    m_clasificaciones->setObjectName(QStringLiteral("rgClasificacion"));
    (new QVBoxLayout(m_grupoClasifi))->addWidget(m_clasificaciones);
    auto *grupoTablas = new QGroupBox(QStringLiteral(" Tabla Principal "), paginaTablas);
    grupoTablas->setObjectName(QStringLiteral("GBTablas"));
    m_tablas = new QListWidget(grupoTablas);
    m_tablas->setObjectName(QStringLiteral("LBTablas"));
    (new QVBoxLayout(grupoTablas))->addWidget(m_tablas);
    auto *capaTablas = new QHBoxLayout(paginaTablas);
    capaTablas->addWidget(m_grupoClasifi, 1);
    capaTablas->addWidget(grupoTablas, 2);

    // The template, or the journal's kind and main table.
    m_paginaPlantilla = new QWidget(wizardControl());
    m_paginaPlantilla->setObjectName(QStringLiteral("tsPlantilla"));
    auto *capaPlantilla = new QGridLayout(m_paginaPlantilla);
    capaPlantilla->addWidget(new QLabel(QString::fromUtf8("Título:"), m_paginaPlantilla), 0, 0,
                             Qt::AlignRight);
    m_titulo = new QLineEdit(m_paginaPlantilla);
    m_titulo->setObjectName(QStringLiteral("RE_NOMBRE"));
    m_titulo->setMaxLength(30);
    capaPlantilla->addWidget(m_titulo, 0, 1, 1, 2);
    m_etiquetaPlantilla = new QLabel(QStringLiteral("Nombre plantilla:"), m_paginaPlantilla);
    capaPlantilla->addWidget(m_etiquetaPlantilla, 1, 0, Qt::AlignRight);
    m_plantilla = new QLineEdit(m_paginaPlantilla);
    m_plantilla->setObjectName(QStringLiteral("RE_REPORTE"));
    capaPlantilla->addWidget(m_plantilla, 1, 1);
    m_bPlantilla = new QToolButton(m_paginaPlantilla);
    m_bPlantilla->setObjectName(QStringLiteral("bPlantilla"));
    m_bPlantilla->setToolTip(QStringLiteral("Buscar Directorio"));
    m_bPlantilla->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    capaPlantilla->addWidget(m_bPlantilla, 1, 2);
    m_tipoPoliza = new QComboBox(m_paginaPlantilla);
    m_tipoPoliza->setObjectName(QStringLiteral("cbTipoPoliza"));
    // The order of these texts is read by index in altaTipoDeOpcion, so the one by concept must
    // stay first.
    m_tipoPoliza->addItems({QString::fromUtf8("Póliza por concepto"), QString::fromUtf8("Póliza por grupo")});
    // Starts in row 2; tipoCambiado moves it up to row 1 while a journal is chosen.
    capaPlantilla->addWidget(m_tipoPoliza, 2, 1, 1, 2);
    m_etiquetaTabla = new QLabel(QStringLiteral("Tabla Principal:"), m_paginaPlantilla);
    capaPlantilla->addWidget(m_etiquetaTabla, 3, 0, Qt::AlignRight);
    m_entidadPoliza = new QComboBox(m_paginaPlantilla);
    m_entidadPoliza->setObjectName(QStringLiteral("RE_ENTIDAD"));
    capaPlantilla->addWidget(m_entidadPoliza, 3, 1, 1, 2);
    capaPlantilla->setColumnStretch(1, 1);
    capaPlantilla->setRowStretch(4, 1);

    // The fields of a listing.
    m_paginaCampos = new QWidget(wizardControl());
    m_paginaCampos->setObjectName(QStringLiteral("tsCampos"));
    auto *capaCampos = new QGridLayout(m_paginaCampos);
    capaCampos->addWidget(new QLabel(QString::fromUtf8("Título:"), m_paginaCampos), 0, 0, Qt::AlignRight);
    m_tituloCampos = new QLineEdit(m_paginaCampos);
    m_tituloCampos->setObjectName(QStringLiteral("RE_NOMBRE2"));
    m_tituloCampos->setMaxLength(30);
    capaCampos->addWidget(m_tituloCampos, 0, 1);
    auto *contenido = new QGroupBox(QStringLiteral("Contenido"), m_paginaCampos);
    contenido->setObjectName(QStringLiteral("GBContenido"));
    m_campos = new QListWidget(contenido);
    m_campos->setObjectName(QStringLiteral("CBCampos"));
    auto *botones = new QVBoxLayout;
    m_prender =
        altaBoton("Prender", QStringLiteral("&Prender Todos"), QStringLiteral("Activar Todos"), contenido);
    m_apagar =
        altaBoton("Apagar", QStringLiteral("&Apagar Todos"), QStringLiteral("Desactivar Todos"), contenido);
    m_consultar = altaBoton("Consultar", QStringLiteral("Consultar"),
                            QStringLiteral("Consultar vista previa del reporte a generar"), contenido);
    m_consultar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    botones->addWidget(m_prender);
    botones->addWidget(m_apagar);
    botones->addStretch(1);
    botones->addWidget(m_consultar);
    auto *capaContenido = new QHBoxLayout(contenido);
    capaContenido->addWidget(m_campos, 1);
    capaContenido->addLayout(botones);
    capaCampos->addWidget(contenido, 1, 0, 1, 2);
    capaCampos->setRowStretch(1, 1);
    capaCampos->setColumnStretch(1, 1);

    setEncabezado(m_paginaTipo, QStringLiteral("Tipo de Reporte"),
                  QString::fromUtf8("Selección del tipo de reporte a generar."));
    setEncabezado(
        paginaTablas, QString::fromUtf8("Clasificación/Tabla"),
        QString::fromUtf8("Selección de clasificación y tabla sobre la que se realizara el reporte."));
    setEncabezado(m_paginaPlantilla, QStringLiteral("Plantilla"),
                  QStringLiteral("Datos de la plantilla a generar."));
    setEncabezado(m_paginaCampos, QStringLiteral("Campos a Mostrar"),
                  QString::fromUtf8("Selección de campos a mostrar en el reporte."));
    // The base's summary page has no place here: the pages are the kind's own.
    wizardControl()->removeWidget(paginaEjecucion());
    // Taking a widget out of a stack does not delete it, so it is hidden as well.
    paginaEjecucion()->hide();
    // Must come after the four pages exist, because ajustaPaginas touches each of them, including
    // the ones left out of the list.
    ajustaPaginas({m_paginaTipo, paginaTablas, m_paginaCampos});

    // The rows of the list widget match the indexes of m_listaClasifi, and the code is looked up
    // by row. Sorting or filtering one without the other would pick the wrong classification.
    m_listaClasifi = m_diccionario.getListaClasifi();
    for (const auto &[nombre, codigo] : m_listaClasifi) {
        m_clasificaciones->addItem(nombre);
    }
    // A caller that gives no modoCardo function is treated as if it had answered true.
    const bool modoCardo = !m_servicios.modoCardo || m_servicios.modoCardo();
    // With a single classification there is nothing to choose, so the box is hidden; its row is
    // still selected and still fills the tables.
    m_grupoClasifi->setVisible(modoCardo && m_listaClasifi.size() > 1);
    resize(620, 460);

    // idClicked answers to the user's clicks and not to setChecked, which is why showEvent calls
    // tipoCambiado itself.
    connect(m_tipos, &QButtonGroup::idClicked, this, [this](int) { tipoCambiado(); });
    connect(m_clasificaciones, &QListWidget::currentRowChanged, this,
            [this](int) { clasificacionCambiada(); });
    // A double click acts as the Next button, so it passes through the same checks before moving.
    connect(m_tablas, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { siguiente()->click(); });
    // The title has an edit on two pages. Each one passes its text to ponTitulo, which keeps both
    // equal.
    const auto sincroniza = [this](const QString &texto) { ponTitulo(texto); };
    connect(m_titulo, &QLineEdit::textChanged, this, sincroniza);
    connect(m_tituloCampos, &QLineEdit::textChanged, this, sincroniza);
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    connect(m_consultar, &QPushButton::clicked, this, &AltaReportes::vistaPrevia);
    connect(m_bPlantilla, &QToolButton::clicked, this, [this] {
        if (!m_servicios.escogePlantilla) {
            return;
        }
        const QString nombre = m_servicios.escogePlantilla(m_plantilla->text());
        // An empty answer keeps the template name already in the box.
        if (!nombre.isEmpty()) {
            m_plantilla->setText(nombre);
        }
    });
    // Going forward from the table page loads the field list first, and the move is stopped when
    // preparaCampos returns false. Going back is not checked.
    wizard().setBeforeMove([this](int &, bool &puede) {
        if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros()) {
            puede = preparaCampos();
        }
    });
    // The question has No as its default button. On Yes the header's pending edit is dropped here,
    // before the wizard closes.
    wizard().setAlCancelar([this](bool &lOk) {
        lOk = dialogoConfirma(windowTitle(), QString::fromUtf8(kAltaCancelar), 0, MsgDlgBtn::mbNo);
        if (lOk && m_dm.cdsEditReporte().isEditing()) {
            m_dm.cdsEditReporte().cancel();
        }
    });
}

AltaReportes::~AltaReportes() = default;

// Combines the radio button with the journal combo box, so the answer can change without a new
// click on the buttons.
int AltaReportes::tipoReporte() const
{
    return altaTipoDeOpcion(m_tipos->checkedId(), m_tipoPoliza->currentIndex());
}

int AltaReportes::tablaPrincipal() const
{
    const int tipo = tipoReporte();
    if (tipo == int(TipoReporte::trPoliza) || tipo == int(TipoReporte::trPolizaConcepto)) {
        // A combo box with no selection has index -1, which becomes 0 and so table 50; the upper
        // limit keeps the index inside the three entries.
        const int i = std::max(0, m_entidadPoliza->currentIndex());
        return kAltaEntidadesPoliza[std::min(i, 2)];
    }
    const QListWidgetItem *item = m_tablas->currentItem();
    // Gives 0 when no table is selected.
    return item != nullptr ? item->data(kAltaRolEntidad).toInt() : 0;
}

// Loads the data on the first show only. The flag is set before the work, so a failed load shows
// its error once and is not tried again on a later show.
void AltaReportes::showEvent(QShowEvent *event)
{
    if (!m_conectado) {
        m_conectado = true;
        try {
            const CursorEspera espera;
            VelaClientDataSet &h = m_dm.cdsEditReporte();
            if (!h.isActive()) {
                h.conectar();
            }
            m_diccionario.llenaArregloEntidades();
            m_entidadPoliza->clear();
            for (const int entidad : kAltaEntidadesPoliza) {
                m_entidadPoliza->addItem(m_dm.obtieneEntidad(entidad));
            }
            m_entidadPoliza->setCurrentIndex(0);
            ponTitulo(altaTexto(h, "RE_NOMBRE"));
            m_plantilla->setText(altaTexto(h, "RE_REPORTE"));
            const int fila = DmBaseDiccionario::getPosClasifi(m_listaClasifi, m_dm.clasifActivo());
            // A classification that is not in the list gives a negative position, which becomes
            // the first row.
            m_clasificaciones->setCurrentRow(std::max(0, fila));
            // Called by hand because currentRowChanged is emitted only when the row really
            // changes; otherwise the tables might stay empty.
            clasificacionCambiada();
            tipoCambiado();
        } catch (const std::exception &error) {
            dialogoExcepcion(QString::fromUtf8("¡ Error Al Conectar Forma !"),
                             QString::fromUtf8("¡ Ventana No Pudo Ser Conectada A Sus Datos !"), error, 0);
        }
        // Resets the memory of the last loaded table and kind, so that the first call to
        // preparaCampos builds the list instead of taking it as already loaded.
        m_ultimaEntidad = -1;
        m_ultimaTipo = 6;
        m_clasificaciones->setEnabled(!m_servicios.modoCardo || m_servicios.modoCardo());
    }
    CxBaseWizard::showEvent(event);
}

void AltaReportes::ponTitulo(const QString &texto)
{
    // Writing only when the text differs ends the chain of textChanged signals between the two
    // edits. It also leaves the cursor alone in the one being typed in, since setText would move
    // it to the end.
    if (m_titulo->text() != texto) {
        m_titulo->setText(texto);
    }
    if (m_tituloCampos->text() != texto) {
        m_tituloCampos->setText(texto);
    }
}

void AltaReportes::clasificacionCambiada()
{
    // Selecting the first row emits currentRowChanged, which calls this method again to do the
    // filling; returning here avoids filling the tables twice.
    if (m_clasificaciones->currentRow() < 0 && m_clasificaciones->count() > 0) {
        m_clasificaciones->setCurrentRow(0);
        return;
    }
    m_tablas->clear();
    const int fila = m_clasificaciones->currentRow();
    if (fila < 0 || fila >= m_listaClasifi.size()) {
        return;
    }
    for (const auto &[titulo, entidad] : m_diccionario.tablasPorClasificacion(m_listaClasifi[fila].second)) {
        auto *item = new QListWidgetItem(titulo, m_tablas);
        // tablaPrincipal reads the code back from this role.
        item->setData(kAltaRolEntidad, entidad);
    }
    // Keeps a table selected whenever there is one, so Next works without a click in the list.
    if (m_tablas->count() > 0) {
        m_tablas->setCurrentRow(0);
    }
}

void AltaReportes::ajustaPaginas(const QList<QWidget *> &paginas)
{
    // Rebuilds the stack from an ordered list of pages. The four pages are taken out first, so the
    // new order does not depend on the old one.
    QStackedWidget *pila = wizardControl();
    QWidget *actual = pila->currentWidget();
    for (QWidget *p : {m_paginaTipo, paginaParametros(), m_paginaPlantilla, m_paginaCampos}) {
        pila->removeWidget(p);
        // A page out of the stack stays a child of it: hidden, or it would show over the others.
        p->hide();
    }
    for (QWidget *p : paginas) {
        pila->addWidget(p);
    }
    // If the page on view is not part of the new list, indexOf gives -1 and the wizard goes to the
    // first page.
    const int i = pila->indexOf(actual);
    pila->setCurrentIndex(std::max(0, i));
    actualizaPagina();
}

void AltaReportes::tipoCambiado()
{
    // Adapts the image, the template page and the sequence of pages to the checked kind. The
    // template page serves two purposes, so its widgets are shown or hidden in groups.
    const int opcion = m_tipos->checkedId();
    const QStyle::StandardPixmap imagenes[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon,
                                               QStyle::SP_FileDialogListView, QStyle::SP_DriveHDIcon,
                                               QStyle::SP_FileDialogInfoView};
    // The limits keep the index inside the five images, also when no button is checked and the id
    // is -1.
    m_imagen->setPixmap(style()->standardIcon(imagenes[std::clamp(opcion, 0, 4)]).pixmap(96, 96));
    const bool poliza = opcion == opPoliza;
    const bool plantilla = opcion == opForma || opcion == opEtiqueta;
    m_etiquetaPlantilla->setVisible(plantilla || poliza);
    m_etiquetaPlantilla->setText(poliza ? QString::fromUtf8("Tipo de póliza:")
                                        : QStringLiteral("Nombre plantilla:"));
    m_plantilla->setVisible(plantilla);
    m_bPlantilla->setVisible(plantilla);
    m_tipoPoliza->setVisible(poliza);
    m_etiquetaTabla->setVisible(poliza);
    m_entidadPoliza->setVisible(poliza);
    // The cast is valid because the constructor gave this page a QGridLayout; changing the layout
    // there means changing this line too.
    QGridLayout *capa = static_cast<QGridLayout *>(m_paginaPlantilla->layout());
    // For a journal the combo box takes row 1, beside the label that now reads as the journal's
    // kind and in place of the hidden template name. For the other kinds it returns to row 2,
    // hidden.
    capa->removeWidget(m_tipoPoliza);
    capa->addWidget(m_tipoPoliza, poliza ? 1 : 2, 1, 1, 2);
    if (opcion == opListado) {
        ajustaPaginas({m_paginaTipo, paginaParametros(), m_paginaCampos});
    } else if (poliza) {
        // A journal has no table page, as its table comes from the combo box on the template page.
        // The check made on leaving the table page therefore does not run for it.
        ajustaPaginas({m_paginaTipo, m_paginaPlantilla});
    } else {
        ajustaPaginas({m_paginaTipo, paginaParametros(), m_paginaPlantilla});
    }
}

// Fills the field list for the chosen table and kind. Returns false only when the classification
// has no tables, after telling the user.
bool AltaReportes::preparaCampos()
{
    if (m_tablas->count() == 0) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kAltaSinTablas), 0);
        return false;
    }
    const int tabla = tablaPrincipal();
    const int tipo = tipoReporte();
    // With the same table and kind the list stays as it is, so moving back and forward keeps the
    // user's checks and generaItems can call this again.
    if (tabla == m_ultimaEntidad && tipo == m_ultimaTipo) {
        return true;
    }
    m_ultimaEntidad = tabla;
    m_ultimaTipo = tipo;
    const CursorEspera espera;
    m_campos->clear();
    for (const auto &[titulo, campo] : m_diccionario.camposPorEntidad(tabla, true)) {
        auto *item = new QListWidgetItem(titulo, m_campos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is also what makes the check box appear in the list.
        item->setCheckState(Qt::Unchecked);
        item->setData(kAltaRolCampo, campo.first);
        item->setData(kAltaRolEntidad, campo.second);
    }
    // Loaded for every kind, but the columns are marked for a listing alone. For the others the
    // fields stay unchecked, so generaItems finds no columns to write.
    m_diccionario.conectarDatosDefault(tabla);
    if (tipo != int(TipoReporte::trListado)) {
        return true;
    }
    // The default columns first and checked, in their order; a related table's field is added.
    VelaClientDataSet &defaults = m_diccionario.cdsDatosDefault();
    VelaClientDataSet &busca = m_diccionario.cdsBuscaPorTabla();
    m_diccionario.setFiltroCamposDefault(true);
    // The filter on the shared defaults is lifted on leaving the method, also when an exception
    // cuts the loop short.
    const auto apaga = qScopeGuard([this] { m_diccionario.setFiltroCamposDefault(false); });
    // Counts the defaults placed so far and is the row of the next one. With fields A, B, C, D and
    // defaults D, B, the list becomes D, A, B, C and then D, B, A, C.
    int p = 0;
    for (defaults.first(); !defaults.eof(); defaults.next()) {
        const QString campo = altaTexto(defaults, "AT_CAMPO");
        const int entidad = altaEntero(defaults, "EN_CODIGO");
        int encontrado = -1;
        for (int i = 0; i < m_campos->count() && encontrado < 0; ++i) {
            const QListWidgetItem *item = m_campos->item(i);
            // Both parts must match, since two tables may have a field of the same name.
            if (item->data(kAltaRolCampo).toString() == campo &&
                item->data(kAltaRolEntidad).toInt() == entidad) {
                encontrado = i;
            }
        }
        QListWidgetItem *item = nullptr;
        if (encontrado >= 0) {
            // takeItem gives the item up to the caller; insertItem below returns it to the list,
            // which owns it again.
            item = m_campos->takeItem(encontrado);
        } else {
            // The search must reach fields of other tables, so the filter is removed before it. A
            // default that the dictionary does not have is skipped and p does not advance, leaving
            // no gap.
            busca.setFiltered(false);
            if (!busca.locate(QStringLiteral("EN_CODIGO;AT_CAMPO"), QList<OleVariant>{entidad, campo})) {
                continue;
            }
            // Created without a parent list so that it can be inserted at row p and not at the
            // end.
            item = new QListWidgetItem(altaTexto(busca, "AT_TITULO"));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(kAltaRolCampo, campo);
            item->setData(kAltaRolEntidad, entidad);
        }
        m_campos->insertItem(std::min(p, m_campos->count()), item);
        item->setCheckState(Qt::Checked);
        ++p;
    }
    return true;
}

void AltaReportes::marcaTodos(bool marca)
{
    for (int i = 0; i < m_campos->count(); ++i) {
        m_campos->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
}

// Puts the wizard's choices into the header without posting it. conTabla is true only when the
// wizard finishes; a preview leaves RE_TABLA as it was. The kind, table and title are already
// written if this returns false.
bool AltaReportes::escribeEncabezado(bool conTabla)
{
    VelaClientDataSet &h = m_dm.cdsEditReporte();
    // The header may already be in edit or insert state from the new definition, or from an
    // earlier preview.
    if (!h.isEditing()) {
        h.edit();
    }
    const int tabla = tablaPrincipal();
    h.field(QStringLiteral("RE_TIPO")).setAsInteger(tipoReporte());
    h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(tabla);
    h.field(QStringLiteral("RE_NOMBRE")).setAsString(m_titulo->text().trimmed());
    // Asks whether tipoCambiado left the box visible on its page, not whether it is on the screen
    // now. isVisible would say no whenever another page is in front, and the template name would
    // be lost.
    if (m_plantilla->isVisibleTo(m_paginaPlantilla)) {
        h.field(QStringLiteral("RE_REPORTE")).setAsString(m_plantilla->text().trimmed());
    }
    if (conTabla) {
        altaPon(h, "RE_TABLA", m_dm.obtieneEntidad(tabla));
    }
    // A report added outside a classification takes the one its table was chosen in.
    const int fila = m_clasificaciones->currentRow();
    // Only a header with classification 0 is filled in, and only if the table page is in the
    // stack; for a journal the selected row has nothing to do with its table.
    if (h.field(QStringLiteral("RE_CLASIFI")).asInteger() == 0 && fila >= 0 && fila < m_listaClasifi.size() &&
        m_tablas->count() > 0 && wizardControl()->indexOf(paginaParametros()) >= 0) {
        h.field(QStringLiteral("RE_CLASIFI")).setAsInteger(m_listaClasifi[fila].second);
    }
    // The table's level and name are read only after this lookup has succeeded; on failure the
    // user sees the table's number and no items are generated.
    if (!m_diccionario.existeEntidadEnTablasPorClasificacion(tabla)) {
        dialogoError(windowTitle(), QString::fromUtf8(kAltaErrorTabla).arg(tabla), 0);
        return false;
    }
    altaPon(h, "EN_NIVEL0", m_diccionario.getEsTablaNivel0() ? QStringLiteral("S") : QStringLiteral("N"));
    altaPon(h, "EN_TABLA", m_diccionario.getNombreTabla());
    return true;
}

// Rebuilds the whole item list from the dictionary defaults and the checked fields, in this order:
// orders, columns, company group, filters. It reads the header's kind and table from the wizard's
// controls.
void AltaReportes::generaItems()
{
    const CursorEspera espera;
    VelaClientDataSet &items = m_dm.cdsCampoRep();
    if (!items.isActive()) {
        items.conectar();
    }
    // Starts from nothing on each call, so a preview followed by finishing does not leave the
    // items twice.
    items.emptyDataSet();
    if (m_dm.contexto().suscripciones != nullptr) {
        m_dm.contexto().suscripciones->vacia();
    }
    const int tipo = tipoReporte();
    // A new journal starts with no items at all.
    if (tipo == int(TipoReporte::trPoliza) || tipo == int(TipoReporte::trPolizaConcepto)) {
        return;
    }
    const int tabla = tablaPrincipal();
    // Covers a kind or table changed since the field list was last loaded. When nothing changed,
    // the user's checks are kept.
    if ((tabla != m_ultimaEntidad || tipo != m_ultimaTipo) && !preparaCampos()) {
        return;
    }
    VelaClientDataSet &busca = m_diccionario.cdsBuscaPorTabla();
    VelaClientDataSet &defaults = m_diccionario.cdsDatosDefault();
    // Repeated here because preparaCampos may have returned early, without loading the defaults.
    m_diccionario.conectarDatosDefault(tabla);
    // Besides answering, this leaves the search dataset on the record found, and altaItemDeCampo
    // reads that record. It must be called right before building each item.
    const auto encuentra = [&busca](int entidad, const QString &campo) {
        busca.setFiltered(false);
        return busca.locate(QStringLiteral("EN_CODIGO;AT_CAMPO"), QList<OleVariant>{entidad, campo});
    };
    const auto apaga = qScopeGuard([this] { m_diccionario.setFiltroCamposFiltro(false); });

    // The default orders, one after another.
    m_diccionario.setFiltroCamposOrden(true);
    int orden = 0;
    for (defaults.first(); !defaults.eof(); defaults.next()) {
        // The position grows only for fields that are found, so the orders are numbered 0, 1, 2
        // without gaps.
        if (encuentra(altaEntero(defaults, "EN_CODIGO"), altaTexto(defaults, "AT_CAMPO"))) {
            altaEscribeItem(items, altaItemDeCampo(busca, int(TipoCampoReporte::crOrden), orden++));
        }
    }
    // The checked columns at their place in the list.
    for (int i = 0; i < m_campos->count(); ++i) {
        const QListWidgetItem *campo = m_campos->item(i);
        if (campo->checkState() != Qt::Checked ||
            !encuentra(campo->data(kAltaRolEntidad).toInt(), campo->data(kAltaRolCampo).toString())) {
            continue;
        }
        // The position is the row in the list and not a running count: with rows 0, 1 and 4
        // checked, the columns get positions 0, 1 and 4.
        AltaItem item = altaItemDeCampo(busca, int(TipoCampoReporte::crCampo), i);
        item.ancho = altaEntero(busca, "AT_ANCHO");
        item.oper = altaEntero(busca, "AT_TOTAL");
        item.mascara = altaTexto(busca, "AT_MASCARA");
        altaEscribeItem(items, item);
    }
    if (tipo == int(TipoReporte::trListado) || tipo == int(TipoReporte::trImpresionRapida)) {
        // The company-level group has no table or formula; its position stays at 0.
        AltaItem grupo;
        grupo.tipo = int(TipoCampoReporte::crGrupo);
        grupo.titulo = QString::fromLatin1(kAltaGrupoEmpresa);
        grupo.oper = 1;
        grupo.tfield = 1;
        grupo.show = 1;
        altaEscribeItem(items, grupo);
    }
    // The default filters; the employees' "active" one may give way to the company's own filter.
    m_diccionario.setFiltroCamposFiltro(true);
    // Both functions are optional. Without either of them the text stays empty and the default
    // filter is used.
    const bool filtroPropio =
        m_servicios.globalBooleano && m_servicios.globalBooleano(kAltaGlobalFiltroActivos);
    const QString textoPropio = filtroPropio && m_servicios.globalTexto
                                    ? m_servicios.globalTexto(kAltaGlobalTextoActivos)
                                    : QString();
    VelaClientDataSet &h = m_dm.cdsEditReporte();
    int filtro = 0;
    for (defaults.first(); !defaults.eof(); defaults.next()) {
        const QString campo = altaTexto(defaults, "AT_CAMPO");
        // The company's text replaces the default on CB_ACTIVO only when the main table is the
        // employees'. It goes to the header's RE_FILTRO instead of becoming an item, and uses up
        // no filter position.
        if (!textoPropio.trimmed().isEmpty() && tabla == kAltaEntidadEmpleados &&
            campo == QLatin1String("CB_ACTIVO")) {
            if (!h.isEditing()) {
                h.edit();
            }
            h.field(QStringLiteral("RE_FILTRO")).setAsString(textoPropio);
            continue;
        }
        if (!encuentra(altaEntero(defaults, "EN_CODIGO"), campo)) {
            continue;
        }
        AltaItem item = altaItemDeCampo(busca, int(TipoCampoReporte::crFiltro), filtro++);
        item.titulo = altaTexto(busca, "AT_TITULO");
        const int tipoCampo = altaEntero(busca, "AT_TIPO");
        const int defaultFiltro = altaEntero(busca, "AT_FILTRO");
        item.ancho = defaultFiltro;
        // A null counts as 0, so when just one of the two has a value the sum is that value: an
        // empty LV_CODIGO and an AT_ENTIDAD of 50 give 50.
        item.oper = altaEntero(busca, "LV_CODIGO") + altaEntero(busca, "AT_ENTIDAD");
        // The same code means a different entry in each list, so the field kind chooses which one
        // is read. Kinds outside these three leave the value empty.
        if (tipoCampo == kAltaTipoFloat) {
            item.requiere = obtieneElemento(ListasFijas::lfRDDDefaultsFloat, defaultFiltro);
        } else if (tipoCampo == kAltaTipoTexto) {
            item.requiere = obtieneElemento(ListasFijas::lfRDDDefaultsTexto, defaultFiltro);
        } else if (tipoCampo == kAltaTipoBooleano) {
            item.requiere = QStringLiteral("0");
        }
        item.calc = altaEntero(busca, "AT_TRANGO");
        item.descrip = altaTexto(busca, "AT_VALORAC");
        altaEscribeItem(items, item);
    }
}

// Writes header and items as finishing would, then runs the listing from them. m_creado is not
// touched, so cancelling after a preview still creates nothing.
void AltaReportes::vistaPrevia()
{
    const bool tabla = escribeEncabezado(false);
    if (tabla) {
        generaItems();
    }
    if (tipoReporte() != int(TipoReporte::trListado)) {
        return;
    }
    DefinicionListado definicion;
    // The definition is read from the items dataset, which is why the items are generated before
    // this.
    definicion.carga(m_dm.cdsCampoRep());
    CorridaListado corrida(m_dm, m_servicios.corrida);
    try {
        corrida.ejecuta(definicion, PantallaReporte::tpPreview);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QStringLiteral("Error al consultar el reporte"), error, 0);
    }
}

bool AltaReportes::ejecutarWizard()
{
    if (escribeEncabezado(true)) {
        generaItems();
        // altaReporte reads this mark once the wizard has closed, to decide whether to open the
        // editor.
        m_creado = true;
    }
    // The wizard closes either way; without the table nothing is created.
    return true;
}

// Returns true when the wizard created a definition and the editor was opened on it; this does not
// say that the report was saved there.
bool altaReporte(DmReportes &dm, DmBaseDiccionario &diccionario, ServiciosAltaReportes servicios)
{
    // Must come before the wizard, which shows the title and template name of this new header.
    dm.nuevaDefinicion();
    VelaClientDataSet &h = dm.cdsEditReporte();
    bool creado = false;
    {
        AltaReportes wizard(dm, diccionario, std::move(servicios));
        ejecutaModal(wizard);
        // Read inside the block because the wizard is destroyed at its end, before the editor
        // opens. The header belongs to dm and outlives it.
        creado = wizard.creado();
    }
    // A report the editor did not save leaves neither its header nor its items behind.
    const auto limpia = qScopeGuard([&dm, &h] {
        // A report with a code other than 0 counts as saved and is left alone. The guard acts both
        // when the wizard is cancelled and when the editor returns.
        if (!h.isActive() || h.field(QStringLiteral("RE_CODIGO")).asInteger() != 0) {
            return;
        }
        // The open edit is closed first, and then the changes already posted to the dataset are
        // undone.
        if (h.isEditing()) {
            h.cancel();
        }
        h.cancelUpdates();
        if (dm.cdsCampoRep().isActive()) {
            dm.cdsCampoRep().cancelUpdates();
        }
    });
    if (!creado) {
        return false;
    }
    // The new header is not posted: the editor takes it as the report being added.
    dm.editaReporte(TipoReporte(h.field(QStringLiteral("RE_TIPO")).asInteger()));
    return true;
}

} // namespace cardo
