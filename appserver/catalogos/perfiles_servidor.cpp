/*
 * Saves lists whose rows carry their own place in a column, reads the tables of the position
 * profiles and copies a profile between positions. A write arrives either through its own
 * operation, by way of grabaOrdenada, or through GrabaCatalogo, by way of the functions registered
 * at the end; both meet in grabaListaConOrden. That function numbers the new rows, applies the
 * delta and puts the lists with deletions back in order, all in one transaction. The table
 * definitions must be in the module's catalogue before a handler runs, because the handlers look
 * them up there by name.
 */
#include "appserver/catalogos/capacitacion_servidor.h"
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <QSet>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace cardo {

namespace {

constexpr int kPerfilesDerechoSecciones = 512;
constexpr int kPerfilesDerechoCampos = 513;
constexpr int kPerfilesDerechoPerfiles = 522;

// Each entry gives the table, its order column and the columns that delimit one list. The sections
// form a single list, the fields one list per section, and the description rows one list per
// position and section.
const ListaConOrden kPerfilesSecciones{"DESC_TIPO", "DT_ORDEN", {}};
const ListaConOrden kPerfilesCampos{"DESC_FLD", "DF_ORDEN", {"DT_CODIGO"}};
const ListaConOrden kPerfilesDescripciones{"DESC_PTO", "DP_ORDEN", {"PU_CODIGO", "DT_CODIGO"}};

// The first column of the first row of a statement with a list of bound values.
QVariant perfilesEscalar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery query = sqlPrepare(db, sql);
    for (const QVariant &v : valores) {
        // Values bind by position, so the list must follow the order of the question marks in the
        // statement.
        query.addBindValue(v);
    }
    sqlRun(query);
    // A statement without rows gives a null QVariant, which the callers' toInt turns into 0.
    return query.next() ? query.value(0) : QVariant();
}

const TableDef &perfilesTabla(const char *nombre)
{
    return CatalogosModule::catalogo().table(QString::fromLatin1(nombre));
}

// Turns a list's description and the values of one group into the form that cambiaOrden takes. The
// values must be as many as the group columns and in the same order, since they are paired by
// index: for DESC_PTO, first the position and then the section.
CatalogosModule::ListaOrdenada perfilesListaDe(const ListaConOrden &lista,
                                               const std::vector<QVariant> &valores)
{
    CatalogosModule::ListaOrdenada l;
    l.tabla = &perfilesTabla(lista.tabla);
    l.campoOrden = QString::fromLatin1(lista.campoOrden);
    for (std::size_t i = 0; i < lista.grupo.size(); ++i) {
        l.grupo.emplace_back(QString::fromLatin1(lista.grupo[i]), valores[i]);
    }
    return l;
}

} // namespace

