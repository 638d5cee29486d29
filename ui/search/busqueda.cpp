/*
 * Lets the user pick a row of a code table from a grid that can be narrowed by text, active state
 * and confidentiality. muestraBusqueda picks the form and sets its switches, ejecutaBusqueda hands
 * it the table, filter and code, and showEvent then sets the buttons, applies the filter and
 * connects the grid. The form works directly on the caller's table: it changes its filter, current
 * row and field captions, and done puts filter and captions back. Operations that edit or reload
 * the table first detach the grid and lift the filter, then apply and connect again.
 */
#include "ui/search/busqueda.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/sonido.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace cardo {

static const char *const kBusquedaCaption = "Búsqueda de ";
static const char *const kBusquedaRefrescarHint = "Refrescar ";
static const char *const kBusquedaPistaLbl = "&Descripción:";
static const char *const kBusquedaActivos = "Mostrar sólo &activos";
static const char *const kBusquedaFiltrar = "   &Filtrar";
static const char *const kBusquedaFiltrarHint = "Filtrar Registros Por Esta Descripción";
static const char *const kBusquedaOk = "   &OK";
static const char *const kBusquedaModificar = "&Modificar";
static const char *const kBusquedaModificarHint = "Editar ";
static const char *const kBusquedaAgregar = "&Agregar";
static const char *const kBusquedaAgregarHint = "Agregar ";
static const char *const kBusquedaCodigo = "Código";
static const char *const kBusquedaDescripcion = "Descripción";

static QString busquedaTexto(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Quotes a text for the filter, doubling inner apostrophes so that they do not end the literal:
// O'BRIEN becomes 'O''BRIEN'.
static QString busquedaComillas(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

Busqueda::Busqueda(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("Busqueda_DevEx"));
    ok()->setText(busquedaTexto(kBusquedaOk));

    m_pistaLbl = new QLabel(busquedaTexto(kBusquedaPistaLbl), areaCliente());
    m_pista = new QLineEdit(areaCliente());
    m_pista->setObjectName(QStringLiteral("Pista"));
    m_pistaLbl->setBuddy(m_pista);
    m_filtrar = new QPushButton(busquedaTexto(kBusquedaFiltrar), areaCliente());
    m_filtrar->setObjectName(QStringLiteral("Filtrar_DevEx"));
    m_filtrar->setToolTip(busquedaTexto(kBusquedaFiltrarHint));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one in place of OK.
    m_filtrar->setAutoDefault(false);
    m_mostrarActivos = new QCheckBox(busquedaTexto(kBusquedaActivos), areaCliente());
    m_mostrarActivos->setObjectName(QStringLiteral("MostrarActivos"));
    m_refrescar = new QPushButton(areaCliente());
    m_refrescar->setObjectName(QStringLiteral("Refrescar_DevEx"));
    m_refrescar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_refrescar->setAutoDefault(false);
    m_modificar = new QPushButton(busquedaTexto(kBusquedaModificar), areaCliente());
    m_modificar->setObjectName(QStringLiteral("Modificar_DevEx"));
    m_modificar->setAutoDefault(false);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("DBGrid_DevEx"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSortingEnabled(true);

    auto *layout = new QGridLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_pistaLbl, 0, 0);
    layout->addWidget(m_pista, 0, 1);
    layout->addWidget(m_filtrar, 0, 2);
    layout->addWidget(m_refrescar, 0, 3);
    layout->addWidget(m_mostrarActivos, 1, 1);
    layout->addWidget(m_modificar, 1, 2);
    layout->addWidget(m_grid, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    resize(560, 420);

    connect(m_filtrar, &QPushButton::clicked, this, &Busqueda::aplicaFiltro);
    // clicked is raised by the user and not by setChecked, so actualizaBotones can set the box
    // without filtering again.
    connect(m_mostrarActivos, &QCheckBox::clicked, this, &Busqueda::aplicaFiltro);
    connect(m_pista, &QLineEdit::textEdited, this, &Busqueda::textoCambio);
    m_pista->installEventFilter(this);
    connect(m_modificar, &QPushButton::clicked, this, &Busqueda::agregaModifica);
    connect(m_refrescar, &QPushButton::clicked, this, enSlot(this, [this] { refresca(); }));
    // Activating a row goes through the OK button, so it ends in escoge like a press of OK and
    // does nothing while OK is hidden or disabled.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) {
        if (ok()->isVisible() && ok()->isEnabled()) {
            ok()->click();
        }
    });
    // Drops every connection already made to OK's clicked signal, so that escoge is the one
    // handler and stores the code before the dialog closes.
    disconnect(ok(), &QPushButton::clicked, nullptr, nullptr);
    connect(ok(), &QPushButton::clicked, this, &Busqueda::escoge);
}

