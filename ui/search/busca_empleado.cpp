/*
 * Runs the employee search dialog: a typed text is sent to the client or to the variant's own
 * search function, the answer fills the caller's data set, and the chosen row's number and name
 * are copied out. m_capturando records whether the user is still typing or already choosing, and
 * it steers Enter and the default button. The data set is only borrowed, so choosing and
 * cancelling both unbind the grid and remove the filter before closing. The public functions keep
 * one dialog and must give it client, data set, company and filter before running it, because its
 * opening already uses some of them.
 */
#include "ui/search/busca_empleado.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/base_cliente.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/search/busca_empleado_nombre.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBeCaption = "Búsqueda de Empleados";
static const char *const kBeAvanzada = "  Búsqueda &avanzada";
static const char *const kBeEjemplo = "Ejemplo: JUAN+PÉREZ+LÓPEZ";
static const int kBeAlturaGrid = 200;
static const QColor kBeColorBaja(255, 0, 0);
static const QColor kBeColorTransferido(128, 128, 128);
static const char *const kBeColabora = "COLABORA";
static const QColor kBeColorCoincide(245, 208, 169);

// Shared by all the search dialogs and read at each opening, so a change does not touch one
// already on screen.
static bool beOcultaBajas = false;

// Pairs a field with its column title. The two tables below have the same number of entries, and
// must keep it: the loops pick one with a conditional expression, which would decay to a pointer
// if the lengths differed, and a range for cannot walk a pointer.
struct BeColumna
{
    const char *campo;
    const char *titulo;
};
static const BeColumna kBeColumnas[] = {
    {"CB_CODIGO", "Número"},
    {"CB_NOMBRES", "Nombre(s)"},
    {"CB_APE_PAT", "Apellido Paterno"},
    {"CB_APE_MAT", "Apellido Materno"},
    {"CB_RFC", "R.F.C."},
    {"CB_SEGSOC", "N.S.S."},
};
// The stamping searches' order: the surnames before the name.
static const BeColumna kBeColumnasApellidos[] = {
    {"CB_CODIGO", "Número"},
    {"CB_APE_PAT", "Apellido Paterno"},
    {"CB_APE_MAT", "Apellido Materno"},
    {"CB_NOMBRES", "Nombre(s)"},
    {"CB_RFC", "R.F.C."},
    {"CB_SEGSOC", "N.S.S."},
};

// The drawing of the answer: inactive employees in red, the cells that hold what was searched
// underlined on their own background.
class BuscaEmpleadoPintor final : public QStyledItemDelegate
{
public:
    explicit BuscaEmpleadoPintor(const BuscaEmpleado &forma, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_forma(forma)
    {}

    // A cell's colours and underline leave its size as the plain delegate measures it: the grid's
    // fit to its contents does not read the row's status and compare the cell with the search.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A size given by the model itself wins, as in the plain delegate.
        if (const QVariant tamano = index.data(Qt::SizeHintRole); tamano.isValid()) {
            return tamano.toSize();
        }
        QStyleOptionViewItem opcion = option;
        // The qualified call bypasses the override below, which is what keeps the row status and
        // the comparison out of the measuring.
        QStyledItemDelegate::initStyleOption(&opcion, index);
        const QStyle *estilo = opcion.widget != nullptr ? opcion.widget->style() : QApplication::style();
        return estilo->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), opcion.widget);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
        const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
        // A column with no field behind it, or another kind of model, keeps the plain drawing.
        if (campo == nullptr) {
            return;
        }
        // The row's status is read from its fields, which the grid shows no column of.
        const auto valor = [&](const char *nombre) {
            return modelo->fieldText(index.row(), QLatin1String(nombre));
        };
        const ClientDataSet *ds = modelo->dataSet();
        // Grey for transferred employees needs both the variant's consent and a TABLA field in the
        // answer. Without that field its text could not equal COLABORA, and the active rows would
        // all turn grey.
        if (const std::optional<QColor> color =
                BuscaEmpleado::colorRenglon(valor("CB_ACTIVO"), valor("STATUS"), valor("TABLA"),
                                            m_forma.variante().conTransferidos && ds != nullptr &&
                                                ds->findField(QStringLiteral("TABLA")) != nullptr)) {
            option->palette.setColor(QPalette::Text, *color);
        }
        // Compares with the text and parts kept by the last search, not with what is in the edit
        // now, so the marks stay still while the user types a new search.
        if (BuscaEmpleado::coincide(campo->fieldName(), index.data().toString(), m_forma.textoBuscado(),
                                    m_forma.partesBuscadas())) {
            option->backgroundBrush = kBeColorCoincide;
            option->font.setUnderline(true);
        }
    }

