/*
 * Turns a form report's stored settings and definition into a finished preview, print job or
 * export file. The free functions map an output position to a format and tell which settings that
 * format uses. In a run, datosImpresion checks the output settings first, then the parameters are
 * evaluated, the export file is settled, the query is gathered in m_agente and sent, and
 * ReporteForma draws the result. A chosen export file and the flag for an edited name outlive the
 * run, so one CorridaForma serves several runs of the same report. Refusals travel as exceptions
 * that name the page and control to show.
 */
#include "reportes/catalogo/corrida_forma.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "reportes/agrega_sql.h"
#include "reportes/archivos_reporte.h"
#include "reportes/campos_encabezado.h"
#include "reportes/catalogo/archivo_definicion.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/reporte_forma.h"

#include <QDir>
#include <QFileInfo>

namespace cardo {

namespace {

const char *const kCfSinPlantilla = "La Forma no se Puede Generar si no se Indica una Plantilla";
const char *const kCfSinImpresoras = "La Computadora No tiene Impresoras Instaladas";
// Also searched for inside the server's error text in ejecuta, so changing the wording here stops
// a query without rows from being recognised.
const char *const kCfSinRegistros = "No Hay Registros que Cumplan con los Filtros Especificados";

// RE_PFILE stores a position in this table, so inserting or moving an entry changes the format of
// reports already saved. New formats go at the end.
constexpr TipoFormato kCfFormatosForma[] = {
    TipoFormato::tfImpresora, TipoFormato::tfHTML, TipoFormato::tfQRP, TipoFormato::tfTXT, TipoFormato::tfXLS,
    TipoFormato::tfRTF,       TipoFormato::tfWMF,  TipoFormato::tfPDF, TipoFormato::tfBMP, TipoFormato::tfTIF,
    TipoFormato::tfPNG,       TipoFormato::tfJPEG, TipoFormato::tfEMF, TipoFormato::tfSVG, TipoFormato::tfHTM,
    TipoFormato::tfWB1,       TipoFormato::tfWK2,  TipoFormato::tfDIF, TipoFormato::tfSLK,
};

// Backslashes count as slashes, so "C:\docs\a.pdf" and "docs/a.pdf" both have a folder. A drive
// alone, as in "C:a.pdf", does not count as one.
bool tieneCarpeta(const QString &archivo)
{
    return QString(archivo).replace(QLatin1Char('\\'), QLatin1Char('/')).contains(QLatin1Char('/'));
}

// Blank or non-numeric text gives siNo. A number that parses is returned as it is, zero and
// negatives included, without a range check.
int numeroONada(const QString &texto, int siNo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : siNo;
}

} // namespace

// A position outside the table is pulled to its nearest end: with 19 formats, -1 gives the printer
// and 40 gives position 18, tfSLK.
TipoFormato formatoDeSalidaForma(int salida)
{
    constexpr int n = int(std::size(kCfFormatosForma));
    return kCfFormatosForma[std::clamp(salida, 0, n - 1)];
}

bool formaUsaImpresora(TipoFormato formato)
{
    return formato == TipoFormato::tfImpresora;
}

bool formaUsaArchivo(TipoFormato formato)
{
    return formato != TipoFormato::tfImpresora;
}

// The three formats refused here are absent from kCfFormatosForma, so a format taken from
// formatoDeSalidaForma uses a template.
bool formaUsaPlantilla(TipoFormato formato)
{
    return formato != TipoFormato::tfASCIIFijo && formato != TipoFormato::tfASCIIDel &&
           formato != TipoFormato::tfCSV;
}

bool formaTieneConfiguracion(TipoFormato formato)
{
    return formato != TipoFormato::tfImpresora && formato != TipoFormato::tfQRP && formaUsaPlantilla(formato);
}

QString archivoDefaultForma(const QString &titulo, TipoFormato formato)
{
    // The enumerator's number is the position in lfExtFormato, so the enum and that list must keep
    // the same order.
    return titulo.trimmed() + QLatin1Char('.') + obtieneElemento(ListasFijas::lfExtFormato, int(formato));
}

// The stored position and copies are forced into range here, so a damaged header still gives
// usable options. Printer and page range keep the defaults of OpcionesForma because they are not
// read from the header.
OpcionesForma opcionesFormaDeEncabezado(const ClientDataSet &encabezado)
{
    OpcionesForma o;
    o.salida = std::clamp(enteroEncabezado(encabezado, "RE_PFILE"), 0, int(std::size(kCfFormatosForma)) - 1);
    o.copias = std::max(1, enteroEncabezado(encabezado, "RE_COPIAS"));
    o.plantilla = textoEncabezado(encabezado, "RE_REPORTE");
    o.archivo = textoEncabezado(encabezado, "RE_ARCHIVO");
    return o;
}

CorridaForma::CorridaForma(DmReportes &dm, ContextoCorridaForma contexto)
    : m_dm(dm)
    , m_contexto(std::move(contexto))
{}

// Checks go from printer to template, and the first failure is the one reported. In the result,
// archivo is the template to read and exportacion is the file to write.
DatosImpresion CorridaForma::datosImpresion(const OpcionesForma &opciones, bool esPreview)
{
    DatosImpresion datos;
    datos.tipo = formatoDeSalidaForma(opciones.salida);
    const bool hayImpresoras = !m_contexto.hayImpresoras || m_contexto.hayImpresoras();
    // A preview needs no printer, so a computer without one can still show the form.
    if (datos.tipo == TipoFormato::tfImpresora && !esPreview && !hayImpresoras) {
        throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_PRINTER"),
                            QString::fromLatin1(kCfSinImpresoras));
    }
    datos.impresora = opciones.impresora < 0 ? -1 : opciones.impresora;
    datos.copias = std::max(1, opciones.copias);
    datos.pagInicial = numeroONada(opciones.paginaInicial, 1);
    datos.pagFinal = numeroONada(opciones.paginaFinal, 9999);
    datos.archivo = opciones.plantilla.trimmed();
    datos.exportacion = opciones.archivo.trimmed();
    if (datos.archivo.isEmpty()) {
        throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_REPORTE"),
                            QString::fromLatin1(kCfSinPlantilla));
    }
    // A template is a file of the templates folder, named without a folder, drive or "..".
    if (!ArchivoDefinicion::esNombreSimple(datos.archivo)) {
        throw ErrorEnPagina(
            PaginaEditor::peImpresora, QStringLiteral("RE_REPORTE"),
            QString::fromUtf8("La plantilla «%1» no es válida: debe ser un nombre de archivo de la "
                              "carpeta de plantillas, sin carpeta ni unidad")
                .arg(datos.archivo.left(100)));
    }
    // "carta" becomes "carta.QR2", while "carta.v2" keeps its own suffix. The test comes after the
    // name check, so it sees a bare file name.
    if (QFileInfo(datos.archivo).suffix().isEmpty()) {
        datos.archivo += QStringLiteral(".QR2");
    }
    const QString dir = m_dm.contexto().dirPlantillas ? m_dm.contexto().dirPlantillas() : QString();
    // Folder and name are joined without a separator, so the folder text must end with its own.
    datos.archivo = dir + datos.archivo;
    // This client reaches the server over REST: a template this computer lacks is the server's.
    return datos;
}

