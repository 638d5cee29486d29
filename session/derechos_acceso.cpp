#include "session/derechos_acceso.h"

#include "foundation/error.h"

namespace cardo {

namespace {

Error derechosRespuestaInvalida(const QString &detalle)
{
    return Error(
        QStringLiteral("Los derechos de acceso que envió el servidor no son válidos: %1").arg(detalle));
}

qint16 derechosCorta16(qint64 valor)
{
    return qint16(quint16(quint64(valor) & 0xFFFFu));
}

// Only integers are masks: a Boolean True (-1) or a text would grant rights by accident.
bool derechosEsEntero(const OleVariant &valor)
{
    switch (valor.varType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

} // namespace

bool DerechosAcceso::tieneDerecho(int indice, int bit) const
{
    return indiceValido(indice) && (m_entradas[indice - kPrimerIndice] & bit) != 0;
}

bool DerechosAcceso::tieneAlgunDerecho(int indice) const
{
    return indiceValido(indice) && m_entradas[indice - kPrimerIndice] != 0;
}

int DerechosAcceso::derecho(int indice) const
{
    return indiceValido(indice) ? m_entradas[indice - kPrimerIndice] : 0;
}

void DerechosAcceso::uneDerechos(int indice1, int indice2)
{
    if (!indiceValido(indice1) || !indiceValido(indice2)) {
        return;
    }
    const qint16 union_ = qint16(m_entradas[indice1 - kPrimerIndice] | m_entradas[indice2 - kPrimerIndice]);
    m_entradas[indice1 - kPrimerIndice] = union_;
    m_entradas[indice2 - kPrimerIndice] = union_;
}

void DerechosAcceso::fijaDerecho(int indice, int valor)
{
    if (indiceValido(indice)) {
        m_entradas[indice - kPrimerIndice] = derechosCorta16(valor);
    }
}

void DerechosAcceso::asignaAccesos(const OleVariant &accesos)
{
    if (accesos.isNull()) {
        limpia();
        return;
    }
    if (!accesos.isArray() || accesos.dimCount() != 1) {
        throw derechosRespuestaInvalida(QStringLiteral("no es un arreglo de una dimensión"));
    }
    if (accesos.lowBound() > kPrimerIndice || accesos.highBound() < kUltimoIndice) {
        throw derechosRespuestaInvalida(QStringLiteral("el arreglo va de %1 a %2 y debe ir de %3 a %4")
                                            .arg(accesos.lowBound())
                                            .arg(accesos.highBound())
                                            .arg(kPrimerIndice)
                                            .arg(kUltimoIndice));
    }
    // Read everything first, so that a bad element leaves the table as it was.
    std::array<qint16, kUltimoIndice> nuevas{};
    for (int i = kPrimerIndice; i <= kUltimoIndice; ++i) {
        const OleVariant elemento = accesos.at(i);
        if (!derechosEsEntero(elemento)) {
            throw derechosRespuestaInvalida(
                QStringLiteral("el elemento %1 (%2) no es un número entero").arg(i).arg(elemento.typeName()));
        }
        nuevas[i - kPrimerIndice] = derechosCorta16(elemento.toInt64());
    }
    m_entradas = nuevas;
}

} // namespace cardo