private:
    // The form owns the grid and the grid owns this delegate, so the form is there whenever a cell
    // is painted.
    const BuscaEmpleado &m_forma;
};

BuscaEmpleado::BuscaEmpleado(QWidget *parent)
    : BuscaEmpleado(VarianteBuscaEmpleado(), parent)
{}

BuscaEmpleado::BuscaEmpleado(VarianteBuscaEmpleado variante, QWidget *parent)
    : QDialog(parent)
    , m_variante(std::move(variante))
{
    // From here on the settings are read from m_variante, because the parameter has been moved
    // from.
    setObjectName(m_variante.nombreForma);
    setWindowTitle(QString::fromUtf8(kBeCaption));
    setModal(true);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PanelBusqueda"));
    auto *etiqueta = new QLabel(QStringLiteral("&Buscar:"), m_panel);
    m_buscarEdit = new QLineEdit(m_panel);
    m_buscarEdit->setObjectName(QStringLiteral("BuscarEdit"));
    m_buscarEdit->setMaxLength(m_variante.largoMaximo);
    etiqueta->setBuddy(m_buscarEdit);
    m_buscarBtn = new QPushButton(m_panel);
    m_buscarBtn->setObjectName(QStringLiteral("BuscarBtn_DevEx"));
    m_buscarBtn->setToolTip(m_variante.hintBuscar);
    m_buscarBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_avanzada = new QPushButton(QString::fromUtf8(kBeAvanzada), m_panel);
    m_avanzada->setObjectName(QStringLiteral("BtnBusquedaAvanzada"));
    m_avanzada->setToolTip(QString::fromUtf8("Búsqueda por nombre"));
    // Keeps this button out of the default role, which passes only between search and accept.
    m_avanzada->setAutoDefault(false);
    m_mostrarBajas = new QCheckBox(m_variante.textoBajas, m_panel);
    m_mostrarBajas->setObjectName(QStringLiteral("MostrarBajas"));
    m_mostrarBajas->setLayoutDirection(Qt::RightToLeft);
    m_ejemplo = new QLabel(QString::fromUtf8(kBeEjemplo), m_panel);
    m_ejemplo->setObjectName(QStringLiteral("EjemploLbl"));
    m_ejemplo->setStyleSheet(QStringLiteral("color: grey; font-style: italic;"));
    auto *panel = new QGridLayout(m_panel);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->addWidget(etiqueta, 0, 0);
    panel->addWidget(m_buscarEdit, 0, 1);
    panel->addWidget(m_buscarBtn, 0, 2);
    panel->addWidget(m_avanzada, 0, 3);
    panel->addWidget(m_ejemplo, 1, 1);
    panel->addWidget(m_mostrarBajas, 1, 3);
    panel->setColumnStretch(1, 1);
    m_avanzada->setVisible(m_variante.porNombre);
    m_ejemplo->setVisible(m_variante.porNombre);
    // Only some variants have this button; elsewhere m_aceptar stays null and the other methods
    // test for that. It goes in the same cell as the advanced search button, which is hidden when
    // the variant does not search by name.
    if (m_variante.botonAceptar) {
        m_aceptar = new QPushButton(QStringLiteral("&Aceptar"), m_panel);
        m_aceptar->setObjectName(QStringLiteral("Aceptar"));
        m_aceptar->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
        m_aceptar->setAutoDefault(false);
        panel->addWidget(m_aceptar, 0, 3);
        connect(m_aceptar, &QPushButton::clicked, this, [this] { escoge(); });
    }

    m_grid = new VelaGrid(this);
    m_grid->setObjectName(QStringLiteral("GridEmpleados_DevEx"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSortingEnabled(true);
    // setItemDelegate does not take ownership, so the grid is also made the delegate's parent in
    // order to free it.
    m_grid->setItemDelegate(new BuscaEmpleadoPintor(*this, m_grid));
    // The answer's other fields are no columns of the grid, so that each search measures only
    // the titles and cells it shows.
    QStringList columnas;
    for (const auto &columna : m_variante.nombreTrasNumero ? kBeColumnas : kBeColumnasApellidos) {
        columnas.append(QLatin1String(columna.campo));
    }
    m_grid->tableModel()->setColumnOrder(columnas, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
    layout->addWidget(m_grid, 1);
    layout->addStretch(0);
    m_panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(720, 90);

    m_buscarEdit->installEventFilter(this);
    // textEdited is emitted only for the user's typing; text set by code, as in avanzada(), does
    // not pass through textoCambio.
    connect(m_buscarEdit, &QLineEdit::textEdited, this, &BuscaEmpleado::textoCambio);
    connect(m_buscarBtn, &QPushButton::clicked, this, enSlot(this, [this] { buscar(); }));
    connect(m_avanzada, &QPushButton::clicked, this, &BuscaEmpleado::avanzada);
    connect(m_mostrarBajas, &QCheckBox::clicked, this, &BuscaEmpleado::aplicaFiltro);
    // Without an accept button, any activation of a row chooses it. With one, only a double click
    // does, and only while the button is enabled.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int accion) {
        if (m_aceptar == nullptr) {
            escoge();
        } else if (accion == VelaGrid::DobleClick && m_aceptar->isEnabled()) {
            m_aceptar->click();
        }
    });
}

// Builds the row filter from the caller's own condition and the state of the box. With the box
// ticked the caller's condition is returned alone. Otherwise, with a status field and no
// transfers, "X = 1" becomes "X = 1 AND (( CB_ACTIVO = 'S' ) or ( STATUS <> 9 ))".
QString BuscaEmpleado::filtroResultado(const QString &filtro, bool mostrarBajas, bool conStatus,
                                       bool conTransferidos)
{
    if (mostrarBajas) {
        return filtro;
    }
    const QString colabora = QStringLiteral("'%1'").arg(QLatin1String(kBeColabora));
    // Despite its name, this is the condition that a row must meet to stay. With transfers, both
    // halves also ask for TABLA = 'COLABORA', so transferred employees are left out together with
    // the inactive ones.
    const QString inactivos =
        conTransferidos
            ? QStringLiteral("( CB_ACTIVO = %1 and TABLA = %2) %3")
                  .arg(QStringLiteral("'S'"), colabora,
                       conStatus ? QStringLiteral("or ( STATUS <> %1 and TABLA = %2)").arg(9).arg(colabora)
                                 : QString())
            : QStringLiteral("( CB_ACTIVO = %1 ) %2")
                  .arg(QStringLiteral("'S'"),
                       conStatus ? QStringLiteral("or ( STATUS <> %1 )").arg(9) : QString());
    if (filtro.isEmpty()) {
        return inactivos;
    }
    // The added parentheses matter: AND binds tighter than or, so without them a row could pass on
    // its status alone and escape the caller's condition.
    return filtro + QStringLiteral(" AND (") + inactivos + QLatin1Char(')');
}

// Inactive means not "S" and with a status that is empty or 9. So "N" with "9" and "N" with no
// status are inactive, while "N" with "1" and "S" with "9" are not. The empty case covers answers
// that carry no status.
bool BuscaEmpleado::esBaja(const QString &activo, const QString &status)
{
    return activo != QLatin1String("S") && (status.isEmpty() || status == QLatin1String("9"));
}

std::optional<QColor> BuscaEmpleado::colorRenglon(const QString &activo, const QString &status,
                                                  const QString &tabla, bool conTransferidos)
{
    // Tested first, so an employee both inactive and transferred is drawn in red, not grey.
    if (esBaja(activo, status)) {
        return kBeColorBaja;
    }
    if (conTransferidos && tabla != QLatin1String(kBeColabora)) {
        return kBeColorTransferido;
    }
    return std::nullopt;
}

// Tells whether a cell holds what was searched. The whole text is looked for in all six columns,
// each name part only in its own: with partes.nombre "JUAN", the cell "Juan Carlos" matches under
// CB_NOMBRES but not under CB_APE_PAT. Fields outside the list never match.
bool BuscaEmpleado::coincide(const QString &campo, const QString &celda, const QString &buscado,
                             const PartesBusquedaEmpleado &partes)
{
    const auto contiene = [&celda](const QString &texto) {
        // An empty text must be ruled out first, since every string contains it and all the cells
        // would be marked.
        return !texto.isEmpty() && celda.toUpper().contains(texto.toUpper());
    };
    const struct
    {
        const char *campo;
        const QString *parte;
    } columnas[] = {
        {"CB_CODIGO", nullptr},
        {"CB_RFC", nullptr},
        {"CB_SEGSOC", nullptr},
        {"CB_NOMBRES", &partes.nombre},
        {"CB_APE_PAT", &partes.apellidoPaterno},
        {"CB_APE_MAT", &partes.apellidoMaterno},
    };
    for (const auto &c : columnas) {
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) {
            return contiene(buscado) || (c.parte != nullptr && contiene(*c.parte));
        }
    }
    return false;
}

