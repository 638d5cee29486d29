#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class ClientDataSet;

// One column of a query description.
class SQLColumna final
{
public:
    bool deDiccionario = false;
    QString formula;
    TipoGlobal tipoFormula = TipoGlobal::tgTexto;
    int status = -1;
    int entidad = -1;
    int ancho = 0;
    QString alias;
    TipoOperacionCampo totalizacion = TipoOperacionCampo::ocNinguno;
    bool groupExp = false;
    int banda = -1;
    // Position in the result rows; negative for a constant column.
    int posCampo = 0;
    QString valorConstante;
    QString msgError;
    bool usaSubTotal = false;
    int totalizador = -1;
    int lugarSubTot = -1;

    bool esConstante() const { return posCampo < 0; }
    friend bool operator==(const SQLColumna &, const SQLColumna &) = default;
};

class SQLFiltro final
{
public:
    bool deDiccionario = false;
    QString formula;
    int status = -1;
    int entidad = -1;
    friend bool operator==(const SQLFiltro &, const SQLFiltro &) = default;
};

// A sort order; the groups of a description have the same shape.
class SQLOrden final
{
public:
    bool deDiccionario = false;
    QString formula;
    bool ascendente = true;
    int status = -1;
    int entidad = -1;
    int posColumna = 0;
    friend bool operator==(const SQLOrden &, const SQLOrden &) = default;
};

// The description of a report's query that the server turns into rows: the main entity, the
// columns with their formulas, the filters, the orders and the parameter values. It travels as
// a variant array of 13 slots (agenteToVariant), and the server's answer, the same array with
// the generated SQL, the errors and the columns' types and widths, is read back with
// variantToAgente, which refuses an array that does not have the layout.
class SQLAgenteClient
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

    int numColumnas() const { return int(m_columnas.size()); }
    int numFiltros() const { return int(m_filtros.size()); }
    int numOrdenes() const { return int(m_ordenes.size()); }
    int numGrupos() const { return int(m_grupos.size()); }
    int numErrores() const { return int(m_errores.size()); }

    const std::vector<SQLColumna> &columnas() const { return m_columnas; }
    const std::vector<SQLFiltro> &filtros() const { return m_filtros; }
    const std::vector<SQLOrden> &ordenes() const { return m_ordenes; }
    const std::vector<SQLOrden> &grupos() const { return m_grupos; }
    const QStringList &sql() const { return m_sql; }
    const QStringList &listaErrores() const { return m_errores; }

    // The wire array, slots 1 to 13.
    OleVariant agenteToVariant() const;
    // Rebuilds the description from a wire array. An array whose slots or elements lack the
    // sizes and types of the layout raises an Error and leaves the description as it was.
    void variantToAgente(const OleVariant &agente);
    // With ordenCliente the data set is indexed on the orders' columns; either way it moves to
    // its first row.
    void ordenaDataset(ClientDataSet &ds) const;

    int entidad = 0;
    OleVariant parametros;
    bool filtroCliente = false;
    bool ordenCliente = false;
    bool optimizar = false;
    bool rastreaColumnaCalculada = false;
    int columnaCalculada = 0;
    bool subTotales() const { return m_subTotales; }
    const QStringList &listaSubTotales() const { return m_listaSubTotales; }

private:
    std::vector<SQLColumna> m_columnas;
    std::vector<SQLFiltro> m_filtros;
    std::vector<SQLOrden> m_ordenes;
    std::vector<SQLOrden> m_grupos;
    QStringList m_sql;
    QStringList m_errores;
    QStringList m_listaSubTotales;
    bool m_subTotales = false;
};

} // namespace cardo
