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

// What a listing's run reads of the session and the machine.
struct ContextoCorridaListado final
{
    SesionConsultaReporte sesion;
    // Whether the computer has printers; unset: it has.
    std::function<bool()> hayImpresoras;
    // The computer's printers, in the order the printing takes them by number; unset: the
    // system's list.
    std::function<QStringList()> impresorasInstaladas;
    // The formula of a stored condition (QU_FILTRO of QU_CODIGO); unset or empty: none.
    std::function<QString(const QString &codigo)> filtroCondicion;
    // The save dialog of a run to a file whose name has no folder: true with the chosen file.
    std::function<bool(TipoFormato formato, QString &archivo)> escogeArchivo;
};

// The report's parameters evaluated by the server into valores (shown to the user where the
// program has the parameters dialog), the description left with the edited report's entity: false
// when the user cancelled; the server's refusal raises on the parameters' page.
bool evaluaParametrosCorrida(DmReportes &dm, SQLAgenteClient &agente, std::vector<CampoMaster> &parametros,
                             OleVariant &valores);
// The header's part of a report's query: its entity and table, its stored condition and its filter.
EncabezadoConsultaReporte encabezadoConsulta(const ClientDataSet &encabezado,
                                             const ContextoCorridaListado &contexto,
                                             const QString &filtroEspecial = {});

// Where a run sends the listing (0 the printer or the format's file, 1 the preview, 2 the chart).
enum class PantallaReporte : quint8 { tpImpresora, tpPreview, tpGrafica };

// Runs the listing whose header is the report data module's cdsEditReporte with the items of a
// definition: the output checks first (each refusal an ErrorEnPagina, before any query), then the
// parameters, the report's filters and the session's limits, the items, the server's query, and
// the output: the list report to the preview, the printer or an export file, the text file of the
// ASCII formats, the mail merge, the Excel workbook or the chart. A listing of the main entity 132
// prints its groups as the report levels for the run only. A query without rows raises
// "No Hay Registros que Cumplan con los Filtros Especificados" on the filters' page; a formula the
// server refuses raises its message.
class CorridaListado final
{
public:
    CorridaListado(DmReportes &dm, ContextoCorridaListado contexto);

    // True when the output was made; false when the user cancelled (the parameters dialog, a
    // template that is missing) or an output failed after its own message.
    bool ejecuta(DefinicionListado &definicion, PantallaReporte pantalla, const QString &filtroEspecial = {});

    // The same run up to the server's query, without an output: the report data module's
    // cdsResultados then holds the rows, each item linked to its column. True when rows came; false
    // when the user cancelled the parameters.
    bool consulta(DefinicionListado &definicion, const QString &filtroEspecial = {});

    // The page range of a print ("1" to "9999" when not given).
    void setRangoPaginas(const QString &inicial, const QString &final)
    {
        m_paginaInicial = inicial;
        m_paginaFinal = final;
    }

    const SQLAgenteClient &agente() const { return m_agente; }
    const DatosImpresion &datosImpresion() const { return m_datos; }
    // The file that the last run wrote, if any.
    const QString &archivoEscrito() const { return m_archivo; }

private:
    SalidaListado salidaDeEncabezado() const;
    // A blank template is the templates folder's "DEFAULT.QR2"; a name without extension gets
    // ".QR2" and one without folder the templates folder (the mail merges' documents too).
    QString resuelvePlantilla(const QString &plantilla, TipoFormato formato) const;
    void agregaItems(DefinicionListado &definicion, QString &filtroFormula, QString &filtroDescrip);
    // The lines under the listing's title: the active period of a payroll entity with its dates,
    // and the description of the filters the run applied.
    QString encabezadoListado() const;
    void enlazaColumnas(DefinicionListado &definicion);
    bool generaSalida(DefinicionListado &definicion, PantallaReporte pantalla);

    DmReportes &m_dm;
    ContextoCorridaListado m_contexto;
    SQLAgenteClient m_agente;
    DatosImpresion m_datos;
    QString m_archivo;
    QString m_filtros;
    QString m_paginaInicial;
    QString m_paginaFinal;
    bool m_soloConsulta = false;
};

} // namespace cardo