Busqueda::~Busqueda() = default;

// The parentheses keep an OR in the caller's filter from mixing with the conditions that
// textoFiltro joins by AND: A=1 OR B=2 becomes (A=1 OR B=2).
void Busqueda::setFiltro(const QString &filtro)
{
    m_filtro = filtro.trimmed().isEmpty() ? QString() : QLatin1Char('(') + filtro + QLatin1Char(')');
}

// Joins up to three conditions with AND: the caller's filter, the text match and the active
// switch. Spacing aside, the text ab over a text key COD and description DES gives (UPPER(COD)
// like 'AB%' OR UPPER(DES) like '%AB%'), so the code must start with the text while the
// description may hold it anywhere. An integer key is compared whole: 12 gives COD = 12, and a
// text that is no number, the empty one included, gives COD = iDefault.
QString Busqueda::textoFiltro(const VelaLookupDataSet &dataset, const QString &filtro, const QString &texto,
                              bool soloActivos, int iDefault)
{
    const QString llave = dataset.lookupKeyField();
    const QString descripcion = dataset.lookupDescriptionField();
    const QString t = texto.toUpper();
    const Field *campoLlave = dataset.findField(llave);
    QString condicionLlave;
    if (campoLlave != nullptr && isIntegerType(campoLlave->dataType())) {
        bool esNumero = false;
        const int valor = t.toInt(&esNumero);
        condicionLlave = llave + QStringLiteral(" = ") + QString::number(esNumero ? valor : iDefault);
    } else {
        condicionLlave = QStringLiteral(" UPPER( ") + llave + QStringLiteral(" ) like ") +
                         busquedaComillas(t + QLatin1Char('%'));
    }
    const QString condicionDescripcion = QStringLiteral(" UPPER( ") + descripcion +
                                         QStringLiteral(" ) like ") +
                                         busquedaComillas(QLatin1Char('%') + t + QLatin1Char('%'));
    QStringList partes;
    if (!filtro.trimmed().isEmpty()) {
        partes.append(filtro);
    }
    partes.append(QLatin1Char('(') + condicionLlave + QStringLiteral(" OR ") + condicionDescripcion +
                  QLatin1Char(')'));
    // A table that names no active field gets no such condition, even with the switch on.
    if (soloActivos && !dataset.lookupActivoField().isEmpty()) {
        const QString activo = dataset.lookupActivoField();
        partes.append(QLatin1Char('(') + activo + QStringLiteral("='S'") + QStringLiteral(" OR ") + activo +
                      QStringLiteral("='s'") + QLatin1Char(')'));
    }
    return partes.join(QStringLiteral(" AND "));
}

// Judges the current row of dataset, which is why aplicaFiltro calls it from the record filter
// event. A level field that is named but not found in the table lets the row pass.
bool Busqueda::pasaConfidencialidad(VelaLookupDataSet &dataset)
{
    const QString &niveles = VelaClientDataSet::globales().nivelesConfidencialidad;
    if (niveles.isEmpty() || dataset.lookupConfidenField().isEmpty()) {
        return true;
    }
    const Field *campo = dataset.findField(dataset.lookupConfidenField());
    return campo == nullptr || listasSeIntersectan(campo->asString(), niveles);
}

// Removes the filter and returns to the row that was current, so the user does not lose the place.
// The bookmark has to be taken before the filter goes; an empty view has no row to save. A closed
// or unfiltered table is left alone.
void Busqueda::quitaFiltro()
{
    if (m_dataset != nullptr && m_dataset->isActive() &&
        (m_dataset->isFiltered() || !m_dataset->filter().isEmpty())) {
        const bool vacio = m_dataset->isEmpty();
        const RecordId actual = vacio ? RecordId{} : m_dataset->bookmark();
        m_dataset->setFiltered(false);
        m_dataset->setFilter(QString());
        if (!vacio && m_dataset->bookmarkValid(actual)) {
            m_dataset->gotoBookmark(actual);
        }
    }
}

