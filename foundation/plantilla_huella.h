#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace cardo {

// The text form of a fingerprint or face template as it travels between the enrolling computers
// and the server: its bytes in Base64 with the standard alphabet and without "=" padding. A
// padded text is read as well.
QString codificaPlantillaHuella(const QByteArray &bytes);
// The bytes of a template's text; nothing for an empty text or one that is not Base64.
std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto);

class ClientDataSet;

// What loading a computer's templates does with the rows of a data set of them (ID_NUMERO,
// HU_INDICE, HU_HUELLA, HU_ID), in its order: a row whose finger the reader takes (toma) is
// decoded and written to a file of the folder named by its numbers alone ("31_2.tem"), readable by
// the user alone, which goes to carga and is deleted whatever carga does; its HU_ID goes to
// cargada. A template that is not Base64 stops the load with an Error naming its number and
// finger, and nothing is written for it. The number of templates loaded.
struct PasosCargaPlantillas
{
    std::function<bool(int numero, int indice)> toma;
    std::function<void(const QString &archivo)> carga;
    std::function<void(int idHuella)> cargada;
};
int cargaPlantillasHuella(ClientDataSet &plantillas, const QString &carpeta,
                          const PasosCargaPlantillas &pasos);

} // namespace cardo
