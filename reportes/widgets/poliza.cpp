/*
 * Edits the accounts of a journal report on top of the general report editor, with a shared base
 * and two variants: one sorted by account, one by concept. Account rows and the group and filter
 * rows live in the same data set, told apart by CR_TIPO; loading reads the latter into lists and
 * then filters the grid down to accounts, and saving deletes them and writes them again from the
 * lists. The data set belongs to DmReportes, so the visibility, labels, text handlers, filter and
 * index changed here are undone by restauraCampos when the dialog closes.
 */
#include "reportes/widgets/poliza.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "reportes/catalogo/dm_config_poliza.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/configurar_poliza.h"
#include "reportes/widgets/corrida_poliza.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/lista_conceptos.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The position in this array is also the combo index and the value of m_entidadActual, and
// plKindDeEntidad is its inverse: 50 is 0, 5 is 1, 144 is 2. A change of order must be made in
// both places.
constexpr int kPlEntidadesPoliza[] = {50, 5, 144};

const char *const kPlSinCuentas = "No hay Cuentas para Borrar";
const char *const kPlCambiaTabla = "Los Grupos y Filtros se basan en la Nueva Tabla Principal,\r\n"
                                   "los Existentes Seran Borrados.\r\n¿Desea Continuar?";
const char *const kPlSinGrupos = "La Póliza Debe de Tener por lo Menos un Criterio de Agrupación";
const char *const kPlImprimeGrid = "¿ Desea Imprimir El Grid De Las Cuentas Contables ?";

int plKindDeEntidad(int entidad)
{
    // A table outside the three falls to position 0, so such a report shows the first table and is
    // saved with entity 50.
    return entidad == 5 ? 1 : entidad == 144 ? 2 : 0;
}

QToolButton *plBoton(const QString &hint, const char *nombre, QStyle::StandardPixmap icono, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(parent->style()->standardIcon(icono));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

ClientDataSet &plItems(DmReportes &dm)
{
    return dm.cdsCampoRep();
}

// The debit/credit column shows and takes "Cargo" and "Abono".
void plTipoCuenta(Field &oper, bool instala)
{
    oper.setAlignment(instala ? FieldAlignment::Left : FieldAlignment::Right);
    if (!instala) {
        oper.events().onGetText = nullptr;
        oper.events().onSetText = nullptr;
        return;
    }
    // A null stays blank; of the stored numbers only 1 reads as Abono, and the rest read as Cargo.
    oper.events().onGetText = [](const Field &f, bool) {
        return f.isNull()           ? QString()
               : f.asInteger() == 1 ? QStringLiteral("Abono")
                                    : QStringLiteral("Cargo");
    };
    // Only the first letter counts, in either case: "ab" stores 1 and "car" stores 0. A blank text
    // stores 0 rather than null, and something like "x" raises an Error and stores nothing.
    oper.events().onSetText = [](Field &f, const QString &texto) {
        const QString t = texto.trimmed();
        if (t.startsWith(u'A', Qt::CaseInsensitive) || t == QLatin1String("1")) {
            f.setAsInteger(1);
        } else if (t.startsWith(u'C', Qt::CaseInsensitive) || t == QLatin1String("0") || t.isEmpty()) {
            f.setAsInteger(0);
        } else {
            throw Error(QStringLiteral("Tipo de Cuenta: \"%1\" no es Cargo ni Abono").arg(texto));
        }
    };
}

} // namespace

// ---- PolizaBase ----

