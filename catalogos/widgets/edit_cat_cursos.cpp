/*
 * Builds the course dialog and keeps two data sets in step: the course being edited and the
 * revision history shown in the grid. The constructor lays out the controls under their field
 * names, and conectaDatos then attaches lookups, course and history. From there, notices from the
 * data source drive the screen: datosCambiaron reloads the history and refreshes the STPS fields.
 * The flag m_insertando, together with insertInicial(), decides whether the first revision is
 * typed in the form or the history page is shown. The event filter gives the revisions grid its
 * own keyboard and wheel handling. The factory at the end picks a dialog by data set name.
 */
#include "catalogos/widgets/edit_cat_cursos.h"
#include "catalogos/widgets/edit_cat_calendario.h"

#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/edit_cat_invitadores.h"
#include "catalogos/widgets/edit_cat_maestros.h"
#include "catalogos/widgets/edit_cat_reglas.h"
#include "catalogos/widgets/edit_matriz.h"
#include "foundation/field.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace cardo {

namespace {

const QString kCursosCaption = QStringLiteral("Cursos");
const QString kCursosSeleccionaTitulo = QStringLiteral("Seleccione el Archivo a Importar");
const QString kCursosSeleccionaFiltro =
    QStringLiteral("Documentos (*.doc *.txt *.rtf *.xls *.pdf *.htm *.html);;Todos los archivos (*)");
const QString kCursosErrorAbrir = QString::fromUtf8("¡ Error al abrir archivo !");
const QString kCursosNoExiste = QStringLiteral("No existe el archivo en la ruta: %1");
const QString kCursosTipoRechazado =
    QStringLiteral("El archivo %1 no es de un tipo de documento permitido; no se abrirá.");
constexpr int kCursosDerecho = 154;
constexpr int kCursosAyuda = 60641;

// The fields that depend on CU_STPS. Each name must also have been given to agrega in the
// constructor, because habilitaStps uses the result of etiqueta() without a null test.
const char *const kCursosCamposStps[] = {"AT_CODIGO", "CU_OBJETIV", "CU_MODALID"};

} // namespace

