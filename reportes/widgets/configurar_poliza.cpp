/*
 * Runs a modal dialog of four tabs that edits the sub-accounts of concepts and groups, generates
 * accounting entries from an account structure, and adds those entries to the journal's rows. The
 * constructor only builds widgets and connects signals; conecta() binds the grids each time the
 * dialog is shown, and done() unbinds them again. Concepts, group codes and generated entries live
 * in m_datos, while the journal header and its rows are tables of m_dm that outlive the dialog.
 * Entries therefore pass from m_datos into m_dm.cdsCampoRep() when the user adds them. The push
 * buttons run their actions through a wrapper that turns an Error into a message, so the actions
 * may throw freely.
 */
#include "reportes/widgets/configurar_poliza.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/lista_conceptos.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCpTitulo = "Configuración de la Póliza Contable";
const char *const kCpAtencion = "¡ Atención !";
// Starting name handed to the file chooser, for both import and export of the concepts.
const char *const kCpConceptosArchivo = "CtaConcepto.cds";

QPushButton *cpBoton(const QString &texto, const QString &hint, const char *nombre, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(hint);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would then press
    // it while the user is typing in a field or a grid.
    b->setAutoDefault(false);
    return b;
}

// Leaves the listed fields as the only visible ones, with the given titles. A name the table lacks
// is skipped without an error, in both lists, so a table with fewer fields can share a list.
// Read-only is only ever switched on here; a field left out of soloLectura keeps the setting it
// had.
void cpColumnas(ClientDataSet &ds, std::initializer_list<std::pair<const char *, const char *>> columnas,
                std::initializer_list<const char *> soloLectura = {})
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    for (const char *campo : soloLectura) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setReadOnly(true);
        }
    }
}

// The insert and delete buttons of a grid's table.
QWidget *cpNavegador(const std::function<ClientDataSet *()> &deTabla, QWidget *parent, const char *nombre)
{
    // The table is supplied by a function rather than a pointer because the one behind the buttons
    // can change: the Grupos tab has a single bar for whichever group the combo shows. The
    // function runs at each click, and a null or closed table makes the click do nothing.
    auto *barra = new QWidget(parent);
    barra->setObjectName(QString::fromLatin1(nombre));
    auto *l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    auto *agrega = new QToolButton(barra);
    agrega->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    agrega->setToolTip(QStringLiteral("Agregar"));
    auto *borra = new QToolButton(barra);
    borra->setIcon(parent->style()->standardIcon(QStyle::SP_TrashIcon));
    borra->setToolTip(QStringLiteral("Borrar"));
    l->addWidget(agrega);
    l->addWidget(borra);
    l->addStretch(1);
    QObject::connect(agrega, &QToolButton::clicked, barra, [deTabla] {
        ClientDataSet *tabla = deTabla();
        if (tabla != nullptr && tabla->isActive()) {
            // A row still being edited is posted first, so that its changes are kept before the
            // new row is started.
            if (tabla->isEditing()) {
                tabla->post();
            }
            tabla->append();
        }
    });
    QObject::connect(borra, &QToolButton::clicked, barra, [deTabla] {
        ClientDataSet *tabla = deTabla();
        if (tabla != nullptr && tabla->isActive()) {
            // A row that is still being inserted has not been posted, so there is no stored record
            // to delete; cancelling the insert discards it. Otherwise the current record is
            // deleted, provided there is one.
            if (tabla->state() == DataSetState::Insert) {
                tabla->cancel();
            } else if (!tabla->isEmpty()) {
                tabla->deleteRecord();
            }
        }
    });
    return barra;
}

} // namespace