PolizaBase::PolizaBase(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza,
                       const QString &indice, QWidget *parent)
    : BaseReportes(dm, std::move(servicios), parent)
    , m_poliza(std::move(poliza))
    , m_indice(indice)
{
    m_entidad = new QComboBox(pagina(PaginaEditor::peGenerales));
    m_entidad->setObjectName(QStringLiteral("RE_ENTIDAD"));
    for (int i = 0; i < 3; ++i) {
        const int e = kPlEntidadesPoliza[i];
        const QString titulo = dm.contexto().tituloEntidad ? dm.contexto().tituloEntidad(e) : QString();
        m_entidad->addItem(titulo.isEmpty() ? QStringLiteral("Tabla #%1").arg(e) : titulo, e);
    }
    if (auto *forma = qobject_cast<QFormLayout *>(pagina(PaginaEditor::peGenerales)->layout())) {
        forma->insertRow(1, QStringLiteral("Tabla Principal:"), m_entidad);
    }

    auto *cuentas = new QWidget;
    cuentas->setObjectName(QStringLiteral("tsCuentas"));
    m_barraCuentas = new QWidget(cuentas);
    auto *barra = new QHBoxLayout(m_barraCuentas);
    barra->setContentsMargins(0, 0, 0, 0);
    QToolButton *agregar = plBoton(QStringLiteral("Agregar Cuenta"), "AgregarBtn",
                                   QStyle::SP_FileDialogNewFolder, m_barraCuentas);
    QToolButton *borrar =
        plBoton(QStringLiteral("Eliminar Cuenta"), "BorrarBtn", QStyle::SP_TrashIcon, m_barraCuentas);
    QToolButton *modificar = plBoton(QStringLiteral("Modificar Cuenta (Ctrl+Ins)"), "ModificarBtn",
                                     QStyle::SP_FileDialogDetailedView, m_barraCuentas);
    for (QToolButton *b : {agregar, borrar, modificar}) {
        barra->addWidget(b);
    }
    barra->addStretch(1);
    m_grid = new VelaDbGrid(cuentas);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // Lets eventFilter see the grid's keys before the grid does; the account shortcuts depend on
    // it.
    m_grid->installEventFilter(this);
    auto *layout = new QVBoxLayout(cuentas);
    layout->addWidget(m_barraCuentas);
    layout->addWidget(m_grid, 1);
    // Registered as peCampos, the key under which the rest of the class and its subclasses find
    // the accounts page.
    agregaPagina(cuentas, QStringLiteral("Cuentas"), PaginaEditor::peCampos, 1);

    // The orders page holds the journal's groups.
    if (QWidget *orden = pagina(PaginaEditor::peOrden)) {
        paginas()->setTabText(paginas()->indexOf(orden), QStringLiteral("Grupos"));
        if (auto *caja = orden->findChild<QGroupBox *>()) {
            caja->setTitle(QStringLiteral("Agrupar Por"));
        }
    }

    connect(agregar, &QToolButton::clicked, this, &PolizaBase::agregaCuenta);
    connect(borrar, &QToolButton::clicked, this, [this] { borraCuenta(); });
    // Opening the row for editing already marks the report as changed, before a value is typed;
    // Ctrl+Ins does the same.
    connect(modificar, &QToolButton::clicked, this, [this] {
        ClientDataSet &items = plItems(this->dm());
        if (!items.isEmpty() && !items.isEditing()) {
            items.edit();
            marcaCambio();
        }
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    // Connected after the combo is filled: the first addItem moves its index from -1 to 0, which
    // is not a choice by the user and must not raise the question about the groups.
    connect(m_entidad, &QComboBox::currentIndexChanged, this, &PolizaBase::cambiaTablaPrincipal);
}

PolizaBase::~PolizaBase()
{
    restauraCampos();
}

// Runs in two phases over the same rows. The base loads with the non-account rows in view, and
// then the columns, the index and the account filter are set for the grid. Reversing the order
// would give the base the accounts instead of the groups and filters.
void PolizaBase::cargaDefinicion(ClientDataSet &items)
{
    if (items.isEditing()) {
        items.post();
    }
    m_indiceAnterior = items.indexFieldNames();
    items.setFilter(QStringLiteral("CR_TIPO <>0"));
    items.setFiltered(true);
    BaseReportes::cargaDefinicion(items);
    // The grid is detached while fields and filter change and attached to the finished set; its
    // column widths are set after that, when its columns exist.
    m_grid->setDataSet(nullptr);
    muestraColumnas();
    items.setIndexFieldNames(m_indice);
    aplicaFiltro();
    m_grid->setDataSet(&items);
    for (int i = 0; i < m_grid->model()->columnCount(); ++i) {
        m_grid->setColumnWidth(i, i == 1 ? 260 : i == 0 ? 160 : 110);
    }
    const ClientDataSet &h = dm().cdsEditReporte();
    m_entidadActual = plKindDeEntidad(h.field(QStringLiteral("RE_ENTIDAD")).asInteger());
    const QSignalBlocker bloqueo(m_entidad);
    m_entidad->setCurrentIndex(m_entidadActual);
}

void PolizaBase::muestraColumnas()
{
    ClientDataSet &items = plItems(dm());
    const auto cols = columnas();
    QStringList orden;
    for (int i = 0; i < items.fieldCount(); ++i) {
        Field &f = items.fieldAt(i);
        // try_emplace keeps the first state seen. A second report loaded in the same dialog finds
        // the fields already hidden and relabelled, and recording that would lose the real
        // original state.
        m_camposAntes.try_emplace(f.fieldName(), f.isVisible(), f.displayLabel());
        f.setVisible(false);
    }
    for (const auto &[campo, titulo] : cols) {
        // A column whose field the data set lacks is skipped, as happens with CO_DESCRIP when
        // there is no concepts catalogue.
        if (Field *f = items.findField(campo)) {
            f->setVisible(true);
            f->setDisplayLabel(titulo);
            orden.append(campo);
        }
    }
    plTipoCuenta(items.field(QStringLiteral("CR_OPER")), true);
    m_grid->tableModel()->setColumnOrder(orden);
}

void PolizaBase::restauraCampos()
{
    ClientDataSet &items = plItems(dm());
    // An empty map means nothing was changed or it was already restored. That makes the second
    // call harmless when done is followed by the destructor.
    if (m_camposAntes.empty()) {
        return;
    }
    m_grid->setDataSet(nullptr);
    for (const auto &[campo, antes] : m_camposAntes) {
        if (Field *f = items.findField(campo)) {
            f->setVisible(antes.first);
            f->setDisplayLabel(antes.second);
        }
    }
    m_camposAntes.clear();
    if (Field *oper = items.findField(QStringLiteral("CR_OPER"))) {
        plTipoCuenta(*oper, false);
    }
    // The filter is cleared, not put back to an earlier text; only the index returns to its saved
    // value.
    if (items.isActive()) {
        items.setFiltered(false);
        items.setFilter(QString());
        items.setIndexFieldNames(m_indiceAnterior);
    }
}

QString PolizaBase::filtroCuentas() const
{
    return QStringLiteral("CR_TIPO =0");
}

void PolizaBase::aplicaFiltro()
{
    ClientDataSet &items = plItems(dm());
    items.setFilter(filtroCuentas());
    items.setFiltered(true);
}

void PolizaBase::grabaControles()
{
    ClientDataSet &h = dm().cdsEditReporte();
    // An index of -1 is taken as 0. The header goes into edit state only if the entity differs, so
    // an unchanged report is not touched by this step.
    const int entidad = kPlEntidadesPoliza[std::clamp(m_entidad->currentIndex(), 0, 2)];
    if (h.field(QStringLiteral("RE_ENTIDAD")).asInteger() != entidad) {
        if (!h.isEditing()) {
            h.edit();
        }
        h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(entidad);
    }
}

void PolizaBase::grabaItems(ClientDataSet &items, int reporte)
{
    if (items.isEditing()) {
        items.post();
    }
    // The groups and filters are written again from the lists; the account rows stay as edited.
    {
        // Bound controls stay still during the rewrite; the inner block ends this before the
        // account filter returns.
        const ClientDataSet::ControlsDisabled congelado(items);
        items.setFilter(QStringLiteral("CR_TIPO <>0"));
        items.setFiltered(true);
        items.first();
        // No next() is needed: after a deletion the following row becomes the current one, and the
        // filter leaves only rows meant to go.
        while (!items.eof()) {
            items.deleteRecord();
        }
        items.setFiltered(false);
        DefinicionListado listas = definicion();
        // listas is a copy, so emptying its fields and parameters keeps them out of the rewrite
        // without touching the definition being edited.
        listas.campos.clear();
        listas.parametros.clear();
        listas.agregaItems(items, reporte);
    }
    aplicaFiltro();
}

void PolizaBase::showEvent(QShowEvent *event)
{
    BaseReportes::showEvent(event);
    if (QWidget *p = pagina(PaginaEditor::peCampos)) {
        paginas()->setCurrentWidget(p);
    }
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_grid->model() != nullptr && m_grid->model()->columnCount() > 0) {
        // Without a current row currentIndex().row() is -1, which becomes row 0.
        m_grid->setCurrentIndex(m_grid->model()->index(std::max(0, m_grid->currentIndex().row()), 0));
    }
}

void PolizaBase::done(int r)
{
    // accept, reject and closing the window pass through done, so the shared data set gets its
    // fields, filter and index back on each of these ways out.
    restauraCampos();
    BaseReportes::done(r);
}

QString PolizaBase::mensajeBorrar() const
{
    return QString::fromUtf8("¿Desea Borrar la Cuenta  ") +
           plItems(const_cast<PolizaBase *>(this)->dm()).field(QStringLiteral("CR_TITULO")).asString() + u'?';
}

void PolizaBase::borraCuenta()
{
    ClientDataSet &items = plItems(dm());
    // The state is tested as well because a set without stored rows can have its first one in
    // insertion; that row is cancelled below without a question, and the report is not marked as
    // changed.
    if (items.isEmpty() && items.state() != DataSetState::Insert) {
        dsDialogoInformacion(windowTitle(), QString::fromLatin1(kPlSinCuentas));
        return;
    }
    if (items.state() == DataSetState::Insert) {
        items.cancel();
        return;
    }
    if (!dsDialogoConfirmaSiNo(windowTitle(), mensajeBorrar(), false)) {
        return;
    }
    items.deleteRecord();
    marcaCambio();
    despuesDeBorrar();
}

void PolizaBase::agregaCuenta()
{
    if (soloLectura()) {
        return;
    }
    ClientDataSet &items = plItems(dm());
    if (items.isEditing()) {
        items.post();
    }
    // A new account starts from the last one, whose number and formula it usually follows.
    QString titulo;
    QString formula;
    if (!items.isEmpty()) {
        // Last means last in the grid's current index and filter, so in Poliza it is the highest
        // account on view, not the newest. The bookmark returns to the user's row before the new
        // one is appended.
        const RecordId donde = items.bookmark();
        items.last();
        titulo = items.field(QStringLiteral("CR_TITULO")).asString();
        formula = items.field(QStringLiteral("CR_FORMULA")).asString();
        items.gotoBookmark(donde);
    }
    // Worked out before append, while the set holds only finished rows.
    const int posicion = siguientePosicionCuenta(items);
    items.append();
    items.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion);
    items.field(QStringLiteral("CR_TITULO")).setAsString(titulo);
    items.field(QStringLiteral("CR_FORMULA")).setAsString(formula);
    marcaCambio();
    m_grid->irAlRenglonActual(columnas().front().first);
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool PolizaBase::siguienteCuenta()
{
    ClientDataSet &items = plItems(dm());
    // The cell editor is closed first, so that its text is in the record before the row is posted
    // or a new one is added.
    m_grid->terminaEdicionCelda();
    const int fila = m_grid->currentIndex().row();
    // With four rows, leaving row 1 goes to row 2, and leaving row 3, the last, adds an account.
    if (fila + 1 >= m_grid->model()->rowCount()) {
        agregaCuenta();
        return true;
    }
    if (items.isEditing()) {
        items.post();
    }
    m_grid->setCurrentIndex(m_grid->model()->index(fila + 1, 0));
    return true;
}

void PolizaBase::asignaTipoCuenta(int tipo)
{
    ClientDataSet &items = plItems(dm());
    if (items.isEmpty() && items.state() != DataSetState::Insert) {
        return;
    }
    Field &oper = items.field(QStringLiteral("CR_OPER"));
    // A repeated key changes nothing and does not mark the report; a null is set even when the
    // type is 0, since blank and Cargo are different in the field.
    if (!oper.isNull() && oper.asInteger() == tipo) {
        return;
    }
    if (!items.isEditing()) {
        items.edit();
    }
    oper.setAsInteger(tipo);
    marcaCambio();
}

bool PolizaBase::eventFilter(QObject *watched, QEvent *event)
{
    // Read-only reports take the base path for all keys, so the shortcuts below do not apply to
    // them, the one for printing included.
    if (watched != m_grid || event->type() != QEvent::KeyPress || soloLectura()) {
        return BaseReportes::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // Other modifiers are dropped: the Enter of the numeric keypad carries KeypadModifier and
    // still counts as unmodified.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Errors are shown here because they must not leave a Qt event handler; the key then counts as
    // handled.
    try {
        if (mods == Qt::ShiftModifier && key->key() == Qt::Key_Insert) {
            agregaCuenta();
            return true;
        }
        if (mods == Qt::ShiftModifier && key->key() == Qt::Key_Delete) {
            borraCuenta();
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_Insert) {
            ClientDataSet &items = plItems(dm());
            if (!items.isEmpty() && !items.isEditing()) {
                items.edit();
                marcaCambio();
            }
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_P) {
            imprimeCuentas();
            return true;
        }
        const int columna = m_grid->currentIndex().column();
        // Down on the last row works like adding an account, except that the cursor stays in the
        // column it was in.
        if (mods == Qt::NoModifier && key->key() == Qt::Key_Down &&
            m_grid->currentIndex().row() + 1 >= m_grid->model()->rowCount()) {
            agregaCuenta();
            m_grid->setCurrentIndex(m_grid->model()->index(m_grid->model()->rowCount() - 1, columna));
            return true;
        }
        // Enter walks column 0, then 1, then column 0 of the next account, adding one after the
        // last row. From column 2 on it advances one column at a time and stops at the last.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            if (columna == 1) {
                siguienteCuenta();
                m_grid->setCurrentIndex(m_grid->model()->index(m_grid->currentIndex().row(), 0));
            } else if (columna + 1 < m_grid->model()->columnCount()) {
                m_grid->terminaEdicionCelda();
                m_grid->setCurrentIndex(m_grid->model()->index(m_grid->currentIndex().row(), columna + 1));
            }
            return true;
        }
        // In the debit or credit column a letter acts at once, without a cell editor: A stores 1
        // and C stores 0. Other printable keys are swallowed, so they cannot start an edit with a
        // wrong text.
        if (m_grid->tableModel()->fieldAt(columna) != nullptr &&
            m_grid->tableModel()->fieldAt(columna)->fieldName() == QLatin1String("CR_OPER") &&
            key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().isEmpty() &&
            key->text().front().isPrint()) {
            const QChar c = key->text().front().toUpper();
            if (c == u'A') {
                asignaTipoCuenta(1);
            } else if (c == u'C') {
                asignaTipoCuenta(0);
            }
            return true;
        }
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
        return true;
    }
    return BaseReportes::eventFilter(watched, event);
}