// Applies a delta to an ordered list and numbers its new rows. The delta is taken by value because
// the numbers are written into it before it is applied. On return folio holds the number of the
// last new row that was accepted, or 0 when this call numbered none. An exception at any step
// leaves before the commit.
DeltaResult grabaListaConOrden(CatalogosServidor &servidor, OperationCall &call, const ListaConOrden &lista,
                               PacketContent delta, int &folio, const PasoListaConOrden &antes,
                               const PasoListaConOrden &despues)
{
    folio = 0;
    const QSqlDatabase db = servidor.db(call);
    SqlTransaction transaction(db);
    // A delta without fields has no order column to look for, so it goes straight to apply. The
    // two hooks are not called and folio stays 0.
    if (delta.fields.empty()) {
        DeltaResult vacio = servidor.apply(call, QString::fromLatin1(lista.tabla), delta, true);
        transaction.commit();
        return vacio;
    }
    // This hook runs before the columns are looked up, so the positions found below are those of
    // the delta as the hook leaves it.
    if (antes) {
        antes(db, delta);
    }
    // The order column and the group columns are demanded even when the delta only deletes rows,
    // because the group tells which list has to be put back in order.
    const int fOrden = campoDelPaquete(delta, lista.campoOrden);
    if (fOrden < 0) {
        throw Error(QStringLiteral("%1: el cambio no trae %2")
                        .arg(call.operationName, QLatin1String(lista.campoOrden)));
    }
    std::vector<int> fGrupo;
    for (const char *c : lista.grupo) {
        const int f = campoDelPaquete(delta, c);
        if (f < 0) {
            throw Error(QStringLiteral("%1: el cambio no trae %2").arg(call.operationName, QLatin1String(c)));
        }
        fGrupo.push_back(f);
    }
    // The group values of a row, in the order of lista.grupo; condicion and perfilesListaDe both
    // rely on that order.
    const auto grupoDe = [&](ColumnStore::Slot s) {
        std::vector<QVariant> valores;
        for (const int f : fGrupo) {
            valores.push_back(valorFinalDelPaquete(delta, f, s));
        }
        return valores;
    };
    // Builds the WHERE text and appends its values in step with the question marks. Starting from
    // "1 = 1" keeps the text valid for a list without group, such as DESC_TIPO; for DESC_FLD it
    // becomes "1 = 1 AND DT_CODIGO = ?".
    const auto condicion = [&](QVariantList &valores, const std::vector<QVariant> &grupo) {
        QString texto = QStringLiteral("1 = 1");
        for (std::size_t i = 0; i < lista.grupo.size(); ++i) {
            texto += QStringLiteral(" AND %1 = ?").arg(QLatin1String(lista.grupo[i]));
            valores.append(grupo[i]);
        }
        return texto;
    };
    // The next number of each list, read once and counted up by the new rows of the delta.
    std::map<std::vector<QString>, int> siguientes;
    std::vector<std::pair<ColumnStore::Slot, int>> nuevos;
    // Holds one entry per deleted row, gathered before the delta is applied.
    std::vector<std::vector<QVariant>> conBajas;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        const std::vector<QVariant> grupo = grupoDe(s);
        if (delta.status[s] == DeltaStatus::Deleted) {
            conBajas.push_back(grupo);
            continue;
        }
        // Only a new row whose order is missing, zero or negative is numbered here; a positive
        // number sent by the client is kept.
        if (delta.status[s] != DeltaStatus::Inserted || enteroDelPaquete(delta, fOrden, s).value_or(0) > 0) {
            continue;
        }
        // The group is turned into text because the map needs keys that can be ordered.
        std::vector<QString> llave;
        for (const QVariant &v : grupo) {
            llave.push_back(v.toString());
        }
        auto it = siguientes.find(llave);
        // The maximum is read the first time a list appears, before any row of this delta is in
        // the table. An empty list gives 0, so its first row becomes 1.
        if (it == siguientes.end()) {
            QVariantList valores;
            const QString donde = condicion(valores, grupo);
            const int maximo =
                perfilesEscalar(db,
                                QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE %3")
                                    .arg(QLatin1String(lista.campoOrden), QLatin1String(lista.tabla), donde),
                                valores)
                    .toInt();
            it = siguientes.emplace(llave, maximo).first;
        }
        // The map holds the last number given, hence the increment before use. With a stored
        // maximum of 4, two new rows of the same list get 5 and 6; a second query would have found
        // 4 again.
        delta.rows.setInt32(fOrden, s, ++it->second);
        nuevos.emplace_back(s, it->second);
    }
    const DeltaResult result = servidor.apply(call, QString::fromLatin1(lista.tabla), delta, true);
    const QSet<ColumnStore::Slot> rechazados = CapacitacionServidor::rechazados(delta, result);
    // The rows are visited in slot order, so the last accepted one wins: if 5 and 6 were given and
    // the row with 6 was rejected, folio is 5.
    for (const auto &[slot, orden] : nuevos) {
        if (!rechazados.contains(slot)) {
            folio = orden;
        }
    }
    for (const std::vector<QVariant> &grupo : conBajas) {
        QVariantList valores;
        const QString donde = condicion(valores, grupo);
        // The count runs after apply and inside the same transaction, so it sees the deletions. A
        // list left without rows has nothing to put in order and is skipped.
        if (perfilesEscalar(
                db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(lista.tabla), donde),
                valores)
                .toInt() > 0) {
            CatalogosModule::cambiaOrden(db, perfilesListaDe(lista, grupo), 1, 1);
        }
    }
    // The second hook sees the rows as applied and reordered, and still runs before the commit, so
    // an exception from it keeps the transaction from being committed.
    if (despues) {
        despues(db, delta);
    }
    transaction.commit();
    return result;
}

// Writes the answer shared by the ordered lists. Only the name of the number's member changes
// between operations: "iFolio" for sections and fields, "iOrden" for description rows.
void escribeListaConOrden(JsonWriter &out, const DeltaResult &result, const char *miembroFolio, int folio)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(result.errorCount);
    out.name(QLatin1String(miembroFolio)).number(folio);
    out.name(QLatin1String("Result"));
    DeltaRequest::writeAnswer(out, result);
    out.endObject();
}

