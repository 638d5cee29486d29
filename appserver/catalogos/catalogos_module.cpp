/*
 * Builds the operation table of the catalogues and the catalog of database tables behind it, and
 * holds the generic read, save and reorder that the catalogue parts share. A save arrives as a
 * delta with a catalogue number, which leads to a descriptor, then to the rights check, and then
 * to the writer registered for that number or to a plain apply. The registered writers and moves
 * live in one CatalogosServidor that tabla() creates. Registration belongs before the operations
 * run, because the lookups hand out pointers into those lists. The table catalog is built once, on
 * first use.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "server_api/codec/json_values.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The handlers below ask for these four tables by name, so a name changed here has to change in
// their read() and apply() calls and in the statement of grabaTablaAmortizacion() too.
TableCatalog catalogosCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "TOOL",
        {columna("TO_CODIGO", FieldType::String, 8, true), columna("TO_DESCRIP", FieldType::String, 30, true),
         columna("TO_INGLES", FieldType::String, 30), columna("TO_NUMERO", FieldType::Float),
         columna("TO_TEXTO", FieldType::String, 30), columna("TO_COSTO", FieldType::Float),
         columna("TO_VAL_REP", FieldType::Float), columna("TO_VAL_BAJ", FieldType::Float),
         columna("TO_VIDA", FieldType::Integer, 0, true), columna("TO_DESCTO", FieldType::SmallInt, 0, true)},
        {QStringLiteral("TO_CODIGO")}));
    catalog.add(tablaDef(
        "TIPO_SAT",
        {columna("TB_CODIGO", FieldType::String, 6, true),
         columna("TB_ELEMENT", FieldType::String, 100, true), columna("TB_INGLES", FieldType::String, 30),
         columna("TB_NUMERO", FieldType::Float), columna("TB_TEXTO", FieldType::String, 30),
         columna("TB_SAT_CLA", FieldType::SmallInt, 0, true), columna("TB_SAT_NUM", FieldType::Integer),
         columna("TB_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("TB_CODIGO")}));
    // COSTO_AMORT below carries the same AT_CODIGO, but no reference between the two is declared
    // here; grabaTablaAmortizacion() removes the costs whose code is gone.
    catalog.add(tablaDef(
        "TABLA_AMORT",
        {columna("AT_CODIGO", FieldType::String, 6, true), columna("AT_DESCRIP", FieldType::String, 30, true),
         columna("AT_INGLES", FieldType::String, 30), columna("AT_NUMERO", FieldType::Float),
         columna("AT_TEXTO", FieldType::String, 30), columna("AT_ACTIVO", FieldType::String, 1, true)},
        {QStringLiteral("AT_CODIGO")}));
    // The key joins AT_CODIGO with AC_EDADINI, so one code can have many cost rows but a single
    // one for a given AC_EDADINI.
    TableDef costos = tablaDef(
        "COSTO_AMORT",
        {columna("AT_CODIGO", FieldType::String, 6, true), columna("AC_EDADINI", FieldType::Integer, 0, true),
         columna("AC_EDADFIN", FieldType::Integer, 0, true), columna("AC_CHOMBRE", FieldType::Float, 0, true),
         columna("AC_CMUJER", FieldType::Float, 0, true)},
        {QStringLiteral("AT_CODIGO"), QStringLiteral("AC_EDADINI")});
    catalog.add(std::move(costos));
    return catalog;
}

// The ordered catalogues that CambiaOrden moves rows of: the order column and the columns that
// the request's sCodigo and sClasifi pick the list with (none: the whole table).
struct OrdenCatalogosServidor
{
    int numero;
    const char *campoOrden;
    // An unused column is an empty string and not a null pointer, since cambiaOrden() looks at its
    // first character without a null test.
    const char *campoCodigo;
    const char *campoClasifi;
};

// For 38 the list is the rows whose DT_CODIGO equals sCodigo and whose PU_CODIGO equals sClasifi;
// for 35 it is the whole table. Entry 46 picks its list by VS_ORDEN, the name of the column that
// entry 45 renumbers, the kind of tie that a registered Movimiento can keep in step.
constexpr OrdenCatalogosServidor kOrdenesCatalogosServidor[] = {
    {35, "DT_ORDEN", "", ""},
    {36, "DF_ORDEN", "DT_CODIGO", ""},
    {38, "DP_ORDEN", "DT_CODIGO", "PU_CODIGO"},
    {43, "VF_ORDEN", "VL_CODIGO", ""},
    {45, "VS_ORDEN", "VL_CODIGO", ""},
    {46, "VN_ORDEN", "VL_CODIGO", "VS_ORDEN"},
    {52, "RP_ORDEN", "", ""},
};

// The values are bound by position, so valores must hold them in the order of the question marks
// in the statement.
QSqlQuery catalogosExec(const QSqlDatabase &db, const QString &statement, const QVariantList &valores)
{
    QSqlQuery query = sqlPrepare(db, statement);
    for (const QVariant &v : valores) {
        query.addBindValue(v);
    }
    sqlRun(query);
    return query;
}

// Appends the group's values to valores in the order of their marks. For the list of 38 with A and
// B it gives "1 = 1 AND DT_CODIGO = ? AND PU_CODIGO = ?" and adds A, B. The column names become
// part of the statement itself, so they have to be names fixed in the code.
QString catalogosCondicionGrupo(const CatalogosModule::ListaOrdenada &lista, QVariantList &valores)
{
    // The condition that is true for every row lets each column follow with AND, and leaves a
    // valid WHERE for an empty group.
    QString condicion = QStringLiteral("1 = 1");
    for (const auto &[columna, valor] : lista.grupo) {
        condicion += QStringLiteral(" AND %1 = ?").arg(columna);
        valores.append(valor);
    }
    return condicion;
}

// One line per catalogue file of the server.
constexpr ParteCatalogos kPartesCatalogos[] = {
    {catalogosPeriodosTablas, catalogosPeriodosOperaciones},
    {catalogosTurnosTablas, catalogosTurnosOperaciones},
    {catalogosRazonesSocialesTablas, catalogosRazonesSocialesOperaciones},
    {catalogosInvitadoresTablas, catalogosInvitadoresOperaciones},
    {catalogosParametrosTablas, catalogosParametrosOperaciones},
    {catalogosPuestosTablas, catalogosPuestosOperaciones},
    {catalogosCosteoTablas, catalogosCosteoOperaciones},
    {catalogosReglasPrestamoTablas, catalogosReglasPrestamoOperaciones},
    {catalogosRegistrosTablas, catalogosRegistrosOperaciones},
    {catalogosFoliosTablas, catalogosFoliosOperaciones},
    {catalogosEventosTablas, catalogosEventosOperaciones},
    {catalogosPrestacionesTablas, catalogosPrestacionesOperaciones},
    {catalogosTiposPensionTablas, catalogosTiposPensionOperaciones},
    {catalogosConceptosTablas, catalogosConceptosOperaciones},
    {catalogosConceptosSeguridadTablas, catalogosConceptosSeguridadOperaciones},
    {catalogosCondicionesTablas, catalogosCondicionesOperaciones},
    {catalogosValidacionesTablas, catalogosValidacionesOperaciones},
    {catalogosCapacitacionTablas, catalogosCapacitacionOperaciones},
    {catalogosPerfilesTablas, catalogosPerfilesOperaciones},
    {catalogosValuacionTablas, catalogosValuacionOperaciones},
    {catalogosCompetenciasTablas, catalogosCompetenciasOperaciones},
    {catalogosSegurosGastosMedicosTablas, catalogosSegurosGastosMedicosOperaciones},
};

// Keeps nothing between calls but the reference to the shared server object, so one instance
// serves all the operations that tabla() adds.
class CatalogosHandlers final
{
public:
    explicit CatalogosHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    void getTools(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("TOOL"));
    }
    void getTiposSAT(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("TIPO_SAT"));
    }

    // Answers both tables as two packets of one object; the costs are matched to their table by
    // AT_CODIGO.
    void getTablasAmortizacion(OperationCall &call, JsonWriter &out)
    {
        out.beginObject();
        out.name(QLatin1String("Costos"));
        m_servidor.read(call, out, QStringLiteral("COSTO_AMORT"));
        out.name(QLatin1String("Result"));
        m_servidor.read(call, out, QStringLiteral("TABLA_AMORT"));
        out.endObject();
    }

    void grabaCatalogo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iCatalogo"));
        // An unknown number is refused before the delta is read or any right is looked up.
        const DescriptorCatalogo *catalogo = CatalogosModule::catalogoGrabable(numero);
        if (catalogo == nullptr) {
            throw Error(QStringLiteral("%1: el catálogo %2 no existe").arg(call.operationName).arg(numero));
        }
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // The bits follow from the changes in the delta, and the check stands before the branch so
        // that registered writers and the plain apply are both covered by it.
        m_servidor.requireBits(call, catalogo->derecho, DataSetOperations::bitsNeeded(delta));
        // The writer is looked up by the number as requested: for 0 the descriptor is that of the
        // positions, but the writer has to be registered under 0.
        if (const CatalogosServidor::Grabado *g = m_servidor.grabado(numero)) {
            (*g)(call, out, *catalogo, delta);
            return;
        }
        DeltaRequest::writeReconcile(out,
                                     m_servidor.apply(call, QString::fromLatin1(catalogo->tabla), delta));
    }

    // The costs of a table that is gone go with it, in the save's transaction: a table is never
    // deleted without its costs, nor its costs without the table.
    void grabaTablaAmortizacion(OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                                const PacketContent &delta)
    {
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        // The last argument tells the apply that a transaction is already open, so that its
        // changes and the cleanup below are committed together.
        const DeltaResult result = m_servidor.apply(call, QString::fromLatin1(catalogo.tabla), delta, true);
        // The cleanup goes by what TABLA_AMORT holds after the apply, not by the delta. If A and B
        // are to be deleted and B is refused, A's costs go and B's stay.
        sqlExec(db, QStringLiteral("DELETE FROM COSTO_AMORT WHERE AT_CODIGO NOT IN (SELECT AT_CODIGO FROM "
                                   "TABLA_AMORT)"));
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // Checks the request, builds the list's description from the entry of
    // kOrdenesCatalogosServidor and leaves the renumbering to CatalogosModule::cambiaOrden(). A
    // catalogue needs both a descriptor and an entry there; 0 has no entry and is refused.
    void cambiaOrden(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iCatalogo"));
        const int actual = r.integer(QLatin1String("iActual"));
        const int nuevo = r.integer(QLatin1String("iNuevo"));
        const QString codigo = r.text(QLatin1String("sCodigo"));
        const QString clasifi = r.text(QLatin1String("sClasifi"));
        const DescriptorCatalogo *catalogo = CatalogosModule::catalogoGrabable(numero);
        const OrdenCatalogosServidor *orden = nullptr;
        for (const OrdenCatalogosServidor &o : kOrdenesCatalogosServidor) {
            if (o.numero == numero) {
                orden = &o;
            }
        }
        if (catalogo == nullptr || orden == nullptr) {
            throw Error(
                QStringLiteral("%1: el catálogo %2 no tiene orden").arg(call.operationName).arg(numero));
        }
        m_servidor.requireBits(call, catalogo->derecho, int(DerechoModifica));
        CatalogosModule::ListaOrdenada lista;
        // The pointer stays valid because catalogo() returns a static object.
        lista.tabla = &CatalogosModule::catalogo().table(QString::fromLatin1(catalogo->tabla));
        lista.campoOrden = QString::fromLatin1(orden->campoOrden);
        if (*orden->campoCodigo != '\0') {
            lista.grupo.emplace_back(QString::fromLatin1(orden->campoCodigo), codigo);
        }
        if (*orden->campoClasifi != '\0') {
            lista.grupo.emplace_back(QString::fromLatin1(orden->campoClasifi), clasifi);
        }
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        // The registered step runs while the rows still have their old numbers. The places have
        // not been checked against the length of the list yet; if the renumbering refuses them,
        // its exception passes the commit by, and the step's changes are not committed either.
        if (const CatalogosServidor::Movimiento *m = m_servidor.movimiento(numero)) {
            (*m)(call, db, actual, nuevo, codigo, clasifi);
        }
        CatalogosModule::cambiaOrden(db, lista, actual, nuevo);
        transaction.commit();
        oleVariantToJson(out, OleVariant(true));
    }

    // Added and deleted cost rows ask for the modify bit as well, not for bits of their own. An
    // empty delta asks for none and passes the check.
    void grabaCostosTablaAmort(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        // A change of a table's costs modifies the table.
        m_servidor.requireBits(call, CatalogosModule::kDerechoTablasAmortizacion,
                               delta.status.empty() ? 0 : int(DerechoModifica));
        DeltaRequest::writeReconcile(out, m_servidor.apply(call, QStringLiteral("COSTO_AMORT"), delta));
    }

private:
    // Not owned: tabla() keeps the object alive by capturing its shared pointer next to the
    // handlers.
    CatalogosServidor &m_servidor;
};

} // namespace

QSqlDatabase CatalogosServidor::db(const OperationCall &call)
{
    return m_storage.empresa(call.empresa);
}

// No bits, or an entry of zero or less, gives false before the session is touched. A caller that
// needs nothing must therefore not ask here, which is why requireBits() returns early on 0.
bool CatalogosServidor::tieneBits(const OperationCall &call, int derecho, int bits)
{
    return bits != 0 && derecho > 0 &&
           m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits);
}

void CatalogosServidor::requireBits(const OperationCall &call, int derecho, int bits)
{
    if (bits == 0) {
        return;
    }
    if (!tieneBits(call, derecho, bits)) {
        throw Error(
            QStringLiteral("%1: el usuario no tiene derecho a grabar este catálogo").arg(call.operationName));
    }
}

void CatalogosServidor::read(OperationCall &call, JsonWriter &out, const QString &tabla,
                             const TableRead &lectura)
{
    // A copy, because the caller's options are const and the operation's name has to be added.
    TableRead read = lectura;
    read.operationName = call.operationName;
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(db(call), CatalogosModule::catalogo().table(tabla), read));
}

// Pass inTransaction as true when the caller has a SqlTransaction open on the company's database;
// the default is for a save that stands alone.
DeltaResult CatalogosServidor::apply(OperationCall &call, const QString &tabla, const PacketContent &delta,
                                     bool inTransaction)
{
    DeltaOptions options;
    options.database = call.empresa;
    options.inTransaction = inTransaction;
    return DeltaRequest::apply(db(call), CatalogosModule::catalogo(),
                               CatalogosModule::catalogo().table(tabla), delta, options);
}

// A later writer for the same number takes the place of the earlier one, so the order of
// registration decides.
void CatalogosServidor::registraGrabado(int numero, Grabado grabado)
{
    for (auto &[n, g] : m_grabados) {
        if (n == numero) {
            g = std::move(grabado);
            return;
        }
    }
    m_grabados.emplace_back(numero, std::move(grabado));
}

// Moves are appended without a search, and movimiento() returns the first match, so the first one
// registered for a number is the one used.
void CatalogosServidor::registraMovimiento(int numero, Movimiento movimiento)
{
    m_movimientos.emplace_back(numero, std::move(movimiento));
}

const CatalogosServidor::Movimiento *CatalogosServidor::movimiento(int numero) const
{
    for (const auto &[n, m] : m_movimientos) {
        if (n == numero) {
            return &m;
        }
    }
    return nullptr;
}

// The result points into the vector, where a later registration may move it; use it at once and do
// not store it.
const CatalogosServidor::Grabado *CatalogosServidor::grabado(int numero) const
{
    for (const auto &[n, g] : m_grabados) {
        if (n == numero) {
            return &g;
        }
    }
    return nullptr;
}

void agregaOperacionCatalogos(ModuleTable &tabla, const char *operacion, OperationHandler handler)
{
    tabla.operations.push_back(
        {QString::fromLatin1(operacion), Acceso::ConSesion, 0, 0, std::move(handler), true});
}

const TableCatalog &CatalogosModule::catalogo()
{
    // The initialisation of a function's static runs once, even with several threads. A part's
    // agregaTablas must work on the catalog it is given and not call catalogo(), which would enter
    // this initialisation again.
    static const TableCatalog catalog = [] {
        TableCatalog c = catalogosCreaCatalogo();
        for (const ParteCatalogos &parte : kPartesCatalogos) {
            parte.agregaTablas(c);
        }
        return c;
    }();
    return catalog;
}

const DescriptorCatalogo *CatalogosModule::catalogoGrabable(int numero)
{
    if (numero == 0) {
        return &descriptorCatalogo(Cds::Puestos); // the positions travel under number 0
    }
    if (numero < 0) {
        return nullptr;
    }
    // Descriptors without a server table, or with one the catalog does not define, are passed
    // over, so a later descriptor of the same number can still match.
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        if (d.numero == numero && *d.tabla != '\0' &&
            catalogo().find(QString::fromLatin1(d.tabla)) != nullptr) {
            return &d;
        }
    }
    return nullptr;
}

// Reads the keys in their present order, moves one key within that list and writes all the numbers
// again. With A, B, C, D, moving 1 to 3 gives B, C, A, D. Equal places still close gaps. The
// caller must set lista.tabla and hold the transaction, as the rows pass through negative numbers.
void CatalogosModule::cambiaOrden(const QSqlDatabase &db, const ListaOrdenada &lista, int actual, int nuevo)
{
    const TableDef &t = *lista.tabla;
    const QString tabla = t.tablaBase();
    const QString orden = lista.campoOrden;
    QVariantList valores;
    const QString grupo = catalogosCondicionGrupo(lista, valores);
    // The keys of the list in its order; each row takes its place as a negative number first, so
    // that no two rows share a number on the way (a unique index stays satisfied).
    QString llaves;
    for (const QString &k : t.key) {
        llaves += (llaves.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    }
    // The key columns after the order column settle ties, so rows with equal numbers come in a
    // repeatable order.
    QSqlQuery filas = catalogosExec(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %1").arg(llaves, tabla, grupo, orden),
        valores);
    std::vector<QVariantList> claves;
    while (filas.next()) {
        QVariantList clave;
        for (int i = 0; i < t.key.size(); ++i) {
            clave.append(filas.value(i));
        }
        claves.push_back(std::move(clave));
    }
    const int cuantos = int(claves.size());
    // An empty list refuses every move, and the check keeps the positions used below inside the
    // vector.
    if (actual < 1 || actual > cuantos || nuevo < 1 || nuevo > cuantos) {
        throw Error(QStringLiteral("El orden %1 a %2 no es de una lista de %3 renglones")
                        .arg(actual)
                        .arg(nuevo)
                        .arg(cuantos));
    }
    // Copied before the erase, which shifts the later keys down.
    const QVariantList movido = claves[std::size_t(actual - 1)];
    claves.erase(claves.begin() + (actual - 1));
    // With the row already taken out, place nuevo is index nuevo - 1 in both directions; for the
    // last place that is the end of the vector, where insert is allowed.
    claves.insert(claves.begin() + (nuevo - 1), movido);
    QString dondeLlave;
    for (const QString &k : t.key) {
        dondeLlave +=
            (dondeLlave.isEmpty() ? QString() : QStringLiteral(" AND ")) + k + QStringLiteral(" = ?");
    }
    const QString pone = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(tabla, orden, dondeLlave);
    for (int i = 0; i < cuantos; ++i) {
        // Appending a list adds its elements one by one, so v holds the number followed by the key
        // values, as the marks of the statement expect.
        QVariantList v{-(i + 1)};
        v.append(claves[std::size_t(i)]);
        catalogosExec(db, pone, v);
    }
    // Turns -1, -2, -3 into 1, 2, 3 in one statement; the group's condition keeps it to this list.
    catalogosExec(db, QStringLiteral("UPDATE %1 SET %2 = -%2 WHERE %3 AND %2 < 0").arg(tabla, orden, grupo),
                  valores);
}

ModuleTable CatalogosModule::tabla(ServerStorage &storage, RightsTable &rights)
{
    // The handlers hold a plain reference to this object, so each operation captures both pointers
    // and keeps it alive as long as the table's operations exist.
    const auto servidor = std::make_shared<CatalogosServidor>(storage, rights);
    const auto handlers = std::make_shared<CatalogosHandlers>(*servidor);
    using H = CatalogosHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Catalogos);
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        agregaOperacionCatalogos(table, operation,
                                 [servidor, handlers, method](OperationCall &call, JsonWriter &out) {
                                     ((*handlers).*method)(call, out);
                                 });
    };
    add("GetTools", &H::getTools);
    add("GetTiposSAT", &H::getTiposSAT);
    add("GetTablasAmortizacion", &H::getTablasAmortizacion);
    add("GrabaCatalogo", &H::grabaCatalogo);
    add("GrabaCostosTablaAmort", &H::grabaCostosTablaAmort);
    add("CambiaOrden", &H::cambiaOrden);
    // Captures the handlers alone: with servidor captured too, the object would own itself through
    // its list of writers and never be freed.
    servidor->registraGrabado(kCatalogoTablasAmortizacion,
                              [handlers](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                  handlers->grabaTablaAmortizacion(call, out, catalogo, delta);
                              });
    // The parts come after the module's own writer, so one that registers the same number replaces
    // it.
    for (const ParteCatalogos &parte : kPartesCatalogos) {
        parte.agregaOperaciones(*servidor, table);
    }
    return table;
}

} // namespace cardo