void PolizaBase::imprimeCuentas()
{
    // The page on view decides: the accounts page prints the grid's rows, and the others print the
    // dialog itself.
    if (paginas()->currentWidget() == pagina(PaginaEditor::peCampos)) {
        if (dsDialogoConfirmaSiNo(QStringLiteral("Imprimir..."), QString::fromUtf8(kPlImprimeGrid), true)) {
            imprimirGrid(*m_grid, &plItems(dm()), windowTitle(), {});
        }
        return;
    }
    if (dsDialogoConfirmaSiNo(QStringLiteral("Imprimir..."),
                              QStringLiteral("¿ Desea Imprimir La Pantalla %1 ?").arg(windowTitle()), true)) {
        aplicaSalidaReporte(paginaDeForma(*this), DatosImpresion{}, true, windowTitle());
    }
}

void PolizaBase::ejecutaReporte(int pantalla)
{
    if (pantalla != 1) {
        imprimeCuentas();
        return;
    }
    try {
        // The table chosen in the combo is written to the header first, so that the data passed to
        // calculaPoliza already holds it. An empty result prints nothing and shows no message
        // here.
        grabaControles();
        const ClientDataSet &h = dm().cdsEditReporte();
        const auto tipo = TipoReporte(h.field(QStringLiteral("RE_TIPO")).asInteger());
        const std::vector<AsientoPoliza> asientos = calculaPoliza(dm(), m_poliza.corrida, definicion(), tipo);
        if (!asientos.empty()) {
            imprimePoliza(asientos, h.field(QStringLiteral("RE_NOMBRE")).asString(), true);
        }
    } catch (const ErrorEnPagina &e) {
        muestraErrorEnPagina(e);
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
    }
}