// Rebuilds the filter from m_filtro each time, so repeated calls do not pile up conditions. STATUS
// and TABLA are named only if the answer has those fields. Filtering is off while the expression
// changes, and the guard keeps the bound controls quiet until the end of the method.
void BuscaEmpleado::aplicaFiltro()
{
    if (m_dataSet == nullptr || !m_dataSet->isActive()) {
        return;
    }
    ClientDataSet::ControlsDisabled sinControles(*m_dataSet);
    m_dataSet->setFiltered(false);
    m_dataSet->setFilter(filtroResultado(
        m_filtro, m_mostrarBajas->isChecked(), m_dataSet->findField(QStringLiteral("STATUS")) != nullptr,
        m_variante.conTransferidos && m_dataSet->findField(QStringLiteral("TABLA")) != nullptr));
    m_dataSet->setFiltered(true);
}

void BuscaEmpleado::muestraGrid(bool visible)
{
    // Scales the grid's height to the screen: at 120 dpi the factor is 1.25 and the 200 pixels
    // become 250.
    const qreal escala = logicalDpiY() / 96.0;
    m_grid->setVisible(visible);
    const int alto = m_panel->sizeHint().height() + (visible ? int(kBeAlturaGrid * escala) : 0);
    // The collapsed dialog has a fixed height, meaning equal minimum and maximum. Both limits must
    // be lifted before the resize below, or the dialog could not grow to hold the grid.
    if (visible) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(alto);
    }
    resize(width(), alto);
}

