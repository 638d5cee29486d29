/*
 * Answers what text belongs to a code in a fixed list, fills string lists from the same source,
 * and tells which processes can be consulted. A list's definition names its origin: constant
 * tables, read by position, or lists set at run time, whose "code=text" lines are searched by
 * code. The run-time lists are shared by the whole process, so they must be created before a
 * lookup can find them; until then a code reads as undefined. Searches work on a copy taken under
 * the lock, so the lock is not held while lines are parsed.
 */
#include "foundation/listas_fijas.h"

#include "foundation/error.h"
#include "foundation/listas_fijas_textos.h"
#include "foundation/text_utils.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace cardo {

namespace {

// The session fills the run-time lists on the main thread while process threads may read them,
// so every access goes through one lock and readers get their own (implicitly shared) copy.
struct ListasEnEjecucionDelProceso
{
    QMutex mutex;
    std::array<std::optional<QStringList>, 4> listas;
};

ListasEnEjecucionDelProceso &lfListasDelProceso()
{
    static ListasEnEjecucionDelProceso listas;
    return listas;
}

// Needs no lock, since the array's size is fixed and no list is read. An unknown value raises
// before the callers index the array.
std::size_t lfIndiceListaEnEjecucion(ListaEnEjecucion lista)
{
    const auto indice = std::size_t(lista);
    if (indice >= std::size(lfListasDelProceso().listas)) {
        throw Error(QStringLiteral("Lista en ejecución desconocida: %1").arg(indice));
    }
    return indice;
}

// The constant text itself, never a copy of its characters.
QString lfTextoConstante(QStringView texto)
{
    // The string points at the caller's characters, so they must outlive it and every copy that
    // shares them; pass only constant text.
    return QString::fromRawData(reinterpret_cast<const QChar *>(texto.utf16()), texto.size());
}

QString lfIndefinido(int valor)
{
    return QString::number(valor) + QStringLiteral("=Indefinido");
}

// The name and the value of a "name=value" line, split at its first "="; a line without "=" has an
// empty name and an empty value, as the platform's string lists read it.
void lfParteLinea(const QString &linea, QStringView &nombre, QStringView &valor)
{
    // Both views point into linea, which must outlive them. Later signs belong to the value:
    // "3=A=B" gives "3" and "A=B".
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0) {
        nombre = {};
        valor = {};
        return;
    }
    nombre = QStringView(linea).left(igual);
    valor = QStringView(linea).mid(igual + 1);
}

int lfNombreAEntero(QStringView nombre)
{
    int numero = 0;
    const QString texto = nombre.toString();
    if (!tryTextoAEntero(texto, numero)) {
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    }
    return numero;
}

// The line whose name, read as an integer, is the code; -1 when there is none. Raises at a name
// that is not an integer.
qsizetype lfLineaDelCodigo(const QStringList &lista, int codigo, QStringView &valor)
{
    // The first match wins and ends the search, so a name that is not an integer raises only when
    // it stands before the match. The value is a view into the list, valid while the list is
    // unchanged.
    for (qsizetype i = 0; i < lista.size(); ++i) {
        QStringView nombre;
        lfParteLinea(lista.at(i), nombre, valor);
        if (lfNombreAEntero(nombre) == codigo) {
            return i;
        }
    }
    valor = {};
    return -1;
}

std::optional<ListaEnEjecucion> lfListaDeOrigen(OrigenListaFija origen)
{
    switch (origen) {
    case OrigenListaFija::ListaTipoPeriodo:
    // Both origins read the same stored list; obtieneElemento and llenaListaFija treat the second
    // differently.
    case OrigenListaFija::ListaTipoPeriodoKardex:
        return ListaEnEjecucion::ListaTipoPeriodo;
    case OrigenListaFija::ListaTipoNomina:
        return ListaEnEjecucion::ListaTipoNomina;
    case OrigenListaFija::ListaTipoPeriodoConfidencial:
        return ListaEnEjecucion::ListaTipoPeriodoConfidencial;
    case OrigenListaFija::SinTextos:
    case OrigenListaFija::Textos:
        break;
    }
    return std::nullopt;
}

} // namespace

void creaListaEnEjecucion(ListaEnEjecucion lista, const QStringList &lineas)
{
    const std::size_t indice = lfIndiceListaEnEjecucion(lista);
    auto &globales = lfListasDelProceso();
    const QMutexLocker lock(&globales.mutex);
    globales.listas[indice] = lineas;
}

void destruyeListaEnEjecucion(ListaEnEjecucion lista)
{
    const std::size_t indice = lfIndiceListaEnEjecucion(lista);
    auto &globales = lfListasDelProceso();
    const QMutexLocker lock(&globales.mutex);
    // Leaves no list, which differs from an empty one: looking up code 7 then gives
    // "7=Indefinido", whereas an empty list gives an empty text.
    globales.listas[indice].reset();
}

std::optional<QStringList> listaEnEjecucion(ListaEnEjecucion lista)
{
    const std::size_t indice = lfIndiceListaEnEjecucion(lista);
    auto &globales = lfListasDelProceso();
    const QMutexLocker lock(&globales.mutex);
    return globales.listas[indice];
}