EditCatCursos::EditCatCursos(DmCatalogos &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatCursos"));
    setWindowTitle(kCursosCaption);
    setIndexDerechos(kCursosDerecho);
    setProperty("helpCtx", kCursosAyuda);

    // Adds one labelled row and registers it twice: the control in m_controles, for data binding,
    // and the label in m_etiquetas, so that etiqueta() can find it by field and grey it out with
    // its control. The name is set before the control is registered.
    const auto agrega = [this](QFormLayout *forma, QWidget *padre, const char *campo, const char *etiqueta,
                               QWidget *control) {
        control->setObjectName(QString::fromLatin1(campo));
        auto *texto = new QLabel(QString::fromUtf8(etiqueta), padre);
        texto->setBuddy(control);
        forma->addRow(texto, control);
        m_etiquetas.emplace_back(QString::fromLatin1(campo), texto);
        m_controles.agrega(control);
        return control;
    };

    // The header, above the pages.
    auto *encabezado = new QWidget(areaEdicion());
    encabezado->setObjectName(QStringLiteral("PanelEncabezado"));
    auto *formaEncabezado = new QFormLayout(encabezado);
    formaEncabezado->setContentsMargins(12, 8, 12, 4);
    auto *codigo = new VelaDBEdit(encabezado);
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setConfirmEdit(true);
    codigo->setMaximumWidth(120);
    agrega(formaEncabezado, encabezado, "CU_CODIGO", "Código:", codigo);
    agrega(formaEncabezado, encabezado, "CU_ACTIVO", "Activo:", new CheckTabla(QString(), encabezado));
    auto *folio = new VelaDBEdit(encabezado);
    folio->setMaxLength(100);
    agrega(formaEncabezado, encabezado, "CU_FOLIO", "Folio:", folio);
    auto *nombre = new MemoTabla(encabezado);
    nombre->setMaximumHeight(54);
    nombre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    agrega(formaEncabezado, encabezado, "CU_NOMBRE", "Descripción:", nombre);
    // The cast is unchecked: it relies on the base having given areaEdicion() a vertical box
    // layout. Index 0 puts the header above whatever the base has already placed there.
    static_cast<QVBoxLayout *>(areaEdicion()->layout())->insertWidget(0, encabezado);

    // "Generales".
    auto *generales = new QFormLayout(datos());
    generales->setContentsMargins(12, 8, 12, 8);
    agrega(generales, datos(), "CU_REVISIO", "Revisión:", new VelaDBEdit(datos()));
    agrega(generales, datos(), "CU_FEC_REV", "Ultima Revisión:", new VelaDBFecha(datos()));
    agrega(generales, datos(), "CU_INGLES", "Inglés:", new VelaDBEdit(datos()));
    const auto numero = [this](MascaraNumerica mascara) {
        auto *n = new VelaDBNumero(datos());
        n->setMascaraNumerica(mascara);
        return n;
    };
    agrega(generales, datos(), "CU_NUMERO", "Número:", numero(MascaraNumerica::mnNumeroGlobal));
    agrega(generales, datos(), "CU_TEXTO", "Texto:", new VelaDBEdit(datos()));
    agrega(generales, datos(), "CU_HORAS", "Duración:", numero(MascaraNumerica::mnHoras));
    const auto lookup = [this](bool opcional) {
        auto *l = new VelaDBKeyLookup(datos());
        l->setOpcional(opcional);
        return l;
    };
    agrega(generales, datos(), "CU_CLASIFI", "Tipo:", lookup(false));
    agrega(generales, datos(), "CU_CLASE", "Clase:", lookup(false));
    auto *maestro = lookup(true);
    maestro->setEditarSoloActivos(true);
    agrega(generales, datos(), "MA_CODIGO", "Maestro:", maestro);
    agrega(generales, datos(), "CU_COSTO1", "Costo 1:", numero(MascaraNumerica::mnPesos));
    agrega(generales, datos(), "CU_COSTO2", "Costo 2:", numero(MascaraNumerica::mnPesos));
    agrega(generales, datos(), "CU_COSTO3", "Costo 3:", numero(MascaraNumerica::mnPesos));
    // The document row holds an edit and two buttons in one container, so it can't go through
    // agrega, which would register the container as the control. The edit is therefore named,
    // labelled and registered by hand below.
    auto *documento = new QWidget(datos());
    auto *lineaDocumento = new QHBoxLayout(documento);
    lineaDocumento->setContentsMargins(0, 0, 0, 0);
    auto *ruta = new VelaDBEdit(documento);
    ruta->setObjectName(QStringLiteral("CU_DOCUM"));
    ruta->setMaxLength(255);
    m_seleccionar = new QPushButton(QStringLiteral("..."), documento);
    m_seleccionar->setObjectName(QStringLiteral("SeleccionarArchivo"));
    m_seleccionar->setToolTip(QStringLiteral("Seleccionar archivo"));
    m_seleccionar->setAutoDefault(false);
    m_ver = new QPushButton(QStringLiteral("Ver"), documento);
    m_ver->setObjectName(QStringLiteral("VerDocumento"));
    m_ver->setToolTip(QStringLiteral("Ver Documento"));
    m_ver->setAutoDefault(false);
    m_ver->setEnabled(false);
    lineaDocumento->addWidget(ruta, 1);
    lineaDocumento->addWidget(m_seleccionar);
    lineaDocumento->addWidget(m_ver);
    auto *etiquetaDocumento = new QLabel(QStringLiteral("Documento:"), datos());
    etiquetaDocumento->setBuddy(ruta);
    generales->addRow(etiquetaDocumento, documento);
    m_controles.agrega(ruta);
    m_etiquetas.emplace_back(QStringLiteral("CU_DOCUM"), etiquetaDocumento);

    // The two free texts, the history and the STPS data.
    const auto detalle = [this](const char *campo, const char *titulo) {
        auto *pagina = new QWidget(pageControl());
        auto *caja = new QVBoxLayout(pagina);
        auto *memo = new MemoTabla(pagina);
        memo->setObjectName(QString::fromLatin1(campo));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        caja->addWidget(memo);
        m_controles.agrega(memo);
        // Inserting at the grid page's own index pushes that page one place to the right. If it
        // stands at 1, Detalle1 takes 1 and the grid moves to 2; Detalle2 then takes 2 and the
        // grid moves to 3. The index has to be asked for again on each call.
        pageControl()->insertTab(pageControl()->indexOf(tabla()), pagina, QString::fromLatin1(titulo));
        return pagina;
    };
    m_detalle1 = detalle("CU_TEXTO1", "Detalle1");
    m_detalle2 = detalle("CU_TEXTO2", "Detalle2");
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QStringLiteral("Revisiones"));
    m_stps = new QWidget(pageControl());
    auto *stps = new QFormLayout(m_stps);
    stps->setContentsMargins(12, 8, 12, 8);
    agrega(stps, m_stps, "CU_STPS", "Sec. del Trabajo (STPS):", new CheckTabla(QString(), m_stps));
    auto *area = new VelaDBKeyLookup(m_stps);
    area->setOpcional(false);
    agrega(stps, m_stps, "AT_CODIGO", "Area Temática:", area);
    auto *objetivo = new VelaDBKeyCombo(m_stps);
    objetivo->setLlaveNumerica(true);
    objetivo->setListaFija(ListasFijas::lfObjetivoCursoSTPS);
    agrega(stps, m_stps, "CU_OBJETIV", "Objetivo:", objetivo);
    auto *modalidad = new VelaDBKeyCombo(m_stps);
    modalidad->setLlaveNumerica(true);
    modalidad->setListaFija(ListasFijas::lfModalidadCursoSTPS);
    agrega(stps, m_stps, "CU_MODALID", "Modalidad:", modalidad);
    pageControl()->addTab(m_stps, QStringLiteral("STPS"));
    setFirstControl(codigo);

    // The revisions grid: its date typed in an editor over the cell.
    m_fecha = new VelaDBFecha(gridRenglones()->viewport());
    m_fecha->setObjectName(QStringLiteral("EditorFecha"));
    m_fecha->setDataSource(dsRenglon());
    m_fecha->setDataField(QStringLiteral("CH_FECHA"));
    m_fecha->hide();
    // The filters are installed once m_fecha is set, since eventFilter compares the watched object
    // with it. Grid and viewport are both watched because Qt sends key presses to the focused view
    // but wheel events to its viewport.
    m_fecha->installEventFilter(this);
    gridRenglones()->installEventFilter(this);
    gridRenglones()->viewport()->installEventFilter(this);
    setPrimerColumna(0);

    connect(ruta, &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_ver->setEnabled(!texto.trimmed().isEmpty()); });
    connect(m_ver, &QPushButton::clicked, this, enSlot(this, [this] { verDocumentoClick(); }));
    connect(m_seleccionar, &QPushButton::clicked, this, enSlot(this, [this] { seleccionaArchivo(); }));
    // This one connection serves both record moves and single field edits; datosCambiaron tells
    // them apart by whether the field is null.
    connect(dataSource(), &DataSource::dataChanged, this,
            [this](const Field *campo) { datosCambiaron(campo); });
    connect(pageControl(), &QTabWidget::currentChanged, this, [this] {
        if (pageControl()->currentWidget() == tabla()) {
            seleccionaPrimeraColumna();
        }
    });
    // Tied to the selection model the grid has now. Giving the grid another model later would
    // create a new selection model, and the date editor would stop following the current cell.
    connect(gridRenglones()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { colocaEditorFecha(); });
    resize(560, 600);
}

