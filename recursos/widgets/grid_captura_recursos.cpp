/*
 * Binds a data set to a capture grid with chosen columns, and adds a row of controls above it,
 * floating editors, searches and key handling. enlaza ties these together: it sets the visible and
 * read-only columns, rebinds the data source, sizes the columns and places the editors that
 * flotaFecha and flotaLista registered. The searches write the chosen key into the current
 * column's field. User, default date and employee lookup come from callbacks of the module's
 * context, which may be unset.
 */
#include "recursos/widgets/grid_captura_recursos.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/editor_flotante.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

GridCapturaRecursos::GridCapturaRecursos(DmRecursos &dm, const char *nombre, const char *caption, int ayuda,
                                         int derecho, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(QString::fromUtf8(caption));
    setContextoAyuda(this, ayuda);
    setIndexDerechos(derecho);
    resize(820, 460);
}

QWidget *GridCapturaRecursos::panelSuperior()
{
    // Built at the first request, so a grid that adds no controls has no panel. It goes in at
    // index 2 of the client area's layout, which counts on a QVBoxLayout with two items before it;
    // under another kind of layout the panel is not placed.
    if (m_panel == nullptr) {
        m_panel = new QWidget(areaCliente());
        m_panel->setObjectName(QStringLiteral("PanelSuperior"));
        if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
            vertical->insertWidget(2, m_panel);
        }
    }
    return m_panel;
}

void GridCapturaRecursos::agregaSuperior(const char *etiqueta, QWidget *control, QLabel **label)
{
    QWidget *panel = panelSuperior();
    auto *fila = qobject_cast<QHBoxLayout *>(panel->layout());
    if (fila == nullptr) {
        fila = new QHBoxLayout(panel);
        fila->setContentsMargins(8, 4, 8, 4);
    }
    auto *l = new QLabel(QString::fromUtf8(etiqueta), panel);
    l->setBuddy(control);
    control->setParent(panel);
    fila->addWidget(l);
    fila->addWidget(control, 1);
    if (label != nullptr) {
        *label = l;
    }
}

VelaLookupDataSet *GridCapturaRecursos::lookupEmpleados() const
{
    // Gives null when the context has no employee lookup or it is of another class, so callers
    // have to check.
    const ContextoRecursos &c = m_dm.contexto();
    auto *lookup = dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr);
    if (lookup != nullptr) {
        lookup->conectar();
    }
    return lookup;
}

void GridCapturaRecursos::muestraEmpleadoActivo(VelaKeyLookup &lookup) const
{
    const ContextoRecursos &c = m_dm.contexto();
    const int numero = m_dm.empleado();
    QString nombre;
    // With employee 120 and a name found, key and name are set together; if no name is found only
    // the key 120 is set, and without an active employee the key is emptied.
    if (numero > 0 && c.empleadoLookup && c.empleadoLookup(numero, nombre)) {
        lookup.setLlaveDescripcion(QString::number(numero), nombre);
    } else {
        lookup.setLlave(numero > 0 ? QString::number(numero) : QString());
    }
}

int GridCapturaRecursos::usuario() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.usuario ? c.usuario() : 0;
}

DateTime GridCapturaRecursos::fechaDefault() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.fechaDefault ? c.fechaDefault() : DateTime();
}

void GridCapturaRecursos::enlaza(VelaClientDataSet &ds, std::initializer_list<Columna> columnas,
                                 std::initializer_list<const char *> soloLectura)
{
    // Hiding all the fields first leaves only the listed ones showing; a listed name that the data
    // set lacks is skipped. The list sets visibility and titles, not the order of the fields.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    QSet<QString> fijas;
    for (const char *campo : soloLectura) {
        fijas.insert(QString::fromLatin1(campo));
    }
    grid()->tableModel()->setColumnasSoloLectura(std::move(fijas));
    // Passing through null makes this a change of data set even when ds was already bound. The
    // widths come after it because they read the model's columns, and the editors last because
    // their cells depend on the widths.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    anchosColumnas();
    for (EditorFlotante *f : m_flotantes) {
        f->coloca();
    }
}

void GridCapturaRecursos::anchosColumnas()
{
    // The grids start empty: each column is as wide as its title and a fair share of its field's
    // size, so that titles and names read whole before anything is typed.
    DataSetTableModel *modelo = grid()->tableModel();
    const QFontMetrics letras(grid()->font());
    const QFontMetrics letrasTitulo(grid()->horizontalHeader()->font());
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const Field *f = modelo->fieldAt(c);
        if (f == nullptr) {
            continue;
        }
        const bool texto = f->dataType() == FieldType::String || f->dataType() == FieldType::WideString ||
                           f->dataType() == FieldType::FixedChar;
        const bool fecha = f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime;
        // With an average character width of 7, a text field of size 50 is capped at 30 characters
        // and gives 222 pixels, one of size 2 is raised to 6 and gives 54, and a number counts as
        // 11 and gives 89. A wider title wins over these.
        const int contenido =
            fecha ? letras.horizontalAdvance(QStringLiteral("30/Sep/2027")) + 20
                  : letras.averageCharWidth() * (texto ? std::clamp(f->size(), 6, 30) : 11) + 12;
        const int titulo = letrasTitulo.horizontalAdvance(f->displayLabel()) + 24;
        grid()->setColumnWidth(c, std::max(titulo, contenido));
    }
}

