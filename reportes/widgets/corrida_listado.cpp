/*
 * Turns a report definition and the edited header into a finished listing: a printed or previewed
 * report, a text file, a mail merge, a workbook or a chart. A run settles the output and its file
 * first, so most refusals come before the server is asked, then evaluates the parameters, gathers
 * fields, groups, orders and filters into one query agent, and links each item to its result
 * column. The output step then reads the rows from the data module's result set. The agent and the
 * output data are members shared by these steps, so their order matters and each run overwrites
 * the last one's.
 */
#include "reportes/widgets/corrida_listado.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_params.h"
#include "reportes/agrega_sql.h"
#include "reportes/campos_encabezado.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/motor/excel_appender.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/mail_merge.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/parametros_reporte.h"
#include "reportes/reporte_ascii.h"
#include "reportes/widgets/campos_encabezado.h"
#include "reportes/widgets/grafica.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/reporte_grafica.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace cardo {

namespace {

// The server's refusal, on the page of the item whose formula it quotes when there is one.
[[noreturn]] void refusaFormula(const DefinicionListado &definicion, const QString &error)
{
    // Both ways out of this function throw, so a caller can treat it as the end of the run. The
    // error that names a page is preferred because it tells the editor where the formula is.
    if (std::optional<ErrorEnPagina> enPagina = errorEnPaginaDeFormula(definicion, error)) {
        throw std::move(*enPagina);
    }
    throw Error(error);
}

} // namespace

namespace {

// Serves twice in ejecuta: as the message raised when the error comes back blank, and as the text
// searched for inside the error to recognise a query without rows. A change of wording must keep
// matching what construyeSQL returns.
const char *const kSinRegistros = "No Hay Registros que Cumplan con los Filtros Especificados";

// These formats are written by ReporteAscii and not by the export engine, so ejecuta also leaves
// them out of the engine's availability check.
bool clFormatoTexto(TipoFormato f)
{
    return f == TipoFormato::tfASCIIFijo || f == TipoFormato::tfASCIIDel || f == TipoFormato::tfCSV;
}

} // namespace

QString CorridaListado::resuelvePlantilla(const QString &plantilla, TipoFormato formato) const
{
    // The folder is put before the name with no separator added, so it has to end in one:
    // "C:/plantillas/" and "VENTAS" give "C:/plantillas/VENTAS.QR2".
    const QString dir = m_dm.contexto().dirPlantillas ? m_dm.contexto().dirPlantillas() : QString();
    const bool documento = formato == TipoFormato::tfMailMerge || formato == TipoFormato::tfMailMergeXLS;
    QString nombre = plantilla.trimmed();
    // A merge has no default document, so a blank name stays blank for it instead of becoming the
    // folder alone.
    if (nombre.isEmpty()) {
        return documento ? QString() : dir + QStringLiteral("DEFAULT.QR2");
    }
    // Any suffix counts as an extension: "VENTAS.V2" stays as it is. A merge document is never
    // given ".QR2", since it is not a report template.
    if (!documento && QFileInfo(nombre).suffix().isEmpty()) {
        nombre += QStringLiteral(".QR2");
    }
    // The slashes are made equal only to look for a folder; the name returned keeps the ones the
    // user typed.
    const QString normal = QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normal.contains(QLatin1Char('/')) ? nombre : dir + nombre;
}

bool evaluaParametrosCorrida(DmReportes &dm, SQLAgenteClient &agente, std::vector<CampoMaster> &parametros,
                             OleVariant &valores)
{
    QString error;
    if (!dm.evaluaParametrosCorrida(agente, parametros, error, valores, true)) {
        // A failure with no text means that the user cancelled and is a quiet false; one with text
        // is a refusal and is raised.
        if (error.isEmpty()) {
            return false;
        }
        throw ErrorEnPagina(PaginaEditor::peParametros, QStringLiteral("EFormulaParametro"), error);
    }
    return true;
}

