#include "foundation/plantilla_huella.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace cardo {

QString codificaPlantillaHuella(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto)
{
    const QString limpio = texto.trimmed();
    QByteArray ascii;
    ascii.reserve(limpio.size());
    for (const QChar c : limpio) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'+' || u == u'/' || u == u'=';
        if (!valido) {
            return std::nullopt;
        }
        ascii.append(char(u));
    }
    const QByteArray::FromBase64Result r = QByteArray::fromBase64Encoding(
        ascii, QByteArray::AbortOnBase64DecodingErrors | QByteArray::OmitTrailingEquals);
    if (!r || r.decoded.isEmpty()) {
        return std::nullopt;
    }
    return r.decoded;
}

namespace {

int plantillaEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

} // namespace

int cargaPlantillasHuella(ClientDataSet &plantillas, const QString &carpeta,
                          const PasosCargaPlantillas &pasos)
{
    const QDir dir(carpeta);
    Field &huella = plantillas.field(QStringLiteral("HU_HUELLA"));
    int cargadas = 0;
    for (plantillas.first(); !plantillas.eof(); plantillas.next()) {
        const int numero = plantillaEntero(plantillas, "ID_NUMERO");
        const int indice = plantillaEntero(plantillas, "HU_INDICE");
        if (!pasos.toma(numero, indice)) {
            continue;
        }
        const std::optional<QByteArray> bytes = decodificaPlantillaHuella(huella.asString());
        if (!bytes) {
            throw Error(QStringLiteral("La huella %1 del dedo %2 no es un texto Base64 válido; no se cargó")
                            .arg(numero)
                            .arg(indice));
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
        pasos.carga(archivo);
        pasos.cargada(plantillaEntero(plantillas, "HU_ID"));
        ++cargadas;
    }
    return cargadas;
}

} // namespace cardo
