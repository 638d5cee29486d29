#include "catalogos/widgets/pantalla_identidades.h"

#include "catalogos/validaciones.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/vela_grid.h"
#include "ui/search/buscador.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace cardo {

namespace {

constexpr int kIdentidadesAyuda = 10193;

struct VistaIdentidades
{
    const char *titulo;
    const char *nombre;
    std::vector<std::pair<const char *, const char *>> columnas;
};

const VistaIdentidades kIdentidadesVistas[3] = {
    {"Identidades", "GridIdentidades", {{"ID_DESCRIP", "Identidad"}, {"CO_DESCRIP", "Concepto"}}},
    {"Conceptos que exentan",
     "GridExentos",
     {{"ID_DESCRIP", "Identidad del Concepto"},
      {"CO_NUMERO", "Pago"},
      {"SAT_CON_DESCRIP", "Exento"},
      {"ID_EX_TOPE", "Tope"},
      {"ID_EX_TIPO", "Tipo"}}},
    {"Conceptos de timbrado",
     "GridTimbrado",
     {{"ID_DESCRIP", "Timbrado"}, {"CO_DESCRIP", "Concepto"}, {"CO_TIPO", "Tipo"}}},
};

// Only the view's own columns, with their captions, in the view's order.
void identidadesCampos(VelaClientDataSet &ds, const VistaIdentidades &vista)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : vista.columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    if (ds.findField(QStringLiteral("CO_TIPO")) != nullptr) {
        ds.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
    }
}

void identidadesRehusa(const char *titulo, const char *mensaje)
{
    dialogoError(QString::fromUtf8(titulo), QString::fromUtf8(mensaje), 0);
}

} // namespace

PantallaIdentidades::PantallaIdentidades(DmCatalogos &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Identidad de Conceptos"));
    setContextoAyuda(this, kIdentidadesAyuda);
    setCanLookup(true);

    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(0, 0, 0, 0);
    auto *divisor = new QSplitter(Qt::Vertical, areaCliente());
    divisor->setObjectName(QStringLiteral("Divisor"));
    divisor->setChildrenCollapsible(false);
    for (int i = 0; i < 3; ++i) {
        const VistaIdentidades &vista = kIdentidadesVistas[i];
        auto *panel = new QWidget(divisor);
        auto *dentro = new QVBoxLayout(panel);
        dentro->setContentsMargins(0, 0, 0, 0);
        dentro->setSpacing(0);
        auto *titulo = new QLabel(QString::fromUtf8(vista.titulo), panel);
        titulo->setObjectName(QStringLiteral("Titulo%1").arg(i));
        titulo->setAutoFillBackground(true);
        titulo->setBackgroundRole(QPalette::Mid);
        titulo->setForegroundRole(QPalette::Light);
        titulo->setContentsMargins(6, 3, 6, 3);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        dentro->addWidget(titulo);
        auto *grid = new VelaGrid(panel);
        grid->setObjectName(QString::fromLatin1(vista.nombre));
        grid->setModoGrid(false);
        grid->setAgrupamiento(false);
        grid->horizontalHeader()->setStretchLastSection(true);
        dentro->addWidget(grid, 1);
        conectaGrid(grid);
        m_grids[i] = grid;
        divisor->addWidget(panel);
    }
    vertical->addWidget(divisor, 1);
}

PantallaIdentidades::~PantallaIdentidades()
{
    suelta();
}

VelaGrid *PantallaIdentidades::grid(int vista) const
{
    return vista >= 0 && vista < 3 ? m_grids[vista] : nullptr;
}

void PantallaIdentidades::suelta()
{
    for (int i = 0; i < 3; ++i) {
        if (m_grids[i] != nullptr) {
            m_grids[i]->setDataSet(nullptr);
        }
        m_vistas[i].reset();
    }
}

// Three fresh reads of the server's views; a failed read leaves the grids without data.
void PantallaIdentidades::lee()
{
    std::unique_ptr<VelaClientDataSet> nuevas[3] = {
        getIdentidadesXConcepto(m_dm), getIdentidadesExentas(m_dm), getIdentidadesTimbrado(m_dm)};
    suelta();
    for (int i = 0; i < 3; ++i) {
        m_vistas[i] = std::move(nuevas[i]);
        identidadesCampos(*m_vistas[i], kIdentidadesVistas[i]);
        m_grids[i]->setDataSet(m_vistas[i].get());
        m_grids[i]->resizeColumnsToContents();
    }
}

void PantallaIdentidades::conectaDatos()
{
    lee();
}

void PantallaIdentidades::refrescaDatos()
{
    lee();
}

void PantallaIdentidades::doLookup()
{
    if (m_vistas[0] != nullptr) {
        buscaRegistroEntero(QStringLiteral("Identidad"), QString::fromUtf8("Identidad de Nómina"),
                            QStringLiteral("ID_NUMERO"), *m_vistas[0]);
    }
}

// The refusals come before the rights and the empty grids: nothing is ever edited here.
bool PantallaIdentidades::noHayDatos() const
{
    return false;
}

bool PantallaIdentidades::puedeAgregar(QString &) const
{
    return true;
}

bool PantallaIdentidades::puedeBorrar(QString &) const
{
    return true;
}

bool PantallaIdentidades::puedeModificar(QString &) const
{
    return true;
}

bool PantallaIdentidades::puedeImprimir(QString &) const
{
    return true;
}

void PantallaIdentidades::agregar()
{
    identidadesRehusa("Error al Agregar", "No es posible agregar registros en esta ventana");
}

void PantallaIdentidades::modificar()
{
    identidadesRehusa("Error al Modificar", "No es posible modificar registros en esta ventana");
}

void PantallaIdentidades::borrar()
{
    identidadesRehusa("Error al Borrar", "No es posible borrar registros en esta ventana");
}

void PantallaIdentidades::imprimir()
{
    identidadesRehusa("Error al Imprimir", "No es posible imprimir en esta ventana");
}

void PantallaIdentidades::imprimirForma()
{
    identidadesRehusa("Error al Imprimir", "No es posible imprimir en esta ventana");
}

void PantallaIdentidades::exportar()
{
    identidadesRehusa("Error al Exportar", "No es posible exportar en esta ventana");
}

} // namespace cardo