void GridCapturaRecursos::flotaFecha(const char *campo)
{
    auto *fecha = new VelaFecha(this);
    fecha->setObjectName(QStringLiteral("zFecha_") + QLatin1String(campo));
    fecha->setOpcional(true);
    // The order of registration is the order in which eventFilter offers keys to the editors.
    m_flotantes.push_back(new EditorFlotante(*grid(), QString::fromLatin1(campo), fecha));
}

void GridCapturaRecursos::flotaLista(const char *campo, int listaFija, int renglones)
{
    auto *lista = new VelaKeyCombo(this);
    lista->setObjectName(QStringLiteral("zLista_") + QLatin1String(campo));
    lista->setListaFija(ListasFijas(listaFija));
    lista->setMaxVisibleItems(renglones);
    m_flotantes.push_back(new EditorFlotante(*grid(), QString::fromLatin1(campo), lista));
}

Field *GridCapturaRecursos::campoActual() const
{
    return grid()->tableModel()->fieldAt(grid()->currentIndex().column());
}

void GridCapturaRecursos::buscar()
{
    Field *campo = campoActual();
    ClientDataSet *ds = dataSetEdicion();
    if (campo == nullptr || ds == nullptr || !ds->isActive() ||
        campo->fieldName() != QLatin1String("CB_CODIGO") || !puedeModificar()) {
        return;
    }
    const ContextoRecursos &c = m_dm.contexto();
    auto *lookup = dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr);
    QString numero;
    QString nombre;
    if (lookup != nullptr && lookup->search(QString(), numero, nombre)) {
        // A row already being inserted or edited stays in that state; only a browsed row has to
        // enter edit before its field is written.
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        campo->setAsInteger(numero.toInt());
    }
}

bool GridCapturaRecursos::filtraCaracter(const Field &, QChar) const
{
    // No character is held back here; eventFilter asks this before it considers capitals.
    return false;
}

bool GridCapturaRecursos::enMayusculas(const Field &) const
{
    return false;
}

// The result tells whether the request was dealt with, not whether a value changed: false when
// there is no table, field or active data set, true even when the grid cannot be modified or the
// search is cancelled.
bool GridCapturaRecursos::buscaEnTabla(VelaLookupDataSet *tabla, const QString &filtro)
{
    Field *campo = campoActual();
    ClientDataSet *ds = dataSetEdicion();
    if (tabla == nullptr || campo == nullptr || ds == nullptr || !ds->isActive()) {
        return false;
    }
    if (!puedeModificar()) {
        return true;
    }
    tabla->conectar();
    QString llave;
    QString descripcion;
    // Choosing the key that the field already has changes nothing, so the row is not put in edit
    // state.
    if (tabla->search(filtro, llave, descripcion) && llave != campo->asString()) {
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        campo->setAsString(llave);
    }
    return true;
}

bool GridCapturaRecursos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Keys count when they go to the grid itself or to a direct child of its viewport, which
        // is where the cell editors of a Qt item view live.
        const bool enGrid =
            w == grid() || (w->parentWidget() != nullptr && w->parentWidget() == grid()->viewport());
        if (enGrid && w->window() == this) {
            if (w == grid()) {
                for (EditorFlotante *f : m_flotantes) {
                    if (f->tomaTecla(*tecla)) {
                        return true;
                    }
                }
            }
            const Field *campo = campoActual();
            const QString texto = tecla->text();
            // Enter and Backspace also carry a text of one character, so filtraCaracter is asked
            // about them as well as about letters.
            if (campo != nullptr && texto.size() == 1) {
                const QChar c = texto.at(0);
                if (filtraCaracter(*campo, c)) {
                    return true;
                }
                // The capital goes out as a new key event and the original is swallowed. Should
                // the new event pass through this filter again, it is not resent: 'b' became 'B',
                // which is outside a to z. Accented letters are outside that range too and stay as
                // typed.
                if (c >= u'a' && c <= u'z' && enMayusculas(*campo)) {
                    QKeyEvent mayuscula(QEvent::KeyPress, tecla->key(),
                                        tecla->modifiers() | Qt::ShiftModifier, QString(c.toUpper()));
                    QApplication::sendEvent(watched, &mayuscula);
                    return true;
                }
            }
        }
    }
    return BaseGridEdicion::eventFilter(watched, event);
}

} // namespace cardo