// m_datos is built from members of m_servicios, which has already received the moved argument.
// That works because members are initialised in the order the class declares them, and m_servicios
// stands before m_datos there. Swapping the two declarations would hand m_datos services that are
// not yet constructed, whatever order this list shows.
ConfigurarPoliza::ConfigurarPoliza(DmReportes &dm, ServiciosPoliza servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
    , m_datos({.conceptos = m_servicios.conceptos, .lookup = m_servicios.lookup})
{
    setObjectName(QStringLiteral("ConfigurarPoliza_DevEx"));
    setWindowTitle(QString::fromUtf8("Configurar Póliza Contable: "));
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));

    // Conceptos.
    auto *conceptos = new QWidget;
    m_gridConceptos = new VelaDbGrid(conceptos);
    m_gridConceptos->setObjectName(QStringLiteral("GridConceptos"));
    QPushButton *importaConceptos =
        cpBoton(QStringLiteral("Importar de &Cardo"),
                QStringLiteral("Importar Catálogo de Conceptos de Cardo"), "btnLlenaConceptos", conceptos);
    QPushButton *abreConceptos =
        cpBoton(QStringLiteral("&Importar Archivo"),
                QStringLiteral("Importar Catálogo De Conceptos De Un Archivo Externo"), "btnAbreConceptos",
                conceptos);
    QPushButton *exportaConceptos =
        cpBoton(QStringLiteral("&Exportar Archivo"),
                QStringLiteral("Exportar Estos Conceptos Hacia Un Archivo Externo"), "btnExportaConceptos",
                conceptos);
    auto *botonesConceptos = new QHBoxLayout;
    botonesConceptos->addWidget(
        cpNavegador([this] { return &m_datos.cdsCtaConcepto(); }, conceptos, "NavConceptos"));
    botonesConceptos->addStretch(1);
    for (QPushButton *b : {importaConceptos, abreConceptos, exportaConceptos}) {
        botonesConceptos->addWidget(b);
    }
    auto *lConceptos = new QVBoxLayout(conceptos);
    lConceptos->addLayout(botonesConceptos);
    lConceptos->addWidget(m_gridConceptos, 1);
    m_paginas->addTab(conceptos, QStringLiteral("Conceptos"));

    // Grupos.
    auto *grupos = new QWidget;
    m_grupo = new QComboBox(grupos);
    m_grupo->setObjectName(QStringLiteral("cbGrupo"));
    m_gridGrupo = new VelaDbGrid(grupos);
    m_gridGrupo->setObjectName(QStringLiteral("GridGrupo"));
    QPushButton *importaGrupo =
        cpBoton(QStringLiteral("Importar de &Cardo"),
                QString::fromUtf8("Importar Criterios De Agrupación Desde Cardo"), "btnImportaGrupo", grupos);
    QPushButton *abreGrupo = cpBoton(
        QStringLiteral("&Importar Archivo"),
        QString::fromUtf8("Importar Criterios De Agrupación De Un Archivo Externo"), "btnAbreGrupo", grupos);
    QPushButton *exportaGrupo =
        cpBoton(QStringLiteral("&Exportar Archivo"),
                QString::fromUtf8("Exportar Estos Criterios De Agrupación Hacia Un Archivo Externo"),
                "btnExportaGrupo", grupos);
    QPushButton *borraGrupos =
        cpBoton(QStringLiteral("&Borrar Todos"), QString::fromUtf8("Borrar Estos Criterios De Agrupación"),
                "btnBorraTodos", grupos);
    auto *arribaGrupo = new QHBoxLayout;
    arribaGrupo->addWidget(new QLabel(QStringLiteral("Grupo:"), grupos));
    arribaGrupo->addWidget(m_grupo, 1);
    auto *botonesGrupo = new QHBoxLayout;
    // Asks for the group selected at the moment of the click. When there is no table for that
    // index the function gives null and the bar ignores the click.
    botonesGrupo->addWidget(
        cpNavegador([this] { return m_datos.datasetGrupo(m_grupo->currentIndex()); }, grupos, "NavGrupo"));
    botonesGrupo->addStretch(1);
    for (QPushButton *b : {importaGrupo, abreGrupo, exportaGrupo, borraGrupos}) {
        botonesGrupo->addWidget(b);
    }
    auto *lGrupos = new QVBoxLayout(grupos);
    lGrupos->addLayout(arribaGrupo);
    lGrupos->addLayout(botonesGrupo);
    lGrupos->addWidget(m_gridGrupo, 1);
    m_paginas->addTab(grupos, QStringLiteral("Grupos"));

    // Asientos Contables.
    auto *asientos = new QWidget;
    m_estructura = new QLineEdit(asientos);
    m_estructura->setObjectName(QStringLiteral("eEstructura"));
    // The limit also applies to setText(), so a stored structure longer than 30 characters would
    // be cut to its first 30 when it is loaded below.
    m_estructura->setMaxLength(30);
    QPushButton *generar =
        cpBoton(QStringLiteral("Generar Asientos"),
                QStringLiteral("Generar Los Asientos Contables De Esta Póliza"), "btnGenerar", asientos);
    m_gridAsientos = new VelaGrid(asientos);
    m_gridAsientos->setObjectName(QStringLiteral("GridAsientos"));
    auto *arribaAsientos = new QHBoxLayout;
    arribaAsientos->addWidget(new QLabel(QStringLiteral("Estructura de la Cuenta:"), asientos));
    arribaAsientos->addWidget(m_estructura, 1);
    arribaAsientos->addWidget(generar);
    auto *lAsientos = new QVBoxLayout(asientos);
    lAsientos->addLayout(arribaAsientos);
    lAsientos->addWidget(m_gridAsientos, 1);
    m_paginas->addTab(asientos, QStringLiteral("Asientos Contables"));

    // Fórmulas de Póliza.
    auto *formulas = new QWidget;
    auto *caja = new QGroupBox(QString::fromUtf8("Póliza:"), formulas);
    m_poliza = new QLabel(caja);
    m_poliza->setObjectName(QStringLiteral("lblPoliza"));
    m_borrarFormulas =
        cpBoton(QStringLiteral("Borrar Todos"), QStringLiteral("Borrar Todos Los Asientos De Esta Póliza"),
                "btnBorrarTodos", caja);
    // Stays off until conecta() has bound the tables and actualizaBotones() can see whether the
    // journal has any rows.
    m_borrarFormulas->setEnabled(false);
    m_agregar = cpBoton(QStringLiteral("Agregar Asientos"),
                        QStringLiteral("Agregar Los Asientos Generados A La Póliza"), "btnAgregar", caja);
    auto *lCaja = new QHBoxLayout(caja);
    lCaja->addWidget(m_poliza, 1);
    lCaja->addWidget(m_borrarFormulas);
    lCaja->addWidget(m_agregar);
    m_gridFormulas = new VelaGrid(formulas);
    m_gridFormulas->setObjectName(QStringLiteral("GridFormulas"));
    m_avance = new QProgressBar(formulas);
    m_avance->setObjectName(QStringLiteral("pbAvance"));
    m_avance->setVisible(false);
    auto *lFormulas = new QVBoxLayout(formulas);
    lFormulas->addWidget(caja);
    lFormulas->addWidget(m_gridFormulas, 1);
    lFormulas->addWidget(m_avance);
    m_paginas->addTab(formulas, QString::fromUtf8("Fórmulas de Póliza"));

    auto *layout = new QVBoxLayout(areaCliente());
    layout->addWidget(m_paginas);
    resize(860, 560);

    // The default structure stands in both when no reading service was supplied and when the
    // stored text is empty or only blanks.
    const QString guardada = m_servicios.leeEstructura ? m_servicios.leeEstructura().trimmed() : QString();
    m_estructura->setText(guardada.isEmpty() ? QString::fromLatin1(DmConfigPoliza::kEstructuraDefault)
                                             : guardada);

    // Wraps an action for use as a slot. An exception must not travel through Qt's event loop, so
    // an Error ends here as a message box; other exception types are not caught. The stack unwinds
    // before the handler runs, so an action's scope guards have already restored the cursor by the
    // time the message appears.
    const auto seguro = [this](void (ConfigurarPoliza::*accion)()) {
        return [this, accion] {
            try {
                (this->*accion)();
            } catch (const Error &e) {
                dsDialogoError(QString::fromUtf8(kCpTitulo), e.message());
            }
        };
    };
    connect(importaConceptos, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::importaConceptos));
    connect(abreConceptos, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::abreConceptos));
    connect(exportaConceptos, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::exportaConceptos));
    connect(importaGrupo, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::importaGrupo));
    connect(abreGrupo, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::abreGrupo));
    connect(exportaGrupo, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::exportaGrupo));
    connect(borraGrupos, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::borraGrupos));
    connect(generar, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::generaAsientos));
    connect(m_agregar, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::agregaAsientos));
    connect(m_borrarFormulas, &QPushButton::clicked, this, seguro(&ConfigurarPoliza::borraFormulas));
    // Connected without the wrapper because the slot takes the new index, which seguro cannot pass
    // on. conecta() blocks this signal while it refills the combo.
    connect(m_grupo, &QComboBox::currentIndexChanged, this, &ConfigurarPoliza::conectaGrupo);
    // textEdited is emitted for the user's edits but not for setText(), so rewriting the text here
    // does not call the slot again. setText() moves the cursor to the end, hence the saved
    // position: typing x after the first letter of AB gives AxB with the cursor at 2, setText(AXB)
    // moves it to 3, and the last line puts it back at 2.
    connect(m_estructura, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = m_estructura->cursorPosition();
        m_estructura->setText(texto.toUpper());
        m_estructura->setCursorPosition(cursor);
    });
}