// Works on copies and a local agent, leaving the caller's definition and the query of the last run
// in m_agente untouched. Without parameters the name comes back trimmed and nothing is evaluated.
QString CorridaForma::evaluaNombreArchivo(const DefinicionListado &definicion, const QString &archivo)
{
    DefinicionListado copia = definicion;
    const int nParams = int(copia.parametros.size());
    if (nParams == 0 || archivo.trimmed().isEmpty()) {
        return archivo.trimmed();
    }
    OleVariant valores = OleVariant::createArray(1, DmReportes::kMaxParametros);
    SQLAgenteClient agente;
    QString error;
    // A failure raises an error here even when no message came back. In ejecuta the same empty
    // message means a cancelled run.
    if (!m_dm.evaluaParametrosCorrida(agente, copia.parametros, error, valores, false)) {
        throw Error(error.isEmpty() ? QStringLiteral("No se pudieron evaluar los parámetros") : error);
    }
    return reemplazaParametros(archivo.trimmed(), nParams, valores, false, false);
}

bool CorridaForma::ejecuta(const DefinicionListado &definicion, const OpcionesForma &opciones, bool esPreview,
                           const QString &filtroEspecial, bool soloFiltroEspecial)
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    // An empty header is accepted while it is being inserted, so a new report can be run before it
    // is first posted.
    if (!h.isActive() || (h.isEmpty() && h.state() != DataSetState::Insert)) {
        throw Error(QStringLiteral("No hay un reporte para ejecutar"));
    }
    DatosImpresion datos = datosImpresion(opciones, esPreview);

    // The parameters, evaluated by the server (and shown to the user where the program asks).
    DefinicionListado copia = definicion;
    // The parameters, orders and filters are handed to the helpers from this copy, so the caller's
    // definition stays as it was.
    const int nParams = int(copia.parametros.size());
    OleVariant valoresParams = OleVariant::createArray(1, DmReportes::kMaxParametros);
    QString error;
    if (!m_dm.evaluaParametrosCorrida(m_agente, copia.parametros, error, valoresParams, true)) {
        if (error.isEmpty()) {
            return false;
        }
        throw ErrorEnPagina(PaginaEditor::peFiltros, QStringLiteral("LbFiltros"), error);
    }
    if (nParams > 0 && !datos.exportacion.isEmpty()) {
        // Done before the folder test below, because a parameter's value can itself bring the
        // folder into the name.
        datos.exportacion = reemplazaParametros(datos.exportacion, nParams, valoresParams, false, false);
    }

    // The export file: one with a folder is the user's choice; editing it to a bare name asks again.
    if (tieneCarpeta(datos.exportacion)) {
        m_exportaUser = datos.exportacion;
    } else if (m_cambioArchivo) {
        // A bare name leaves the earlier choice in force until it is edited. After "carta.pdf" was
        // saved as "C:/docs/carta.pdf", the next run writes there again without asking; once
        // marcaCambioArchivo is called, it asks.
        m_exportaUser.clear();
    }
    // Cleared after the parameters are settled, so a run cancelled there still remembers the edit.
    m_cambioArchivo = false;
    if (!esPreview && datos.tipo != TipoFormato::tfImpresora) {
        if (m_exportaUser.isEmpty()) {
            QString mensaje;
            const QString ext = obtieneElemento(ListasFijas::lfExtFormato, int(datos.tipo));
            const QString documentos = m_contexto.dirDocumentos ? m_contexto.dirDocumentos() : QString();
            QString archivo = verificaArchivoExportacion(datos, ext, QString(), mensaje);
            if (!mensaje.isEmpty()) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"), mensaje);
            }
            if (!documentos.isEmpty()) {
                // The proposal keeps just the file name and moves it into the documents folder.
                // The dialog may then replace it through the reference.
                archivo = QDir(documentos).filePath(QFileInfo(archivo).fileName());
            }
            // With no dialog set there is no way to choose a file, so the run ends as if the user
            // had cancelled.
            if (!m_contexto.escogeArchivo || !m_contexto.escogeArchivo(datos.tipo, archivo)) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QStringLiteral("Forma cancelada por el usuario"));
            }
            m_exportaUser = archivo;
        } else {
            // A remembered path is tested again on each export, since its folder may have been
            // removed after the earlier run. A path ending in a slash passes the folder test but
            // has no file name.
            const QFileInfo elegido(m_exportaUser);
            if (!elegido.absoluteDir().exists()) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QStringLiteral("El Directorio No Existe"));
            }
            if (elegido.fileName().trimmed().isEmpty()) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QString::fromUtf8("No se especificó un nombre de archivo"));
            }
        }
        datos.exportacion = m_exportaUser;
    }

    // The agent is reused between runs, so the previous query must be emptied before this one is
    // built.
    m_agente.clear();
    m_agente.entidad = enteroEncabezado(h, "RE_ENTIDAD");
    m_agente.parametros = valoresParams;
    EncabezadoConsultaReporte encabezado;
    encabezado.entidad = m_agente.entidad;
    encabezado.enTabla = textoEncabezado(h, "EN_TABLA");
    encabezado.nivel0 = textoEncabezado(h, "EN_NIVEL0").trimmed() == QLatin1String("S");
    encabezado.filtroEspecial = filtroEspecial;
    const QString condicion = textoEncabezado(h, "QU_CODIGO").trimmed();
    if (!soloFiltroEspecial && !condicion.isEmpty() && m_contexto.filtroCondicion) {
        encabezado.condicion = m_contexto.filtroCondicion(condicion);
    }
    if (!soloFiltroEspecial) {
        encabezado.filtro = textoEncabezado(h, "RE_FILTRO");
    }
    QString filtroFormula;
    QString filtroDescrip;
    // agregaFiltrosReporte has to stay on the left of the "&&": it adds to the agent, and with the
    // operands swapped soloFiltroEspecial would skip the call and lose the opener's condition.
    const bool propios =
        agregaFiltrosReporte(m_agente, encabezado, m_contexto.sesion, nParams) && !soloFiltroEspecial;
    // Form reports add no columns: the template names the fields it shows.
    for (OrdenOpciones &o : copia.ordenes) {
        agregaSQLOrden(m_agente, o, nParams);
    }
    if (propios) {
        const ContextoReporte contexto =
            m_dm.contexto().contextoFiltros ? m_dm.contexto().contextoFiltros() : ContextoReporte();
        for (FiltroOpciones &f : copia.filtros) {
            // Besides adding to the agent, the filters build up filtroFormula and filtroDescrip,
            // which construyeSQL receives below.
            agregaSQLFiltro(m_agente, f, filtroFormula, filtroDescrip, contexto);
        }
    }
    // Outside the test on propios, so the session's limit applies even when the report's own
    // filters are left out.
    agregaLimiteSupervisor(m_agente, encabezado, m_contexto.sesion, nParams);

    ReporteForma forma(m_dm.fuentePlantillas());
    bool hayImagenes = false;
    const QString dir = m_dm.contexto().dirPlantillas ? m_dm.contexto().dirPlantillas() : QString();
    // Must run before construyeSQL: the template adds to the agent what it needs from the query,
    // and hayImagenes is passed on to the server call.
    if (!forma.init(m_agente, datos, nParams, hayImagenes, dir)) {
        return false;
    }
    VelaParams servidor;
    servidor.addBoolean(QStringLiteral("GeneraBitacora"), false);
    if (!m_dm.construyeSQL(m_agente, error, filtroFormula, filtroDescrip, servidor, false, hayImagenes)) {
        // A failure with a blank message is treated as a query without rows. The text is searched
        // for rather than compared, so a longer message containing it also leads to the filters'
        // page.
        if (error.trimmed().isEmpty() || error.contains(QLatin1String(kCfSinRegistros))) {
            throw ErrorEnPagina(PaginaEditor::peFiltros, QStringLiteral("LbFiltros"),
                                error.trimmed().isEmpty() ? QString::fromLatin1(kCfSinRegistros) : error);
        }
        throw Error(error);
    }
    registraFuncionesResultado();
    return forma.generaForma(textoEncabezado(h, "RE_NOMBRE"), esPreview, m_dm.cdsResultados());
}

} // namespace cardo
