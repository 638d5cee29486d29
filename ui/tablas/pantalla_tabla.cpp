/*
 * Runs a table screen from its ConfigPantallaTabla: the configuration decides the data set,
 * columns, search, rights and hooks, and the code here applies them at the right moments.
 * conectaDatos opens the data set, prepares its fields and hands it to the grid. Each reset of the
 * grid's model then passes through antesDeReiniciar and trasReiniciar, which carry column order
 * and widths over to the new columns. The footer's row count is made once, at connect or at show,
 * with m_sumatoria and m_conteoPendiente keeping track. Operations on rows go to the data set,
 * then refit the columns if configured, then call the screen's hook.
 */
#include "ui/tablas/pantalla_tabla.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/buscador.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

PantallaTabla::PantallaTabla(ConfigPantallaTabla config, QWidget *parent)
    : BaseGridLectura(parent)
    , m_config(std::move(config))
{
    // The object name is the data set's name without its first three characters: a name of ten
    // keeps its last seven.
    setObjectName(QString::fromLatin1(m_config.dataSet).mid(3));
    setWindowTitle(QString::fromUtf8(m_config.caption));
    setContextoAyuda(this, m_config.ayuda);
    setIndexDerechos(m_config.derecho);
    // buscar set to false wins over whatever kind of search was configured. Inactiva still leaves
    // the command enabled, since only Ninguna turns it off.
    if (!m_config.buscar) {
        m_config.busqueda = BusquedaTabla::Ninguna;
    }
    setCanLookup(m_config.busqueda != BusquedaTabla::Ninguna);
    grid()->setModoGrid(m_config.modoGrid);
    for (const char *campo : m_config.sinOrden) {
        grid()->setOrdenable(QString::fromLatin1(campo), false);
    }
    resize(720, 420);
    // The two signals bracket a model reset: widths are saved while the old columns still stand,
    // and put back once the new ones exist.
    connect(grid()->tableModel(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { antesDeReiniciar(); });
    connect(grid()->tableModel(), &QAbstractItemModel::modelReset, this, [this] { trasReiniciar(); });
    // Runs last, so the hook finds the grid configured and may already call agregaPanel.
    if (m_config.alCrear) {
        m_config.alCrear(*this);
    }
}

// The base lets the grid's data set go after this screen's members are gone.
PantallaTabla::~PantallaTabla()
{
    disconnect(grid()->tableModel(), nullptr, this, nullptr);
}

void PantallaTabla::agregaPanel(QWidget *panel)
{
    panel->setParent(areaCliente());
    if (auto *layout = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        layout->insertWidget(m_paneles++, panel);
    }
}

VelaClientDataSet *PantallaTabla::tabla() const
{
    // The data set is asked for at each call and no pointer is kept, so a table that has gone away
    // shows up as nullptr and callers must test for it.
    return m_config.fuente ? m_config.fuente(QString::fromLatin1(m_config.dataSet)) : nullptr;
}

void PantallaTabla::conectaDatos()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        throw Error(QStringLiteral("El módulo de tablas no existe"));
    }
    if (m_config.refrescaAlConectar) {
        ds->refrescar();
    }
    ds->conectar();
    // The fields get their visibility and captions before the source takes the data set, so the
    // grid builds its columns from them. Passing through nullptr makes the source let go of the
    // data set first, even when a reconnect brings the same one.
    aplicaCampos(*ds);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(ds);
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(ds); lk != nullptr && *m_config.caption == '\0') {
        setWindowTitle(lk->lookupName());
    }
    // Grouping follows the screen's columns: every shown one, but those kept out of it.
    grid()->setAgrupamiento(m_config.agrupa);
    if (m_config.agrupa) {
        for (int c = 0; c < ds->fieldCount(); ++c) {
            const QString nombre = ds->fieldAt(c).fieldName();
            // With no soloAgrupables every field starts as groupable; otherwise only a listed one
            // does. noAgrupables is applied afterwards, so a field named in both lists cannot be
            // grouped.
            bool agrupable = m_config.soloAgrupables.empty();
            for (const char *campo : m_config.soloAgrupables) {
                agrupable = agrupable || nombre.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0;
            }
            for (const char *campo : m_config.noAgrupables) {
                agrupable = agrupable && nombre.compare(QLatin1String(campo), Qt::CaseInsensitive) != 0;
            }
            grid()->setAgrupable(nombre, agrupable);
        }
    }
    // A count meant to come after the layout waits for the first showEvent. Once the screen has
    // been shown, a later connect makes it here.
    if (!m_config.conteoDespues || m_mostrada) {
        creaConteo();
    } else {
        m_conteoPendiente = true;
    }
    if (m_config.alConectar) {
        m_config.alConectar(*this);
    }
}