void BuscaEmpleado::setVisible(bool visible)
{
    // The kept dialog opens with the grid of its last search hidden, so that the grid is not
    // shown with the dialog only to be hidden again by its opening.
    if (visible && !isVisible()) {
        m_grid->setVisible(false);
    }
    QDialog::setVisible(visible);
}

// Puts the kept dialog back to its starting state: grid hidden, text empty, typing mode on and
// search as the default button. clear() does not emit textEdited, so textoCambio does not run for
// it.
void BuscaEmpleado::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_buscarEdit->setFocus(Qt::OtherFocusReason);
    aplicaFiltro();
    muestraGrid(false);
    m_capturando = true;
    m_buscarBtn->setDefault(true);
    if (beOcultaBajas) {
        // Unticked as well as hidden, because aplicaFiltro reads the box whether or not it can be
        // seen.
        m_mostrarBajas->setChecked(false);
        m_mostrarBajas->setEnabled(false);
        m_mostrarBajas->setVisible(false);
    } else {
        m_mostrarBajas->setEnabled(true);
        m_mostrarBajas->setVisible(true);
    }
    m_buscarEdit->clear();
    // The grid, hidden until a search, is bound by the search to its answer.
    actualizaAceptar();
}

void BuscaEmpleado::actualizaAceptar()
{
    if (m_aceptar == nullptr) {
        return;
    }
    // The grid must be visible too: before the first search of a showing, the borrowed data set
    // may hold rows that the user has not been shown.
    const bool hayFilas =
        m_grid->isVisible() && m_dataSet != nullptr && m_dataSet->isActive() && !m_dataSet->isEmpty();
    // Typing again after a search keeps the button enabled while the earlier rows are still on
    // show, but Enter goes back to searching.
    m_aceptar->setEnabled(!m_capturando || hayFilas);
    m_aceptar->setDefault(!m_capturando);
    m_buscarBtn->setDefault(m_capturando);
}