EncabezadoConsultaReporte encabezadoConsulta(const ClientDataSet &h, const ContextoCorridaListado &contexto,
                                             const QString &filtroEspecial)
{
    EncabezadoConsultaReporte encabezado;
    encabezado.entidad = enteroEncabezado(h, "RE_ENTIDAD");
    encabezado.enTabla = textoEncabezado(h, "EN_TABLA");
    encabezado.nivel0 = siEncabezado(h, "EN_NIVEL0");
    encabezado.filtroEspecial = filtroEspecial;
    const QString condicion = textoEncabezado(h, "QU_CODIGO").trimmed();
    // The lookup is called only with a code that is not blank; otherwise the query's condition
    // keeps its initial value.
    if (!condicion.isEmpty() && contexto.filtroCondicion) {
        encabezado.condicion = contexto.filtroCondicion(condicion);
    }
    encabezado.filtro = textoEncabezado(h, "RE_FILTRO");
    return encabezado;
}

CorridaListado::CorridaListado(DmReportes &dm, ContextoCorridaListado contexto)
    : m_dm(dm)
    , m_contexto(std::move(contexto))
{}

SalidaListado CorridaListado::salidaDeEncabezado() const
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    SalidaListado s;
    // A stored number outside the known formats is brought to the nearest end, so -3 is taken as
    // format 0 and the cast cannot give a value past the last format.
    s.formato = TipoFormato(std::clamp(enteroEncabezado(h, "RE_PFILE"), 0, int(TipoFormato::tfMailMergeXLS)));
    s.copias = enteroEncabezado(h, "RE_COPIAS", 1);
    s.plantilla = textoEncabezado(h, "RE_REPORTE").trimmed();
    s.archivo = textoEncabezado(h, "RE_ARCHIVO").trimmed();
    s.separador = textoEncabezado(h, "RE_CFECHA");
    // The workbook's settings are kept in header columns with unrelated names: the sheet in
    // RE_FONTNAM, the starting column in RE_ALTO and the starting row in RE_ANCHO.
    s.hoja = textoEncabezado(h, "RE_FONTNAM");
    s.columna = enteroEncabezado(h, "RE_ALTO", 1);
    s.renglon = enteroEncabezado(h, "RE_ANCHO", 1);
    s.refrescar = siEncabezado(h, "RE_GENERAL");
    s.soloTotales = siEncabezado(h, "RE_SOLOT");
    s.paginaInicial = m_paginaInicial;
    s.paginaFinal = m_paginaFinal;
    // The printer chosen in the editor, by its name; the default one when it is none of them.
    const QString impresora = textoEncabezado(h, "RE_PRINTER").trimmed();
    // A name with this prefix stands for the default printer, so the installed ones are not listed
    // and the printer number keeps its initial value.
    if (!impresora.isEmpty() && !impresora.startsWith(QLatin1String("IMPRESORA DEFAULT:"))) {
        const QStringList instaladas =
            m_contexto.impresorasInstaladas ? m_contexto.impresorasInstaladas() : impresorasInstaladas();
        // The number is the position in the list from 0: the second printer is 1. A name that is
        // not installed gives -1.
        s.impresora = int(instaladas.indexOf(impresora));
    }
    return s;
}