ConfigurarPoliza::~ConfigurarPoliza()
{
    // The structure is stored however the dialog was closed, Cancel included. The line edit can
    // still be read here because child widgets are destroyed by the base class destructor, which
    // runs after this body.
    if (m_servicios.grabaEstructura) {
        m_servicios.grabaEstructura(m_estructura->text());
    }
}

void ConfigurarPoliza::showEvent(QShowEvent *event)
{
    // Binding waits until the dialog is shown because the groups arrive through setGrupos(), after
    // construction.
    VelaDlgModal::showEvent(event);
    conecta();
}

void ConfigurarPoliza::conecta()
{
    // The grids let go of their tables before those are connected again and their fields
    // relabelled, so none of them displays a table that is halfway through the change.
    m_gridConceptos->setDataSet(nullptr);
    m_gridGrupo->setDataSet(nullptr);
    m_gridAsientos->setDataSet(nullptr);
    m_datos.conectaConfiguraPoliza();
    const ClientDataSet &h = m_dm.cdsEditReporte();
    // The same text serves the window title and the label: code 12 with the name Quincenal becomes
    // "# 12 Quincenal".
    const QString poliza = QStringLiteral("# %1 %2")
                               .arg(h.field(QStringLiteral("RE_CODIGO")).asInteger())
                               .arg(h.field(QStringLiteral("RE_NOMBRE")).asString());
    setWindowTitle(QString::fromUtf8("Configurar Póliza Contable ") + poliza);
    m_poliza->setText(poliza);
    // The returned lines fill the combo, and from then on the position of a line is the group
    // index that goes to datasetGrupo() and the other group calls. Sorting or filtering the combo
    // would break that match.
    const QStringList lineas = m_datos.llenaPolizaGrupos(m_grupos);
    {
        // clear(), addItems() and setCurrentIndex() would each be able to fire conectaGrupo()
        // while the group tables still lack their titles. The signal is held back in this block,
        // and conectaGrupo() is called once by hand further down.
        const QSignalBlocker bloqueo(m_grupo);
        m_grupo->clear();
        m_grupo->addItems(lineas);
        m_grupo->setCurrentIndex(lineas.isEmpty() ? -1 : 0);
    }
    cpColumnas(m_datos.cdsCtaConcepto(),
               {{"CONCEPTO", "Concepto"},
                {"DESCRIPCION", "Descripción"},
                {"TIPO", "Tipo"},
                {"ASIENTO", "Asiento"},
                {"SUBCUENTA", "SubCuenta"}},
               {"DESCRIPCION", "TIPO"});
    // Prepares the table of each possible group, in use or not. The result is dereferenced without
    // a test, so datasetGrupo() has to give a table for each index from 0 to kMaxGrupos - 1.
    for (int g = 0; g < DmConfigPoliza::kMaxGrupos; ++g) {
        cpColumnas(*m_datos.datasetGrupo(g),
                   {{"CODIGO", "Código"}, {"DESCRIPCION", "Descripción"}, {"SUBCUENTA", "SubCuenta"}});
    }
    ClientDataSet &poliz = m_datos.cdsPoliza();
    cpColumnas(poliz, {{"CUENTA", "Cuenta"},
                       {"CONCEPTO", "Concepto"},
                       {"GRUPO1", "Grupo 1"},
                       {"GRUPO2", "Grupo 2"},
                       {"GRUPO3", "Grupo 3"},
                       {"GRUPO4", "Grupo 4"},
                       {"GRUPO5", "Grupo 5"},
                       {"TIPO", "Asiento"}});
    // Hides the columns of groups this journal does not use. Indexes count from 0 and field names
    // from 1: with two groups the loop starts at g = 2 and the first field hidden is GRUPO3. It
    // must follow cpColumnas, which has just made the listed GRUPO fields visible.
    for (int g = m_datos.numeroGrupos(); g < DmConfigPoliza::kMaxGrupos; ++g) {
        poliz.field(QStringLiteral("GRUPO%1").arg(g + 1)).setVisible(false);
    }
    m_gridConceptos->setDataSet(&m_datos.cdsCtaConcepto());
    m_gridConceptos->tableModel()->setColumnOrder({QStringLiteral("CONCEPTO"), QStringLiteral("DESCRIPCION"),
                                                   QStringLiteral("TIPO"), QStringLiteral("ASIENTO"),
                                                   QStringLiteral("SUBCUENTA")});
    m_gridConceptos->tableModel()->setColumnasSoloLectura(
        {QStringLiteral("DESCRIPCION"), QStringLiteral("TIPO")});
    // Stands in for the signal that was blocked above; with no groups the index is -1.
    conectaGrupo(m_grupo->currentIndex());
    m_gridAsientos->setDataSet(&poliz);
    m_gridAsientos->tableModel()->setColumnOrder({QStringLiteral("CUENTA"), QStringLiteral("CONCEPTO"),
                                                  QStringLiteral("GRUPO1"), QStringLiteral("GRUPO2"),
                                                  QStringLiteral("GRUPO3"), QStringLiteral("GRUPO4"),
                                                  QStringLiteral("GRUPO5"), QStringLiteral("TIPO")});
    // Has to come before the width loop, which takes its column count from the model of
    // m_gridFormulas.
    muestraFormulas(true);
    for (VelaGrid *g : {m_gridAsientos, m_gridFormulas}) {
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            g->setColumnWidth(c, 120);
        }
    }
    // Set after the loop, which would otherwise bring this column back to 120.
    m_gridFormulas->setColumnWidth(2, 380);
    m_gridConceptos->setColumnWidth(1, 220);
    // Needs the grids already bound, since the add button depends on m_gridAsientos having a
    // table.
    actualizaBotones();
    m_paginas->setCurrentIndex(0);
}