void PolizaBase::cambiaTablaPrincipal(int kind)
{
    if (kind < 0 || kind == m_entidadActual) {
        return;
    }
    if (!dsDialogoAdvertenciaConfirma(windowTitle(), QString::fromUtf8(kPlCambiaTabla))) {
        // m_entidadActual still has the old position, which is what lets a refusal put the combo
        // back.
        const QSignalBlocker bloqueo(m_entidad);
        m_entidad->setCurrentIndex(m_entidadActual);
        return;
    }
    m_entidadActual = kind;
    ClientDataSet &h = dm().cdsEditReporte();
    if (!h.isEditing()) {
        h.edit();
    }
    h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(kPlEntidadesPoliza[kind]);
    definicion().ordenes.clear();
    definicion().filtros.clear();
    // Called on the base by name, so the override in Poliza does not run and the account filters
    // the user has set stay in place. The accounts themselves are not deleted either.
    BaseReportes::cargaListas();
    marcaCambio();
}

// ---- Poliza ----

Poliza::Poliza(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza, QWidget *parent)
    : PolizaBase(dm, std::move(servicios), std::move(poliza), QStringLiteral("CR_TITULO"), parent)
{
    setObjectName(QStringLiteral("Poliza_DevEx"));
    auto *configurar = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                                       QStringLiteral("Configurar Cuentas"), m_barraCuentas);
    configurar->setObjectName(QStringLiteral("btnContabilix"));
    configurar->setToolTip(QStringLiteral("Configurar Cuentas Automáticamente"));
    configurar->setAutoDefault(false);
    static_cast<QHBoxLayout *>(m_barraCuentas->layout())->insertWidget(3, configurar);

    QWidget *cuentas = pagina(PaginaEditor::peCampos);
    auto *tipos = new QGroupBox(QStringLiteral("Tipo de Cuenta"), cuentas);
    tipos->setObjectName(QStringLiteral("rgTipoCuenta"));
    m_tipoCuenta = new QButtonGroup(this);
    auto *tiposLayout = new QHBoxLayout(tipos);
    int id = 0;
    for (const char *texto : {"Todos", "Cargo", "Abono"}) {
        auto *r = new QRadioButton(QString::fromLatin1(texto), tipos);
        r->setObjectName(QStringLiteral("rbTipo%1").arg(id));
        m_tipoCuenta->addButton(r, id++);
        tiposLayout->addWidget(r);
    }
    m_tipoCuenta->button(0)->setChecked(true);

    // Builds one tickable filter and hands its combo and edit back through the reference
    // parameters. While the box is unticked Qt disables both. The combo's order is that of
    // kTiposFiltroCuenta, because its index goes to condicionFiltroCuenta.
    const auto filtro = [&](const QString &titulo, const char *nombre, QComboBox *&combo, QLineEdit *&valor) {
        auto *caja = new QGroupBox(QStringLiteral("Filtrar: %1").arg(titulo), cuentas);
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setCheckable(true);
        caja->setChecked(false);
        combo = new QComboBox(caja);
        combo->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Tipo"));
        for (const char *t : kTiposFiltroCuenta) {
            combo->addItem(QString::fromUtf8(t));
        }
        valor = new QLineEdit(caja);
        valor->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Valor"));
        auto *l = new QHBoxLayout(caja);
        l->addWidget(combo);
        l->addWidget(valor, 1);
        return caja;
    };
    m_filtraCuenta = filtro(QStringLiteral("Que la Cuenta"), "CBCuentas", m_tipoFiltroCuenta, m_valorCuenta);
    m_filtraFormula =
        filtro(QString::fromUtf8("Que la Fórmula"), "CBFormula", m_tipoFiltroFormula, m_valorFormula);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), cuentas);
    auto *filtrosLayout = new QHBoxLayout(filtros);
    filtrosLayout->addWidget(m_filtraCuenta, 1);
    filtrosLayout->addWidget(m_filtraFormula, 1);
    m_total = new QLabel(cuentas);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    auto *pie = new QHBoxLayout;
    pie->addWidget(tipos);
    pie->addWidget(filtros, 1);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total de Cuentas:"), cuentas));
    total->addWidget(m_total);
    auto *layout = static_cast<QVBoxLayout *>(cuentas->layout());
    layout->insertLayout(1, pie);
    layout->addLayout(total);

    connect(configurar, &QPushButton::clicked, this, &Poliza::configuraCuentas);
    connect(m_tipoCuenta, &QButtonGroup::idClicked, this, [this](int tipo) {
        // The button ids are one above the stored value: 1, Cargo, asks for CR_OPER=0 and 2,
        // Abono, for CR_OPER=1; 0 sets no condition.
        m_filtroTipo = tipo == 1   ? QStringLiteral("CR_OPER=0")
                       : tipo == 2 ? QStringLiteral("CR_OPER=1")
                                   : QString();
        actualizaFiltros();
    });
    for (QGroupBox *c : {m_filtraCuenta, m_filtraFormula}) {
        connect(c, &QGroupBox::toggled, this, [this](bool) { actualizaFiltros(); });
    }
    for (QComboBox *c : {m_tipoFiltroCuenta, m_tipoFiltroFormula}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this](int) { actualizaFiltros(); });
    }
    for (QLineEdit *e : {m_valorCuenta, m_valorFormula}) {
        connect(e, &QLineEdit::textChanged, this, [this](const QString &) { actualizaFiltros(); });
    }
    resize(900, 620);
}

