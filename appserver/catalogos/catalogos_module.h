#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// What the handlers of the module "catalogos" share: the company's storage, the rights of the
// session's group and the generic read and write of a catalogue's table.
class CatalogosServidor final
{
public:
    CatalogosServidor(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    ServerStorage &storage() { return m_storage; }
    QSqlDatabase db(const OperationCall &call);

    // Refuses the call unless the session's group holds the bits (none: nothing to check) of the
    // rights entry.
    void requireBits(const OperationCall &call, int derecho, int bits);
    // Whether the session's group holds every one of the bits (at least one) of the right.
    bool tieneBits(const OperationCall &call, int derecho, int bits);
    // The table of the module's catalog as a data packet (all its rows, or those the read asks).
    void read(OperationCall &call, JsonWriter &out, const QString &tabla, const TableRead &lectura = {});
    DeltaResult apply(OperationCall &call, const QString &tabla, const PacketContent &delta,
                      bool inTransaction = false);

    // How GrabaCatalogo writes one catalogue number when the plain apply of its table is not
    // enough (extra checks, rows of other tables kept in step). The rights were checked and the
    // delta read; the writer answers the reconcile.
    using Grabado = std::function<void(OperationCall &call, JsonWriter &out,
                                       const DescriptorCatalogo &catalogo, const PacketContent &delta)>;
    void registraGrabado(int numero, Grabado grabado);
    const Grabado *grabado(int numero) const;
    // What CambiaOrden does first, inside its transaction and after the rights check, for a
    // catalogue whose rows are named by number elsewhere (or that may be moved only at times):
    // it may refuse the move or carry the other rows along.
    using Movimiento = std::function<void(OperationCall &call, const QSqlDatabase &db, int actual, int nuevo,
                                          const QString &codigo, const QString &clasifi)>;
    void registraMovimiento(int numero, Movimiento movimiento);
    const Movimiento *movimiento(int numero) const;

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
    std::vector<std::pair<int, Grabado>> m_grabados;
    std::vector<std::pair<int, Movimiento>> m_movimientos;
};

// One catalogue file of the server: the tables it adds to the module's catalog and the
// operations it registers. Each lives in appserver/catalogos/<name>_servidor.cpp and is listed
// once in catalogos_module.cpp.
struct ParteCatalogos
{
    void (*agregaTablas)(TableCatalog &catalog);
    void (*agregaOperaciones)(CatalogosServidor &servidor, ModuleTable &tabla);
};

void catalogosPeriodosTablas(TableCatalog &catalog);
void catalogosPeriodosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosTurnosTablas(TableCatalog &catalog);
void catalogosTurnosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosRazonesSocialesTablas(TableCatalog &catalog);
void catalogosRazonesSocialesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The legal entities as the catalogue reads them (without the private key of a seal), as a packet.
QByteArray catalogosLeeRazonesSociales(CatalogosServidor &servidor, const OperationCall &call);
// The legal entities' save: the rows whose seal is refused come back on the reconcile with their
// reason beside the refusals of the database.
DeltaResult catalogosGrabaRazonesSociales(CatalogosServidor &servidor, OperationCall &call,
                                          const QString &tabla, const PacketContent &delta);
void catalogosInvitadoresTablas(TableCatalog &catalog);
void catalogosInvitadoresOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosParametrosTablas(TableCatalog &catalog);
void catalogosParametrosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosPuestosTablas(TableCatalog &catalog);
void catalogosPuestosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosCosteoTablas(TableCatalog &catalog);
void catalogosCosteoOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosReglasPrestamoTablas(TableCatalog &catalog);
void catalogosReglasPrestamoOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosRegistrosTablas(TableCatalog &catalog);
void catalogosRegistrosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The labour module's areas (puestos_servidor.cpp), whose table is in the catalogs' catalog.
ModuleTable laborAreasTabla(ServerStorage &storage, RightsTable &rights);
void catalogosFoliosTablas(TableCatalog &catalog);
void catalogosFoliosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosEventosTablas(TableCatalog &catalog);
void catalogosEventosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosPrestacionesTablas(TableCatalog &catalog);
void catalogosPrestacionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosTiposPensionTablas(TableCatalog &catalog);
void catalogosTiposPensionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosConceptosTablas(TableCatalog &catalog);
void catalogosConceptosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The concepts as the reads give them: whole without the document's content, or in the basic
// columns (conceptos_servidor.cpp).
const TableDef &conceptosLectura(bool basico);
void catalogosConceptosSeguridadTablas(TableCatalog &catalog);
void catalogosConceptosSeguridadOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosCondicionesTablas(TableCatalog &catalog);
void catalogosCondicionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
void catalogosValidacionesTablas(TableCatalog &catalog);
void catalogosValidacionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The training catalogues (capacitacion_servidor.cpp).
void catalogosCapacitacionTablas(TableCatalog &catalog);
void catalogosCapacitacionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The position profiles (perfiles_servidor.cpp).
void catalogosPerfilesTablas(TableCatalog &catalog);
void catalogosPerfilesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// A list whose rows take their order number from the server: its table, its order column and
// the columns that pick one list out of the table (perfiles_servidor.cpp).
struct ListaConOrden
{
    const char *tabla;
    const char *campoOrden;
    std::vector<const char *> grupo;
};
// A step of an ordered save inside its transaction, before the delta is applied or after the
// lists are renumbered.
using PasoListaConOrden = std::function<void(const QSqlDatabase &db, const PacketContent &delta)>;
// Applies the delta of an ordered list inside one transaction: a new row without an order number
// takes the one after the last of its list, and every list that lost rows is renumbered from 1
// without gaps. The number given to the last new row that was written goes back in folio (0
// when none).
DeltaResult grabaListaConOrden(CatalogosServidor &servidor, OperationCall &call, const ListaConOrden &lista,
                               PacketContent delta, int &folio, const PasoListaConOrden &antes = {},
                               const PasoListaConOrden &despues = {});
// The answer of an ordered save: the error count, the number under miembroFolio, the reconcile.
void escribeListaConOrden(JsonWriter &out, const DeltaResult &result, const char *miembroFolio, int folio);
// The job valuation: templates, factors, subfactors, levels, valuations (valuacion_servidor.cpp).
void catalogosValuacionTablas(TableCatalog &catalog);
void catalogosValuacionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// Competencies, competency groups, their matrix and the positions' groups (competencias_servidor.cpp).
void catalogosCompetenciasTablas(TableCatalog &catalog);
void catalogosCompetenciasOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// The medical insurance policies and their validities (seguros_gastos_medicos_servidor.cpp).
void catalogosSegurosGastosMedicosTablas(TableCatalog &catalog);
void catalogosSegurosGastosMedicosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla);
// Refuses a read unless the session's group may consult one of the rights entries (perfiles_servidor.cpp).
void catalogosRequiereConsulta(CatalogosServidor &servidor, const OperationCall &call,
                               std::initializer_list<int> derechos);