bool CorridaListado::ejecuta(DefinicionListado &definicion, PantallaReporte pantalla,
                             const QString &filtroEspecial)
{
    // Cleared before anything can fail, so that a refused or cancelled run does not report the
    // file of the one before.
    m_archivo.clear();
    const ClientDataSet &h = m_dm.cdsEditReporte();
    // A new report runs before its first save: its header is the row being inserted.
    if (!h.isActive() || (h.isEmpty() && h.state() != DataSetState::Insert)) {
        throw Error(QStringLiteral("No hay un reporte para ejecutar"));
    }
    SalidaListado salida = salidaDeEncabezado();
    const TipoFormato formato = salida.formato;
    // A merge counts as a file even in preview, because generaSalida makes the merged document
    // whether or not a preview was asked for. Other formats go to a file only when the run is not
    // a preview or a chart.
    const bool aArchivo = (pantalla == PantallaReporte::tpImpresora && formato != TipoFormato::tfImpresora) ||
                          (pantalla == PantallaReporte::tpPreview && formato == TipoFormato::tfMailMerge);

    const int nParams = int(definicion.parametros.size());
    // Sized for the maximum and not for the report's own count; nParams tells the later calls how
    // many are in use.
    OleVariant valoresParams = OleVariant::createArray(1, DmReportes::kMaxParametros);
    salida.plantilla = resuelvePlantilla(salida.plantilla, formato);
    if (aArchivo && formato != TipoFormato::tfMailMergeXLS) {
        // With the extension "csv", a report titled "Ventas" and no file name gets "Ventas.csv".
        // That name has no folder, so it still goes through the save dialog below.
        const QString ext = obtieneElemento(ListasFijas::lfExtFormato, int(formato));
        if (salida.archivo.isEmpty()) {
            salida.archivo = textoEncabezado(h, "RE_TITULO").trimmed() + QLatin1Char('.') + ext;
        }
        const QString normal = QString(salida.archivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!normal.contains(QLatin1Char('/'))) {
            QString elegido = salida.archivo;
            // A missing dialog is treated like a cancelled one. Unlike a cancel in the parameters,
            // this raises an error instead of returning false.
            if (!m_contexto.escogeArchivo || !m_contexto.escogeArchivo(formato, elegido)) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QStringLiteral("Listado cancelado por el usuario"));
            }
            salida.archivo = elegido;
        }
    }
    // A preview needs no printer: only a run to the printer asks for one.
    const bool hayImpresoras =
        pantalla != PantallaReporte::tpImpresora || !m_contexto.hayImpresoras || m_contexto.hayImpresoras();
    // From here on the output is described by m_datos and no longer by salida: the later checks,
    // the items' SQL and generaSalida all read it.
    m_datos = verificaSalidaListado(definicion, salida, hayImpresoras, aArchivo);
    if (aArchivo && !clFormatoTexto(formato) && formato != TipoFormato::tfMailMerge &&
        formato != TipoFormato::tfMailMergeXLS) {
        const QString refusal = DmExportEngine::mensajeFormatoNoDisponible(formato);
        if (!refusal.isEmpty()) {
            throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_PFILE"), refusal);
        }
    }
    // Checked here so that a missing document stops the run before the parameters are asked for
    // and the query is made. A chart does not use the document.
    if ((formato == TipoFormato::tfMailMerge || formato == TipoFormato::tfMailMergeXLS) &&
        pantalla != PantallaReporte::tpGrafica && !QFileInfo::exists(m_datos.archivo)) {
        throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_REPORTE"),
                            QStringLiteral("El Documento %1 No Ha Sido Encontrado.").arg(m_datos.archivo));
    }

    // The parameters, evaluated by the server (and shown to the user where the program asks).
    if (!evaluaParametrosCorrida(m_dm, m_agente, definicion.parametros, valoresParams)) {
        return false;
    }
    // The file name may hold parameters, so it can be completed only now that they have values.
    if (nParams > 0 && !m_datos.exportacion.isEmpty()) {
        m_datos.exportacion = reemplazaParametros(m_datos.exportacion, nParams, valoresParams, false, false);
    }

    // The agent has just served to evaluate the parameters and must be emptied before it takes the
    // listing's columns. The values survive because they are held in valoresParams and are given
    // back to it here.
    m_agente.clear();
    m_agente.entidad = enteroEncabezado(h, "RE_ENTIDAD");
    m_agente.parametros = valoresParams;
    const EncabezadoConsultaReporte encabezado = encabezadoConsulta(h, m_contexto, filtroEspecial);
    QString filtroFormula;
    QString filtroDescrip;
    // When the filters' step answers false no item is added to the query; the supervisor's limit
    // below is added in both cases.
    if (agregaFiltrosReporte(m_agente, encabezado, m_contexto.sesion, nParams)) {
        agregaItems(definicion, filtroFormula, filtroDescrip);
    }
    agregaLimiteSupervisor(m_agente, encabezado, m_contexto.sesion, nParams);

    VelaParams servidor;
    servidor.addBoolean(QStringLiteral("GeneraBitacora"), false);
    {
        // These vectors only point into the definition, which must keep its filters and groups in
        // place until the call below has used them.
        std::vector<const FiltroOpciones *> filtros;
        for (const FiltroOpciones &f : definicion.filtros) {
            filtros.push_back(&f);
        }
        std::vector<const GrupoOpciones *> grupos;
        for (const GrupoOpciones *g : definicion.enlazaGrupos()) {
            grupos.push_back(g);
        }
        const ContextoReporte contexto =
            m_dm.contexto().contextoFiltros ? m_dm.contexto().contextoFiltros() : ContextoReporte();
        agregaParametrosTablaTemporal(m_agente.entidad, servidor, filtros, grupos, contexto);
    }
    // Kept for encabezadoListado, which prints the description under the title after the query has
    // run.
    m_filtros = filtroDescrip;
    QString error;
    if (!m_dm.construyeSQL(m_agente, error, filtroFormula, filtroDescrip, servidor, false, false)) {
        // A blank error and the known text both mean that there were no rows, and lead to the
        // filters' page. Any other text is taken as a refused formula.
        if (error.trimmed().isEmpty() || error.contains(QLatin1String(kSinRegistros))) {
            throw ErrorEnPagina(PaginaEditor::peFiltros, QStringLiteral("LbFiltros"),
                                error.trimmed().isEmpty() ? QString::fromLatin1(kSinRegistros) : error);
        }
        refusaFormula(definicion, error);
    }
    if (m_agente.numErrores() > 0) {
        // Rows came back, but the server could not evaluate some formula: the run stops there.
        refusaFormula(definicion, m_agente.listaErrores.join(u'\n'));
    }
    // Needs the positions set by agregaItems and the columns as the query left them. It also comes
    // before the copy made for the levels, so that the copied items carry their links.
    enlazaColumnas(definicion);
    // A query alone ends here with the rows in cdsResultados; the groups are not turned into
    // levels and no output is touched.
    if (m_soloConsulta) {
        return true;
    }
    if (m_agente.entidad != DefinicionListado::kEntidadNiveles) {
        return generaSalida(definicion, pantalla);
    }
    // The levels' rewrite is the run's own: the items given keep their groups.
    DefinicionListado porNiveles = definicion;
    const auto niveles = porNiveles.convierteGruposNivel(m_agente.entidad, siEncabezado(h, "RE_SOLOT"));
    // This state belongs to the whole program and not to the run, so it is emptied first;
    // otherwise the levels of an earlier report would remain for this one.
    EstadoFuncionesReporte &estado = EstadoFuncionesReporte::programa();
    estado.nivelesTitulo = 0;
    estado.niveles = {};
    // Levels beyond the room in the state are left out. Only those with a formula count as titles:
    // with three levels and the second one's formula blank, nivelesTitulo ends at 2.
    for (std::size_t i = 0; i < niveles.size() && i < estado.niveles.size(); ++i) {
        estado.niveles[i] = {niveles[i].formula, niveles[i].titulo, niveles[i].campoDescripcion};
        if (!niveles[i].formula.isEmpty()) {
            ++estado.nivelesTitulo;
        }
    }
    porNiveles.enlazaGrupos();
    return generaSalida(porNiveles, pantalla);
}

