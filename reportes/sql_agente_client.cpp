#include "reportes/sql_agente_client.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"

namespace cardo {

namespace {

constexpr int kSlots = 13;
constexpr int kSlotsColumna = 12;
constexpr int kSlotsFiltro = 5;
constexpr int kSlotsOrden = 6;

[[noreturn]] void saFalla(const QString &problema)
{
    throw Error(QString::fromUtf8("La descripción de la consulta que envió el servidor no es válida: %1")
                    .arg(problema));
}

QString saUneLineas(const QStringList &lineas)
{
    return lineas.join(QStringLiteral("\r\n"));
}

QStringList saLineas(const QString &texto)
{
    if (texto.isEmpty()) {
        return {};
    }
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

template <typename T, typename F> OleVariant saLista(const std::vector<T> &items, F &&elemento)
{
    if (items.empty()) {
        return OleVariant::null();
    }
    OleVariant lista = OleVariant::createArray(1, int(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
        lista.setAt(int(k) + 1, elemento(items[k]));
    }
    return lista;
}

// The elements of a list slot, each checked to be an array with at least the slots asked for.
QList<OleVariant> saElementos(const OleVariant &slot, int numero, int slotsMinimos, const char *nombre)
{
    QList<OleVariant> elementos;
    if (slot.isNull() || slot.isEmpty()) {
        return elementos;
    }
    if (!slot.isArray() || slot.dimCount() != 1) {
        saFalla(QStringLiteral("la posición %1 (%2) no es una lista").arg(numero).arg(QLatin1String(nombre)));
    }
    if (slot.lowBound() + slot.highBound() <= 0) {
        return elementos;
    }
    for (int k = slot.lowBound(); k <= slot.highBound(); ++k) {
        const OleVariant e = slot.at(k);
        if (!e.isArray() || e.dimCount() != 1 || e.lowBound() != 1 || e.highBound() < slotsMinimos) {
            saFalla(QStringLiteral("el elemento %1 de la posición %2 (%3) no tiene %4 datos")
                        .arg(k)
                        .arg(numero)
                        .arg(QLatin1String(nombre))
                        .arg(slotsMinimos));
        }
        elementos.append(e);
    }
    return elementos;
}

template <typename E> E saEnum(const OleVariant &v, E maximo, const char *nombre)
{
    const int n = v.toInt();
    if (n < 0 || n > int(maximo)) {
        saFalla(QStringLiteral("%1 %2 está fuera de rango").arg(QLatin1String(nombre)).arg(n));
    }
    return E(n);
}

SQLOrden saOrden(const OleVariant &e)
{
    SQLOrden o;
    o.formula = e.at(1).toString();
    o.ascendente = e.at(4).toBool();
    o.entidad = e.at(3).toInt();
    o.deDiccionario = e.at(5).toBool();
    o.posColumna = e.at(6).toInt();
    return o;
}

OleVariant saOrdenVariant(const SQLOrden &o)
{
    OleVariant e = OleVariant::createArray(1, kSlotsOrden);
    e.setAt(1, o.formula);
    e.setAt(2, o.status);
    e.setAt(3, OleVariant::fromSmallint(qint16(o.entidad)));
    e.setAt(4, o.ascendente);
    e.setAt(5, o.deDiccionario);
    e.setAt(6, o.posColumna);
    return e;
}

} // namespace

void SQLAgenteClient::clear()
{
    m_columnas.clear();
    m_filtros.clear();
    m_ordenes.clear();
    m_grupos.clear();
    m_sql.clear();
    m_errores.clear();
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
    m_columnas.push_back(std::move(c));
    return int(m_columnas.size()) - 1;
}

int SQLAgenteClient::agregaFiltro(const QString &formula, bool diccion, int entidad)
{
    if (formula.trimmed().isEmpty()) {
        return -1;
    }
    SQLFiltro f;
    f.formula = formula;
    f.deDiccionario = diccion;
    f.entidad = entidad;
    m_filtros.push_back(std::move(f));
    return int(m_filtros.size()) - 1;
}

int SQLAgenteClient::agregaOrden(const QString &formula, bool ascendente, int entidad, bool diccion)
{
    SQLOrden o;
    o.formula = formula;
    o.ascendente = ascendente;
    o.entidad = entidad;
    o.deDiccionario = diccion;
    m_ordenes.push_back(std::move(o));
    return int(m_ordenes.size()) - 1;
}

SQLColumna *SQLAgenteClient::getColumna(int posicion)
{
    return posicion < 0 || posicion >= numColumnas() ? nullptr : &m_columnas[std::size_t(posicion)];
}

const SQLColumna *SQLAgenteClient::getColumna(int posicion) const
{
    return posicion < 0 || posicion >= numColumnas() ? nullptr : &m_columnas[std::size_t(posicion)];
}

SQLOrden *SQLAgenteClient::getOrden(int posicion)
{
    return posicion < 0 || posicion >= numOrdenes() ? nullptr : &m_ordenes[std::size_t(posicion)];
}

OleVariant SQLAgenteClient::agenteToVariant() const
{
    OleVariant a = OleVariant::createArray(1, kSlots);
    a.setAt(1, OleVariant::fromSmallint(qint16(entidad)));
    a.setAt(2, numColumnas());
    a.setAt(3, numFiltros());
    a.setAt(4, numOrdenes());
    a.setAt(5, saUneLineas(m_errores));
    a.setAt(6, saUneLineas(m_sql));
    a.setAt(7, saLista(m_columnas, [](const SQLColumna &c) {
                OleVariant e = OleVariant::createArray(1, kSlotsColumna);
                e.setAt(1, c.deDiccionario);
                e.setAt(2, c.formula);
                e.setAt(3, OleVariant::fromByte(quint8(c.tipoFormula)));
                e.setAt(4, c.status);
                e.setAt(5, OleVariant::fromSmallint(qint16(c.entidad)));
                e.setAt(6, c.ancho);
                e.setAt(7, c.alias);
                e.setAt(8, OleVariant::fromShortInt(qint8(c.totalizacion)));
                e.setAt(9, c.groupExp);
                e.setAt(10, c.banda);
                e.setAt(11, c.posCampo);
                e.setAt(12, c.valorConstante);
                return e;
            }));
    a.setAt(8, saLista(m_filtros, [](const SQLFiltro &f) {
                OleVariant e = OleVariant::createArray(1, kSlotsFiltro);
                e.setAt(1, f.deDiccionario);
                e.setAt(2, f.formula);
                e.setAt(3, f.status);
                e.setAt(4, OleVariant::fromSmallint(qint16(f.entidad)));
                return e;
            }));
    a.setAt(9, saLista(m_ordenes, saOrdenVariant));
    a.setAt(10, saLista(m_grupos, saOrdenVariant));
    a.setAt(11, parametros);
    a.setAt(12, filtroCliente);
    a.setAt(13, ordenCliente);
    return a;
}

void SQLAgenteClient::variantToAgente(const OleVariant &agente)
{
    if (!agente.isArray() || agente.dimCount() != 1 || agente.lowBound() != 1 ||
        agente.highBound() < kSlots) {
        saFalla(QStringLiteral("no es una lista de %1 posiciones").arg(kSlots));
    }
    try {
        const int nuevaEntidad = agente.at(1).toInt();
        const QStringList errores = saLineas(agente.at(5).toString());
        const QStringList sqlTexto = saLineas(agente.at(6).toString());
        std::vector<SQLColumna> columnas;
        for (const OleVariant &e : saElementos(agente.at(7), 7, kSlotsColumna, "columnas")) {
            SQLColumna c;
            c.formula = e.at(2).toString();
            c.deDiccionario = e.at(1).toBool();
            c.entidad = e.at(5).toInt();
            c.tipoFormula = saEnum(e.at(3), TipoGlobal::tgBlob, "El tipo de columna");
            c.ancho = e.at(6).toInt();
            c.alias = e.at(7).toString();
            c.totalizacion = saEnum(e.at(8), TipoOperacionCampo::ocRepite, "La operación de columna");
            c.groupExp = e.at(9).toBool();
            c.banda = e.at(10).toInt();
            c.posCampo = e.at(11).toInt();
            c.valorConstante = e.at(12).toString();
            columnas.push_back(std::move(c));
        }
        std::vector<SQLFiltro> filtros;
        for (const OleVariant &e : saElementos(agente.at(8), 8, 4, "filtros")) {
            const QString formula = e.at(2).toString();
            if (formula.trimmed().isEmpty()) {
                continue;
            }
            SQLFiltro f;
            f.formula = formula;
            f.deDiccionario = e.at(1).toBool();
            f.entidad = e.at(4).toInt();
            filtros.push_back(std::move(f));
        }
        std::vector<SQLOrden> ordenes;
        for (const OleVariant &e : saElementos(agente.at(9), 9, kSlotsOrden, "ordenes")) {
            ordenes.push_back(saOrden(e));
        }
        std::vector<SQLOrden> grupos;
        for (const OleVariant &e : saElementos(agente.at(10), 10, kSlotsOrden, "grupos")) {
            grupos.push_back(saOrden(e));
        }
        const bool nuevoFiltroCliente = agente.at(12).toBool();
        const bool nuevoOrdenCliente = agente.at(13).toBool();
        entidad = nuevaEntidad;
        m_errores = errores;
        m_sql = sqlTexto;
        m_columnas = std::move(columnas);
        m_filtros = std::move(filtros);
        m_ordenes = std::move(ordenes);
        m_grupos = std::move(grupos);
        parametros = agente.at(11);
        filtroCliente = nuevoFiltroCliente;
        ordenCliente = nuevoOrdenCliente;
    } catch (const VariantArrayError &e) {
        saFalla(e.message());
    } catch (const ConversionError &e) {
        saFalla(e.message());
    }
}

void SQLAgenteClient::ordenaDataset(ClientDataSet &ds) const
{
    QStringList nombres;
    if (ordenCliente) {
        for (const SQLOrden &o : m_ordenes) {
            nombres.append(QStringLiteral("COLUMNA") + QString::number(o.posColumna));
        }
    }
    ds.setIndexFieldNames(nombres.join(QLatin1Char(';')));
    ds.first();
}

} // namespace cardo