// Rebuilds the filter from the caller's text, the search box and the switches, keeping the current
// row when it still passes. The guard holds back the controls tied to the table until the method
// returns.
void Busqueda::aplicaFiltro()
{
    if (m_dataset == nullptr || !m_dataset->isActive()) {
        return;
    }
    ClientDataSet::ControlsDisabled sinControles(*m_dataset);
    const bool vacio = m_dataset->isEmpty();
    const RecordId actual = vacio ? RecordId{} : m_dataset->bookmark();
    // Confidentiality asks for a filter even with no text to match, because its test runs in the
    // record event, which is set further down.
    const bool necesita = !m_filtro.trimmed().isEmpty() || !m_pista->text().trimmed().isEmpty() ||
                          m_mostrarActivos->isChecked() || m_filtroConfidencialidad;
    if (!necesita) {
        quitaFiltro();
        return;
    }
    // The hidden test matters: actualizaBotones can leave the box checked while hiding it, and a
    // hidden box must not add a condition the user cannot see.
    const QString texto =
        textoFiltro(*m_dataset, m_filtro, m_pista->text(),
                    !m_mostrarActivos->isHidden() && m_mostrarActivos->isChecked(), iDefault);
    try {
        // The filter is off while its text and event are replaced, so both take effect together at
        // the last call. The handler holds the table and not the form, so it does not depend on
        // the form when it runs.
        m_dataset->setFiltered(false);
        m_dataset->setFilter(texto);
        VelaLookupDataSet *tabla = m_dataset;
        m_dataset->events().onFilterRecord = [tabla](ClientDataSet &) {
            return pasaConfidencialidad(*tabla);
        };
        m_dataset->setFiltered(true);
    } catch (const Error &error) {
        // A filter that fails is dropped whole before the message appears, leaving the table open
        // and unfiltered.
        m_dataset->setFiltered(false);
        m_dataset->setFilter(QString());
        dialogoError(windowTitle(), error.message(), 0);
        return;
    }
    if (!vacio && m_dataset->bookmarkValid(actual)) {
        try {
            m_dataset->gotoBookmark(actual);
        } catch (const DataSetError &) {
            // The row saved is filtered out: the data set stays on its first visible row.
        }
    }
}

// The one button has two uses: it edits when there are rows and adds when there are none and the
// right to add is granted; otherwise it is hidden. It needs a table, so callers check m_dataset
// first or run from a form that has one.
void Busqueda::actualizaBotones()
{
    const QString nombre = m_dataset->lookupName();
    const bool puede = m_showModificar && m_dataset->puedeConsultar();
    if (puede && !m_dataset->isEmpty()) {
        m_modificar->setText(busquedaTexto(kBusquedaModificar));
        m_modificar->setToolTip(busquedaTexto(kBusquedaModificarHint) + nombre);
        m_modificar->setHidden(false);
    } else if (puede && m_dataset->getRights(2)) {
        m_modificar->setText(busquedaTexto(kBusquedaAgregar));
        m_modificar->setToolTip(busquedaTexto(kBusquedaAgregarHint) + nombre);
        m_modificar->setHidden(false);
    } else {
        m_modificar->setHidden(true);
    }
    const QString activo = m_dataset->lookupActivoField();
    // A caller's filter that already names the active field decides the matter itself, so the
    // switch is not offered. The name is looked for in any letter case.
    m_mostrarActivos->setHidden(activo.isEmpty() || m_filtro.contains(activo, Qt::CaseInsensitive));
    m_mostrarActivos->setChecked(m_filtroActivos);
    m_refrescar->setHidden(!m_showModificar);
}