bool CorridaListado::consulta(DefinicionListado &definicion, const QString &filtroEspecial)
{
    m_soloConsulta = true;
    // The flag is put back even when ejecuta throws; if it stayed set, the next full run would
    // stop after its query and still answer true.
    const auto restaura = qScopeGuard([this] { m_soloConsulta = false; });
    // Preview is passed because it asks for no printer and, except for a mail merge, for no file
    // name.
    return ejecuta(definicion, PantallaReporte::tpPreview, filtroEspecial);
}

void CorridaListado::agregaItems(DefinicionListado &definicion, QString &filtroFormula,
                                 QString &filtroDescrip)
{
    const int nParams = int(definicion.parametros.size());
    for (CampoListado &c : definicion.campos) {
        // The -1 marks a field outside the groups; the fields of a group's header and footer carry
        // that group's index instead.
        agregaSQLCampo(m_agente, c, m_datos, -1, nParams);
    }
    for (std::size_t i = 0; i < definicion.grupos.size(); ++i) {
        GrupoListado &g = definicion.grupos[i];
        // The first group adds no grouping to the query, though its fields are added with index 0.
        // With three groups, agregaSQLGrupo is called for 1 and 2.
        if (i > 0) {
            agregaSQLGrupo(m_agente, g.grupo, nParams);
        }
        for (CampoListado &c : g.encabezado) {
            agregaSQLCampo(m_agente, c, m_datos, int(i), nParams);
        }
        for (CampoListado &c : g.pie) {
            agregaSQLCampo(m_agente, c, m_datos, int(i), nParams);
        }
    }
    for (OrdenOpciones &o : definicion.ordenes) {
        agregaSQLOrden(m_agente, o, nParams);
    }
    const ContextoReporte contexto =
        m_dm.contexto().contextoFiltros ? m_dm.contexto().contextoFiltros() : ContextoReporte();
    for (FiltroOpciones &f : definicion.filtros) {
        // Each filter may add to the two texts, which ejecuta then passes to construyeSQL together
        // with the agent.
        agregaSQLFiltro(m_agente, f, filtroFormula, filtroDescrip, contexto);
    }
}