void BuscaEmpleado::textoCambio(const QString &texto)
{
    // The first edit after an answer returns to typing mode, so that Enter searches again.
    if (!m_capturando) {
        m_capturando = true;
        m_buscarBtn->setDefault(true);
        actualizaAceptar();
    }
    QString nuevo;
    // Depending on the variant, either the whole text is cleaned on each edit or only its last
    // character. In the second case an empty text or a "+" just typed at the end is left alone,
    // since "+" separates the name parts.
    if (m_variante.limpiaTodo) {
        nuevo = limpiaTextoBusqueda(texto).toUpper();
    } else {
        if (texto.isEmpty() || texto.back() == QLatin1Char('+')) {
            return;
        }
        const QString ultimo = limpiaTextoBusqueda(texto.right(1));
        nuevo = (texto.left(texto.size() - 1) + ultimo).toUpper();
    }
    if (nuevo != texto) {
        const int caret = m_buscarEdit->cursorPosition();
        // Holds back the edit's signals while its text is being replaced.
        const QSignalBlocker bloqueo(m_buscarEdit);
        m_buscarEdit->setText(nuevo);
        // Cleaning can shorten the text, so the caret is kept within it: 5 with only 4 characters
        // left becomes 4.
        m_buscarEdit->setCursorPosition(std::min(caret, int(nuevo.size())));
    }
}

// Fetches, filters, titles and shows the answer, in that order. It needs a data set and either a
// client or the variant's own search function; without them it does nothing.
void BuscaEmpleado::buscar()
{
    if (m_dataSet == nullptr || (m_cliente == nullptr && !m_variante.busca)) {
        return;
    }
    const QString texto = m_buscarEdit->text();
    // A variant that does not search by name gets empty parts, so only the whole text is marked in
    // the cells.
    m_partes = m_variante.porNombre ? separaTextoBusqueda(texto) : PartesBusquedaEmpleado();
    if (m_aceptar != nullptr) {
        m_aceptar->setEnabled(false);
    }
    m_buscado = texto.toUpper();
    {
        // The inner block ends the wait cursor and re-enables the controls before the grid is
        // bound or a warning waits for the user.
        const CursorEspera espera;
        ClientDataSet::ControlsDisabled sinControles(*m_dataSet);
        // The first search of a showing finds the grid bound to nothing already (the choice or
        // the cancel of the last one left it so).
        if (m_grid->dataSet() != nullptr) {
            m_grid->setDataSet(nullptr);
        }
        // The filter of the last search must not act on the new answer, which may have other
        // fields.
        m_dataSet->setFiltered(false);
        // The variant's own search takes precedence; otherwise the client is asked by name parts
        // if the text was split into them, and with the whole text if not.
        if (m_variante.busca) {
            m_variante.busca(texto, m_partes, m_empresa, *m_dataSet);
        } else if (m_partes.porNombre) {
            m_cliente->getEmpleadosBuscados(m_partes.apellidoPaterno, m_partes.apellidoMaterno,
                                            m_partes.nombre, QString(), QString(), QString(), m_empresa,
                                            *m_dataSet);
        } else {
            m_cliente->getEmpleadosBuscadosDevEx(texto, m_empresa, *m_dataSet);
        }
    }
    // Taken before the filter is applied. An answer made up only of inactive employees therefore
    // still opens the grid, and ticking the box brings them in.
    const bool hayFilas = m_dataSet->isActive() && !m_dataSet->isEmpty();
    if (hayFilas) {
        aplicaFiltro();
    }
    // An answer without rows still gets its titles, and it gets them before the grid is bound to
    // it.
    if (m_dataSet->isActive()) {
        for (const auto &columna : m_variante.nombreTrasNumero ? kBeColumnas : kBeColumnasApellidos) {
            if (Field *campo = m_dataSet->findField(QLatin1String(columna.campo))) {
                campo->setDisplayLabel(QString::fromUtf8(columna.titulo));
            }
        }
    }
    m_grid->setDataSet(m_dataSet);
    if (hayFilas) {
        muestraGrid(true);
        // The user is now choosing: Enter in the edit does nothing until the text changes.
        m_capturando = false;
        m_buscarBtn->setDefault(false);
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        // Nothing was found, so after the warning the user is put back in the edit to try another
        // text. A grid left open by an earlier search stays open, now without rows.
        dialogoAdvertencia(QString::fromUtf8(kBeCaption), m_variante.noHay, 0, MsgDlgBtn::mbOK);
        m_capturando = true;
        m_buscarBtn->setDefault(true);
        m_buscarEdit->setFocus(Qt::OtherFocusReason);
    }
    actualizaAceptar();
    m_grid->resizeColumnsToContents();
}

