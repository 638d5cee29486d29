#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class VelaClientDataSet;

// Where an employee's photo comes from when it is captured: the video device of the machine (the
// screens give one over Qt Multimedia) or, in tests and without a camera, a file.
class FuenteFotografia
{
public:
    virtual ~FuenteFotografia() = default;
    // Shows the picture to the user with the employee's description; true with the picture when
    // the user accepts it (a null picture when the source stored it into the row itself), false
    // when it is cancelled. A device that fails raises an Error.
    virtual bool captura(const QString &descripcionEmpleado, QImage &foto) = 0;
};

// A photo source that gives the picture of one file; a file that is no picture raises an Error.
class FuenteFotografiaArchivo final : public FuenteFotografia
{
public:
    explicit FuenteFotografiaArchivo(QString archivo)
        : m_archivo(std::move(archivo))
    {}
    bool captura(const QString &descripcionEmpleado, QImage &foto) override;

private:
    QString m_archivo;
};

// What the personal records keep in the module between calls (dm.estado<EstadoRegistrosPersonales>()).
struct EstadoRegistrosPersonales final
{
    bool tieneFoto = false; // the employee already had a "FOTO" image before the insert
    int ultimoAntesCur = 0; // the highest folio before an insert
    int ultimoAntesPto = 0;

    // ---- Hooks of the screens ----
    // The edit dialog of a data set's current row (cdsEmpFoto, cdsEmpParientes, cdsEmpAntesCur,
    // cdsEmpAntesPto, cdsDocumento).
    std::function<void(const QString &dataSet)> abreEdicion;
    // Whether abreEdicion has a dialog for that data set; unset: for every one.
    std::function<bool(const QString &dataSet)> hayEdicion;
    // The photo source of ObtenerFotografia; none: nothing can be captured.
    std::shared_ptr<FuenteFotografia> fuenteFotografia;
    // The document routines: the blob of the current row opened with its application (only the
    // allowed types; the file's name or ""), a file loaded into it, and the description of a type.
    std::function<QString(ClientDataSet &, const QString &campoBlob, const QString &campoExtension)>
        abreDocumento;
    std::function<bool(ClientDataSet &, const QString &archivo, const QString &campoBlob,
                       const QString &campoExtension)>
        cargaDocumento;
    std::function<QString(const QString &extension)> descripcionTipoDocumento;
    // Starts the mass shift change (process 199) with the parameters and, verified, the list of
    // employees; the answer of the starter.
    std::function<bool(const VelaParams &, ClientDataSet &lista, bool verificacion)> arrancaCambioMasivo;
    // Today, for the ages of the relatives; unset: the machine's date.
    std::function<DateTime()> hoy;
};

// The small personal records of the active employee: images and the identification photo,
// relatives, previous courses and positions, the employee file documents, the document of an
// Infonavit credit movement, the candidate's data and the mass shift change. Relatives, courses,
// positions and images are saved as soon as a row is posted or deleted; documents through their
// send. Documents are opened only through the document routine, which opens allowed types only.
// A view over the module: its state is dm.estado<EstadoRegistrosPersonales>().
class RegistrosPersonales final
{
public:
    static constexpr int kDerechoImagenes = 11;
    static constexpr int kBitAgregar = 2;
    static constexpr int kBitModificar = 8;
    // Keep the original size of the photos.
    static constexpr int kGlobalConservaTamanoFoto = 229;
    static constexpr int kEntidadEmpleado = 10;

    explicit RegistrosPersonales(DmRecursos &dm)
        : m_dm(dm)
    {}

    EstadoRegistrosPersonales &estado() const;

    // Whether the screens installed an edit dialog for the data set's rows.
    bool hayEdicion(const QString &dataSet) const;

    // The age in whole years of someone born on that date: the whole days to today over 365.25;
    // -1 for no date.
    static int edadPariente(DateTime nacimiento, DateTime hoy);

    // Captures the employee's photo into cdsEmpFoto (a new "FOTO" row or the current row).
    void obtenerFotografia();
    // Opens the current employee file document.
    void abreDocumentoExpediente();
    // The document of the current Infonavit credit movement: loaded (with its name), opened and
    // cleared.
    bool cargaDocumento(const QString &archivo, const QString &nombre, bool encimarArchivo);
    void abreDocumento();
    void borraDocumento();

    // The employees the mass shift change would touch, into cdsDataSet.
    void cambioMasivoTurnoGetLista(const VelaParams &parametros);
    // Starts the mass shift change; verified, with the rows of cdsDataSet that the user kept.
    bool cambioMasivoTurno(const VelaParams &parametros, bool verificacion);

    void instala();

private:
    void instalaFoto();
    void instalaParientes();
    void instalaAntecedentes();
    void instalaDocumentos();
    // The after-post and after-delete save of a record family.
    void graba(VelaClientDataSet &ds);

    DmRecursos &m_dm;
};

} // namespace cardo
