/*
 * Queries reports laid out as lines of text and prints them on a printer port, alone or followed
 * by a list of other saved reports. consulta() turns the report active in m_dm into a
 * ReporteIRapida that holds its own options, fields and data, and the printing methods then feed
 * that object to a FastForm engine. Follow-on reports come out one whole report after another, or
 * interleaved record by record behind the first. Loading a saved report replaces the active one in
 * m_dm, so imprimeSubsecuentes() puts the first back when it ends.
 */
#include "reportes/widgets/corrida_irapida.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/vela_params.h"
#include "reportes/agrega_sql.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/condiciones_reporte.h"
#include "reportes/parametros_reporte.h"
#include "reportes/widgets/campos_encabezado.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const char *const kSinRegistros = "No Hay Registros que Cumplan con los Filtros Especificados";

} // namespace

// Fills the print settings from the report header. The field names do not tell what is stored in
// them for this kind of report: RE_ANCHO holds the lines per form, RE_HOJA the compensation lines
// and RE_FONTNAM the list of follow-on reports. Go by the member each one is assigned to.
void leeEncabezadoIRapida(const ClientDataSet &h, ReporteIRapida &r)
{
    r.codigo = enteroEncabezado(h, "RE_CODIGO");
    r.puerto = textoEncabezado(h, "RE_REPORTE").trimmed();
    if (r.puerto.isEmpty() || r.puerto.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
        r.puerto = QStringLiteral("LPT1");
    }
    r.impresora = textoEncabezado(h, "RE_PRINTER").trimmed();
    OpcionesFastForm &o = r.opciones;
    o.lineasForma = enteroEncabezado(h, "RE_ANCHO", 66);
    o.lineasEncabezado = enteroEncabezado(h, "RE_RENESPA");
    o.lineasDetalle = enteroEncabezado(h, "RE_COLESPA");
    o.lineasCompensa = enteroEncabezado(h, "RE_HOJA");
    o.compensaCada = enteroEncabezado(h, "RE_ALTO");
    // Zero or a negative number of copies counts as one.
    o.numCopias = std::max(1, enteroEncabezado(h, "RE_COPIAS", 1));
    o.fuente = fuenteDeEncabezado(enteroEncabezado(h, "RE_COLNUM"), enteroEncabezado(h, "RE_MAR_SUP"));
    decodificaCodigosInicioFin(textoEncabezado(h, "RE_GENERAL"), o.codigoIni, o.codigoFin);
    // Emptied first, so filling the same object twice does not repeat entries. SkipEmptyParts
    // drops empty pieces but not blank ones, hence the test inside the loop: "12, ,15" yields 12
    // and 15. The entries stay as text here and are checked as numbers only when printing.
    r.subsecuentes.clear();
    for (const QString &n : textoEncabezado(h, "RE_FONTNAM").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!n.trimmed().isEmpty()) {
            r.subsecuentes.append(n.trimmed());
        }
    }
    // Only the value 1 selects report after report; any other value means sheet by sheet.
    r.organizacion = enteroEncabezado(h, "RE_FONTSIZ") == 1 ? OrganizacionSubsecuentes::osPorReporte
                                                            : OrganizacionSubsecuentes::osPorHoja;
}

// Printer codes are held in two places, the printer's own set and the start and end codes of the
// options, and both are emptied. An engine that was already prepared has to go through
// preparaMotor() again to receive the change.
void ReporteIRapida::quitaCodigos()
{
    codigos = CodigosImpresora();
    opciones.codigoIni.clear();
    opciones.codigoFin.clear();
}

// Can be called repeatedly on one engine, which is how porHoja() switches between reports. The
// engine receives pointers to the groups obtained from items, so the report has to stay alive
// while the engine works with it.
void ReporteIRapida::preparaMotor(FastForm &motor)
{
    motor.setOpciones(opciones);
    motor.setCodigosImpresora(codigos);
    QList<GrupoOpciones *> grupos;
    for (GrupoOpciones *g : items.enlazaGrupos()) {
        grupos.append(g);
    }
    motor.preparaReporte(datos, campos.lista(TipoBanda::tbEncabezado), campos.lista(TipoBanda::tbDetalle),
                         campos.lista(TipoBanda::tbPiePagina), grupos);
}

CorridaIRapida::CorridaIRapida(DmReportes &dm, ContextoCorridaIRapida contexto)
    : m_dm(dm)
    , m_contexto(std::move(contexto))
{}

