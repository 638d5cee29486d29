/*
 * Answers the module's operations by finding a table's definition in one shared catalogue and
 * handing it to generic read and save code. Each operation row forwards its call to a method of
 * TablasHandlers, which picks the table by the client's number or by a fixed name, checks the
 * rights before a save and works on the database of call.empresa. The catalogue and the list of
 * numbered tables are built on first use and not changed afterwards. To be served by number, a
 * table needs both a descriptor and a catalogue entry of the same name.
 */
#include "appserver/tablas/tablas_module.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/tablas/tablas_codigos.h"
#include "appserver/tablas/tablas_fechadas.h"
#include "appserver/tablas/tablas_numericas.h"
#include "foundation/error.h"
#include "server_api/tablas/tablas_numeros.h"

#include <memory>

namespace cardo {

namespace {

// Joins the common columns and the extra ones, in that order, and sets TB_CODIGO as the key. It
// therefore fits only tables that have that column; UMA and PRIORIDAD are built by hand because
// their keys differ.
TableDef tablasDef(const char *name, std::vector<TableColumn> columns, std::vector<TableColumn> extra = {})
{
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = std::move(columns);
    for (TableColumn &c : extra) {
        def.columns.push_back(std::move(c));
    }
    def.key = QStringList{QStringLiteral("TB_CODIGO")};
    return def;
}

TableColumn tablasActivo()
{
    return columna(QStringLiteral("TB_ACTIVO"), FieldType::String, 1, true);
}

TableColumn tablasNivel0()
{
    return columna(QStringLiteral("TB_NIVEL0"), FieldType::String, 6);
}

// Gives the extra columns of the savings types (ahorro true) or the loan types. Both share six
// columns at the start and three rates at the end; savings put four more between them, so the
// result has 13 columns for savings and 9 for loans.
std::vector<TableColumn> tablasTipoAhorroPrestamo(bool ahorro)
{
    std::vector<TableColumn> extra = {tablasActivo(),
                                      tablasNivel0(),
                                      columna(QStringLiteral("TB_CONCEPT"), FieldType::Integer),
                                      columna(QStringLiteral("TB_RELATIV"), FieldType::Integer),
                                      columna(QStringLiteral("TB_LIQUIDA"), FieldType::SmallInt),
                                      columna(QStringLiteral("TB_ALTA"), FieldType::SmallInt)};
    if (ahorro) {
        extra.push_back(columna(QStringLiteral("TB_VAL_RAN"), FieldType::String, 1));
        extra.push_back(columna(QStringLiteral("TB_PRESTA"), FieldType::String, 1));
        extra.push_back(columna(QStringLiteral("TB_FEC_INI"), FieldType::Date));
        extra.push_back(columna(QStringLiteral("TB_FEC_FIN"), FieldType::Date));
    }
    for (const char *tasa : {"TB_TASA1", "TB_TASA2", "TB_TASA3"}) {
        extra.push_back(columna(QString::fromLatin1(tasa), FieldType::Float));
    }
    return extra;
}

// Builds the whole catalogue by value; catalogo() keeps the one copy that the handlers use. The
// names given here are the ones that read() and apply() look up, so a renamed table must change in
// both places.
TableCatalog tablasCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablasDef("EDOCIVIL", columnasCodigo()));
    catalog.add(tablasDef("ENTIDAD", columnasCodigo(),
                          {columna(QStringLiteral("TB_CURP"), FieldType::String, 2), tablasNivel0(),
                           columna(QStringLiteral("TB_STPS"), FieldType::String, 2)}));
    catalog.add(
        tablasDef("ESTUDIOS", columnasCodigo(), {columna(QStringLiteral("TB_TIPO"), FieldType::SmallInt)}));
    for (const DescriptorTabla &d : descriptoresTablas()) {
        // The organization levels share one layout, and the descriptors alone decide which tables
        // they are.
        if (d.nivelOrganizacion) {
            catalog.add(tablasDef(d.tabla, columnasCodigo(),
                                  {tablasActivo(), tablasNivel0(),
                                   columna(QStringLiteral("TB_SUB_CTA"), FieldType::String, 30),
                                   columna(QStringLiteral("US_CODIGO"), FieldType::Integer)}));
        }
    }
    catalog.add(tablasDef("TAHORRO", columnasCodigo(1), tablasTipoAhorroPrestamo(true)));
    catalog.add(tablasDef("TPRESTA", columnasCodigo(1), tablasTipoAhorroPrestamo(false)));
    TableDef municipio = tablasDef("MUNICIPIO", columnasCodigo(),
                                   {columna(QStringLiteral("TB_ENTIDAD"), FieldType::String, 6, true),
                                    columna(QStringLiteral("TB_STPS"), FieldType::Integer)});
    // Ties TB_ENTIDAD to TB_CODIGO of ENTIDAD: a municipality has to name a state that exists. The
    // parts are the constraint, the own column, the table referred to and its column.
    municipio.references.push_back({QStringLiteral("FK_MUNICIPIO_ENTIDAD"),
                                    {QStringLiteral("TB_ENTIDAD")},
                                    QStringLiteral("ENTIDAD"),
                                    {QStringLiteral("TB_CODIGO")}});
    catalog.add(std::move(municipio));
    catalog.add(tablasDef("BANCO", columnasCodigo(),
                          {tablasActivo(), columna(QStringLiteral("TB_NOMBRE"), FieldType::String, 100),
                           columna(QStringLiteral("TB_SAT_BAN"), FieldType::Integer)}));

