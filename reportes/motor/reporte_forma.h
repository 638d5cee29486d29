#pragma once

#include "reportes/datos_impresion.h"
#include "reportes/motor/motor_bandas.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class SQLAgenteClient;

// Where templates and logos come from when they are kept by the server (over HTTP, or with the
// company's setting 344): the bytes by name, or an Error with the server's message. The report
// data module fills it; with none set, only the templates folder is read.
struct FuentePlantillas final
{
    std::function<QByteArray(const QString &nombre)> plantilla;
    std::function<QByteArray(const QString &nombre)> logo;
    // Templates and logos are the server's.
    bool delServidor = false;

    static constexpr qint64 kMaxPlantilla = 4 * 1024 * 1024;
    static constexpr qint64 kMaxLogo = 8 * 1024 * 1024;
};

// A template (".QR2") as this system writes them: a JSON document of bands and controls. Raises
// Error for anything else (for instance the binary templates of an old designer).
DefinicionReporte leePlantilla(const QByteArray &bytes);

// A form or label report run from a user template: init() loads it and adds every formula of
// it as a column of the query; once the query has run, generaForma() binds each control to its
// result column and previews, prints or exports.
class ReporteForma final
{
public:
    explicit ReporteForma(FuentePlantillas fuente = {});

    // Loads the template of datos.archivo (a name without folder is taken from the templates
    // folder) and adds its formulas to the query. A template that cannot be read shows "Error al
    // Cargar Plantilla <file>" and gives false: nothing half-loaded is ever printed. A missing
    // template that is not the server's leaves the default layout. hayImagenes tells whether the
    // result must bring pictures.
    bool init(SQLAgenteClient &agente, const DatosImpresion &datos, int countParametros, bool &hayImagenes,
              const QString &dirPlantillas);

    // The layout bound to the result columns.
    DefinicionReporte defineForma(const QString &nombre) const;
    // Binds, prepares the pages for the rows and applies the print data; false after a message.
    bool generaForma(const QString &nombre, bool esPreview, ClientDataSet &dataSet);

    const DefinicionReporte &plantilla() const { return m_def; }

private:
    void primeraPasada(BandaReporte &banda, int &grupos);
    void agregaImagen(ControlReporte &control, int banda, bool deDatos, const QString &campo);

    FuentePlantillas m_fuente;
    DefinicionReporte m_def;
    DatosImpresion m_datos;
    SQLAgenteClient *m_agente = nullptr;
    QString m_dir;
    int m_countParams = 0;
    int m_imagenes = 0;
    bool m_hayImagenes = false;
    bool m_empleadoAgregado = false;
    bool m_maestroAgregado = false;
};

} // namespace cardo
