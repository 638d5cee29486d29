#include "foundation/plantilla_huella.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace cardo {

namespace {

constexpr char kAlfabetoBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype kBloquePlantilla = 65536;

int valorBase64(char16_t c)
{
    if (c >= u'A' && c <= u'Z') {
        return c - u'A';
    }
    if (c >= u'a' && c <= u'z') {
        return c - u'a' + 26;
    }
    if (c >= u'0' && c <= u'9') {
        return c - u'0' + 52;
    }
    if (c == u'+') {
        return 62;
    }
    return c == u'/' ? 63 : -1;
}

} // namespace

void CodificadorBase64::agrega(QByteArrayView bytes, QByteArray &salida)
{
    salida.reserve(salida.size() + (bytes.size() * 4) / 3 + 4);
    for (const char b : bytes) {
        m_acumulado = (m_acumulado << 8) | quint8(b);
        m_bits += 8;
        while (m_bits >= 6) {
            m_bits -= 6;
            salida.append(kAlfabetoBase64[(m_acumulado >> m_bits) & 0x3F]);
        }
        m_acumulado &= (1U << m_bits) - 1;
    }
}

void CodificadorBase64::termina(QByteArray &salida)
{
    if (m_bits > 0) {
        salida.append(kAlfabetoBase64[(m_acumulado << (6 - m_bits)) & 0x3F]);
    }
    m_acumulado = 0;
    m_bits = 0;
}

bool DecodificadorBase64::agrega(QStringView texto, QByteArray &salida)
{
    if (!m_error.isEmpty()) {
        return false;
    }
    salida.reserve(salida.size() + (texto.size() * 3) / 4 + 3);
    for (const QChar c : texto) {
        if (m_terminado) {
            break;
        }
        const char16_t u = c.unicode();
        ++m_posicion;
        if (u == u'\r' || u == u'\n') {
            continue;
        }
        if (u == u'=') {
            m_terminado = true;
            break;
        }
        const int valor = valorBase64(u);
        if (valor < 0) {
            m_error =
                QStringLiteral("el carácter «%1» en la posición %2 no es de Base64").arg(c).arg(m_posicion);
            return false;
        }
        m_acumulado = (m_acumulado << 6) | quint32(valor);
        m_bits += 6;
        if (m_bits >= 8) {
            m_bits -= 8;
            salida.append(char((m_acumulado >> m_bits) & 0xFF));
            m_acumulado &= (1U << m_bits) - 1;
        }
    }
    return true;
}

QString codificaPlantillaHuella(const QByteArray &bytes)
{
    CodificadorBase64 codificador;
    QByteArray texto;
    codificador.agrega(bytes, texto);
    codificador.termina(texto);
    return QString::fromLatin1(texto);
}

std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto, QString *error)
{
    const QStringView limpio = QStringView(texto).trimmed();
    DecodificadorBase64 decodificador;
    QByteArray bytes;
    for (qsizetype i = 0; i < limpio.size() && !decodificador.terminado(); i += kBloquePlantilla) {
        if (!decodificador.agrega(limpio.mid(i, kBloquePlantilla), bytes)) {
            if (error != nullptr) {
                *error = decodificador.error();
            }
            return std::nullopt;
        }
    }
    if (bytes.isEmpty()) {
        if (error != nullptr) {
            *error = QStringLiteral("no contiene ningún byte");
        }
        return std::nullopt;
    }
    return bytes;
}

QString codificaArchivoPlantilla(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("No se pudo leer la huella de «%1»: %2").arg(archivo, f.errorString()));
    }
    CodificadorBase64 codificador;
    QByteArray texto;
    QByteArray bloque(kBloquePlantilla, Qt::Uninitialized);
    for (;;) {
        const qint64 leidos = f.read(bloque.data(), kBloquePlantilla);
        if (leidos < 0) {
            throw Error(
                QStringLiteral("No se pudo leer la huella de «%1»: %2").arg(archivo, f.errorString()));
        }
        if (leidos == 0) {
            break;
        }
        codificador.agrega(QByteArrayView(bloque.constData(), leidos), texto);
    }
    codificador.termina(texto);
    return QString::fromLatin1(texto);
}

namespace {

int plantillaEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

void cargaPlantillaHuella(const QDir &dir, int numero, int indice, const QString &texto,
                          const std::function<void(const QString &)> &carga)
{
    QString motivo;
    const std::optional<QByteArray> bytes = decodificaPlantillaHuella(texto, &motivo);
    if (!bytes) {
        throw Error(QStringLiteral("La huella %1 del dedo %2 no es un texto Base64 válido (%3); no se cargó")
                        .arg(numero)
                        .arg(indice)
                        .arg(motivo));
    }
    // Named by numbers alone, written for the library only and gone once it read it.
    const QString archivo = dir.filePath(QStringLiteral("%1_%2.tem").arg(numero).arg(indice));
    const auto borra = qScopeGuard([&archivo] { QFile::remove(archivo); });
    QFile::remove(archivo);
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(*bytes) != bytes->size() || !f.flush()) {
        throw Error(QStringLiteral("No se pudo escribir la huella en «%1»").arg(archivo));
    }
    f.close();
    carga(archivo);
}

} // namespace

int cargaPlantillasHuella(ClientDataSet &plantillas, const QString &carpeta,
                          const PasosCargaPlantillas &pasos)
{
    const QDir dir(carpeta);
    Field &huella = plantillas.field(QStringLiteral("HU_HUELLA"));
    int cargadas = 0;
    const int filas = plantillas.recordCount();
    int fila = 0;
    for (plantillas.first(); !plantillas.eof(); plantillas.next()) {
        if (pasos.avance) {
            pasos.avance(++fila, filas);
        }
        const int numero = plantillaEntero(plantillas, "ID_NUMERO");
        const int indice = plantillaEntero(plantillas, "HU_INDICE");
        if (!pasos.toma(numero, indice)) {
            continue;
        }
        try {
            cargaPlantillaHuella(dir, numero, indice, huella.asString(), pasos.carga);
        } catch (const Error &error) {
            if (!pasos.error) {
                throw;
            }
            pasos.error(numero, indice, plantillaEntero(plantillas, "HU_ID"), error.message());
            continue;
        }
        pasos.cargada(plantillaEntero(plantillas, "HU_ID"));
        ++cargadas;
    }
    return cargadas;
}

} // namespace cardo