Poliza::~Poliza() = default;

std::vector<std::pair<QString, QString>> Poliza::columnas() const
{
    // The order has effects beyond the display: a new account places the cursor in the first
    // column, and Enter in the second moves on to the next account.
    return {{QStringLiteral("CR_TITULO"), QStringLiteral("Cuenta")},
            {QStringLiteral("CR_FORMULA"), QString::fromUtf8("Fórmula")},
            {QStringLiteral("CR_OPER"), QStringLiteral("Tipo Cuenta")},
            {QStringLiteral("CR_MASCARA"), QStringLiteral("Comentario")},
            {QStringLiteral("CR_DESCRIP"), QStringLiteral("Texto")},
            {QStringLiteral("CR_ANCHO"), QString::fromUtf8("Número")}};
}

QString Poliza::filtroCuentas() const
{
    return filtroCuentasPoliza(m_filtroTipo, m_filtroCuenta, m_filtroFormula);
}

void Poliza::cargaListas()
{
    PolizaBase::cargaListas();
    m_filtroTipo.clear();
    m_filtroCuenta.clear();
    m_filtroFormula.clear();
    // Resetting the controls would otherwise run actualizaFiltros for one change after another;
    // with the signals blocked the filter is applied once, at the end.
    const QSignalBlocker b1(m_tipoCuenta);
    const QSignalBlocker b2(m_filtraCuenta);
    const QSignalBlocker b3(m_filtraFormula);
    const QSignalBlocker b4(m_tipoFiltroCuenta);
    const QSignalBlocker b5(m_tipoFiltroFormula);
    const QSignalBlocker b6(m_valorCuenta);
    const QSignalBlocker b7(m_valorFormula);
    m_tipoCuenta->button(0)->setChecked(true);
    m_filtraCuenta->setChecked(false);
    m_filtraFormula->setChecked(false);
    m_tipoFiltroCuenta->setCurrentIndex(0);
    m_tipoFiltroFormula->setCurrentIndex(0);
    m_valorCuenta->clear();
    m_valorFormula->clear();
    aplicaFiltro();
    despuesDeBorrar();
}