// cdsCampoRep() belongs to m_dm and is used outside this dialog, so its field settings are only
// borrowed. With true, the visibility and title of four fields are remembered in m_visibles before
// the grid takes the table; with false, the grid releases it and the remembered values are written
// back. Calls are meant to come in pairs, true from conecta() and false from done().
void ConfigurarPoliza::muestraFormulas(bool mostrar)
{
    ClientDataSet &items = m_dm.cdsCampoRep();
    if (mostrar) {
        m_visibles.clear();
        for (const char *campo : {"CR_POSICIO", "CR_TITULO", "CR_FORMULA", "CR_OPER"}) {
            Field &f = items.field(QString::fromLatin1(campo));
            // Must be recorded before setVisible(true) on the next line, or the original
            // visibility would be lost.
            m_visibles.emplace(f.fieldName(), std::make_pair(f.isVisible(), f.displayLabel()));
            f.setVisible(true);
        }
        m_gridFormulas->setDataSet(&items);
        m_gridFormulas->muestraSoloColumnas({{QStringLiteral("CR_POSICIO"), QStringLiteral("#")},
                                             {QStringLiteral("CR_TITULO"), QStringLiteral("Cuenta")},
                                             {QStringLiteral("CR_FORMULA"), QString::fromUtf8("Fórmula")},
                                             {QStringLiteral("CR_OPER"), QStringLiteral("Asiento")}});
        return;
    }
    // The grid is released first, so it does not show the fields while their old settings come
    // back.
    m_gridFormulas->setDataSet(nullptr);
    for (const auto &[campo, antes] : m_visibles) {
        // The table may have been rebuilt with other fields in the meantime; a remembered name
        // that is no longer found is skipped.
        if (Field *f = items.findField(campo)) {
            f->setVisible(antes.first);
            f->setDisplayLabel(antes.second);
        }
    }
    // With the map empty, a second call with false has nothing left to restore.
    m_visibles.clear();
}