// Searches the labels in order and returns nullptr for a field that was not registered. Callers in
// this class pass known names and use the result directly.
QLabel *EditCatCursos::etiqueta(const QString &campo) const
{
    for (const auto &[nombre, texto] : m_etiquetas) {
        if (nombre == campo) {
            return texto;
        }
    }
    return nullptr;
}

bool EditCatCursos::revisionesVisibles() const
{
    return pageControl()->isTabVisible(pageControl()->indexOf(tabla()));
}

// Runs in a fixed order: lookups first, then the history, then the course and grid sources, and
// last the binding of the controls. The form is thus bound when its lists and its revisions
// already exist.
void EditCatCursos::conectaDatos()
{
    const ContextoEdicionOrganizacion &c = contextoEdicionOrganizacion(m_dm);
    // Yields nullptr when the context has no table resolver or the resolver knows no such table;
    // the lookup is then handed a null data set instead of a connected one.
    const auto tabla = [&c](const char *nombre) -> VelaLookupDataSet * {
        VelaLookupDataSet *ds = c.tabla ? c.tabla(QString::fromLatin1(nombre)) : nullptr;
        if (ds != nullptr) {
            ds->conectar();
        }
        return ds;
    };
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("CU_CLASIFI")))
        ->setLookupDataset(tabla("cdsTipoCursos"));
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("CU_CLASE")))
        ->setLookupDataset(tabla("cdsClasifiCurso"));
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("AT_CODIGO")))
        ->setLookupDataset(tabla("cdsAreaTemCur"));
    VelaLookupDataSet &maestros = m_dm.cdsMaestros();
    maestros.conectar();
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("MA_CODIGO")))->setLookupDataset(&maestros);
    VelaLookupDataSet &cursos = m_dm.cdsCursos();
    cursos.conectar();
    VelaLookupDataSet &revisiones = m_dm.cdsHistRev();
    // An active history is kept as it is, so revisions already loaded are not fetched again. With
    // no course at all, the request is made with an empty code.
    if (!revisiones.isActive()) {
        CapacitacionCatalogos::getCursosRevision(
            m_dm, cursos.isEmpty() ? QString() : cursos.field(QStringLiteral("CU_CODIGO")).asString());
    }
    dataSource()->setDataSet(&cursos);
    // Detaching first makes the next call a real change of data set, even if the grid source still
    // held this same history from an earlier opening.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&revisiones);
    m_controles.enlaza(dataSource());
}