// Has three outcomes. It returns the report with its data; it returns null when the parameters are
// not completed or the query gives nothing, with text in error only in the second case; and it
// throws when there is no active report or the agent collected errors.
std::unique_ptr<ReporteIRapida> CorridaIRapida::consulta(const CamposIRapida &campos,
                                                         const DefinicionListado &items, QString &error)
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    // A new report that has not been posted yet can look empty, but it can be run, so the Insert
    // state is let through.
    if (!h.isActive() || (h.isEmpty() && h.state() != DataSetState::Insert)) {
        throw Error(QStringLiteral("No hay un reporte para ejecutar"));
    }
    auto r = std::make_unique<ReporteIRapida>();
    leeEncabezadoIRapida(h, *r);
    // Works on its own copies, because the steps below alter groups, orders, filters and fields
    // while building the query.
    r->campos = campos;
    r->items = items;
    if (m_contexto.codigosImpresora) {
        QString nombre = r->impresora;
        // A blank name, or one starting with IMPRESORA DEFAULT, is replaced by the first printer
        // of the list. value(0) gives an empty name instead of failing when the list is empty.
        if ((nombre.isEmpty() || nombre.startsWith(QLatin1String("IMPRESORA DEFAULT"))) &&
            m_contexto.impresoras) {
            nombre = m_contexto.impresoras().value(0);
        }
        r->codigos = m_contexto.codigosImpresora(nombre);
    }
    SQLAgenteClient &agente = r->agente;
    const int nParams = int(r->items.parametros.size());
    // Sized by the fixed maximum and not by how many parameters this report has.
    OleVariant valoresParams = OleVariant::createArray(1, DmReportes::kMaxParametros);
    if (!evaluaParametrosCorrida(m_dm, agente, r->items.parametros, valoresParams)) {
        return nullptr;
    }
    // The agent has already served to evaluate the parameters, so it is emptied before the real
    // query is built. The results are kept in valoresParams and handed over afterwards.
    agente.clear();
    agente.entidad = enteroEncabezado(h, "RE_ENTIDAD");
    agente.parametros = valoresParams;
    const EncabezadoConsultaReporte encabezado = encabezadoConsulta(h, m_contexto.corrida);
    QString filtroFormula;
    QString filtroDescrip;
    // Columns, groups, orders and filters are added only if this call returns true. The supervisor
    // limit further down lies outside the condition and is applied in both cases.
    if (agregaFiltrosReporte(agente, encabezado, m_contexto.corrida.sesion, nParams)) {
        const CicloConsulta ciclo = agregaCamposIRapida(agente, r->campos, nParams);
        r->opciones.montoCiclo = ciclo.montoCiclo;
        r->opciones.columnaConceptoCiclo = ciclo.columnaConceptoCiclo;
        r->opciones.campoCiclo = ciclo.campoCiclo;
        r->opciones.campoCLetra = ciclo.campoCLetra;
        std::vector<GrupoOpciones *> grupos = r->items.enlazaGrupos();
        for (std::size_t i = 0; i < grupos.size(); ++i) {
            // The first group adds nothing to the query and loses its formula; only those from
            // index 1 on contribute SQL.
            if (i == 0) {
                grupos[i]->formula.clear();
                continue;
            }
            agregaSQLGrupo(agente, *grupos[i], nParams);
        }
        for (OrdenOpciones &o : r->items.ordenes) {
            agregaSQLOrden(agente, o, nParams);
        }
        const ContextoReporte contexto =
            m_dm.contexto().contextoFiltros ? m_dm.contexto().contextoFiltros() : ContextoReporte();
        // Both texts are passed through each filter in turn and then go to construyeSQL().
        for (FiltroOpciones &f : r->items.filtros) {
            agregaSQLFiltro(agente, f, filtroFormula, filtroDescrip, contexto);
        }
    }
    agregaLimiteSupervisor(agente, encabezado, m_contexto.corrida.sesion, nParams);
    VelaParams servidor;
    servidor.addBoolean(QStringLiteral("GeneraBitacora"), false);
    {
        // A vector of plain pointers does not convert to a vector of pointers to const, so both
        // lists are rebuilt element by element for the call below.
        std::vector<const FiltroOpciones *> filtros;
        for (const FiltroOpciones &f : r->items.filtros) {
            filtros.push_back(&f);
        }
        std::vector<const GrupoOpciones *> grupos;
        for (const GrupoOpciones *g : r->items.enlazaGrupos()) {
            grupos.push_back(g);
        }
        const ContextoReporte contexto =
            m_dm.contexto().contextoFiltros ? m_dm.contexto().contextoFiltros() : ContextoReporte();
        agregaParametrosTablaTemporal(agente.entidad, servidor, filtros, grupos, contexto);
    }
    if (!m_dm.construyeSQL(agente, error, filtroFormula, filtroDescrip, servidor, false, false)) {
        // A message set by construyeSQL() is kept; the general text about no records fills in only
        // when it left none.
        if (error.trimmed().isEmpty()) {
            error = QString::fromLatin1(kSinRegistros);
        }
        return nullptr;
    }
    if (agente.numErrores() > 0) {
        throw Error(agente.listaErrores.join(u'\n'));
    }
    enlazaCamposIRapida(agente, r->campos);
    // m_dm has a single result table that the next query uses again, while porHoja() keeps several
    // reports at once. Each therefore takes the results into its own datos.
    r->datos.copiaVista(m_dm.cdsResultados());
    return r;
}

