#include "ui/tablas/pantalla_tabla.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace cardo {

PantallaTabla::PantallaTabla(ConfigPantallaTabla config, QWidget *parent)
    : BaseGridLectura(parent)
    , m_config(std::move(config))
{
    setObjectName(QString::fromLatin1(m_config.dataSet).mid(3));
    setWindowTitle(QString::fromUtf8(m_config.caption));
    setContextoAyuda(this, m_config.ayuda);
    setIndexDerechos(m_config.derecho);
    setCanLookup(m_config.buscar);
    resize(720, 420);
    if (m_config.alCrear) {
        m_config.alCrear(*this);
    }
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
    // The columns of the screen, in its order of fields, with its captions.
    for (int i = 0; i < ds->fieldCount(); ++i) {
        ds->fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : m_config.columnas) {
        if (Field *f = ds->findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(ds);
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(ds); lk != nullptr && *m_config.caption == '\0') {
        setWindowTitle(lk->lookupName());
    }
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    if (m_config.alConectar) {
        m_config.alConectar(*this);
    }
}

void PantallaTabla::refrescaDatos()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->refrescar();
    }
}

// A screen whose module or table went away since it connected does nothing.
void PantallaTabla::agregar()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->agregar();
    }
}

void PantallaTabla::modificar()
{
    if (VelaClientDataSet *ds = tabla()) {
        ds->modificar();
    }
}

void PantallaTabla::borrar()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        return;
    }
    ds->borrar();
    doBestFit();
    if (m_config.alBorrar) {
        m_config.alBorrar(*this);
    }
}

void PantallaTabla::doLookup()
{
    auto *lk = dynamic_cast<VelaLookupDataSet *>(tabla());
    if (lk == nullptr || !canLookup()) {
        return;
    }
    QString llave;
    QString descripcion;
    if (lk->searchDevEx(QString(), llave, descripcion, false, false)) {
        lk->locate(lk->lookupKeyField(), llave);
    }
}

void PantallaTabla::showEvent(QShowEvent *event)
{
    // The columns in the screen's order, whatever the order of the fields (calculated ones last).
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : m_config.columnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
    applyMinWidth();
    BaseGridLectura::showEvent(event);
    // The first column carries the row count in the footer: wide enough to read it whole.
    if (grid()->model()->columnCount() > 0) {
        const int ancho = grid()->fontMetrics().horizontalAdvance(QStringLiteral("Registros: 00000")) + 16;
        if (grid()->columnWidth(0) < ancho) {
            grid()->setColumnWidth(0, ancho);
        }
    }
    if (const int subCuenta = grid()->tableModel()->columnOf(QStringLiteral("TB_SUB_CTA")); subCuenta >= 0) {
        grid()->setColumnWidth(subCuenta, 250);
    }
}

} // namespace cardo