// Undoes what conecta() did, in an order that matters: the fields of the shared table are restored
// and the grids unbound while the tables are still connected, then m_datos disconnects, and only
// then does the base class finish the dialog. Disconnecting earlier would leave grids bound to
// tables that are going away. Showing the dialog again runs conecta() afresh.
void ConfigurarPoliza::done(int r)
{
    muestraFormulas(false);
    m_gridConceptos->setDataSet(nullptr);
    m_gridGrupo->setDataSet(nullptr);
    m_gridAsientos->setDataSet(nullptr);
    m_datos.desconectaConfiguraPoliza();
    VelaDlgModal::done(r);
}

// Reached from the combo's signal and directly from conecta(). The old table is released before
// the new one is looked up, so an index without a table leaves the grid empty instead of showing
// the previous group.
void ConfigurarPoliza::conectaGrupo(int grupo)
{
    m_gridGrupo->setDataSet(nullptr);
    if (ClientDataSet *tabla = m_datos.datasetGrupo(grupo)) {
        m_gridGrupo->setDataSet(tabla);
        m_gridGrupo->tableModel()->setColumnOrder(
            {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("SUBCUENTA")});
        m_gridGrupo->setColumnWidth(1, 260);
    }
}

void ConfigurarPoliza::actualizaBotones()
{
    // Depends on the grid being bound, not on how many entries it holds. The delete button, by
    // contrast, needs an open table with at least one row. Call this again after any step that
    // binds the entries grid or changes the journal's rows.
    m_agregar->setEnabled(m_gridAsientos->dataSet() != nullptr);
    const ClientDataSet &items = m_dm.cdsCampoRep();
    m_borrarFormulas->setEnabled(items.isActive() && !items.isEmpty());
}