void Poliza::actualizaFiltros()
{
    ClientDataSet &items = plItems(dm());
    // A row being edited is posted before the filter changes, since the new filter may take it out
    // of view.
    if (items.isEditing()) {
        items.post();
    }
    // An unticked box contributes an empty condition whatever its edit box says. m_filtroTipo is
    // not rebuilt here; the radio buttons set it before calling.
    m_filtroCuenta = m_filtraCuenta->isChecked()
                         ? condicionFiltroCuenta(m_tipoFiltroCuenta->currentIndex(),
                                                 QStringLiteral("CR_TITULO"), m_valorCuenta->text())
                         : QString();
    m_filtroFormula = m_filtraFormula->isChecked()
                          ? condicionFiltroCuenta(m_tipoFiltroFormula->currentIndex(),
                                                  QStringLiteral("CR_FORMULA"), m_valorFormula->text())
                          : QString();
    aplicaFiltro();
    despuesDeBorrar();
}

void Poliza::despuesDeBorrar()
{
    // English formatting gives a comma for thousands whatever the system locale: 1234 shows as
    // 1,234.
    m_total->setText(QLocale(QLocale::English).toString(plItems(dm()).recordCount()));
}

void Poliza::configuraCuentas()
{
    // Checked before anything is posted or opened: automatic configuration works from the groups,
    // and the user is taken to the page where they are entered.
    if (definicion().ordenes.empty()) {
        paginas()->setCurrentWidget(pagina(PaginaEditor::peOrden));
        dsDialogoError(windowTitle(), QString::fromUtf8(kPlSinGrupos));
        return;
    }
    ClientDataSet &items = plItems(dm());
    if (items.isEditing()) {
        items.post();
    }
    if (!m_configurar) {
        m_configurar = std::make_unique<ConfigurarPoliza>(dm(), m_poliza, this);
    }
    std::vector<GrupoPoliza> grupos;
    for (const OrdenOpciones &o : definicion().ordenes) {
        grupos.push_back({o.titulo, o.formula});
    }
    m_configurar->setGrupos(std::move(grupos));
    // OK saves the whole report at once, and a failed save is shown without closing the editor.
    // Otherwise cancelaCuentasPoliza is called. The filter and the count are renewed in both
    // cases.
    if (ejecutaModal(*m_configurar) == mrOk) {
        setModo(moEdicion);
        try {
            grabar();
        } catch (const Error &e) {
            dsDialogoError(windowTitle(), e.message());
        }
    } else {
        dm().cancelaCuentasPoliza();
    }
    aplicaFiltro();
    despuesDeBorrar();
}

