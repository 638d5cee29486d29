/*
 * Fills, reads back and applies the description of a report query. Columns, filters and orders are
 * appended to the lists inherited from AgenteSQLWire, and each add returns the zero-based position
 * that getColumna and getOrden take. agenteToVariant packs the lists for the server and
 * variantToAgente replaces them with its answer. After that, ordenaDataset can index the returned
 * rows by the orders.
 */
#include "reportes/sql_agente_client.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"

namespace cardo {

void SQLAgenteClient::clear()
{
    listaColumnas.clear();
    listaFiltros.clear();
    listaOrdenes.clear();
    listaGrupos.clear();
    sqlTexto.clear();
    listaErrores.clear();
    m_listaSubTotales.clear();
    m_subTotales = false;
}

int SQLAgenteClient::agregaColumna(const QString &formula, bool diccion, int entidad, TipoGlobal tipo,
                                   int ancho, const QString &alias, TipoOperacionCampo total, bool groupExp,
                                   int banda)
{
    SQLColumna c;
    c.formula = formula;
    c.deDiccionario = diccion;
    c.entidad = entidad;
    c.tipoFormula = tipo;
    c.ancho = ancho;
    c.alias = alias;
    c.totalizacion = total;
    c.groupExp = groupExp;
    c.banda = banda;
    listaColumnas.push_back(std::move(c));
    return int(listaColumnas.size()) - 1;
}

int SQLAgenteClient::agregaFiltro(const QString &formula, bool diccion, int entidad)
{
    // Only the test trims: a formula with text is stored with its blanks. A caller that keeps the
    // position must be ready for -1.
    if (formula.trimmed().isEmpty()) {
        return -1;
    }
    SQLFiltro f;
    f.formula = formula;
    f.deDiccionario = diccion;
    f.entidad = entidad;
    listaFiltros.push_back(std::move(f));
    return int(listaFiltros.size()) - 1;
}

int SQLAgenteClient::agregaOrden(const QString &formula, bool ascendente, int entidad, bool diccion)
{
    SQLOrden o;
    o.formula = formula;
    o.ascendente = ascendente;
    o.entidad = entidad;
    o.deDiccionario = diccion;
    listaOrdenes.push_back(std::move(o));
    return int(listaOrdenes.size()) - 1;
}

// The pointer leads into the vector, so a later agregaColumna, clear or variantToAgente can leave
// it dangling.
SQLColumna *SQLAgenteClient::getColumna(int posicion)
{
    return posicion < 0 || posicion >= numColumnas() ? nullptr : &listaColumnas[std::size_t(posicion)];
}

const SQLColumna *SQLAgenteClient::getColumna(int posicion) const
{
    return posicion < 0 || posicion >= numColumnas() ? nullptr : &listaColumnas[std::size_t(posicion)];
}

SQLOrden *SQLAgenteClient::getOrden(int posicion)
{
    return posicion < 0 || posicion >= numOrdenes() ? nullptr : &listaOrdenes[std::size_t(posicion)];
}

OleVariant SQLAgenteClient::agenteToVariant() const
{
    return agenteSQLAVariant(*this);
}

void SQLAgenteClient::variantToAgente(const OleVariant &agente)
{
    // The answer is decoded in full before the assignment, so an Error leaves the old lists in
    // place. Only the base part is replaced: optimizar, the calculated column members and the
    // subtotals keep their values.
    static_cast<AgenteSQLWire &>(*this) = agenteSQLDeVariant(
        agente, QString::fromUtf8("La descripción de la consulta que envió el servidor no es válida"));
}

void SQLAgenteClient::ordenaDataset(ClientDataSet &ds) const
{
    QStringList nombres;
    if (ordenCliente) {
        // The sequence of the orders sets the sort priority: posColumna 2 and then 0 give
        // "COLUMNA2;COLUMNA0".
        for (const SQLOrden &o : listaOrdenes) {
            nombres.append(QStringLiteral("COLUMNA") + QString::number(o.posColumna));
        }
    }
    ds.setIndexFieldNames(nombres.join(QLatin1Char(';')));
    ds.first();
}

} // namespace cardo