// Refuses a read unless the session's group may consult the rights entry (validaciones_servidor.cpp).
void catalogosRequiereLectura(CatalogosServidor &servidor, const OperationCall &call, int derecho);

// Adds an operation that needs a live session and the company record to a module's table.
void agregaOperacionCatalogos(ModuleTable &tabla, const char *operacion, OperationHandler handler);
// Registers each method of a module part's handlers under its operation's name.
template <class H>
void agregaOperacionesCatalogos(
    ModuleTable &tabla, const std::shared_ptr<H> &handlers,
    std::initializer_list<std::pair<const char *, void (H::*)(OperationCall &, JsonWriter &)>> operaciones)
{
    for (const auto &op : operaciones) {
        const auto metodo = op.second;
        agregaOperacionCatalogos(tabla, op.first, [handlers, metodo](OperationCall &call, JsonWriter &out) {
            ((*handlers).*metodo)(call, out);
        });
    }
}
// GrabaCatalogo writers of the costing and loan-rule files (costeo_servidor.cpp): the apply in one
// transaction with steps after it that keep other rows in step, and the apply of the rows that a
// check does not refuse (each refused row comes back with the check's message).
CatalogosServidor::Grabado grabadoConPasos(CatalogosServidor &servidor,
                                           std::function<void(const QSqlDatabase &db)> despues);
CatalogosServidor::Grabado grabadoConRechazo(
    CatalogosServidor &servidor,
    std::function<QString(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)> rechazo);

// The server side of the module "catalogos". GrabaCatalogo writes the table of the catalogue of
// its number, taken from the descriptors (the first data set of that number with a server
// table that the catalog defines); a write needs, on the descriptor's rights entry, the bits of
// the changes it carries; a refused row is reported and rolled back alone. A catalogue may say
// how it is written (extra checks, other tables kept in step) with registraGrabado(). CambiaOrden moves a row
// of an ordered catalogue keeping its order numbers from 1 to the number of rows without gaps.
class CatalogosModule final
{
public:
    static constexpr int kCatalogoTools = cardo::kCatalogoTools.numero;
    static constexpr int kCatalogoTablasAmortizacion = cardo::kCatalogoTablasAmortizacion.numero;
    static constexpr int kCatalogoTiposSAT = cardo::kCatalogoTiposSAT.numero;
    static constexpr int kDerechoTools = cardo::kCatalogoTools.derecho;
    static constexpr int kDerechoTablasAmortizacion = cardo::kCatalogoTablasAmortizacion.derecho;
    static constexpr int kDerechoTiposSAT = cardo::kCatalogoTiposSAT.derecho;

    static const TableCatalog &catalogo();
    static ModuleTable tabla(ServerStorage &storage, RightsTable &rights);

    // The descriptor that GrabaCatalogo writes for a number; nullptr when it writes none.
    static const DescriptorCatalogo *catalogoGrabable(int numero);

    // The rows of an ordered list: the table, its order column and the columns (with their
    // values) that pick the list out of the table.
    struct ListaOrdenada
    {
        const TableDef *tabla = nullptr;
        QString campoOrden;
        std::vector<std::pair<QString, QVariant>> grupo;
    };
    // Renumbers the list from 1 without gaps, in its order, then moves the row at place actual to
    // place nuevo, the rows between moving one place towards it. Places outside 1 to the number
    // of rows are refused. Runs inside the caller's transaction.
    static void cambiaOrden(const QSqlDatabase &db, const ListaOrdenada &lista, int actual, int nuevo);
};

} // namespace cardo