void PantallaTabla::aplicaCampos(ClientDataSet &ds) const
{
    // A screen that names no columns leaves the fields' own visibility and captions as they are.
    if (m_config.columnas.empty()) {
        return;
    }
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : m_config.columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

void PantallaTabla::ordenaColumnas()
{
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : m_config.columnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            // moveSection works on visual positions, and every move shifts other columns, so the
            // current position is looked up each time. destino advances only for columns found:
            // with A, B and C configured and B absent, A goes to 0 and C to 1.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

// The rows read again (a refresh, a move in a list, another screen of the same table) come with
// new fields: the model takes the screen's columns before it rebuilds them, and the grid keeps
// their order and widths.
void PantallaTabla::antesDeReiniciar()
{
    // The fields the columns showed may be gone already: the columns are known by the names
    // taken after the last reset.
    m_anchos.clear();
    // The saved names and the model's present columns may differ in number; the smaller one bounds
    // both lookups. With 5 names and 4 columns, 4 widths are read.
    const int columnas = std::min(int(m_nombresColumnas.size()), grid()->tableModel()->columnCount());
    for (int c = 0; c < columnas; ++c) {
        // A hidden column reports a width of 0; storing it would later bring the column back with
        // no width.
        if (grid()->columnWidth(c) > 0) {
            m_anchos.insert(m_nombresColumnas[std::size_t(c)], grid()->columnWidth(c));
        }
    }
    m_nombresColumnas.clear();
    ClientDataSet *ds = grid()->tableModel()->dataSet();
    // Only the screen's own table gets the configured columns; the model may hold no data set, or
    // another one.
    if (ds != nullptr && ds == tabla()) {
        aplicaCampos(*ds);
    }
}

void PantallaTabla::trasReiniciar()
{
    DataSetTableModel *modelo = grid()->tableModel();
    // The names are taken even when the check below returns early, because the next
    // antesDeReiniciar relies on them to match widths to columns.
    m_nombresColumnas.clear();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const Field *f = modelo->fieldAt(c);
        m_nombresColumnas.push_back(f != nullptr ? f->fieldName() : QString());
    }
    if (modelo->dataSet() == nullptr || modelo->dataSet() != tabla()) {
        return;
    }
    ordenaColumnas();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // A column that was absent or hidden before the reset has no saved width and keeps the one
        // the grid gave it.
        if (const auto it = m_anchos.constFind(m_nombresColumnas[std::size_t(c)]);
            it != m_anchos.constEnd()) {
            grid()->setColumnWidth(c, *it);
        }
    }
}

void PantallaTabla::creaConteo()
{
    m_conteoPendiente = false;
    // The count is added at most once. When there are no columns yet or its field is not found,
    // m_sumatoria stays false and a later call tries again.
    if (m_sumatoria || !m_config.conteo || grid()->model()->columnCount() == 0) {
        return;
    }
    const int columna = columnaConteo();
    if (columna >= 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(columna, 0, QString(), TipoSumatoria::Registros);
    }
}

int PantallaTabla::columnaConteo() const
{
    if (!m_config.conteo || grid()->model()->columnCount() == 0) {
        return -1;
    }
    if (*m_config.campoConteo != '\0') {
        return grid()->tableModel()->columnOf(QString::fromLatin1(m_config.campoConteo));
    }
    // The screen's first column (the first of the model when it names none).
    if (!m_config.columnas.empty()) {
        return grid()->tableModel()->columnOf(QString::fromLatin1(m_config.columnas.front().first));
    }
    return 0;
}

void PantallaTabla::ajusta()
{
    ++m_ajustes;
    doBestFit();
}

void PantallaTabla::ajustaTras(AjusteTabla operacion)
{
    // The configured value is a set of bits: 10 (2 + 8) refits after adding and deleting, while
    // modifying gives 10 & 4 = 0 and leaves the columns alone.
    if ((m_config.ajuste & unsigned(operacion)) != 0) {
        ajusta();
    }
}

void PantallaTabla::refrescaDatos()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        return;
    }
    if (m_config.soloReconecta) {
        ds->conectar();
    } else {
        ds->refrescar();
    }
    ajustaTras(kAjusteRefrescar);
}

// A screen whose module or table went away since it connected does nothing.
void PantallaTabla::agregar()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->agregar();
        // The columns are fitted before the hook runs, so widths set by the hook are not undone by
        // the fit.
        ajustaTras(kAjusteAgregar);
        if (m_config.alAgregar) {
            m_config.alAgregar(*this);
        }
    }
}

