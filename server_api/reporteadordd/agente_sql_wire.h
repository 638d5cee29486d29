#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "foundation/ole_variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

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

// What the wire array of a query description carries, shared by the client's description and
// the server's report generation: a variant array of 13 slots (the entity as a small integer, the
// three counts, the errors and the SQL text as lines joined by CR LF, the lists of columns (12
// slots each), filters (5) and orders and groups (6), the parameters as they are, and the two
// client flags). An empty list travels as Null.
struct AgenteSQLWire
{
    int entidad = 0;
    QStringList listaErrores;
    QStringList sqlTexto;
    std::vector<SQLColumna> listaColumnas;
    std::vector<SQLFiltro> listaFiltros;
    std::vector<SQLOrden> listaOrdenes;
    std::vector<SQLOrden> listaGrupos;
    OleVariant parametros;
    bool filtroCliente = false;
    bool ordenCliente = false;
};

namespace agente_sql_wire {

inline constexpr int kSlots = 13;
inline constexpr int kSlotsColumna = 12;
inline constexpr int kSlotsFiltro = 5;
inline constexpr int kSlotsOrden = 6;
// The filter slot 5 is never filled: four are read.
inline constexpr int kSlotsFiltroLeidos = 4;

[[noreturn]] inline void falla(const QString &prefijo, const QString &problema)
{
    throw Error(prefijo + QStringLiteral(": ") + problema);
}

template <typename T, typename F> OleVariant lista(const std::vector<T> &items, F &&elemento)
{
    if (items.empty()) {
        return OleVariant::null();
    }
    OleVariant resultado = OleVariant::createArray(1, int(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
        resultado.setAt(int(k) + 1, elemento(items[k]));
    }
    return resultado;
}

inline OleVariant orden(const SQLOrden &o)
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

// The elements of a list slot, each an array from 1 with at least the slots asked for.
inline QList<OleVariant> elementos(const QString &prefijo, const OleVariant &slot, int numero, int minimos)
{
    QList<OleVariant> resultado;
    if (slot.isNull() || slot.isEmpty()) {
        return resultado;
    }
    if (!slot.isArray() || slot.dimCount() != 1) {
        falla(prefijo, QString::fromUtf8("la posición %1 no es una lista").arg(numero));
    }
    if (slot.lowBound() + slot.highBound() <= 0) {
        return resultado;
    }
    for (int k = slot.lowBound(); k <= slot.highBound(); ++k) {
        const OleVariant e = slot.at(k);
        if (!e.isArray() || e.dimCount() != 1 || e.lowBound() != 1 || e.highBound() < minimos) {
            falla(prefijo, QString::fromUtf8("el elemento %1 de la posición %2 no tiene %3 datos")
                               .arg(k)
                               .arg(numero)
                               .arg(minimos));
        }
        resultado.append(e);
    }
    return resultado;
}

inline SQLOrden leeOrden(const OleVariant &e)
{
    SQLOrden o;
    o.formula = e.at(1).toString();
    o.ascendente = e.at(4).toBool();
    o.entidad = e.at(3).toInt();
    o.deDiccionario = e.at(5).toBool();
    o.posColumna = e.at(6).toInt();
    return o;
}

template <typename E> E leeEnum(const QString &prefijo, const OleVariant &v, E maximo, const char *nombre)
{
    const int n = v.toInt();
    if (n < 0 || n > int(maximo)) {
        falla(prefijo, QString::fromUtf8("%1 %2 está fuera de rango").arg(QString::fromUtf8(nombre)).arg(n));
    }
    return E(n);
}

inline QStringList lineas(const QString &texto)
{
    if (texto.isEmpty()) {
        return {};
    }
    return QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
}

} // namespace agente_sql_wire

inline OleVariant agenteSQLAVariant(const AgenteSQLWire &d)
{
    using namespace agente_sql_wire;
    OleVariant a = OleVariant::createArray(1, kSlots);
    a.setAt(1, OleVariant::fromSmallint(qint16(d.entidad)));
    a.setAt(2, int(d.listaColumnas.size()));
    a.setAt(3, int(d.listaFiltros.size()));
    a.setAt(4, int(d.listaOrdenes.size()));
    a.setAt(5, d.listaErrores.join(QStringLiteral("\r\n")));
    a.setAt(6, d.sqlTexto.join(QStringLiteral("\r\n")));
    a.setAt(7, lista(d.listaColumnas, [](const SQLColumna &c) {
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
    a.setAt(8, lista(d.listaFiltros, [](const SQLFiltro &f) {
                OleVariant e = OleVariant::createArray(1, kSlotsFiltro);
                e.setAt(1, f.deDiccionario);
                e.setAt(2, f.formula);
                e.setAt(3, f.status);
                e.setAt(4, OleVariant::fromSmallint(qint16(f.entidad)));
                return e;
            }));
    a.setAt(9, lista(d.listaOrdenes, orden));
    a.setAt(10, lista(d.listaGrupos, orden));
    a.setAt(11, d.parametros);
    a.setAt(12, d.filtroCliente);
    a.setAt(13, d.ordenCliente);
    return a;
}

// Reads a wire array. The statuses are not read (every item comes back with -1) and a filter
// with an empty formula is dropped. An array without the layout, or with a value of the wrong
// kind or out of range, raises an Error whose text starts with prefijo; nothing is returned then.
inline AgenteSQLWire agenteSQLDeVariant(const OleVariant &a, const QString &prefijo)
{
    using namespace agente_sql_wire;
    if (!a.isArray() || a.dimCount() != 1 || a.lowBound() != 1 || a.highBound() < kSlots) {
        falla(prefijo, QString::fromUtf8("no es una lista de %1 posiciones").arg(kSlots));
    }
    AgenteSQLWire d;
    try {
        d.entidad = a.at(1).toInt();
        d.listaErrores = lineas(a.at(5).toString());
        d.sqlTexto = lineas(a.at(6).toString());
        for (const OleVariant &e : elementos(prefijo, a.at(7), 7, kSlotsColumna)) {
            SQLColumna c;
            c.formula = e.at(2).toString();
            c.deDiccionario = e.at(1).toBool();
            c.entidad = e.at(5).toInt();
            c.tipoFormula = leeEnum(prefijo, e.at(3), TipoGlobal::tgBlob, "El tipo de columna");
            c.ancho = e.at(6).toInt();
            c.alias = e.at(7).toString();
            c.totalizacion =
                leeEnum(prefijo, e.at(8), TipoOperacionCampo::ocRepite, "La operación de columna");
            c.groupExp = e.at(9).toBool();
            c.banda = e.at(10).toInt();
            c.posCampo = e.at(11).toInt();
            c.valorConstante = e.at(12).toString();
            d.listaColumnas.push_back(std::move(c));
        }
        for (const OleVariant &e : elementos(prefijo, a.at(8), 8, kSlotsFiltroLeidos)) {
            const QString formula = e.at(2).toString();
            if (formula.trimmed().isEmpty()) {
                continue;
            }
            SQLFiltro f;
            f.formula = formula;
            f.deDiccionario = e.at(1).toBool();
            f.entidad = e.at(4).toInt();
            d.listaFiltros.push_back(std::move(f));
        }
        for (const OleVariant &e : elementos(prefijo, a.at(9), 9, kSlotsOrden)) {
            d.listaOrdenes.push_back(leeOrden(e));
        }
        for (const OleVariant &e : elementos(prefijo, a.at(10), 10, kSlotsOrden)) {
            d.listaGrupos.push_back(leeOrden(e));
        }
        d.parametros = a.at(11);
        d.filtroCliente = a.at(12).toBool();
        d.ordenCliente = a.at(13).toBool();
    } catch (const VariantArrayError &e) {
        falla(prefijo, e.message());
    } catch (const ConversionError &e) {
        falla(prefijo, e.message());
    }
    return d;
}

} // namespace cardo