void CorridaListado::enlazaColumnas(DefinicionListado &definicion)
{
    const auto enlaza = [this](CampoListado &c) {
        // A negative position means that the item has no column in the query. It then keeps the
        // type and operation of its definition, while a linked item takes those of the agent's
        // column.
        c.sqlColumna = c.posAgente >= 0 ? m_agente.getColumna(c.posAgente) : nullptr;
        c.tipoImp = c.sqlColumna != nullptr ? c.sqlColumna->tipoFormula : c.tipoCampo;
        c.opImp = c.sqlColumna != nullptr ? c.sqlColumna->totalizacion : c.operacion;
    };
    for (CampoListado &c : definicion.campos) {
        enlaza(c);
    }
    for (GrupoListado &g : definicion.grupos) {
        for (CampoListado &c : g.encabezado) {
            enlaza(c);
        }
        for (CampoListado &c : g.pie) {
            enlaza(c);
        }
    }
}

QString CorridaListado::encabezadoListado() const
{
    QStringList lineas;
    // The payroll-period balance is read on the active period: the listing says which.
    if (m_agente.entidad == int(entidad::kBalancePeriodo) && m_dm.contexto().contextoFiltros) {
        const ContextoReporte contexto = m_dm.contexto().contextoFiltros();
        if (contexto.valorActivo) {
            QString periodo = QString::fromUtf8("Período %1 de %2")
                                  .arg(contexto.valorActivo(RDDValorActivo::vaNumeroNomina),
                                       contexto.valorActivo(RDDValorActivo::vaYearNomina));
            if (contexto.periodoActivo) {
                const auto [inicio, fin] = contexto.periodoActivo(false);
                // An unset start date counts as no dates, and the line ends after the year. With
                // dates it reads like "Período 12 de 2024: del 17/06/2024 al 23/06/2024".
                if (inicio.days() > 0) {
                    periodo += QStringLiteral(": del %1 al %2")
                                   .arg(inicio.toQDate().toString(QStringLiteral("dd/MM/yyyy")),
                                        fin.toQDate().toString(QStringLiteral("dd/MM/yyyy")));
                }
            }
            lineas << periodo;
        }
    }
    if (!m_filtros.trimmed().isEmpty()) {
        // The description comes one filter to a line and is joined into a single one: "A\r\nB"
        // prints as "Filtro: A; B".
        lineas << QStringLiteral("Filtro: ") +
                      QString(m_filtros).replace(QStringLiteral("\r\n"), QStringLiteral("; ")).trimmed();
    }
    return lineas.join(u'\n');
}