bool CorridaIRapida::imprime(ReporteIRapida &reporte, bool preview)
{
    FastForm motor;
    reporte.preparaMotor(motor);
    // A preview needs the preview function, and printing goes ahead only if that function returns
    // true. Otherwise the port is not opened.
    if (preview && (!m_contexto.preliminar || !m_contexto.preliminar(motor))) {
        return false;
    }
    std::unique_ptr<SalidaImpresion> salida =
        abrePuertoImpresion(reporte.puerto, m_contexto.puertos, reporte.opciones.lineasForma);
    // An output that does not take printer codes gets none: they are removed from the report and
    // the engine is prepared a second time, since it was given them before the port was known.
    if (!salida->tomaCodigos()) {
        reporte.quitaCodigos();
        reporte.preparaMotor(motor);
    }
    motor.generaReporte(*salida);
    return true;
}

// Blank entries are passed over, while one that is not a whole number rejects the entire list: "3,
// 7,,9" gives 3, 7 and 9, but "3,x" throws.
QList<int> CorridaIRapida::numerosSubsecuentes(const QString &lista)
{
    QList<int> numeros;
    for (const QString &entrada : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString e = entrada.trimmed();
        if (e.isEmpty()) {
            continue;
        }
        int n = 0;
        if (!tryTextoAEntero(e, n)) {
            throw Error(QString::fromUtf8("La lista de reportes subsecuentes es inválida"));
        }
        numeros.append(n);
    }
    return numeros;
}

// Gives pairs of report index and zero-based record. The first report sets the number of rounds,
// and a report with no record left drops out of the round. For counts 2, 1 and 3 the order is
// (0,0) (1,0) (2,0) (0,1) (2,1); the third record of the last report is not printed, because the
// leader has only two.
std::vector<std::pair<int, int>> CorridaIRapida::ordenPorHoja(const std::vector<int> &registros)
{
    std::vector<std::pair<int, int>> orden;
    const int lider = registros.empty() ? 0 : registros.front();
    for (int registro = 0; registro < lider; ++registro) {
        for (std::size_t r = 0; r < registros.size(); ++r) {
            if (registro < registros[r]) {
                orden.emplace_back(int(r), registro);
            }
        }
    }
    return orden;
}

// Makes the given report the active one in m_dm and leaves it so; the caller has to restore the
// previous one. Existence is checked twice, in the catalogue and again after reading the
// definition, which can come back empty.
std::unique_ptr<ReporteIRapida> CorridaIRapida::consultaGuardado(int reporte, QString &error)
{
    VelaLookupDataSet &catalogo = m_dm.cdsLookupReportes();
    catalogo.conectar();
    if (!catalogo.locate(QStringLiteral("RE_CODIGO"), OleVariant(reporte))) {
        throw Error(QStringLiteral("El reporte #%1 no existe").arg(reporte));
    }
    m_dm.setReporteActivo(reporte);
    m_dm.leeDefinicion(reporte);
    if (m_dm.cdsEditReporte().isEmpty()) {
        throw Error(QStringLiteral("El reporte #%1 no existe").arg(reporte));
    }
    CamposIRapida campos;
    campos.carga(m_dm.cdsCampoRep());
    DefinicionListado items;
    items.carga(m_dm.cdsCampoRep());
    // The columns travel in campos, loaded from the same rows, so the list in items is emptied.
    items.campos.clear();
    return consulta(campos, items, error);
}