// Gives the grid its columns, captions and widths. It can run several times in one showing, so it
// first puts back the captions of the previous run; otherwise the changed captions would be saved
// as if they were the table's own.
void Busqueda::conecta()
{
    // Undone from last to first because one field can be saved twice, as an extra column and as
    // the description. If Nombre was saved first and the extra title second, going backwards ends
    // on Nombre.
    for (auto it = m_etiquetas.rbegin(); it != m_etiquetas.rend(); ++it) {
        it->first->setDisplayLabel(it->second);
    }
    m_etiquetas.clear();
    // The grid's columns are the code, then the description and the descendant's columns in the
    // table's order, and no others: the rest of the table's fields are neither measured nor laid
    // out on each opening only to be hidden.
    const QString llaveCampo = m_dataset->lookupKeyField();
    const QString descripcionCampo = m_dataset->lookupDescriptionField();
    std::vector<std::pair<int, QString>> siguen;
    // Fields the table lacks are skipped here, so an extra column is optional.
    const auto sigue = [this, &siguen](const QString &nombre) {
        if (const Field *f = m_dataset->findField(nombre)) {
            siguen.emplace_back(f->index(), nombre);
        }
    };
    sigue(descripcionCampo);
    for (const auto &extra : m_extras) {
        sigue(extra.first);
    }
    // Sorts by position in the table, with the code kept out of the sort to stay first. A
    // description at index 3 and an extra at index 1 give code, extra, description.
    std::stable_sort(siguen.begin(), siguen.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList orden{llaveCampo};
    for (const auto &campo : siguen) {
        orden.append(campo.second);
    }
    DataSetTableModel *modelo = m_grid->tableModel();
    modelo->setColumnOrder(orden, true);
    m_grid->setDataSet(m_dataset);
    const int llave = modelo->columnOf(llaveCampo);
    const int descripcion = modelo->columnOf(descripcionCampo);
    for (const auto &[campo, titulo] : m_extras) {
        if (modelo->columnOf(campo) >= 0) {
            Field &f = m_dataset->field(campo);
            m_etiquetas.emplace_back(&f, f.displayLabel());
            f.setDisplayLabel(titulo);
        }
    }
    if (llave >= 0) {
        Field &campo = m_dataset->field(llaveCampo);
        m_etiquetas.emplace_back(&campo, campo.displayLabel());
        campo.setDisplayLabel(busquedaTexto(kBusquedaCodigo));
    }
    if (descripcion >= 0) {
        Field &campo = m_dataset->field(descripcionCampo);
        m_etiquetas.emplace_back(&campo, campo.displayLabel());
        campo.setDisplayLabel(busquedaTexto(kBusquedaDescripcion));
    }
    // The fitted widths come first and are then raised to a minimum: a code column fitted at 40
    // becomes 70, while one fitted at 120 stays.
    m_grid->resizeColumnsToContents();
    if (llave >= 0) {
        m_grid->setColumnWidth(llave, std::max(m_grid->columnWidth(llave), 70));
    }
    if (descripcion >= 0) {
        m_grid->setColumnWidth(descripcion, std::max(m_grid->columnWidth(descripcion), m_anchoDescripcion));
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

// Prepares the form on each showing. actualizaBotones must come before aplicaFiltro, which reads
// the state and visibility of the active switch that it sets; conecta comes last, so the grid is
// attached to a table already filtered.
void Busqueda::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (m_dataset == nullptr) {
        return;
    }
    if (!m_codigo.trimmed().isEmpty()) {
        QString descripcion;
        // The description returned is not used here; aplicaFiltro then tries to keep whatever row
        // is current after this call.
        m_dataset->lookupKey(m_codigo, m_filtro, descripcion);
    }
    const QString nombre = m_dataset->lookupName();
    setWindowTitle(m_captionFijo.isEmpty() ? busquedaTexto(kBusquedaCaption) + nombre : m_captionFijo);
    m_refrescar->setToolTip(busquedaTexto(kBusquedaRefrescarHint) + nombre);
    // clear does not raise textEdited, so textoCambio does not run and the filter button has to be
    // disabled by hand.
    m_pista->clear();
    m_filtrar->setEnabled(false);
    actualizaBotones();
    aplicaFiltro();
    conecta();
    if (m_showModificar) {
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        m_pista->setFocus(Qt::OtherFocusReason);
    }
}

// Stores the current row's code and closes with mrOk. With no rows, m_codigo keeps the value the
// caller set.
void Busqueda::escoge()
{
    if (m_dataset != nullptr && m_dataset->isActive() && !m_dataset->isEmpty()) {
        const Field *campo = m_dataset->findField(m_dataset->lookupKeyField());
        m_codigo = campo == nullptr ? QString() : campo->asString();
    }
    done(mrOk);
}

// Edits or adds through the table's own methods with the grid detached and the filter lifted, then
// builds both again. Shift+Insert also leads here, and a hidden button means the action is not
// allowed.
void Busqueda::agregaModifica()
{
    if (m_modificar->isHidden()) {
        return;
    }
    m_grid->setDataSet(nullptr);
    quitaFiltro();
    if (!m_dataset->isEmpty()) {
        m_dataset->modificar();
    } else if (m_dataset->getRights(2)) {
        m_dataset->agregar();
    } else {
        sonidoExclamacion();
    }
    aplicaFiltro();
    actualizaBotones();
    conecta();
}

void Busqueda::refresca()
{
    const CursorEspera espera;
    // Saved first because actualizaBotones sets the box from this member, and the user's choice
    // would otherwise be lost on reloading.
    m_filtroActivos = m_mostrarActivos->isChecked();
    m_grid->setDataSet(nullptr);
    quitaFiltro();
    m_dataset->refrescar();
    aplicaFiltro();
    actualizaBotones();
    conecta();
}

// Turns the text to capitals and enables the filter button. Clearing the box filters again at
// once, whereas other text waits for the button or Enter. setText moves the caret to the end, so
// its place is restored, and it does not raise textEdited again.
void Busqueda::textoCambio(const QString &texto)
{
    const int caret = m_pista->cursorPosition();
    const QString mayusculas = texto.toUpper();
    if (mayusculas != texto) {
        m_pista->setText(mayusculas);
        m_pista->setCursorPosition(caret);
    }
    if (texto.trimmed().isEmpty()) {
        aplicaFiltro();
        m_filtrar->setEnabled(false);
    } else {
        m_filtrar->setEnabled(true);
    }
}

// Enter filters while the box holds text and accepts the current row when it is blank, since
// textoCambio sets the button's state by that rule.
void Busqueda::enterEnPista()
{
    if (m_filtrar->isEnabled()) {
        m_filtrar->click();
    } else {
        ok()->click();
    }
}

// Returning true consumes Enter, so neither the box nor the dialog's default button acts on it a
// second time.
bool Busqueda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pista && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            enterEnPista();
            return true;
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

// Adds the search box to the controls that handle Enter themselves, in step with eventFilter.
bool Busqueda::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_pista || VelaDlgModal::enterEsDelControl(widget);
}

void Busqueda::keyPressEvent(QKeyEvent *event)
{
    // The modifiers are compared for equality, so Shift together with another modifier goes to the
    // base class.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier &&
        !m_modificar->isHidden()) {
        agregaModifica();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

// Gives the table back before closing. m_etiquetas holds bare pointers to the table's fields, so
// it must be emptied while that table still exists and before the form serves another.
void Busqueda::done(int result)
{
    m_grid->setDataSet(nullptr);
    for (auto it = m_etiquetas.rbegin(); it != m_etiquetas.rend(); ++it) {
        it->first->setDisplayLabel(it->second);
    }
    m_etiquetas.clear();
    quitaFiltro();
    VelaDlgModal::done(result);
}

bool ejecutaBusqueda(Busqueda &forma, VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                     QString &descripcion)
{
    forma.setDataset(&dataset);
    forma.setFiltro(filtro);
    forma.setCodigo(codigo);
    if (ejecutaModal(forma) != mrOk) {
        return false;
    }
    // Written after OK and not before, so a cancelled search leaves the caller's values alone. The
    // description is read from the table's current row, which done kept when it removed the
    // filter.
    codigo = forma.codigo();
    descripcion = dataset.getDescription();
    return true;
}

bool muestraBusqueda(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo, QString &descripcion,
                     bool showModificar, bool filtroActivos, bool filtroConfidencialidad)
{
    // One search serves every table of the session: each opening sets it up again over its table
    // (the caller's filter, the code, the switches) and its showing clears the search text and
    // connects the grid anew, so nothing of a former opening is left. A search opened while that
    // one is showing (from the form its Modify opens) is a form of its own.
    static QPointer<Busqueda> guardada;
    std::unique_ptr<Busqueda> propia;
    Busqueda *forma = guardada.data();
    // QPointer turns null when its form is destroyed, so a new one is made then as well as on the
    // first call.
    if (forma == nullptr) {
        guardada = new Busqueda();
        registraFormaDeAplicacion(guardada.data());
        forma = guardada.data();
    } else if (forma->isVisible()) {
        propia = std::make_unique<Busqueda>();
        forma = propia.get();
    }
    // The switches are set before the form runs, because showEvent reads them.
    forma->setShowModificar(showModificar);
    forma->setFiltroActivos(filtroActivos);
    forma->setFiltroConfidencialidad(filtroConfidencialidad);
    // The table may be a local copy, as in buscaRegistro, that is gone soon after this returns, so
    // the kept form must let go of it.
    const bool elegido = ejecutaBusqueda(*forma, dataset, filtro, codigo, descripcion);
    // The kept form holds no table between two openings.
    forma->setDataset(nullptr);
    return elegido;
}

} // namespace cardo