    TableDef uma;
    uma.name = QStringLiteral("UMA");
    uma.columns = {columna(QStringLiteral("UM_FEC_INI"), FieldType::Date, 0, true),
                   columna(QStringLiteral("UM_VALOR"), FieldType::Float, 0, true),
                   columna(QStringLiteral("UM_FDESC"), FieldType::Float)};
    // The starting date is the key, so one date holds one value.
    uma.key = QStringList{QStringLiteral("UM_FEC_INI")};
    catalog.add(std::move(uma));

    // The priorities as they are written: the description travels in the client's rows but
    // belongs to the types.
    TableDef prioridad;
    prioridad.name = QStringLiteral("PRIORIDAD");
    prioridad.columns = {
        columna(QStringLiteral("TB_CODIGO"), FieldType::String, 1, true),
        columna(QStringLiteral("TB_CLASE"), FieldType::String, 1, true),
        columna(QStringLiteral("TB_PRIORID"), FieldType::Integer, 0, true),
        columna(QStringLiteral("TB_ELEMENT"), FieldType::String, 30, false, QStringLiteral("''"), true)};
    // The class belongs to the key because a savings type and a loan type may have the same code:
    // class A with code 1 and class P with code 1 are two different rows.
    prioridad.key = QStringList{QStringLiteral("TB_CLASE"), QStringLiteral("TB_CODIGO")};
    // Copied and not moved, since the definition for reading starts from prioridad just below.
    catalog.add(prioridad);

    // The priorities as they are read: every savings and loan type, with its priority (0 when it
    // has none), the highest first.
    TableDef lectura = prioridad;
    // The copy keeps the key of PRIORIDAD; its name, columns, source and order are replaced.
    lectura.name = QStringLiteral("PRIORIDAD_TIPOS");
    lectura.columns = {
        columna(QStringLiteral("TB_CODIGO"), FieldType::String, 1, true, QStringLiteral("X.TB_CODIGO")),
        columna(QStringLiteral("TB_CLASE"), FieldType::String, 1, true, QStringLiteral("X.TB_CLASE")),
        columna(QStringLiteral("TB_PRIORID"), FieldType::Integer, 0, true,
                QStringLiteral("COALESCE(P.TB_PRIORID, 0)")),
        columna(QStringLiteral("TB_ELEMENT"), FieldType::String, 30, false, QStringLiteral("X.TB_ELEMENT"),
                true)};
    // X lists the types of both tables with their class. The LEFT JOIN keeps a type that has no
    // row in PRIORIDAD, and COALESCE turns its missing priority into 0. If only loan 2 has a
    // priority, say 5, the result is loan 2 with 5 and then savings 1 with 0; an inner join would
    // lose savings 1.
    lectura.from =
        QStringLiteral("(SELECT 'A' AS TB_CLASE, TB_CODIGO, TB_ELEMENT FROM TAHORRO UNION ALL "
                       "SELECT 'P' AS TB_CLASE, TB_CODIGO, TB_ELEMENT FROM TPRESTA) X "
                       "LEFT JOIN PRIORIDAD P ON P.TB_CLASE = X.TB_CLASE AND P.TB_CODIGO = X.TB_CODIGO");
    // Class and code settle ties, so types of equal priority, such as those at 0, come in a fixed
    // order.
    lectura.orderBy = QStringLiteral("COALESCE(P.TB_PRIORID, 0) DESC, X.TB_CLASE, X.TB_CODIGO");
    catalog.add(std::move(lectura));
    TablasNumericas::agregaAlCatalogo(catalog);
    TablasFechadas::agregaAlCatalogo(catalog);
    TablasCodigos::agregaAlCatalogo(catalog);
    return catalog;
}