void ConfigurarPoliza::importaConceptos()
{
    // Created on first use and kept for later calls. The list has both a Qt parent and a
    // unique_ptr, which does not delete it twice: the member is destroyed before the base class
    // deletes its children, and a QObject removes itself from its parent when it dies.
    if (!m_lista) {
        m_lista = std::make_unique<ListaConceptos>(this);
    }
    if (ejecutaModal(*m_lista) == mrOk) {
        // The wait cursor starts only after the list has closed, so the user picks concepts with
        // the normal one. The guard gives it back even if llenaConceptos() throws; a missed
        // restore would leave the whole application with the wait cursor, as Qt stacks overrides.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto fin = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_datos.llenaConceptos(m_lista->conceptos());
    }
}

void ConfigurarPoliza::abreConceptos()
{
    QString archivo = QString::fromLatin1(kCpConceptosArchivo);
    // The first argument tells the chooser its purpose: false here to open a file, true in
    // exportaConceptos() to save one. A chooser that was not supplied, or that returns false, ends
    // the action without touching the table.
    if (m_servicios.escogeArchivoCuentas && m_servicios.escogeArchivoCuentas(false, archivo)) {
        m_datos.importaArchivo(m_datos.cdsCtaConcepto(), archivo);
    }
}

void ConfigurarPoliza::exportaConceptos()
{
    QString archivo = QString::fromLatin1(kCpConceptosArchivo);
    if (m_servicios.escogeArchivoCuentas && m_servicios.escogeArchivoCuentas(true, archivo)) {
        m_datos.exportaArchivo(m_datos.cdsCtaConcepto(), archivo);
    }
}

void ConfigurarPoliza::importaGrupo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fin = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_datos.importaGrupoCardo(m_grupo->currentIndex());
}

void ConfigurarPoliza::abreGrupo()
{
    ClientDataSet *tabla = m_datos.datasetGrupo(m_grupo->currentIndex());
    // Thrown rather than ignored, so the user who presses the button learns why nothing happens;
    // seguro shows the text. It is tested before the file chooser opens, to avoid asking for a
    // file that has no table to go into.
    if (tabla == nullptr) {
        throw Error(QStringLiteral("No Hay Grupos Asignados"));
    }
    // The proposed name depends on the group's index, so it follows the selection in the combo.
    QString archivo = DmConfigPoliza::archivoDefaultGrupo(m_grupo->currentIndex()) + QStringLiteral(".cds");
    if (m_servicios.escogeArchivoCuentas && m_servicios.escogeArchivoCuentas(false, archivo)) {
        m_datos.importaArchivo(*tabla, archivo);
    }
}

void ConfigurarPoliza::exportaGrupo()
{
    ClientDataSet *tabla = m_datos.datasetGrupo(m_grupo->currentIndex());
    // Same rule as in abreGrupo(): without a table there is nothing to write, and the chooser is
    // not opened.
    if (tabla == nullptr) {
        throw Error(QStringLiteral("No Hay Grupos Asignados"));
    }
    QString archivo = DmConfigPoliza::archivoDefaultGrupo(m_grupo->currentIndex()) + QStringLiteral(".cds");
    if (m_servicios.escogeArchivoCuentas && m_servicios.escogeArchivoCuentas(true, archivo)) {
        m_datos.exportaArchivo(*tabla, archivo);
    }
}