void EditCatCursos::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(datos());
    // A reopened dialog must not inherit the insert mode of its last use. The flag is cleared
    // before habilitaControles reads it; a dialog opened to add a course still unlocks the
    // revision fields through insertInicial().
    m_insertando = false;
    habilitaControles();
    habilitaStps();
}

void EditCatCursos::enfocaPrimerControl()
{
    // The code field sits in the header and is visible from any page, yet "Generales" is brought
    // forward too, so that a new entry starts with the main page in view.
    pageControl()->setCurrentWidget(datos());
    BaseEdicionRenglon::enfocaPrimerControl();
}

// Applies the base's rules first and then its own, so these have the last word on the two revision
// fields. Fields and history page are opposites: for a new course the fields are enabled and the
// tab is hidden, and for an existing one it is the other way round.
void EditCatCursos::habilitaControles()
{
    BaseEdicionRenglon::habilitaControles();
    const bool revision = insertInicial() || m_insertando;
    for (const char *campo : {"CU_REVISIO", "CU_FEC_REV"}) {
        control(QString::fromLatin1(campo))->setEnabled(revision);
        etiqueta(QString::fromLatin1(campo))->setEnabled(revision);
    }
    pageControl()->setTabVisible(pageControl()->indexOf(tabla()), !revision);
}