void PantallaTabla::imprimirForma()
{
    if (m_config.imprimirForma) {
        m_config.imprimirForma(*this);
    } else {
        BaseGridLectura::imprimirForma();
    }
}

void PantallaTabla::modificar()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->modificar();
        ajustaTras(kAjusteModificar);
        if (m_config.alModificar) {
            m_config.alModificar(*this);
        }
    }
}

void PantallaTabla::borrar()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        return;
    }
    ds->borrar();
    ajustaTras(kAjusteBorrar);
    if (m_config.alBorrar) {
        m_config.alBorrar(*this);
    }
}

bool PantallaTabla::derechoPropio(const std::optional<DerechoTabla> &derecho, QString &mensaje,
                                  bool &resultado) const
{
    // The return value says whether the screen has a test of its own, not whether the right is
    // granted; that goes into resultado. mensaje is written only on refusal.
    if (!derecho.has_value()) {
        return false;
    }
    const int indice = derecho->indice != 0 ? derecho->indice : indexDerechos();
    resultado = ServiciosForma::actuales().derecho(indice, derecho->bit);
    if (!resultado) {
        mensaje = QString::fromUtf8(derecho->mensaje);
    }
    return true;
}

bool PantallaTabla::puedeAgregar(QString &mensaje) const
{
    bool resultado = false;
    // Without a test of the screen's own, the base decides and supplies the message.
    return derechoPropio(m_config.derechoAgregar, mensaje, resultado)
               ? resultado
               : BaseGridLectura::puedeAgregar(mensaje);
}

bool PantallaTabla::puedeBorrar(QString &mensaje) const
{
    bool resultado = false;
    return derechoPropio(m_config.derechoBorrar, mensaje, resultado) ? resultado
                                                                     : BaseGridLectura::puedeBorrar(mensaje);
}

bool PantallaTabla::puedeModificar(QString &mensaje) const
{
    bool resultado = false;
    return derechoPropio(m_config.derechoModificar, mensaje, resultado)
               ? resultado
               : BaseGridLectura::puedeModificar(mensaje);
}

void PantallaTabla::doLookup()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr || !canLookup()) {
        return;
    }
    auto *lk = dynamic_cast<VelaLookupDataSet *>(ds);
    QString campo = QString::fromLatin1(m_config.campoBusqueda);
    // Only a lookup data set can supply the key field; for any other, an unset campoBusqueda is
    // passed on empty.
    if (campo.isEmpty() && lk != nullptr) {
        campo = lk->lookupKeyField();
    }
    const QString titulo =
        *m_config.tituloBusqueda != '\0' ? QString::fromUtf8(m_config.tituloBusqueda) : windowTitle();
    const QString llave = QString::fromUtf8(m_config.llaveBusqueda);
    switch (m_config.busqueda) {
    case BusquedaTabla::Ninguna:
    case BusquedaTabla::Inactiva:
        return;
    case BusquedaTabla::Registro:
        buscaRegistro(llave, titulo, campo, *ds);
        return;
    case BusquedaTabla::Entero:
        buscaRegistroEntero(llave, titulo, campo, *ds);
        return;
    }
}

void PantallaTabla::showEvent(QShowEvent *event)
{
    // This runs at every show, not just the first. The order matters: columns are placed and given
    // their minimum widths before the base handles the event, and the widths set further down come
    // last so that no fit here overrides them.
    ordenaColumnas();
    if (m_config.anchoMinimo) {
        applyMinWidth();
    }
    if (!m_config.conteoDespues) {
        creaConteo();
    }
    BaseGridLectura::showEvent(event);
    ++m_ajustes;
    m_mostrada = true;
    // The delayed count is added after the base's work, and the columns are then fitted again to
    // take it into account.
    if (m_conteoPendiente) {
        creaConteo();
        ajusta();
    }
    // The column of the row count in the footer: wide enough to read it whole.
    if (const int conteo = m_sumatoria ? columnaConteo() : -1; conteo >= 0) {
        const int ancho = grid()->fontMetrics().horizontalAdvance(QStringLiteral("Registros: 00000")) + 16;
        // The column is only ever widened: if the sample text measures 100 pixels, a column of 90
        // grows to 116 and one of 150 stays.
        if (grid()->columnWidth(conteo) < ancho) {
            grid()->setColumnWidth(conteo, ancho);
        }
    }
    // Where the table has this column, its width is fixed at 250 pixels at each show, replacing
    // any fitted width.
    if (const int subCuenta = grid()->tableModel()->columnOf(QStringLiteral("TB_SUB_CTA")); subCuenta >= 0) {
        grid()->setColumnWidth(subCuenta, 250);
    }
}

} // namespace cardo