namespace {

// Keeps no state between calls beyond the reference to the server object, which must outlive it.
class PerfilesHandlers final
{
public:
    explicit PerfilesHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    void getSecciones(OperationCall &call, JsonWriter &out)
    {
        // The right to consult any one of the three catalogues is enough, as it is for the fields
        // of a section.
        catalogosRequiereConsulta(
            m_servidor, call, {kPerfilesDerechoSecciones, kPerfilesDerechoCampos, kPerfilesDerechoPerfiles});
        m_servidor.read(call, out, QStringLiteral("DESC_TIPO"));
    }

    void getCampos(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(
            m_servidor, call, {kPerfilesDerechoSecciones, kPerfilesDerechoCampos, kPerfilesDerechoPerfiles});
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        lectura.equals = {{QStringLiteral("DT_CODIGO"), r.text(QLatin1String("sSeccion"))}};
        m_servidor.read(call, out, QStringLiteral("DESC_FLD"), lectura);
    }

    // Reads the request, checks the right and leaves the saving to grabaListaConOrden. The members
    // sCampos, ErrorCount and the number are read but their values are not used; those of the
    // answer come from this call.
    void grabaOrdenada(OperationCall &call, JsonWriter &out, const ListaConOrden &lista, int derecho,
                       const char *miembroFolio, bool conCampos)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("oDelta"));
        if (conCampos) {
            r.text(QLatin1String("sCampos"));
        }
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String(miembroFolio));
        // The bits required depend on what the delta contains, and they are checked before the
        // transaction is opened.
        m_servidor.requireBits(call, derecho, DataSetOperations::bitsNeeded(delta));
        int folio = 0;
        const DeltaResult result = grabaListaConOrden(m_servidor, call, lista, delta, folio);
        escribeListaConOrden(out, result, miembroFolio, folio);
    }

    // The positions with a profile, in the columns that the deletion of one sends back under
    // the profiles' catalogue number.
    void getPerfilesPuesto(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kPerfilesDerechoPerfiles});
        // The inner join leaves out a profile whose position has no row in PUESTO. The columns are
        // declared in the order of the SELECT.
        DeltaRequest::writePacket(
            out, CapacitacionServidor::leeConsulta(
                     m_servidor.db(call),
                     {columna("PU_CODIGO", FieldType::String, 6, true),
                      columna("PU_DESCRIP", FieldType::String, 30)},
                     QStringLiteral(
                         "SELECT P.PU_CODIGO, U.PU_DESCRIP FROM PERFIL P JOIN PUESTO U ON U.PU_CODIGO = "
                         "P.PU_CODIGO ORDER BY P.PU_CODIGO"),
                     {}));
    }

    // An empty position means no filter, so all the profiles are read. No right is checked here;
    // getPerfiles and copiarPerfil each make their own check before calling.
    void leePerfiles(OperationCall &call, JsonWriter &out, const QString &puesto)
    {
        TableRead lectura;
        if (!puesto.isEmpty()) {
            lectura.equals = {{QStringLiteral("PU_CODIGO"), puesto}};
        }
        m_servidor.read(call, out, QStringLiteral("PERFIL"), lectura);
    }

    void getPerfiles(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kPerfilesDerechoPerfiles});
        const RequestReader r(call.request, call.operationName);
        leePerfiles(call, out, r.text(QLatin1String("sPuesto")));
    }

    void getDescPerfil(OperationCall &call, JsonWriter &out)
    {
        catalogosRequiereConsulta(m_servidor, call, {kPerfilesDerechoPerfiles});
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        // Unlike in getPerfiles, the filter is set even when sPuesto is empty, so an empty
        // position does not bring the description rows of all positions.
        lectura.equals = {{QStringLiteral("PU_CODIGO"), r.text(QLatin1String("sPuesto"))}};
        m_servidor.read(call, out, QStringLiteral("DESC_PTO"), lectura);
    }

    // The profile of one position copied to another that has none, with its description rows,
    // in one transaction; the answer is every profile, the copy among them.
    void copiarPerfil(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString fuente = r.text(QLatin1String("sFuente"));
        const QString destino = r.text(QLatin1String("sDestino"));
        m_servidor.requireBits(call, kPerfilesDerechoPerfiles, DerechoAlta);
        const QSqlDatabase db = m_servidor.db(call);
        // The query selects the constant 1, so a valid value means that a row exists and an
        // invalid one that there is none. The three checks give the user a clear message before
        // anything is inserted.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM PERFIL WHERE PU_CODIGO = ?"), {fuente}).isValid()) {
            throw Error(QStringLiteral("El puesto %1 no tiene perfil").arg(fuente));
        }
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {destino}).isValid()) {
            throw Error(QStringLiteral("El puesto %1 no existe").arg(destino));
        }
        if (sqlScalar(db, QStringLiteral("SELECT 1 FROM PERFIL WHERE PU_CODIGO = ?"), {destino}).isValid()) {
            throw Error(QStringLiteral("El puesto seleccionado ya tiene asignado un perfil"));
        }
        // Lists the stored columns to copy. PU_CODIGO is left out because the copy receives the
        // new position, and columns with a source, such as PU_DESCRIP in PERFIL, because they are
        // computed on reading and cannot be inserted. A stored column added to the definition is
        // copied without a change here.
        const auto columnas = [](const char *tabla) {
            QStringList nombres;
            for (const TableColumn &c : perfilesTabla(tabla).columns) {
                if (c.name != QLatin1String("PU_CODIGO") && c.source.isEmpty()) {
                    nombres.append(c.name);
                }
            }
            return nombres.join(QStringLiteral(", "));
        };
        SqlTransaction transaction(db);
        for (const char *tabla : {"PERFIL", "DESC_PTO"}) {
            const QString lista = columnas(tabla);
            // The column list stands in both the INSERT and the SELECT, so each value lands in the
            // column it came from. The first question mark is the new position and the second the
            // one copied from; swapping them would reverse the copy.
            sqlExec(db,
                    QStringLiteral("INSERT INTO %1 (PU_CODIGO, %2) SELECT ?, %2 FROM %1 WHERE PU_CODIGO = ?")
                        .arg(QLatin1String(tabla), lista),
                    {destino, fuente});
        }
        transaction.commit();
        leePerfiles(call, out, QString());
    }