// The STPS fields are open while the current course has CU_STPS equal to "S". A missing or
// inactive data set, or another value, locks them. It runs on every data notice, so ticking the
// box takes effect at once.
void EditCatCursos::habilitaStps()
{
    const ClientDataSet *cursos = dataSetEdicion();
    const bool stps = cursos != nullptr && cursos->isActive() &&
                      cursos->field(QStringLiteral("CU_STPS")).asString() == QLatin1String("S");
    for (const char *campo : kCursosCamposStps) {
        control(QString::fromLatin1(campo))->setEnabled(stps);
        etiqueta(QString::fromLatin1(campo))->setEnabled(stps);
    }
}

// A null field stands for a change of the whole record, and that is the case in which the history
// may have to be fetched for another course. A change in a single field just refreshes the STPS
// controls.
void EditCatCursos::datosCambiaron(const Field *campo)
{
    VelaLookupDataSet &cursos = m_dm.cdsCursos();
    VelaLookupDataSet &revisiones = m_dm.cdsHistRev();
    const bool quieto = !cursos.isActive() || cursos.state() == DataSetState::Browse;
    // Work that a reload would throw away: unsaved changes in the course, saved rows of the
    // history not yet applied, or a revision still being typed. For example, one edited revision
    // gives a changeCount of 1 and the history stays put.
    const bool pendientes = cursos.changeCount() > 0 ||
                            (revisiones.isActive() && revisiones.changeCount() > 0) || revisiones.isEditing();
    // The visibility test keeps notices raised while conectaDatos attaches the data from loading
    // the history a second time. The state test keeps a course in edit or insert from losing its
    // revisions.
    if (campo == nullptr && quieto && !pendientes && isVisible()) {
        const QString codigo = cursos.isActive() && !cursos.isEmpty()
                                   ? cursos.field(QStringLiteral("CU_CODIGO")).asString()
                                   : QString();
        atrapaError(windowTitle(),
                    [this, &codigo] { CapacitacionCatalogos::getCursosRevision(m_dm, codigo); });
    }
    habilitaStps();
}

// What is added depends on the page in front: on the grid page it is a revision of the current
// course, elsewhere it is a new course.
void EditCatCursos::agregar()
{
    if (pageControl()->currentWidget() != tabla()) {
        // Set before the base call, so that if habilitaControles runs during the insertion it
        // already treats the course as new.
        m_insertando = true;
    }
    BaseEdicionRenglon::agregar();
    if (m_insertando) {
        habilitaControles();
    } else if (pageControl()->currentWidget() == tabla()) {
        seleccionaPrimeraColumna();
    }
}

void EditCatCursos::escribirCambios()
{
    BaseEdicionRenglon::escribirCambios();
    // No changes left means the course was stored, so the dialog goes back to showing the history.
    // If changes remain, insert mode stays on and the first revision can still be corrected.
    if (m_dm.cdsCursos().changeCount() == 0) {
        m_insertando = false;
        habilitaControles();
    }
    if (pageControl()->currentWidget() == tabla()) {
        seleccionaPrimeraColumna();
    }
}

void EditCatCursos::cancelarCambios()
{
    VelaLookupDataSet &revisiones = m_dm.cdsHistRev();
    // The history is undone before the base cancels the course. Otherwise the notice raised by
    // that cancellation would find pending revisions in datosCambiaron and skip the reload. A row
    // still in edit is cancelled first, and then the rows already posted are reverted.
    if (revisiones.isActive()) {
        if (revisiones.isEditing()) {
            revisiones.cancel();
        }
        if (revisiones.changeCount() > 0) {
            revisiones.cancelUpdates();
        }
    }
    m_insertando = false;
    BaseEdicionRenglon::cancelarCambios();
    habilitaControles();
    if (pageControl()->currentWidget() == tabla()) {
        seleccionaPrimeraColumna();
    }
}

// Columns are found by field name, so the grid's column order can change without touching the key
// handling.
int EditCatCursos::columnaDe(const char *campo) const
{
    return gridRenglones()->tableModel()->columnOf(QString::fromLatin1(campo));
}

