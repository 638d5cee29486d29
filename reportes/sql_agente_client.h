#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "server_api/reporteadordd/agente_sql_wire.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class ClientDataSet;

// The description of a report's query that the server turns into rows: the main entity, the
// columns with their formulas, the filters, the orders and the parameter values. It travels as
// a variant array of 13 slots (agenteToVariant), and the server's answer, the same array with
// the generated SQL, the errors and the columns' types and widths, is read back with
// variantToAgente, which refuses an array that does not have the layout.
class SQLAgenteClient : public AgenteSQLWire
{
public:
    virtual ~SQLAgenteClient() = default;

    // Empties the lists, the SQL text, the errors and the subtotals; the entity, the parameters
    // and the client flags stay.
    void clear();

    virtual int agregaColumna(const QString &formula, bool diccion, int entidad, TipoGlobal tipo, int ancho,
                              const QString &alias, TipoOperacionCampo total, bool groupExp, int banda);
    // -1 and nothing added for a blank formula.
    int agregaFiltro(const QString &formula, bool diccion, int entidad);
    int agregaOrden(const QString &formula, bool ascendente, int entidad, bool diccion);

    // nullptr for a position out of range.
    SQLColumna *getColumna(int posicion);
    const SQLColumna *getColumna(int posicion) const;
    SQLOrden *getOrden(int posicion);

    int numColumnas() const { return int(listaColumnas.size()); }
    int numFiltros() const { return int(listaFiltros.size()); }
    int numOrdenes() const { return int(listaOrdenes.size()); }
    int numGrupos() const { return int(listaGrupos.size()); }
    int numErrores() const { return int(listaErrores.size()); }

    const std::vector<SQLColumna> &columnas() const { return listaColumnas; }
    const std::vector<SQLFiltro> &filtros() const { return listaFiltros; }
    const std::vector<SQLOrden> &ordenes() const { return listaOrdenes; }
    const std::vector<SQLOrden> &grupos() const { return listaGrupos; }
    const QStringList &sql() const { return sqlTexto; }

    // The wire array, slots 1 to 13.
    OleVariant agenteToVariant() const;
    // Rebuilds the description from a wire array. An array whose slots or elements lack the
    // sizes and types of the layout raises an Error and leaves the description as it was.
    void variantToAgente(const OleVariant &agente);
    // With ordenCliente the data set is indexed on the orders' columns; either way it moves to
    // its first row.
    void ordenaDataset(ClientDataSet &ds) const;

    bool optimizar = false;
    bool rastreaColumnaCalculada = false;
    int columnaCalculada = 0;
    bool subTotales() const { return m_subTotales; }
    const QStringList &listaSubTotales() const { return m_listaSubTotales; }

private:
    QStringList m_listaSubTotales;
    bool m_subTotales = false;
};

} // namespace cardo