private:
    CatalogosServidor &m_servidor;
};

} // namespace

// The position profiles of the module "catalogos": the sections of a profile's description and
// the fields of each section, the profiles (GrabaCatalogo 37) and their description rows. The
// sections, fields and description rows take their order numbers from the server.
void catalogosPerfilesTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "DESC_TIPO",
        {columna("DT_CODIGO", FieldType::String, 6, true), columna("DT_NOMBRE", FieldType::String, 40, true),
         columna("DT_INGLES", FieldType::String, 40), columna("DT_NUMERO", FieldType::Float),
         columna("DT_TEXTO", FieldType::String, 40), columna("DT_ORDEN", FieldType::Integer, 0, true)},
        {QStringLiteral("DT_CODIGO")}));
    TableDef secciones = tablaDef(
        "DESC_FLD",
        {columna("DT_CODIGO", FieldType::String, 6, true), columna("DF_ORDEN", FieldType::Integer, 0, true),
         columna("DF_TITULO", FieldType::String, 40, true), columna("DF_CAMPO", FieldType::String, 10, true),
         columna("DF_CONTROL", FieldType::SmallInt, 0, true),
         columna("DF_LIMITE", FieldType::Integer, 0, true), columna("DF_VALORES", FieldType::Memo)},
        {QStringLiteral("DT_CODIGO"), QStringLiteral("DF_ORDEN")});
    // Rows come back by section and then by place, so that a reader receives each list in its own
    // order.
    secciones.orderBy = QStringLiteral("DT_CODIGO, DF_ORDEN");
    catalog.add(std::move(secciones));
    catalog.add(tablaDef(
        "PERFIL",
        {columna("PU_CODIGO", FieldType::String, 6, true),
         columna("PU_DESCRIP", FieldType::String, 30, false,
                 QStringLiteral("(SELECT U.PU_DESCRIP FROM PUESTO U WHERE U.PU_CODIGO = PERFIL.PU_CODIGO)"),
                 true),
         columna("PF_FECHA", FieldType::Date), columna("PF_CONTRL1", FieldType::String, 40),
         columna("PF_CONTRL2", FieldType::String, 40), columna("PF_DESCRIP", FieldType::Memo),
         columna("PF_OBJETIV", FieldType::Memo), columna("PF_POSTING", FieldType::Memo),
         columna("PF_ESTUDIO", FieldType::SmallInt, 0, true),
         columna("PF_EXP_PTO", FieldType::Integer, 0, true),
         columna("PF_EDADMIN", FieldType::Integer, 0, true),
         columna("PF_EDADMAX", FieldType::Integer, 0, true), columna("PF_SEXO", FieldType::String, 1),
         columna("PF_TEXTO1", FieldType::String, 40), columna("PF_TEXTO2", FieldType::String, 40),
         columna("PF_NUMERO1", FieldType::Float), columna("PF_NUMERO2", FieldType::Float)},
        {QStringLiteral("PU_CODIGO")}));
    TableDef descripciones = tablaDef(
        "DESC_PTO",
        {columna("PU_CODIGO", FieldType::String, 6, true), columna("DT_CODIGO", FieldType::String, 6, true),
         columna("DP_ORDEN", FieldType::Integer, 0, true), columna("DP_TEXT_01", FieldType::String, 255),
         columna("DP_TEXT_02", FieldType::String, 255), columna("DP_TEXT_03", FieldType::String, 255),
         columna("DP_MEMO_01", FieldType::Memo), columna("DP_MEMO_02", FieldType::Memo),
         columna("DP_MEMO_03", FieldType::Memo), columna("DP_NUME_01", FieldType::Float),
         columna("DP_FECH_01", FieldType::Date)},
        {QStringLiteral("PU_CODIGO"), QStringLiteral("DT_CODIGO"), QStringLiteral("DP_ORDEN")});
    descripciones.orderBy = QStringLiteral("PU_CODIGO, DT_CODIGO, DP_ORDEN");
    catalog.add(std::move(descripciones));
}

void catalogosPerfilesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Each function registered below keeps its own shared pointer, which keeps the handlers alive
    // after this function returns.
    const auto handlers = std::make_shared<PerfilesHandlers>(servidor);
    using H = PerfilesHandlers;
    agregaOperacionesCatalogos<H>(tabla, handlers,
                                  {
                                      {"GetSeccionesPerfil", &H::getSecciones},
                                      {"GetCamposPerfil", &H::getCampos},
                                      {"GetPerfilesPuesto", &H::getPerfilesPuesto},
                                      {"GetPerfiles", &H::getPerfiles},
                                      {"GetDescPerfil", &H::getDescPerfil},
                                      {"CopiarPerfil", &H::copiarPerfil},
                                  });
    agregaOperacionCatalogos(tabla, "GrabaSeccion", [handlers](OperationCall &call, JsonWriter &out) {
        handlers->grabaOrdenada(call, out, kPerfilesSecciones, kPerfilesDerechoSecciones, "iFolio", false);
    });
    agregaOperacionCatalogos(tabla, "GrabaCamposPerfil", [handlers](OperationCall &call, JsonWriter &out) {
        handlers->grabaOrdenada(call, out, kPerfilesCampos, kPerfilesDerechoCampos, "iFolio", false);
    });
    agregaOperacionCatalogos(tabla, "GrabaDescPerfil", [handlers](OperationCall &call, JsonWriter &out) {
        handlers->grabaOrdenada(call, out, kPerfilesDescripciones, kPerfilesDerechoPerfiles, "iOrden", true);
    });
    // The ordered lists written through GrabaCatalogo too take their numbers the same way.
    const struct
    {
        int numero;
        const ListaConOrden *lista;
    } grabados[] = {{35, &kPerfilesSecciones}, {36, &kPerfilesCampos}, {38, &kPerfilesDescripciones}};
    for (const auto &g : grabados) {
        // The pointer is copied out of the local array, which is gone when the function runs; the
        // list it points to is a constant of the file and remains.
        const ListaConOrden *lista = g.lista;
        servidor.registraGrabado(g.numero, [&servidor, lista](OperationCall &call, JsonWriter &out,
                                                              const DescriptorCatalogo &,
                                                              const PacketContent &delta) {
            int folio = 0;
            // The number is dropped because the answer is written from the result alone. The table
            // comes from the list, so the descriptor is not needed.
            DeltaRequest::writeReconcile(out, grabaListaConOrden(servidor, call, *lista, delta, folio));
        });
    }
}

// Returns at the first right of the list that has the consult bit and throws when none has it; an
// empty list would therefore refuse everyone.
void catalogosRequiereConsulta(CatalogosServidor &servidor, const OperationCall &call,
                               std::initializer_list<int> derechos)
{
    for (const int d : derechos) {
        if (servidor.tieneBits(call, d, DerechoConsulta)) {
            return;
        }
    }
    throw Error(
        QStringLiteral("%1: el usuario no tiene derecho a consultar este catálogo").arg(call.operationName));
}

} // namespace cardo