// Shows the date editor over the current cell when that cell is in the CH_FECHA column and hides
// it otherwise, including when the grid has no current cell.
void EditCatCursos::colocaEditorFecha()
{
    const QModelIndex actual = gridRenglones()->currentIndex();
    if (!actual.isValid() || actual.column() != columnaDe("CH_FECHA")) {
        m_fecha->hide();
        return;
    }
    // visualRect gives viewport coordinates, and the editor is a child of the viewport, so the
    // rectangle is used without conversion.
    const QRect celda = gridRenglones()->visualRect(actual);
    m_fecha->setGeometry(celda.left(), celda.top(), gridRenglones()->columnWidth(actual.column()) + 2,
                         celda.height());
    m_fecha->show();
}

void EditCatCursos::siguienteColumnaRevisiones()
{
    const int row = gridRenglones()->tableModel()->currentRow();
    const int siguiente = siguienteColumna();
    // A next column at or before the first one means that the row has been used up and the search
    // wrapped round. With a first column of 0, a result of 0 therefore sends the focus to the exit
    // button instead of back to the start of the row.
    if (siguiente <= primerColumna()) {
        enfocaBotonSalida();
        return;
    }
    if (row >= 0) {
        gridRenglones()->setCurrentIndex(gridRenglones()->tableModel()->index(row, siguiente));
    }
}

// Handles keys in the date editor, keys in the grid and the wheel over the grid. Returning true
// stops the event there; what isn't handled goes on to the base filter.
bool EditCatCursos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == m_fecha && (enter || tecla->key() == Qt::Key_Tab)) {
            // Enter or Tab leaves the date for the revision column of the same row. The key is
            // consumed even when there is no current row, so Tab doesn't move on to the next
            // widget and Enter doesn't reach the dialog's buttons.
            const int row = gridRenglones()->tableModel()->currentRow();
            gridRenglones()->setFocus(Qt::OtherFocusReason);
            if (row >= 0) {
                gridRenglones()->setCurrentIndex(
                    gridRenglones()->tableModel()->index(row, columnaDe("CH_REVISIO")));
            }
            return true;
        }
        if (watched == gridRenglones() || watched == gridRenglones()->viewport()) {
            const QModelIndex actual = gridRenglones()->currentIndex();
            const QString texto = tecla->text();
            // True for a key that types something. Keys such as Shift or the arrows bring an empty
            // text and make this false at the first test, which also protects the at(0) calls here
            // and in the next condition.
            const bool caracter = !texto.isEmpty() && texto != QLatin1String("\t") &&
                                  texto.at(0) != QChar(0) && !enter && tecla->key() != Qt::Key_Escape;
            if (actual.isValid() && actual.column() == columnaDe("CH_FECHA") && caracter &&
                texto.at(0).isPrint()) {
                // Typing on a date cell starts the editor without losing the first character.
                // Pressing "3", for instance, places and focuses the editor, selects the old date
                // and sends a copy of the key there, so the new text replaces the selection.
                colocaEditorFecha();
                m_fecha->setFocus(Qt::OtherFocusReason);
                m_fecha->selectAll();
                QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto);
                QCoreApplication::sendEvent(m_fecha, &copia);
                return true;
            }
            if (enter) {
                siguienteColumnaRevisiones();
                return true;
            }
            // Escape returns to the first column when no revision is being edited. During an edit
            // it passes to the base filter, so that the key isn't taken away from the row in
            // progress.
            if (tecla->key() == Qt::Key_Escape && !(dataSetRenglon() && dataSetRenglon()->isEditing())) {
                seleccionaPrimeraColumna();
                return true;
            }
        }
    } else if (event->type() == QEvent::Wheel &&
               (watched == gridRenglones() || watched == gridRenglones()->viewport())) {
        ClientDataSet *revisiones = dataSetRenglon();
        if (revisiones != nullptr && revisiones->isActive()) {
            // The wheel moves the current record instead of scrolling. A notch towards the user
            // gives a negative delta, such as -120, and goes to the next row; each event moves one
            // row whatever its size. A delta of 0 moves nothing.
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            atrapaError(windowTitle(), [revisiones, delta] {
                if (delta < 0) {
                    revisiones->next();
                } else if (delta > 0) {
                    revisiones->prior();
                }
            });
        }
        return true;
    }
    return BaseEdicionRenglon::eventFilter(watched, event);
}