void CorridaIRapida::imprimeSubsecuentes(const CamposIRapida &campos, const DefinicionListado &items,
                                         const QString &lista, OrganizacionSubsecuentes organizacion)
{
    // Held until the method ends. As it is declared before the guard below, it is released after
    // the guard has reloaded the report and given its notice.
    const std::shared_ptr<void> ocupado =
        m_contexto.ocupado ? m_contexto.ocupado(QStringLiteral("Imprimiendo Reportes")) : nullptr;
    const int activo =
        m_dm.cdsEditReporte().isActive() ? enteroEncabezado(m_dm.cdsEditReporte(), "RE_CODIGO") : 0;
    // Reloads the definition only if a follow-on report has replaced it. When no report was open
    // activo is 0 and nothing is restored.
    const auto alTerminar = qScopeGuard([this, activo] {
        if (activo > 0 && m_dm.reporteActivo() != activo) {
            m_dm.setReporteActivo(activo);
            m_dm.leeDefinicion(activo);
        }
        if (m_contexto.informa) {
            m_contexto.informa(QString::fromUtf8("Impresión"), QString::fromUtf8("Impresión Terminada"));
        }
    });
    QString error;
    std::unique_ptr<ReporteIRapida> primero = consulta(campos, items, error);
    // Report after report, the list is still printed when the first one gives no data. Sheet by
    // sheet, the first one leads the run, so without it nothing is printed.
    if (organizacion == OrganizacionSubsecuentes::osPorReporte) {
        porReporte(std::move(primero), lista);
    } else if (primero != nullptr) {
        porHoja(std::move(primero), numerosSubsecuentes(lista));
    }
}

void CorridaIRapida::porReporte(std::unique_ptr<ReporteIRapida> primero, const QString &lista)
{
    if (primero != nullptr) {
        imprime(*primero, false);
    }
    // Report after report, as each is read: an entry that is not valid stops the run there.
    for (const QString &entrada : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QList<int> numero = numerosSubsecuentes(entrada);
        // A blank entry gives an empty list, and front() must not be called on it.
        if (numero.isEmpty()) {
            continue;
        }
        const int n = numero.front();
        QString error;
        // A report that gives no data is skipped and the run goes on with the next entry.
        if (std::unique_ptr<ReporteIRapida> r = consultaGuardado(n, error)) {
            imprime(*r, false);
        }
    }
}

void CorridaIRapida::porHoja(std::unique_ptr<ReporteIRapida> primero, const QList<int> &numeros)
{
    // Every report is read before the port opens: a list that is not valid prints nothing.
    std::vector<std::unique_ptr<ReporteIRapida>> reportes;
    reportes.push_back(std::move(primero));
    for (const int n : numeros) {
        QString error;
        std::unique_ptr<ReporteIRapida> r = consultaGuardado(n, error);
        if (r == nullptr) {
            // An empty table takes the place of a report without data, so each report keeps its
            // position. With a record count of 0 it does not appear in the printing order.
            r = std::make_unique<ReporteIRapida>();
            r->datos.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 1});
            r->datos.createDataSet();
        }
        reportes.push_back(std::move(r));
    }
    FastForm motor;
    // The first report decides the port and the form length for the whole run.
    ReporteIRapida &lider = *reportes.front();
    lider.preparaMotor(motor);
    std::unique_ptr<SalidaImpresion> salida =
        abrePuertoImpresion(lider.puerto, m_contexto.puertos, lider.opciones.lineasForma);
    if (!salida->tomaCodigos()) {
        // All the reports share one output, so all of them lose their codes, not just the leader.
        // Only the leader is prepared again here; the others reach the engine later, already
        // without codes.
        for (const auto &r : reportes) {
            r->quitaCodigos();
        }
        lider.preparaMotor(motor);
    }
    motor.subsecuentesAbreImpresora(*salida);
    // If anything throws while printing, the engine abandons the job. The guard is declared after
    // salida, so it runs while the output still exists.
    auto alFallar = qScopeGuard([&motor] { motor.abandonaImpresora(); });
    std::vector<int> registros;
    for (const auto &r : reportes) {
        registros.push_back(r->datos.recordCount());
    }
    // Index of the report whose layout the engine currently holds, the leader at this point.
    // Preparing again only when it changes saves the work when consecutive records belong to the
    // same report.
    int preparado = 0;
    for (const auto &[indice, registro] : ordenPorHoja(registros)) {
        ReporteIRapida &r = *reportes[std::size_t(indice)];
        if (indice != preparado) {
            r.preparaMotor(motor);
            preparado = indice;
        }
        // Record numbers in the table start at 1, those of ordenPorHoja() at 0.
        r.datos.setRecNo(registro + 1);
        motor.subsecuentesGeneraReporte(r.datos);
    }
    // The engine goes back to the leader's settings, so the job is closed with the same ones it
    // was opened with.
    if (preparado != 0) {
        lider.preparaMotor(motor);
    }
    // From here the job is closed in the normal way, so the guard must no longer abandon it.
    alFallar.dismiss();
    motor.subsecuentesCierraImpresora();
}

} // namespace cardo
