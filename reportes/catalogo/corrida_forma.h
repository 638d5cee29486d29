#pragma once

#include "reportes/condiciones_reporte.h"
#include "reportes/datos_impresion.h"
#include "reportes/definicion_listado.h"
#include "reportes/sql_agente_client.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmReportes;

// The output kinds of a form report, in the order of its list (lfFormatoFormas), as formats.
TipoFormato formatoDeSalidaForma(int salida);
// Whether each group of controls of the form editor's "Impresora" page works for a format.
bool formaUsaImpresora(TipoFormato formato);
bool formaUsaArchivo(TipoFormato formato);
bool formaUsaPlantilla(TipoFormato formato);
bool formaTieneConfiguracion(TipoFormato formato);
// The file a form report proposes for a format: its title, ".", the format's extension.
QString archivoDefaultForma(const QString &titulo, TipoFormato formato);

// The output settings of a form run, as its editor's "Impresora" page holds them.
struct OpcionesForma final
{
    int salida = 0; // position in lfFormatoFormas
    // -1 the default printer, else the position among the installed printers.
    int impresora = -1;
    int copias = 1;
    QString paginaInicial = QStringLiteral("1");
    QString paginaFinal = QStringLiteral("9999");
    QString plantilla;
    QString archivo;
};

// The stored output settings of a form report's header (RE_PFILE, RE_COPIAS, RE_REPORTE,
// RE_ARCHIVO), with the default printer and every page.
OpcionesForma opcionesFormaDeEncabezado(const ClientDataSet &encabezado);

// What a form run reads of the session and the machine.
struct ContextoCorridaForma final
{
    SesionConsultaReporte sesion;
    // Whether the computer has printers; unset: it has.
    std::function<bool()> hayImpresoras;
    // The formula of a stored condition (QU_FILTRO of QU_CODIGO); unset or empty: none.
    std::function<QString(const QString &codigo)> filtroCondicion;
    // The save dialog of an export: true with the chosen file.
    std::function<bool(TipoFormato formato, QString &archivo)> escogeArchivo;
    // The user's documents folder; unset or empty: unknown.
    std::function<QString()> dirDocumentos;
};

// Runs the form or label report whose header is the report data module's cdsEditReporte: the
// output data checked first (each refusal an ErrorEnPagina on the page and control concerned,
// before any query), then the parameters, the report's filters (or the opener's condition
// instead) and the session's limits, the orders and filters of the definition, the template's
// formulas, the server's query, and the forms to the preview, the printer or an export file.
// The file chosen for an export is kept for the next run until the file name is edited to one
// without folder. A query without rows raises "No Hay Registros que Cumplan con los Filtros
// Especificados" on the filters' page; a refusal of the server raises its message.
class CorridaForma final
{
public:
    CorridaForma(DmReportes &dm, ContextoCorridaForma contexto);

    // The print data of a run (preview or not) before any query; raises ErrorEnPagina.
    DatosImpresion datosImpresion(const OpcionesForma &opciones, bool esPreview);
    // True when the forms were made; false when the user cancelled the parameters. With
    // soloFiltroEspecial the opener's condition is the only one, also when blank (the forms of a
    // screen's record, or of every row).
    bool ejecuta(const DefinicionListado &definicion, const OpcionesForma &opciones, bool esPreview,
                 const QString &filtroEspecial = {}, bool soloFiltroEspecial = false);

    // The file name with the report's parameters evaluated (without asking the user).
    QString evaluaNombreArchivo(const DefinicionListado &definicion, const QString &archivo);

    // The file name was edited since the last run.
    void marcaCambioArchivo() { m_cambioArchivo = true; }
    const QString &exportaUser() const { return m_exportaUser; }
    const SQLAgenteClient &agente() const { return m_agente; }

private:
    DmReportes &m_dm;
    ContextoCorridaForma m_contexto;
    SQLAgenteClient m_agente;
    QString m_exportaUser;
    bool m_cambioArchivo = false;
};

} // namespace cardo