// The tables GetTabla and GrabaTabla serve, from the module's descriptors.
const std::vector<TablaNumerada> &tablasNumeradas()
{
    // The lambda runs once, on the first call. The vector does not change after that, so the
    // pointers that numerada() gives out stay valid while the program runs.
    static const std::vector<TablaNumerada> todas = [] {
        std::vector<TablaNumerada> t;
        for (const DescriptorTabla &d : descriptoresTablas()) {
            // A descriptor without a table name is left out, and its number is then answered like
            // one that does not exist.
            if (*d.tabla != '\0') {
                t.push_back(
                    {.numero = d.numero, .derecho = d.derecho, .tabla = QString::fromLatin1(d.tabla)});
            }
        }
        return t;
    }();
    return todas;
}

// Holds the methods behind the operations. It keeps no state between calls beyond its two
// references, so one object serves all the rows of the module.
class TablasHandlers final
{
public:
    TablasHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getTabla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const TablaNumerada &t = numerada(r.integer(QLatin1String("iTabla")), call);
        read(call, out, t.tabla);
    }

    // The steps depend on each other: the number gives the table and its right, the delta gives
    // the bits that its changes need, and nothing is written until requireBits has accepted both.
    void grabaTabla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const TablaNumerada &t = numerada(r.integer(QLatin1String("iTabla")), call);
        const PacketContent delta = deltaOf(r);
        r.integer(QLatin1String("ErrorCount"));
        requireBits(call, {t.derecho}, DataSetOperations::bitsNeeded(delta));
        DeltaRequest::writeReconcile(out, apply(call, t.tabla, delta, false));
    }

    void getPrioridadDescuento(OperationCall &call, JsonWriter &out)
    {
        // Reads the joined definition and not PRIORIDAD itself, so that types without a priority
        // are listed too.
        read(call, out, QStringLiteral("PRIORIDAD_TIPOS"));
    }

    void grabaPrioridadDescuento(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = deltaOf(r);
        r.integer(QLatin1String("ErrorCount"));
        // One delta can mix savings and loan types, so both rights are needed. The bit is fixed,
        // which means the right is asked for whatever the delta holds.
        requireBits(call, {TablasModule::kDerechoTAhorro, TablasModule::kDerechoTPresta}, DerechoModifica);
        DeltaRequest::writeReconcile(out, apply(call, QStringLiteral("PRIORIDAD"), delta, true));
    }

    void getUMA(OperationCall &call, JsonWriter &out) { read(call, out, QStringLiteral("UMA")); }

    // Answers for one numeric table, chosen by Codigo, with two packets in one object: its periods
    // under oArt80 and its header under Result.
    void getNumerica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int codigo = r.integer(QLatin1String("Codigo"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        out.beginObject();
        out.name(QLatin1String("oArt80"));
        DeltaRequest::writePacket(out, TablasNumericas::leePeriodos(db, TablasModule::catalogo(), codigo));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, TablasNumericas::leeEncabezado(db, TablasModule::catalogo(), codigo));
        out.endObject();
    }

    // Saves the header and the periods of a numeric table through a single call of graba, which
    // gets both deltas together. The answer keeps their errors apart: ErrorCount for the header
    // and ErrorArt80 for the periods.
    void grabaNumerica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent encabezado = deltaOf(r);
        const PacketContent periodos = deltaOf(r, QLatin1String("oArt80"));
        // A change of a period or of its brackets modifies the table.
        const int bits =
            DataSetOperations::bitsNeeded(encabezado) | (periodos.status.empty() ? 0 : int(DerechoModifica));
        requireBits(call, {TablasNumericas::kDerecho}, bits);
        const NumericaGrabada result = TablasNumericas::graba(
            m_storage.empresa(call.empresa), TablasModule::catalogo(), encabezado, periodos, call.empresa);
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(result.encabezado.errorCount);
        out.name(QLatin1String("ErrorArt80")).number(result.periodos.errorCount);
        out.name(QLatin1String("oArt80Result"));
        DeltaRequest::writeAnswer(out, result.periodos);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, result.encabezado);
        out.endObject();
    }

