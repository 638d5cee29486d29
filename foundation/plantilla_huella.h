#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QString>

#include <functional>
#include <optional>

namespace cardo {

// The text form of a fingerprint or face template as it travels between the enrolling computers
// and the server: its bytes in Base64 with the standard alphabet, six bits a character, the last
// partial group shifted left, without "=" padding or line breaks. A padded or line-broken text is
// read as well.
QString codificaPlantillaHuella(const QByteArray &bytes);
// The bytes of a template's text (blanks around it, carriage returns and line feeds are skipped,
// an "=" ends the data, leftover bits that make no byte are dropped); nothing for a text that
// gives no byte or holds any other character, and then *error says which one and where.
std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto, QString *error = nullptr);

// The encoder in pieces: the bits left over by one piece wait for the next one.
class CodificadorBase64 final
{
public:
    void agrega(QByteArrayView bytes, QByteArray &salida);
    // The last partial group, shifted left to six bits.
    void termina(QByteArray &salida);

private:
    quint32 m_acumulado = 0;
    int m_bits = 0;
};

// The decoder in pieces. agrega is false at a character outside the alphabet (error() names it and
// its place in the whole text); after an "=" the rest is ignored.
class DecodificadorBase64 final
{
public:
    bool agrega(QStringView texto, QByteArray &salida);
    bool terminado() const { return m_terminado; }
    const QString &error() const { return m_error; }

private:
    quint32 m_acumulado = 0;
    int m_bits = 0;
    qsizetype m_posicion = 0;
    bool m_terminado = false;
    QString m_error;
};

// A template file as template text, read in blocks of 64 KiB; an Error when it cannot be read.
QString codificaArchivoPlantilla(const QString &archivo);

class ClientDataSet;

// What loading a computer's templates does with the rows of a data set of them (ID_NUMERO,
// HU_INDICE, HU_HUELLA, HU_ID), in its order: a row whose finger the reader takes (toma) is
// decoded and written to a file of the folder named by its numbers alone ("31_2.tem"), readable by
// the user alone, which goes to carga and is deleted whatever carga does; its HU_ID goes to
// cargada only when carga returned without an Error. A template that is not Base64 gives an
// Error naming its number and finger, and nothing is written for it. With error set, a row's Error
// goes there with the row's numbers and the load goes on with the next row; without it the Error
// stops the load. The number of templates loaded.
struct PasosCargaPlantillas
{
    std::function<bool(int numero, int indice)> toma;
    std::function<void(const QString &archivo)> carga;
    std::function<void(int idHuella)> cargada;
    std::function<void(int numero, int indice, int idHuella, const QString &mensaje)> error = {};
    // Before each row, its place (from 1) among the rows.
    std::function<void(int fila, int filas)> avance = {};
};
int cargaPlantillasHuella(ClientDataSet &plantillas, const QString &carpeta,
                          const PasosCargaPlantillas &pasos);

} // namespace cardo