// ---- PolizaConcepto ----

PolizaConcepto::PolizaConcepto(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza,
                               QWidget *parent)
    : PolizaBase(dm, std::move(servicios), std::move(poliza), QStringLiteral("CR_CALC"), parent)
{
    setObjectName(QStringLiteral("PolizaConcepto_DevEx"));
    auto *barra = static_cast<QHBoxLayout *>(m_barraCuentas->layout());
    QToolButton *buscar = plBoton(QStringLiteral("Buscar (Ctrl+B)"), "BuscarBtn",
                                  QStyle::SP_FileDialogContentsView, m_barraCuentas);
    auto *formula = new QPushButton(QString::fromUtf8("Fórmula..."), m_barraCuentas);
    formula->setObjectName(QStringLiteral("bFormula"));
    formula->setToolTip(QString::fromUtf8("Constructor de Fórmulas"));
    formula->setAutoDefault(false);
    auto *importar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown),
                                     QStringLiteral("Importar Conceptos"), m_barraCuentas);
    importar->setObjectName(QStringLiteral("btnLlenaConceptos"));
    importar->setToolTip(QStringLiteral("Importar Catálogo de Conceptos de Cardo"));
    importar->setAutoDefault(false);
    // The three widgets take places 3 to 5, after the base buttons and before the stretch.
    barra->insertWidget(3, buscar);
    barra->insertWidget(4, formula);
    barra->insertWidget(5, importar);
    if (QWidget *orden = pagina(PaginaEditor::peOrden)) {
        paginas()->setTabVisible(paginas()->indexOf(orden), false);
    }
    connect(buscar, &QToolButton::clicked, this, &PolizaConcepto::buscaConcepto);
    connect(formula, &QPushButton::clicked, this, &PolizaConcepto::editaFormulaCuenta);
    connect(importar, &QPushButton::clicked, this, &PolizaConcepto::importaConceptos);
    auto *atajo = new QAction(this);
    atajo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The shortcut works while the focus is in the grid or in one of its children, such as a cell
    // editor, and acts only when the current column is CR_CALC.
    atajo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid()->addAction(atajo);
    connect(atajo, &QAction::triggered, this, [this] {
        const Field *f = grid()->tableModel()->fieldAt(grid()->currentIndex().column());
        if (f != nullptr && f->fieldName() == QLatin1String("CR_CALC")) {
            buscaConcepto();
        }
    });
    resize(900, 600);
}