bool CorridaListado::generaSalida(DefinicionListado &definicion, PantallaReporte pantalla)
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    ClientDataSet &resultados = m_dm.cdsResultados();
    const QString nombre = textoEncabezado(h, "RE_NOMBRE");
    const bool soloTotales = siEncabezado(h, "RE_SOLOT");
    const bool vertical = siEncabezado(h, "RE_VERTICA");
    // The lists hold pointers into the definition, so it must not gain or lose items while the
    // output is being made.
    const QList<CampoOpciones *> campos = definicion.listaCampos();
    QList<GrupoOpciones *> grupos;
    for (GrupoOpciones *g : definicion.enlazaGrupos()) {
        grupos.append(g);
    }
    const TipoFormato formato = m_datos.tipo;

    if (pantalla == PantallaReporte::tpGrafica) {
        Grafica grafica;
        grafica.prepara(nombre, textoEncabezado(h, "RE_TITULO"), soloTotales, &resultados, campos, grupos);
        auto reporte = std::make_shared<ReporteGrafica>();
        bool imagenes = false;
        // The chart works on a copy with the printer's type, so datosImpresion() still gives the
        // format that the user chose.
        DatosImpresion datos = m_datos;
        datos.tipo = TipoFormato::tfImpresora;
        reporte->init(&m_agente, datos, int(definicion.parametros.size()), imagenes, QString());
        grafica.setReporte(std::move(reporte));
        return grafica.generaGrafica();
    }
    const bool esPreview = pantalla == PantallaReporte::tpPreview;
    // A preview of a text format skips this branch and is shown by the list report at the end,
    // like a printed listing.
    if (!esPreview && clFormatoTexto(formato)) {
        ReporteAscii ascii;
        // The text formats confirm what they wrote; the mail merge's data file does not.
        ascii.setInforma(
            [](const QString &titulo, const QString &mensaje) { dsDialogoInformacion(titulo, mensaje); });
        const bool ok = ascii.generaAscii(resultados, m_datos, campos, grupos, soloTotales, true);
        m_archivo = m_datos.exportacion;
        return ok;
    }
    if (formato == TipoFormato::tfMailMerge) {
        DatosImpresion datos = m_datos;
        // The merge reads its rows from a delimited text file, so a copy of the settings is turned
        // to that format, with a comma when no separator was given. The user's own file name stays
        // in m_datos for the merged document.
        datos.tipo = TipoFormato::tfASCIIDel;
        if (datos.separador.isEmpty()) {
            datos.setSeparador(QStringLiteral(","));
        }
        datos.exportacion = archivoTemporalReportes(QStringLiteral("combina"), QStringLiteral(".txt"));
        DmMailMerge combina;
        combina.setAbreDocumento(ServiciosSalida::actuales().abreDocumento);
        // The data file is the merge's own; the merged document goes to the file the user named.
        m_archivo = combina.combinaListado(m_datos.archivo, resultados, datos, campos, grupos,
                                           DmMailMerge::documentoCombinado(m_datos.exportacion));
        return true;
    }
    if (formato == TipoFormato::tfMailMergeXLS) {
        ExcelAppender excel;
        excel.setAbreDocumento(ServiciosSalida::actuales().abreDocumento);
        QStringList columnas;
        for (const CampoOpciones *c : campos) {
            // Only fields with a column in the query give a heading: with positions 0, -1 and 1,
            // the first and the third do.
            if (c->calculado != -2 && c->posAgente >= 0) {
                columnas.append(c->titulo);
            }
        }
        // The second call runs only if the workbook opened, so the message raised belongs to the
        // step that failed. Rows and columns count from 1 in a sheet, so a stored 0 is raised to
        // 1.
        if (!excel.abreArchivoBase(m_datos.archivo) ||
            !excel.vaciaDSWorkSheet(resultados, m_datos.excelOpciones.hoja,
                                    std::max(1, m_datos.excelOpciones.row),
                                    std::max(1, m_datos.excelOpciones.col), columnas)) {
            throw Error(excel.errorMessage());
        }
        // Done after the rows are written, so that whatever the workbook recalculates sees the new
        // data.
        if (m_datos.excelOpciones.refrescar) {
            excel.refrescarWorkBook();
        }
        if (!excel.showExcelApp()) {
            throw Error(excel.errorMessage());
        }
        m_archivo = excel.destino();
        return true;
    }
    ReporteListado listado(m_datos);
    ReporteListado::Opciones opciones;
    opciones.encabezado = encabezadoListado();
    opciones.esPreview = esPreview;
    opciones.vertical = vertical;
    opciones.soloTotales = soloTotales;
    opciones.sobreTotales = definicion.haySobreTotales();
    opciones.entidad = m_agente.entidad;
    bool ok = false;
    // The choice depends on the output: one way hands each page over as it is prepared, the other
    // builds the whole report in memory before it is delivered.
    if (salidaEnFlujo(listado.datos(), esPreview)) {
        // A book of any length: its rows go from the pages to the file as they are prepared.
        ok = aplicaSalidaEnFlujo(listado.datos(), [&](const EntregaPagina &entrega) {
            listado.recorreListado(nombre, opciones, resultados, campos, grupos, entrega);
        });
    } else {
        ReportePreparado reporte = listado.generaListado(nombre, opciones, resultados, campos, grupos);
        ok = aplicaSalidaReporte(std::move(reporte), listado.datos(), esPreview, nombre);
    }
    // Set only after an export that succeeded; a preview or a print leaves the name empty, as
    // ejecuta cleared it.
    if (ok && !esPreview && formato != TipoFormato::tfImpresora) {
        m_archivo = listado.datos().exportacion;
    }
    return ok;
}

} // namespace cardo