QString obtieneElemento(ListasFijas lista, int valor)
{
    const DefinicionListaFija &definicion = definicionListaFija(lista);
    switch (definicion.origen) {
    case OrigenListaFija::SinTextos:
        return {};
    case OrigenListaFija::Textos:
        // Any position outside the list is undefined: a large code is never folded back into
        // the list, where it would pass for another element.
        if (valor >= 0 && valor < definicion.numConsulta) {
            return lfTextoConstante(definicion.consulta[valor]);
        }
        return lfIndefinido(valor);
    case OrigenListaFija::ListaTipoPeriodo:
    case OrigenListaFija::ListaTipoNomina:
    case OrigenListaFija::ListaTipoPeriodoConfidencial:
    case OrigenListaFija::ListaTipoPeriodoKardex:
        break;
    }
    // The two origins without a run-time list have returned above, so the optional dereferenced
    // here always holds a value.
    const std::optional<QStringList> lineas = listaEnEjecucion(*lfListaDeOrigen(definicion.origen));
    if (!lineas) {
        return lfIndefinido(valor);
    }
    if (definicion.origen == OrigenListaFija::ListaTipoPeriodoKardex) {
        // This origin answers only whether the code exists, not its text.
        return codigoEnLista(*lineas, valor);
    }
    try {
        return valorDeListaPorCodigo(*lineas, valor);
    } catch (const ConversionError &) {
        return lfIndefinido(valor);
    }
}

// Constant texts replace what destino held, while run-time lines are added after it. For the other
// origins, or when the run-time list was never created, destino stays as it was.
void llenaListaFija(ListasFijas lista, QStringList &destino)
{
    const DefinicionListaFija &definicion = definicionListaFija(lista);
    if (definicion.origen == OrigenListaFija::Textos) {
        QStringList textos;
        textos.reserve(definicion.numLlenado);
        for (quint16 i = 0; i < definicion.numLlenado; ++i) {
            textos.append(lfTextoConstante(definicion.llenado[i]));
        }
        destino = std::move(textos);
        return;
    }
    const std::optional<ListaEnEjecucion> fuente = lfListaDeOrigen(definicion.origen);
    if (!fuente || definicion.origen == OrigenListaFija::ListaTipoPeriodoKardex) {
        return;
    }
    if (const std::optional<QStringList> lineas = listaEnEjecucion(*fuente)) {
        destino.append(*lineas);
    }
}

int primerCodigoLista(ListasFijas lista)
{
    return definicionListaFija(lista).primerCodigo;
}

QString valorDeListaPorCodigo(const QStringList &lista, int codigo)
{
    QStringView valor;
    if (lfLineaDelCodigo(lista, codigo, valor) < 0) {
        return {};
    }
    return valor.toString();
}

// A name that is not an integer, met before the code, counts as not found instead of raising.
QString codigoEnLista(const QStringList &lista, int codigo)
{
    try {
        QStringView valor;
        if (lfLineaDelCodigo(lista, codigo, valor) >= 0) {
            return QStringLiteral("ENCONTRADO");
        }
    } catch (const ConversionError &) {
    }
    return {};
}

quint8 valorNumericoDeLista(const QStringList &lista, int codigo)
{
    // Names are compared as text here, not as integers as in lfLineaDelCodigo: code 7 matches "7"
    // but not "07".
    const QString nombreBuscado = QString::number(codigo);
    QString texto;
    for (const QString &linea : lista) {
        QStringView nombre;
        QStringView valor;
        lfParteLinea(linea, nombre, valor);
        if (!nombre.isEmpty() && nombre.compare(nombreBuscado, Qt::CaseInsensitive) == 0) {
            texto = valor.toString();
            break;
        }
    }
    int numero = 0;
    if (!tryTextoAEntero(texto, numero)) {
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    }
    // Tested before narrowing, because the conversion to quint8 would wrap: 256 would become 0.
    if (numero < 0 || numero > 255) {
        throw ConversionError(QStringLiteral("El valor %1 está fuera del rango de 0 a 255").arg(numero));
    }
    return quint8(numero);
}

const ConjuntoProcesos &procesosConsultables()
{
    static const ConjuntoProcesos procesos = [] {
        ConjuntoProcesos conjunto;
        conjunto.set();
        // The processes whose results the log does not offer.
        const struct
        {
            // Both ends are included: {113, 133} removes 21 processes and {161, 161} just one.
            // Processes outside these ranges stay set.
            int desde, hasta;
        } fuera[] = {
            {113, 133}, {136, 144}, {150, 153}, {161, 161}, {224, 224},
        };
        for (const auto &rango : fuera) {
            for (int p = rango.desde; p <= rango.hasta; ++p) {
                conjunto.reset(std::size_t(p));
            }
        }
        return conjunto;
    }();
    return procesos;
}

bool esProcesoConsultable(int proceso)
{
    // The bounds come first, since a negative number cast to std::size_t would become a huge
    // position.
    return proceso >= 0 && proceso < kNumProcesos && procesosConsultables().test(std::size_t(proceso));
}

} // namespace cardo