// Reads the number and name while the chosen row is still current, and only then unbinds the grid
// and removes the filter. With no row to choose, the dialog stays open.
void BuscaEmpleado::escoge()
{
    if (m_dataSet == nullptr || !m_dataSet->isActive() || m_dataSet->isEmpty()) {
        return;
    }
    m_numero = m_dataSet->field(QStringLiteral("CB_CODIGO")).asInteger();
    m_nombre = m_dataSet->field(QStringLiteral("PRETTYNAME")).asString();
    m_grid->setDataSet(nullptr);
    m_dataSet->setFiltered(false);
    m_dataSet->setFilter(QString());
    done(mrOk);
}

void BuscaEmpleado::done(int resultado)
{
    terminaDialogo(*this, resultado);
}

// Releases the data set as a choice does, but m_numero and m_nombre keep their earlier values.
// Callers must therefore test the dialog's result before reading them.
void BuscaEmpleado::reject()
{
    m_grid->setDataSet(nullptr);
    if (m_dataSet != nullptr && m_dataSet->isActive()) {
        m_dataSet->setFiltered(false);
        m_dataSet->setFilter(QString());
    }
    done(mrCancel);
}

// Offers the typed text split into its name parts, then puts the edited parts together again and
// searches with them. The second dialog is made once and kept; cancelling it leaves the text as it
// was.
void BuscaEmpleado::avanzada()
{
    static QPointer<BuscaEmpleadoNombre> dialogo;
    if (dialogo.isNull()) {
        dialogo = new BuscaEmpleadoNombre();
        registraFormaDeAplicacion(dialogo.data());
    }
    const PartesBusquedaEmpleado partes = separaTextoBusqueda(m_buscarEdit->text());
    dialogo->nombresEdit()->setText(partes.nombre);
    dialogo->apellidoPaternoEdit()->setText(partes.apellidoPaterno);
    dialogo->apellidoMaternoEdit()->setText(partes.apellidoMaterno);
    if (ejecutaModal(*dialogo) != mrOk) {
        return;
    }
    // The order is given name, paternal surname, maternal surname. Both signs are written even
    // around an empty part, so "JUAN", nothing and "LÓPEZ" give "JUAN++LÓPEZ" and each part keeps
    // its place.
    m_buscarEdit->setText(dialogo->nombresEdit()->text() + QLatin1Char('+') +
                          dialogo->apellidoPaternoEdit()->text() + QLatin1Char('+') +
                          dialogo->apellidoMaternoEdit()->text());
    buscar();
}

bool BuscaEmpleado::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && watched == m_buscarEdit) {
            if (m_capturando) {
                buscar();
            }
            // The key is consumed in either mode, so it does not also press the dialog's default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true only when a row was chosen and its number is not 0; otherwise numero and nombre are
// left untouched. The client and the data set are handed over by address and must live until the
// dialog closes.
bool buscaEmpleadoEnDataSet(BaseCliente &cliente, const QString &filtro, QString &numero, QString &nombre,
                            ClientDataSet &dataSet, const OleVariant &empresa)
{
    static QPointer<BuscaEmpleado> forma;
    if (forma.isNull()) {
        forma = new BuscaEmpleado();
        registraFormaDeAplicacion(forma.data());
    }
    forma->setCliente(&cliente);
    forma->setLookupDataSet(&dataSet);
    forma->setEmpresaActual(empresa);
    // Must be set before the dialog runs, because showEvent applies it to the data set if that is
    // already active.
    forma->setFiltro(filtro);
    if (ejecutaModal(*forma) != mrOk || forma->numeroEmpleado() == 0) {
        return false;
    }
    numero = QString::number(forma->numeroEmpleado());
    nombre = forma->nombreEmpleado();
    return true;
}

// The same search over the client's own lookup data set and current company.
bool buscaEmpleado(BaseCliente &cliente, const QString &filtro, QString &numero, QString &nombre)
{
    return buscaEmpleadoEnDataSet(cliente, filtro, numero, nombre, cliente.cdsEmpleadoLookUp(),
                                  cliente.empresa());
}

// Takes effect at the next opening of a dialog, when showEvent hides or shows the box.
void setOcultaBajas(bool ocultar)
{
    beOcultaBajas = ocultar;
}

} // namespace cardo