private:
    // Turns the null of TablasModule::numerada into an error that names the operation and the
    // number, so callers can use the reference without a check.
    const TablaNumerada &numerada(int numero, const OperationCall &call) const
    {
        const TablaNumerada *t = TablasModule::numerada(numero);
        if (t == nullptr) {
            throw Error(QStringLiteral("%1: la tabla %2 no existe").arg(call.operationName).arg(numero));
        }
        return *t;
    }

    // The member is oDelta unless the caller names another, as grabaNumerica does for the periods.
    static PacketContent deltaOf(const RequestReader &r, QLatin1String member = QLatin1String("oDelta"))
    {
        return DeltaRequest::delta(r, member);
    }

    // Throws unless the session's group holds the bits for each right in the list; with the two
    // rights of the priorities, having one is not enough. Bits of 0 mean that there is nothing to
    // authorize. It reads call.session, so an operation that gets here must be registered with
    // Acceso::ConSesion.
    void requireBits(const OperationCall &call, std::initializer_list<int> derechos, int bits)
    {
        if (bits == 0) {
            return;
        }
        for (const int derecho : derechos) {
            if (!m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
                throw Error(QStringLiteral("%1: el usuario no tiene derecho a grabar esta tabla")
                                .arg(call.operationName));
            }
        }
    }

    // Reads a catalogue table from the database of call.empresa and writes it as one packet. Only
    // the operation name is set in the TableRead; no condition is added here.
    void read(OperationCall &call, JsonWriter &out, const QString &tabla)
    {
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresa(call.empresa),
                                                               TablasModule::catalogo().table(tabla), read));
    }

    // Saves a delta into one table of the company. It asks for no right itself, so callers must
    // have run requireBits before. The flag replaces becomes insertReplaces: true for the
    // priorities, false for the numbered tables.
    DeltaResult apply(OperationCall &call, const QString &tabla, const PacketContent &delta, bool replaces)
    {
        DeltaOptions options;
        options.database = call.empresa;
        options.insertReplaces = replaces;
        return DeltaRequest::apply(m_storage.empresa(call.empresa), TablasModule::catalogo(),
                                   TablasModule::catalogo().table(tabla), delta, options);
    }

    // Both are references, so the storage and the rights table must outlive every operation row
    // that holds these handlers.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Builds the catalogue on the first call and returns the same object afterwards, so references to
// its tables can be kept.
const TableCatalog &TablasModule::catalogo()
{
    static const TableCatalog catalog = tablasCreaCatalogo();
    return catalog;
}

// Searches the list in order and returns the first table with that number, or null when there is
// none. The pointer refers to the static list and must not be deleted.
const TablaNumerada *TablasModule::numerada(int numero)
{
    for (const TablaNumerada &t : tablasNumeradas()) {
        if (t.numero == numero) {
            return &t;
        }
    }
    return nullptr;
}

ModuleTable TablasModule::tabla(ServerStorage &storage, RightsTable &rights)
{
    // Each operation row copies this shared pointer into its lambda, so the handlers stay alive
    // after this function returns, until the last row is gone.
    const auto handlers = std::make_shared<TablasHandlers>(storage, rights);
    using H = TablasHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Tablas);
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        // The row itself asks only for a session. The right to save depends on the table and on
        // the delta, which are known only once the request is read, so the saving methods check it
        // themselves.
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetTabla", &H::getTabla);
    add("GrabaTabla", &H::grabaTabla);
    add("GetPrioridadDescuento", &H::getPrioridadDescuento);
    add("GrabaPrioridadDescuento", &H::grabaPrioridadDescuento);
    add("GetUMA", &H::getUMA);
    add("GetNumerica", &H::getNumerica);
    add("GrabaNumerica", &H::grabaNumerica);
    return table;
}

} // namespace cardo
