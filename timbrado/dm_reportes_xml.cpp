/*
 * Runs a stored report on the report server and copies its rows into a flat dataset whose column
 * labels are the report's titles. generaReporte drives the run: it loads the definition, has the
 * parameters evaluated, builds the query agent with the stamping conditions and the report's
 * items, and asks for the rows. DmReportesXML steps in between: it refuses reports that are not
 * listings and titles that clash as XML attributes, and finally makes the copy. The agent, the
 * parameters and the item lists are members that each step leaves for the next, so the order of
 * the steps matters.
 */
#include "timbrado/dm_reportes_xml.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/xml_tools.h"
#include "reportes/agrega_sql.h"
#include "reportes/entidades_con_empleados.h"
#include "reportes/parametros_reporte.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "timbrado/peticion_ws.h"

#include <QHash>
#include <QScopeGuard>

namespace cardo {

namespace {

// A missing column and a null one both read as empty text, so callers need no check of their own.
QString generadorTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// As generadorTexto, with 0: a missing column cannot be told from a stored 0.
int generadorEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// Whether the condition holds an OR outside quotes and outside parentheses of its own.
bool generadorTieneOr(const QString &condicion)
{
    // The quote that is open, null outside quotes. A doubled quote inside a text closes it and
    // opens it again at once, so the text stays skipped. Parentheses are not counted: "(A=1 OR
    // B=2)" gives true as well and merely gains a second pair in generadorAgrupa.
    QChar comilla;
    for (qsizetype i = 0; i < condicion.size(); ++i) {
        const QChar c = condicion.at(i);
        if (!comilla.isNull()) {
            if (c == comilla) {
                comilla = QChar();
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            comilla = c;
            continue;
        }
        if ((c == u'o' || c == u'O') && i + 1 < condicion.size() &&
            (condicion.at(i + 1) == u'r' || condicion.at(i + 1) == u'R')) {
            // Both neighbours must be outside a name: the OR within COLABORA has a B before it and
            // an A after it, so it does not count.
            const bool antes =
                i == 0 || !(condicion.at(i - 1).isLetterOrNumber() || condicion.at(i - 1) == u'_');
            const bool despues = i + 2 >= condicion.size() ||
                                 !(condicion.at(i + 2).isLetterOrNumber() || condicion.at(i + 2) == u'_');
            if (antes && despues) {
                return true;
            }
        }
    }
    return false;
}

// The condition in parentheses of its own when it holds an OR: the conditions of a run are joined
// with AND, and "a OR b AND c" is not "(a OR b) AND c".
QString generadorAgrupa(const QString &condicion)
{
    const QString texto = condicion.trimmed();
    return generadorTieneOr(texto) ? QStringLiteral("( %1 )").arg(texto) : texto;
}

// The employee key that the confidentiality conditions compare with 0. The fixed names in the
// middle cases ignore tabla; the first case and the default build on it, so there it must be the
// report's own table.
QString generadorLlaveEmpleado(int entidad, const QString &tabla)
{
    switch (entidad) {
    case 81:
        return tabla + QStringLiteral(".PO_NUMERO");
    case 114:
        return QStringLiteral("INVITA.CB_CODIGO");
    case 170:
    case 171:
    case 172:
    case 174:
        return QStringLiteral("EXPEDIEN.CB_CODIGO");
    default:
        return tabla + QStringLiteral(".CB_CODIGO");
    }
}

// Apostrophes are doubled so that the value stays one SQL literal: D'ORO becomes 'D''ORO'. The
// outer quotes are added here, so callers must not add them.
QString generadorApostrofes(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

// Only the date varies; the range, condition and filter go along blank, the fixed filter as 0 and
// the labor switch as false.
VelaParams parametrosEmpleadosSupervisor(DateTime fecha)
{
    VelaParams p;
    p.addDate(QStringLiteral("Fecha"), fecha);
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addInteger(QStringLiteral("FiltroFijo"), 0);
    p.addBoolean(QStringLiteral("LaborActivado"), false);
    return p;
}

DmReportGenerator::DmReportGenerator(ContextoReportesXML contexto)
    : m_contexto(std::move(contexto))
{}

DmReportGenerator::~DmReportGenerator() = default;

// The table that the confidentiality conditions test. A context without considerarTransferidos
// counts as false and gives COLABORA.
QString DmReportGenerator::getTablaOrigen() const
{
    return m_contexto.considerarTransferidos && m_contexto.considerarTransferidos()
               ? QStringLiteral("V_EMP_TIMB")
               : QStringLiteral("COLABORA");
}

// Called after the load whether or not the report was found; an exception from it ends the run
// before any parameter is evaluated.
void DmReportGenerator::alCargarReporte(bool) {}

// Called with the outcome of the generation. A run that stops at the load or at the parameters, or
// that ends in an exception, does not reach it.
void DmReportGenerator::alGenerarResultado(bool) {}

// The text is kept even without a log; an empty one clears the kept error and writes nothing to
// the log.
void DmReportGenerator::reportaError(const QString &texto)
{
    m_errorServidor = texto;
    if (m_contexto.log != nullptr && !texto.isEmpty()) {
        m_contexto.log->escribirBitacoraError(
            QStringLiteral("Reporte %1 (%2): %3").arg(m_codigoReporte).arg(m_nombreReporte, texto));
    }
}

bool DmReportGenerator::generaReporte(int reporte)
{
    // Otherwise a run that ends without a text of its own would show the error of the one before.
    m_errorServidor.clear();
    const bool encontrado = cargaReporte(reporte);
    alCargarReporte(encontrado);
    if (!encontrado) {
        return false;
    }
    // These values must be in m_params before preparaParametros, which sends them along with the
    // parameters to be evaluated.
    if (m_contexto.cargaActivosTodos) {
        m_contexto.cargaActivosTodos(m_params);
    }
    m_params.addBoolean(QStringLiteral("RDD_APP"), false);
    OleVariant parametros;
    if (!preparaParametros(parametros)) {
        return false;
    }
    preparaAgente(parametros);
    // The last point at which a descendant can stop the run before the query; the item lists are
    // complete by now.
    antesDeGenerar();
    // Needs the filter texts, filters and groups that preparaAgente has just gathered.
    agregaParametrosServidor();
    const bool ok = generaResultados();
    alGenerarResultado(ok);
    return ok;
}

bool DmReportGenerator::cargaReporte(int reporte)
{
    m_codigoReporte = reporte;
    m_nombreReporte.clear();
    // m_items owns the items and the other lists hold bare pointers to them, so they are all
    // emptied together.
    m_items.clear();
    m_parametros.clear();
    m_campos.clear();
    m_grupos.clear();
    m_orden.clear();
    m_filtros.clear();
    m_resultados.close();
    OleVariant items;
    // One call brings both halves of the definition: the header as its result and the items
    // through the last argument.
    const OleVariant encabezado =
        APIClienteReporteadorDD::getSingleton().getEditReportes(m_contexto.empresa(), reporte, items);
    m_reporte.close();
    m_campoRep.close();
    m_reporte.setData(encabezado.toByteArray());
    m_campoRep.setData(items.toByteArray());
    // No header row means no such report: false without an error text, and the name stays empty.
    if (m_reporte.isEmpty()) {
        return false;
    }
    m_reporte.first();
    m_nombreReporte = generadorTexto(m_reporte, "RE_NOMBRE");
    m_soloTotales = generadorTexto(m_reporte, "RE_SOLOT") == QLatin1String("S");
    return true;
}

bool DmReportGenerator::preparaParametros(OleVariant &parametros)
{
    // The array has its full length whatever the report holds; only the first m_parametros.size()
    // places are filled below, counted from 1.
    parametros = OleVariant::createArray(1, kMaxParametros);
    // The agent serves twice: here it carries only the parameters, and preparaAgente empties it
    // for the query itself.
    m_agente.clear();
    m_agente.entidad = generadorEntero(m_reporte, "RE_ENTIDAD");
    // The index stays on for the second pass in preparaAgente, where a header or footer finds its
    // group by position among the groups already read.
    m_campoRep.setIndexFieldNames(QStringLiteral("CR_TIPO;CR_POSICIO;CR_SUBPOS"));
    for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
        if (generadorEntero(m_campoRep, "CR_TIPO") == int(TipoCampoReporte::crParametro)) {
            m_items.push_back(creaCampoPorTipo(m_campoRep));
            // A parameter's own type, which its column starts with.
            const int tipo = generadorEntero(m_campoRep, "CR_TFIELD");
            // A type outside the range of TipoGlobal is ignored and the item keeps the one it was
            // created with.
            if (tipo >= 0 && tipo <= int(TipoGlobal::tgBlob)) {
                m_items.back()->tipoCampo = TipoGlobal(tipo);
            }
            m_parametros.push_back(m_items.back().get());
        }
    }
    // Nothing to evaluate, so the server is not called and the unfilled array goes on as it is.
    if (m_parametros.empty()) {
        return true;
    }
    // Stops before the server call and before the loop below, which would otherwise write past the
    // end of the array.
    if (m_parametros.size() > std::size_t(kMaxParametros)) {
        reportaError(QStringLiteral("El reporte \"%1\" tiene %2 parámetros: a lo más puede tener %3")
                         .arg(m_nombreReporte)
                         .arg(m_parametros.size())
                         .arg(kMaxParametros));
        return false;
    }
    for (CampoMaster *p : m_parametros) {
        agregaSQLParametro(m_agente, *p);
    }
    OleVariant alambre = m_agente.agenteToVariant();
    QString error;
    // alambre goes out with the formulas and is read back afterwards as the evaluated agent.
    if (!APIClienteReporteadorDD::getSingleton().evaluaParam(m_contexto.empresa(), alambre,
                                                             m_params.varValues(), error)) {
        reportaError(error);
        return false;
    }
    m_agente.variantToAgente(alambre);
    for (std::size_t i = 0; i < m_parametros.size(); ++i) {
        const CampoMaster &p = *m_parametros[i];
        // Each parameter travels as three values counted from 1: title, value and type.
        OleVariant elemento = OleVariant::createArray(1, 3);
        elemento.setAt(1, p.titulo);
        const SQLColumna *columna = p.posAgente >= 0 ? m_agente.getColumna(p.posAgente) : nullptr;
        // Without a column in the agent there is no evaluated value, so the formula itself is the
        // value, with the item's own type.
        if (columna == nullptr) {
            elemento.setAt(2, p.formula);
            elemento.setAt(3, int(p.tipoCampo));
        } else {
            // The server leaves the value it evaluated as the column's constant.
            const QString valor =
                columna->valorConstante.isEmpty() ? columna->formula : columna->valorConstante;
            // The value comes as text: only booleans and dates are converted, and the others stay
            // text with their type beside them. "S" is true and anything else false.
            switch (columna->tipoFormula) {
            case TipoGlobal::tgBooleano:
                elemento.setAt(2, valor == QLatin1String("S"));
                break;
            case TipoGlobal::tgFecha: {
                QDate fecha = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
                // The day-first form did not fit, so the first ten characters are tried as
                // year-month-day, which drops a time that follows.
                if (!fecha.isValid()) {
                    fecha = QDate::fromString(valor.left(10), Qt::ISODate);
                }
                elemento.setAt(2, DateTime::fromQDate(fecha));
                break;
            }
            default:
                elemento.setAt(2, valor);
                break;
            }
            elemento.setAt(3, int(columna->tipoFormula));
        }
        parametros.setAt(int(i) + 1, elemento);
    }
    return true;
}

void DmReportGenerator::preparaAgente(const OleVariant &parametros)
{
    // Drops the columns used to evaluate the parameters; only their results go on, as the array.
    m_agente.clear();
    m_agente.parametros = parametros;
    m_datosImpresion = DatosImpresion();
    m_datosImpresion.tipo = TipoFormato(generadorEntero(m_reporte, "RE_PFILE"));
    m_filtroFormula.clear();
    m_filtroDescrip.clear();
    // Must be set before agregaFiltrosTimbrado and agregaListaSupervisor, which both decide by the
    // agent's entity.
    m_agente.entidad = generadorEntero(m_reporte, "RE_ENTIDAD");
    agregaFiltrosTimbrado();

    const int paramCount = int(m_parametros.size());
    for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
        const int tipo = generadorEntero(m_campoRep, "CR_TIPO");
        // Already created in preparaParametros; creating it again would put it twice in m_items.
        if (tipo == int(TipoCampoReporte::crParametro)) {
            continue;
        }
        std::shared_ptr<CampoMaster> item = creaCampoPorTipo(m_campoRep);
        // The whole formula is replaced, not just the name found, so anything else written in it
        // is dropped.
        if (item->formula.contains(QLatin1String("PRETTY_NAM"))) {
            item->formula = QStringLiteral("V_EMP_TIMB.PRETTYNAME");
        }
        // Moves the report's items to the view: COLABORA.CB_CODIGO becomes V_EMP_TIMB.CB_CODIGO.
        // It works on this copy only; the stored definition and the conditions added by the other
        // methods are not rewritten.
        item->formula.replace(QStringLiteral("COLABORA"), QStringLiteral("V_EMP_TIMB"), Qt::CaseInsensitive);
        m_items.push_back(item);
        const int grupo = generadorEntero(m_campoRep, "CR_POSICIO");
        // The casts below rely on creaCampoPorTipo making the class that belongs to CR_TIPO.
        switch (TipoCampoReporte(tipo)) {
        case TipoCampoReporte::crCampo: {
            auto *campo = static_cast<CampoListado *>(item.get());
            m_campos.push_back(campo);
            // A column of the listing belongs to no group, hence the -1; headers and footers pass
            // their group's number instead.
            agregaSQLCampo(m_agente, *campo, m_datosImpresion, -1, paramCount);
            break;
        }
        case TipoCampoReporte::crGrupo: {
            auto *g = static_cast<GrupoOpciones *>(item.get());
            m_grupos.push_back(g);
            agregaSQLGrupo(m_agente, *g, paramCount);
            break;
        }
        case TipoCampoReporte::crOrden: {
            auto *o = static_cast<OrdenOpciones *>(item.get());
            m_orden.push_back(o);
            agregaSQLOrden(m_agente, *o, paramCount);
            break;
        }
        case TipoCampoReporte::crEncabezado:
        case TipoCampoReporte::crPie: {
            auto *campo = static_cast<CampoListado *>(item.get());
            // An item whose group does not exist is in no group's list, yet it still goes into the
            // agent below.
            if (grupo >= 0 && grupo < int(m_grupos.size())) {
                (tipo == int(TipoCampoReporte::crEncabezado) ? m_grupos[std::size_t(grupo)]->listaEncabezado
                                                             : m_grupos[std::size_t(grupo)]->listaPie)
                    .append(campo);
            }
            agregaSQLCampo(m_agente, *campo, m_datosImpresion, grupo, paramCount);
            break;
        }
        case TipoCampoReporte::crFiltro: {
            auto *f = static_cast<FiltroOpciones *>(item.get());
            m_filtros.push_back(f);
            agregaSQLFiltro(m_agente, *f, m_filtroFormula, m_filtroDescrip, m_contexto.contextoReporte);
            break;
        }
        case TipoCampoReporte::crParametro:
            break;
        }
    }
    agregaListaSupervisor();
}

// A listing of the supervisors' classification over employees runs for the employees that the
// session's user has in charge: their numbers, in lists of a thousand joined by OR, become a
// condition. A supervisor without employees gets no run.
void DmReportGenerator::agregaListaSupervisor()
{
    constexpr int kClasificacionSupervisores = 7;
    // All three must hold: the classification, an entity with employees and a context that can
    // list them. Otherwise the report runs without this condition.
    if (generadorEntero(m_reporte, "RE_CLASIFI") != kClasificacionSupervisores ||
        !esEntidadConEmpleados(m_agente.entidad) || !m_contexto.empleadosSupervisor) {
        return;
    }
    ClientDataSet empleados;
    empleados.setData(m_contexto.empleadosSupervisor().toByteArray());
    const QString columna = QStringLiteral("COLABORA.CB_CODIGO");
    QStringList listas;
    QStringList numeros;
    // The field is looked up once and read again on each row. A list without this column yields no
    // numbers and so ends in the Error below.
    const Field *codigo = empleados.findField(QStringLiteral("CB_CODIGO"));
    for (empleados.first(); codigo != nullptr && !empleados.eof(); empleados.next()) {
        numeros.append(QString::number(codigo->asInteger()));
        // With 2500 employees the loop closes two lists of 1000, and the 500 left over form the
        // third after it.
        if (numeros.size() == 1000) {
            listas.append(QStringLiteral("%1 IN (%2)").arg(columna, numeros.join(u',')));
            numeros.clear();
        }
    }
    if (!numeros.isEmpty()) {
        listas.append(QStringLiteral("%1 IN (%2)").arg(columna, numeros.join(u',')));
    }
    if (listas.isEmpty()) {
        throw Error(QString::fromUtf8("El supervisor no tiene empleados a su cargo"));
    }
    m_agente.agregaColumna(columna, true, 10, TipoGlobal::tgNumero, 30, QStringLiteral("CB_CODIGO"),
                           TipoOperacionCampo::ocNinguno, false, -1);
    // Several lists contain an OR and so get parentheses; a single list goes as it is.
    agregaSQLFiltroFormula(m_agente, generadorAgrupa(listas.join(QStringLiteral(" OR "))), true,
                           int(m_parametros.size()));
}

// Adds the conditions that the query carries besides the report's own filter items: the stored
// filter, the payroll period, the company name code, the chosen employees, the confidentiality
// levels and the stored condition. Texts that may hold an OR pass through generadorAgrupa, since
// one left open would let rows escape the other conditions.
void DmReportGenerator::agregaFiltrosTimbrado()
{
    const int params = int(m_parametros.size());
    agregaSQLFiltroFormula(m_agente, generadorAgrupa(generadorTexto(m_reporte, "RE_FILTRO")), false, params);
    // Without periodoActivo the condition is still added, with the values of a default period.
    const PeriodoTimbrado periodo = m_contexto.periodoActivo ? m_contexto.periodoActivo() : PeriodoTimbrado();
    // Stamping applies (7 is "does not apply") to payrolls calculated in full (status above 3).
    agregaSQLFiltroFormula(
        m_agente,
        QStringLiteral("( NOMINA.NO_TIMBRO <> %1 ) and NOMINA.NO_STATUS > %2 and NOMINA.PE_TIPO = "
                       "%3 and NOMINA.PE_YEAR = %4 and NOMINA.PE_NUMERO = %5 ")
            .arg(7)
            .arg(3)
            .arg(periodo.tipo)
            .arg(periodo.year)
            .arg(periodo.numero),
        true, params);
    const QString razonSocial = m_contexto.razonSocial ? m_contexto.razonSocial() : QString();
    agregaSQLFiltroFormula(m_agente,
                           QStringLiteral("RPATRON.RS_CODIGO = %1 ").arg(generadorApostrofes(razonSocial)),
                           false, params);
    // The callback gets the column to filter on and returns a condition over it; without the
    // callback the employees are not narrowed.
    if (m_contexto.filtroEmpleados) {
        agregaSQLFiltroFormula(
            m_agente, generadorAgrupa(m_contexto.filtroEmpleados(QStringLiteral("NOMINA.CB_CODIGO"))), true,
            params);
    }
    const QString niveles = m_contexto.confidencialidad ? m_contexto.confidencialidad() : QString();
    const int entidad = m_agente.entidad;
    // Applied only to a user with levels, and only when the entity has employees or the report's
    // header marks it with EN_NIVEL0 = "S".
    if (!niveles.trimmed().isEmpty() &&
        (esEntidadConEmpleados(entidad) || generadorTexto(m_reporte, "EN_NIVEL0") == QLatin1String("S"))) {
        const QString llave = generadorLlaveEmpleado(entidad, generadorTexto(m_reporte, "EN_TABLA"));
        const QString origen = getTablaOrigen();
        // Each of the two conditions has a way out for rows whose key is 0. With COLABORA and
        // NOMINA the first reads "( COLABORA.CB_CODIGO > 0 or NOMINA.CB_CODIGO=0 )"; the second
        // asks for the level instead. A row with a key other than 0 must pass both through its
        // employee.
        agregaSQLFiltroFormula(
            m_agente, generadorAgrupa(QStringLiteral("%1.CB_CODIGO > 0 or %2=0 ").arg(origen, llave)), false,
            params);
        agregaSQLFiltroFormula(m_agente,
                               generadorAgrupa(QStringLiteral("%1.CB_NIVEL0 in %2 or %3=0 ")
                                                   .arg(origen, m_contexto.confidencialidadListaIN(), llave)),
                               true, params);
    }
    // The header holds only the code of the condition; filtroCondicion turns it into text.
    const QString condicion = generadorTexto(m_reporte, "QU_CODIGO").trimmed();
    if (!condicion.isEmpty() && m_contexto.filtroCondicion) {
        agregaSQLFiltroFormula(m_agente, generadorAgrupa(m_contexto.filtroCondicion(condicion)), false,
                               params);
    }
}

void DmReportGenerator::agregaParametrosServidor()
{
    agregaParametrosReporte(m_reporte, m_contexto.condiciones, m_params, m_filtroFormula, m_filtroDescrip,
                            m_soloTotales, true, false, false);
    // The lists are copied because a vector of plain pointers does not convert to one of pointers
    // to const.
    const std::vector<const FiltroOpciones *> filtros(m_filtros.begin(), m_filtros.end());
    const std::vector<const GrupoOpciones *> grupos(m_grupos.begin(), m_grupos.end());
    agregaParametrosTablaTemporal(m_agente.entidad, m_params, filtros, grupos, m_contexto.contextoReporte);
}

bool DmReportGenerator::generaResultados()
{
    OleVariant alambre = m_agente.agenteToVariant();
    OleVariant valores = m_params.varValues();
    QString error;
    // Closed before the call, so a failure does not leave the rows of an earlier run behind.
    m_resultados.close();
    OleVariant datos;
    try {
        datos =
            APIClienteReporteadorDD::getSingleton().generaSQL(m_contexto.empresa(), alambre, valores, error);
    } catch (const Error &e) {
        // The caller gets the server's refusal as it came; the log keeps its text too.
        reportaError(e.message());
        throw;
    }
    m_resultados.setData(datos.toByteArray());
    // The rows are loaded before this test, so after a false the dataset is no proof of success.
    if (!error.isEmpty()) {
        reportaError(error);
        return false;
    }
    // Brings back the agent as the server left it. The error list below and the column positions
    // that alGenerarResultado reads come from this copy.
    m_agente.variantToAgente(alambre);
    if (m_resultados.isEmpty()) {
        // An empty result without agent errors is false too, but leaves the error text empty: that
        // tells "no rows" from a failure.
        if (m_agente.numErrores() > 0) {
            reportaError(m_agente.listaErrores.join(QStringLiteral("\r\n")));
        }
        return false;
    }
    // Rows of detail are put in the agent's order here; totals stay in the order they arrived.
    if (!m_soloTotales) {
        m_agente.ordenaDataset(m_resultados);
    }
    return true;
}

// Returns the number of rows copied. 0 stands for a report not found, a refused run and an empty
// result alike; a report of another type, clashing titles or a failing call come out as
// exceptions, and then nombre is not assigned.
int DmReportesXML::procesar(const QString &empresa, int reporte, QString &nombre)
{
    m_empresa = empresa;
    // A new dataset for each run, since field definitions are added to it and must not pile up on
    // earlier ones.
    m_resultado = std::make_unique<VelaClientDataSet>();
    m_reportName.clear();
    const bool ok = generaReporte(reporte);
    nombre = m_reportName;
    return ok ? m_resultado->recordCount() : 0;
}

// An empty result is a plain false, but the exceptions of procesar still pass through.
bool DmReportesXML::procesarToleraVacio(const QString &empresa, int reporte, QString &nombre, int &count)
{
    count = procesar(empresa, reporte, nombre);
    return count > 0;
}

void DmReportesXML::alCargarReporte(bool encontrado)
{
    if (!encontrado) {
        return;
    }
    m_reportName = generadorTexto(cdsReporte(), "RE_NOMBRE");
    // Checked right after the load, so a report of another type costs no evaluation and no query.
    if (generadorEntero(cdsReporte(), "RE_TIPO") != int(TipoReporte::trListado)) {
        throw Error(QStringLiteral("El Reporte %1 No Es Un %2")
                        .arg(generadorEntero(cdsReporte(), "RE_CODIGO"))
                        .arg(obtieneElemento(ListasFijas::lfTipoReporte, int(TipoReporte::trListado))));
    }
}

// The items that may become columns, in the order in which alGenerarResultado adds them: in a
// totals report with two or more groups, the last group's header comes first. Items with calculado
// -2 are left out in both places, so a change here must be made there too.
std::vector<CampoOpciones *> DmReportesXML::itemsResultado() const
{
    std::vector<CampoOpciones *> items;
    if (m_soloTotales && m_grupos.size() >= 2) {
        for (CampoOpciones *c : m_grupos.back()->listaEncabezado) {
            if (c->calculado != -2) {
                items.push_back(c);
            }
        }
    }
    for (CampoListado *c : m_campos) {
        if (c->calculado != -2) {
            items.push_back(c);
        }
    }
    return items;
}

void DmReportesXML::antesDeGenerar()
{
    // Maps each attribute name to the first title that gave it, so that the message can name both
    // columns. Different titles can clash, because it is the converted name that is compared.
    QHash<QString, QString> vistos;
    for (const CampoOpciones *c : itemsResultado()) {
        const QString nombre = DmXMLTools::nombreAtributoXML(c->titulo);
        // Titles without a usable name are not compared, so several of them may coexist.
        if (nombre.trimmed().isEmpty()) {
            continue;
        }
        const auto it = vistos.constFind(nombre);
        if (it != vistos.constEnd()) {
            throw Error(
                QStringLiteral("El reporte \"%1\": las columnas \"%2\" y \"%3\" dan el mismo atributo XML "
                               "\"%4\"; cambie el título de una de ellas.")
                    .arg(nombreReporte(), it.value(), c->titulo, nombre));
        }
        vistos.insert(nombre, c->titulo);
    }
}

void DmReportesXML::alGenerarResultado(bool ok)
{
    if (!ok || cdsResultados().isEmpty()) {
        return;
    }
    VelaClientDataSet &origen = cdsResultados();
    // Each item's column, with the type of its formula.
    const auto liga = [this](CampoOpciones *c) {
        if (c->posAgente >= 0) {
            c->sqlColumna = m_agente.getColumna(c->posAgente);
            if (c->sqlColumna != nullptr) {
                c->tipoCampo = c->sqlColumna->tipoFormula;
            }
        }
    };
    for (CampoListado *c : m_campos) {
        liga(c);
    }
    for (GrupoOpciones *g : m_grupos) {
        for (CampoOpciones *c : g->listaEncabezado) {
            liga(c);
        }
        for (CampoOpciones *c : g->listaPie) {
            liga(c);
        }
    }
    const bool encabezadosGrupo = m_soloTotales && m_grupos.size() >= 2;
    std::vector<std::pair<const Field *, QString>> campos;
    // Adds a column to the result and remembers its source. Related types are merged: SmallInt and
    // Word become Integer, Currency becomes Float, and times go as Date. A field of any other
    // type, such as a blob, is dropped before either list grows.
    const auto agrega = [&](const Field *f, const QString &titulo) {
        if (f == nullptr) {
            return;
        }
        FieldType tipo = f->dataType();
        int tamano = 0;
        if (isTextType(tipo)) {
            tipo = FieldType::String;
            tamano = f->size();
        } else if (tipo == FieldType::SmallInt || tipo == FieldType::Integer || tipo == FieldType::Word) {
            tipo = FieldType::Integer;
        } else if (tipo == FieldType::Float || tipo == FieldType::Currency) {
            tipo = FieldType::Float;
        } else if (tipo == FieldType::Date || tipo == FieldType::Time || tipo == FieldType::DateTime) {
            tipo = FieldType::Date;
        } else if (tipo != FieldType::Boolean) {
            return;
        }
        // The definition and the pair are added together, so position i means the same column in
        // m_resultado and in campos; the copy below depends on it.
        m_resultado->addFieldDef({.name = f->fieldName(), .type = tipo, .size = tamano});
        campos.emplace_back(f, titulo);
    };
    // A position outside the source gives nullptr, which agrega skips.
    const auto campoEn = [&origen](int posicion) -> const Field * {
        return posicion >= 0 && posicion < origen.fieldCount() ? &origen.fieldAt(posicion) : nullptr;
    };
    if (encabezadosGrupo) {
        for (CampoOpciones *c : m_grupos.back()->listaEncabezado) {
            if (c->calculado != -2 && c->sqlColumna != nullptr && c->sqlColumna->posCampo >= 0) {
                agrega(campoEn(c->sqlColumna->posCampo), c->titulo);
            }
        }
    }
    for (CampoListado *c : m_campos) {
        if (c->calculado == -2 || c->sqlColumna == nullptr) {
            continue;
        }
        // Totals are found by name and detail columns by position; in a totals report a column
        // without an operation has nothing to show and is left out.
        if (m_soloTotales) {
            if (c->sqlColumna->totalizacion != TipoOperacionCampo::ocNinguno) {
                agrega(origen.findField(c->nombreTotal()), c->titulo);
            }
        } else if (c->sqlColumna->posCampo >= 0) {
            agrega(campoEn(c->sqlColumna->posCampo), c->titulo);
        }
    }
    if (campos.empty()) {
        return;
    }
    // All definitions must be in place by now, and the labels can be set only afterwards, when the
    // fields exist. The field keeps the source's name and the title goes as its label.
    m_resultado->createDataSet();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        m_resultado->fieldAt(int(i)).setDisplayLabel(campos[i].second);
    }
    const ClientDataSet::ControlsDisabled sinControles(origen);
    for (origen.first(); !origen.eof(); origen.next()) {
        m_resultado->append();
        // If a conversion or the post throws, the half-filled row is cancelled; after a good post
        // the guard is dismissed.
        auto cancela = qScopeGuard([this] { m_resultado->cancel(); });
        {
            for (std::size_t i = 0; i < campos.size(); ++i) {
                const Field &de = *campos[i].first;
                Field &a = m_resultado->fieldAt(int(i));
                // Nothing is assigned, so a null stays null instead of turning into 0 or an empty
                // text.
                if (de.isNull()) {
                    continue;
                }
                switch (a.dataType()) {
                case FieldType::String:
                    a.setValue(de.asString());
                    break;
                case FieldType::Integer:
                    a.setValue(de.asInteger());
                    break;
                case FieldType::Float:
                    a.setValue(de.asFloat());
                    break;
                case FieldType::Date:
                    a.setValue(de.asDateTime());
                    break;
                // Only Boolean is left here, since agrega lets no other type through.
                default:
                    a.setValue(de.asBoolean());
                    break;
                }
            }
            m_resultado->post();
        }
        cancela.dismiss();
    }
    // Leaves the copy on its first row for whoever reads it next.
    m_resultado->first();
}

} // namespace cardo