PolizaConcepto::~PolizaConcepto() = default;

void PolizaConcepto::showEvent(QShowEvent *event)
{
    PolizaBase::showEvent(event);
    // Hidden again after the base has run its own showing, so the groups tab stays out of sight
    // whenever the dialog appears.
    if (QWidget *orden = pagina(PaginaEditor::peOrden)) {
        paginas()->setTabVisible(paginas()->indexOf(orden), false);
    }
}

std::vector<std::pair<QString, QString>> PolizaConcepto::columnas() const
{
    return {{QStringLiteral("CR_CALC"), QStringLiteral("Concepto")},
            {QStringLiteral("CO_DESCRIP"), QString::fromUtf8("Descripción")},
            {QStringLiteral("CR_FORMULA"), QString::fromUtf8("Fórmula de la cuenta")},
            {QStringLiteral("CR_OPER"), QStringLiteral("Tipo Cuenta")},
            {QStringLiteral("CR_SHOW"), QStringLiteral("Prorrateo")},
            {QStringLiteral("CR_MASCARA"), QStringLiteral("Comentario")},
            {QStringLiteral("CR_DESCRIP"), QStringLiteral("Texto")},
            {QStringLiteral("CR_ANCHO"), QString::fromUtf8("Número")}};
}

void PolizaConcepto::cargaDefinicion(ClientDataSet &items)
{
    ClientDataSet *conceptos = m_poliza.conceptos ? m_poliza.conceptos() : nullptr;
    // The lookup field must exist before the base loads, because muestraColumnas finds columns by
    // name. The name test keeps a later load from adding it twice to the shared data set. Without
    // a catalogue the column is simply absent.
    if (conceptos != nullptr && items.findField(QStringLiteral("CO_DESCRIP")) == nullptr) {
        Field &descripcion =
            items.addLookupField(QStringLiteral("CO_DESCRIP"), *conceptos, QStringLiteral("CR_CALC"),
                                 QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
        descripcion.setReadOnly(true);
    }
    PolizaBase::cargaDefinicion(items);
    grid()->tableModel()->setColumnasSoloLectura({QStringLiteral("CO_DESCRIP")});
}

QString PolizaConcepto::mensajeBorrar() const
{
    return QString::fromUtf8("¿Desea Borrar la Cuenta del Concepto %1?")
        .arg(plItems(const_cast<PolizaConcepto *>(this)->dm()).field(QStringLiteral("CR_CALC")).asString());
}

void PolizaConcepto::buscaConcepto()
{
    QString numero;
    if (!m_poliza.buscaConcepto || !m_poliza.buscaConcepto(numero)) {
        return;
    }
    ClientDataSet &items = plItems(dm());
    // An empty set first gets a new account to hold the concept; otherwise the current row is
    // opened, unless it is being edited or inserted already.
    if (items.isEmpty() && items.state() != DataSetState::Insert) {
        agregaCuenta();
    } else if (!items.isEditing()) {
        items.edit();
    }
    items.field(QStringLiteral("CR_CALC")).setAsString(numero);
    marcaCambio();
}

void PolizaConcepto::editaFormulaCuenta()
{
    ClientDataSet &items = plItems(dm());
    if (items.isEmpty() && items.state() != DataSetState::Insert) {
        return;
    }
    QString formula = items.field(QStringLiteral("CR_FORMULA")).asString();
    // The builder works on a local copy, so cancelling leaves the row as it was.
    if (!editaFormula(formula)) {
        return;
    }
    if (!items.isEditing()) {
        items.edit();
    }
    items.field(QStringLiteral("CR_FORMULA")).setAsString(formula);
    marcaCambio();
    grid()->setFocus(Qt::OtherFocusReason);
}

void PolizaConcepto::importaConceptos()
{
    if (!m_lista) {
        m_lista = std::make_unique<ListaConceptos>(this);
    }
    if (ejecutaModal(*m_lista) != mrOk) {
        return;
    }
    ClientDataSet *conceptos = m_poliza.conceptos ? m_poliza.conceptos() : nullptr;
    if (conceptos == nullptr) {
        return;
    }
    // Only a positive result marks the report as changed; the account filter is applied again
    // either way.
    if (dm().llenaConceptos(*conceptos, m_lista->conceptos()) > 0) {
        marcaCambio();
    }
    aplicaFiltro();
}

} // namespace cardo