void ConfigurarPoliza::borraGrupos()
{
    // The table is tested first, so the question is not asked when the selected index has none.
    // Here that case passes silently, unlike in the import and export of files.
    if (m_datos.datasetGrupo(m_grupo->currentIndex()) != nullptr &&
        dsDialogoConfirmaSiNo(QString::fromUtf8(kCpAtencion),
                              QStringLiteral("¿ Desea Borrar Todos Estos Grupos ?"), false)) {
        m_datos.borraGruposTodos(m_grupo->currentIndex());
    }
}

void ConfigurarPoliza::generaAsientos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fin = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Generation rewrites the rows of cdsPoliza(), so the grid is unbound meanwhile and does not
    // follow each change.
    m_gridAsientos->setDataSet(nullptr);
    // Upper case is applied again because a structure loaded by the constructor came in through
    // setText(), which does not trigger the slot that converts typed text.
    m_datos.generarPoliza(m_estructura->text().toUpper());
    m_gridAsientos->setDataSet(&m_datos.cdsPoliza());
    // The order is given anew after the grid is bound again, with the same list conecta() uses; a
    // column added to one list belongs in the other too.
    m_gridAsientos->tableModel()->setColumnOrder({QStringLiteral("CUENTA"), QStringLiteral("CONCEPTO"),
                                                  QStringLiteral("GRUPO1"), QStringLiteral("GRUPO2"),
                                                  QStringLiteral("GRUPO3"), QStringLiteral("GRUPO4"),
                                                  QStringLiteral("GRUPO5"), QStringLiteral("TIPO")});
    actualizaBotones();
}

void ConfigurarPoliza::agregaAsientos()
{
    // Counted once, before the question: the same number goes into the message, sets the bar's
    // range and tells the callback below when the last entry has been reached.
    const int cuantos = m_datos.cuantosAsientos();
    if (!dsDialogoConfirmaSiNo(
            QString::fromUtf8(kCpAtencion),
            QString::fromUtf8("¿ Desea Agregar Los %1 Nuevos Asientos A La Póliza ?").arg(cuantos), false)) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A QProgressBar whose minimum and maximum are both 0 turns into an endless busy indicator, so
    // the maximum is at least 1 even with no entries.
    m_avance->setRange(0, std::max(1, cuantos));
    m_avance->setValue(0);
    m_avance->setVisible(true);
    // Covers both the normal end and an exception from the adding loop: the bar is hidden and the
    // cursor restored either way.
    const auto fin = qScopeGuard([this] {
        m_avance->setVisible(false);
        QApplication::restoreOverrideCursor();
    });
    // The bar moves at most every 50 ms, and the window stays responsive meanwhile.
    QElapsedTimer reloj;
    reloj.start();
    // A negative value marks that nothing has been drawn yet, so the first call always updates.
    // With calls at 3, 20 and 60 ms, the one at 3 draws, the one at 20 is skipped as only 17 ms
    // have passed, and the one at 60 draws. The last entry draws regardless of time, so the bar
    // reaches its end.
    qint64 ultimo = -1;
    m_datos.agregaAsientos(m_dm.cdsCampoRep(), [&](int hechos) {
        const qint64 ahora = reloj.elapsed();
        if (ultimo < 0 || ahora - ultimo >= 50 || hechos >= cuantos) {
            ultimo = ahora;
            m_avance->setValue(hechos);
            // Lets the window repaint but keeps clicks and keys waiting. Without the flag the user
            // could press a button or close the dialog in the middle of the loop, and change the
            // very table being filled.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    // The journal may just have received its first rows, which makes the delete button available.
    actualizaBotones();
}

void ConfigurarPoliza::borraFormulas()
{
    if (dsDialogoConfirmaSiNo(QString::fromUtf8(kCpAtencion),
                              QString::fromUtf8("¿ Desea Borrar Todas Las Fórmulas De Esta Póliza ?"),
                              false)) {
        // Set after the answer, so the question itself appears with the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto fin = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Works on the shared journal table, the same one agregaAsientos() fills, so rows that
        // were there before the dialog opened go as well.
        DmConfigPoliza::borraFormulasPoliza(m_dm.cdsCampoRep());
        actualizaBotones();
    }
}

void ConfigurarPoliza::accept()
{
    // A refusal returns without calling the base class, so the dialog stays open with its tables
    // bound. Agreement only closes it with an accepted result; no table is written here.
    if (dsDialogoConfirmaSiNo(QString::fromUtf8(kCpAtencion), QStringLiteral("¿ Desea Grabar Esta Póliza ?"),
                              false)) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
