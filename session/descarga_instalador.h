#pragma once

#include <QString>

#include <functional>

namespace cardo {

// A size for people: the unit is the largest power of 1024 that the value exceeds (exactly 1024
// stays in bytes), the number has at most two decimals with the workstation's decimal separator
// and no thousands separator, then a blank and one of "Bytes", "KB", "MB", ... "YB".
QString tamanoLegible(qint64 bytes);

// A resumable download of one file over http or https (any other scheme is refused). The
// server's certificate and host name are verified; connecting and stalling are bounded
// (a transfer that moves nothing for a minute is ended), redirects are followed at most five
// times and only to http(s).
//
// The file grows as "<destino>.parts" and takes its final name only when it holds exactly the
// size that the server announced; a shorter or unannounced download is never finished and its
// partial file stays, to be resumed by a later call with the same destination when the server
// accepts byte ranges ("Accept-Ranges: bytes").
class DescargaInstalador final
{
public:
    // Called as data arrives: the length that the server announced for this request and the bytes
    // read by it so far.
    using Progreso = std::function<void(qint64 anunciado, qint64 leidos)>;

    explicit DescargaInstalador(Progreso progreso = {});

    // True when the file was downloaded whole under destino; false for a download of unknown
    // length or one that came out short. Errors raise cardo::Error with the texts "the file %s
    // alredy exists", "Server error %d: %s" and "RenameFile from %s to %s: %s".
    bool download(const QString &origen, const QString &destino);

    // Where the last download started, where it ends, and the size announced; -1 when unknown.
    qint64 posicionInicial() const { return m_inicio; }
    qint64 posicionFinal() const { return m_fin; }
    qint64 longitudAnunciada() const { return m_longitud; }

    // Waits, in seconds; tests shorten them.
    void setEsperaConexion(int segundos) { m_esperaConexion = segundos; }
    void setEsperaSinAvance(int segundos) { m_esperaSinAvance = segundos; }

private:
    Progreso m_progreso;
    qint64 m_inicio = -1;
    qint64 m_fin = -1;
    qint64 m_longitud = -1;
    int m_esperaConexion = 30;
    int m_esperaSinAvance = 60;
};

struct ResultadoDescarga
{
    QString ruta;  // where the file was saved; empty on failure
    QString error; // "Error al descargar archivo: <nombre>" on failure
};

// Downloads into a fresh temporary name (in the temporary folder, prefix "REC", extension
// ".zip"), then moves the file into the folder (created when missing) under the first free name
// among nombre, "(2) nombre", "(3) nombre", ...
ResultadoDescarga descargaArchivo(DescargaInstalador &descarga, const QString &origen, const QString &carpeta,
                                  const QString &nombre);

// The first free name in the folder: carpeta + nombre, carpeta + "(2) " + nombre, ...
QString destinoLibre(const QString &carpeta, const QString &nombre);

} // namespace cardo