void EditCatCursos::seleccionaArchivo()
{
    ClientDataSet &cursos = m_dm.cdsCursos();
    const QString actual = cursos.field(QStringLiteral("CU_DOCUM")).asString();
    const QString archivo = eligeArchivo ? eligeArchivo(actual)
                                         : QFileDialog::getOpenFileName(this, kCursosSeleccionaTitulo, actual,
                                                                        kCursosSeleccionaFiltro);
    // A cancelled chooser gives an empty path. Leaving here, before edit(), keeps the course out
    // of edit mode when nothing was chosen.
    if (archivo.trimmed().isEmpty()) {
        return;
    }
    if (!cursos.isEditing()) {
        cursos.edit();
    }
    // Written through the field and not the text box, so the bound controls learn of it from the
    // data set. The absolute form doesn't depend on the program's current folder.
    cursos.field(QStringLiteral("CU_DOCUM")).setAsString(QFileInfo(archivo).absoluteFilePath());
}

// A stored path is only ever opened as a document: a missing file or a type outside the allowed
// documents is told, and nothing runs.
void EditCatCursos::verDocumentoClick()
{
    const QString ruta = m_dm.cdsCursos().field(QStringLiteral("CU_DOCUM")).asString().trimmed();
    if (ruta.isEmpty()) {
        return;
    }
    // The path is checked at the moment of opening, because the file may have been moved or
    // deleted since it was stored. A folder fails the isFile() test and gets the same message.
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile()) {
        dialogoError(kCursosErrorAbrir, kCursosNoExiste.arg(ruta), 0);
        return;
    }
    if (!esDocumentoPermitido(ruta)) {
        dialogoError(kCursosErrorAbrir, kCursosTipoRechazado.arg(ruta), 0);
        return;
    }
    const int resultado = ejecutaArchivo(ruta, QString(), QString(), kMostrarDefault);
    // The refusal has its own message and is tested before the general range. As with the Windows
    // shell call, results above 32 mean success and the others are errors.
    if (resultado == kEjecutaArchivoRechazado) {
        dialogoError(kCursosErrorAbrir, kCursosTipoRechazado.arg(ruta), 0);
    } else if (resultado <= 32) {
        dialogoError(kCursosErrorAbrir, kCursosNoExiste.arg(ruta), 0);
    }
}

void EditCatCursos::doLookup()
{
    VelaLookupDataSet &cursos = m_dm.cdsCursos();
    QString llave;
    QString descripcion;
    // The record moves when the search reports a choice; a cancelled search leaves the current
    // course in place.
    if (cursos.searchDevEx(QString(), llave, descripcion, false, false)) {
        cursos.locate(QStringLiteral("CU_CODIGO"), llave);
    }
}

// The dialogs are created without passing a parent, so the caller has to own and delete the
// result. The comparison is exact, upper and lower case included.
QDialog *creaDialogoCapacitacionCafeteria(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String("cdsCursos")) {
        return new EditCatCursos(dm);
    }
    if (dataSet == QLatin1String("cdsCalendario")) {
        return new EditCatCalendario(dm);
    }
    if (dataSet == QLatin1String("cdsMaestros")) {
        return new EditCatMaestros(dm);
    }
    if (dataSet == QLatin1String("cdsMatrizCurso")) {
        return new EditMatriz(dm);
    }
    if (dataSet == QLatin1String("cdsReglas")) {
        return new EditCatReglas(dm);
    }
    if (dataSet == QLatin1String("cdsInvitadores")) {
        return new EditCatInvitadores(dm);
    }
    return nullptr;
}

} // namespace cardo
