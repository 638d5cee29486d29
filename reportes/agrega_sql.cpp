/*
 * Turns report fields, parameters, filters, groups and orders into columns, conditions and sort
 * terms of a query description held by a SQLAgenteClient. Most entry points skip a blank formula,
 * pass the text through the "#PARAM<n>" substitution and hand it to the agent, whose answer goes
 * into the item's posAgente. The literals come from agente.parametros, so that list has to be
 * filled before items using references are added. Substitution works in one chain:
 * reemplazaParametrosSQL, then reemplazaParametros, then asLiteral for each reference found.
 */
#include "reportes/agrega_sql.h"

#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/sql_filter.h"
#include "reportes/filtro_sql.h"
#include "reportes/sql_agente_client.h"

#include <QRegularExpression>

namespace cardo {

namespace {

// Element i of the list is itself an array in which index 2 holds the value and index 3 its type
// code. falla throws on each call, so the code after a failed check can rely on what was checked.
QString asLiteral(const OleVariant &parametros, int i, bool comillas)
{
    const auto falla = [i](const QString &porque) {
        throw Error(QString::fromUtf8("El parámetro %1 del reporte no se puede leer: %2").arg(i).arg(porque));
    };
    if (!parametros.isArray() || parametros.dimCount() != 1 || i < parametros.lowBound() ||
        i > parametros.highBound()) {
        falla(QString::fromUtf8("no está en la lista de parámetros"));
    }
    const OleVariant elemento = parametros.at(i);
    // Bounds may be wider than needed: an element running from 0 to 5 passes, one running from 1
    // to 2 does not, as it lacks the type.
    if (!elemento.isArray() || elemento.dimCount() != 1 || elemento.lowBound() > 2 ||
        elemento.highBound() < 3) {
        falla(QString::fromUtf8("no tiene valor y tipo"));
    }
    try {
        const OleVariant valor = elemento.at(2);
        const int tipo = elemento.at(3).toInt();
        // A null or empty value stops the report here instead of leaving a hole in the condition.
        if (valor.isNull() || valor.isEmpty()) {
            falla(QString::fromUtf8("no tiene valor"));
        }
        switch (TipoGlobal(tipo)) {
        case TipoGlobal::tgBooleano:
            return valor.toBool() ? QStringLiteral("'S'") : QStringLiteral("'N'");
        case TipoGlobal::tgFloat:
            return floatToStr(valor.toDouble());
        case TipoGlobal::tgNumero:
            return QString::number(valor.toInt64());
        case TipoGlobal::tgFecha: {
            // The time of day is dropped. In Qt formats "MM" is the month and "mm" the minutes, so
            // the capitals matter.
            const QString texto = valor.toDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
            return comillas ? agregaApostrofes(texto) : texto;
        }
        case TipoGlobal::tgTexto: {
            const QString texto = valor.toString();
            return comillas ? agregaApostrofes(texto) : texto;
        }
        default:
            // An unknown type code raises an error, while a known type without a case above gives
            // an empty string, so its reference vanishes from the formula.
            if (tipo < 0 || tipo > int(TipoGlobal::tgBlob)) {
                falla(QString::fromUtf8("su tipo %1 no se conoce").arg(tipo));
            }
            return {};
        }
    } catch (const ConversionError &e) {
        falla(e.message());
    }
    return {};
}

// Width 0 goes out for the delimited formats whatever the field says, and also replaces a negative
// width; for other formats a width of 25 stays 25.
int asAncho(const CampoOpciones &campo, const DatosImpresion &datos)
{
    if (datos.tipo == TipoFormato::tfASCIIDel || datos.tipo == TipoFormato::tfCSV) {
        return 0;
    }
    return campo.ancho < 0 ? 0 : campo.ancho;
}

void asAgregaCampo(SQLAgenteClient &agente, CampoOpciones &campo, const DatosImpresion &datos, int banda,
                   int params, const QString &alias)
{
    // calculado picks the form of the column: -2 sends an empty formula, 0 sends the formula with
    // the field's entity, and other values send the formula with entity -1.
    const QString formula = campo.calculado == -2 ? QString() : campo.formula;
    const bool diccion = campo.calculado == 0;
    campo.posAgente = agente.agregaColumna(reemplazaParametrosSQL(formula, params, agente.parametros),
                                           diccion, diccion ? campo.entidad : -1, campo.tipoCampo,
                                           asAncho(campo, datos), alias, campo.operacion, false, banda);
}

} // namespace

// Looks at the very first character, so callers trim first: " @X" gives false.
bool empiezaConArroba(const QString &texto)
{
    return texto.startsWith(QLatin1Char('@'));
}

// The prefix is case sensitive. Such a text also satisfies empiezaConArroba.
bool esTextoFijo(const QString &texto)
{
    return texto.startsWith(QLatin1String("@TEXTO:"));
}

void agregaSQLCampo(SQLAgenteClient &agente, CampoOpciones &campo, const DatosImpresion &datos, int banda,
                    int params)
{
    asAgregaCampo(agente, campo, datos, banda, params, QString());
}

void agregaSQLCampoAlias(SQLAgenteClient &agente, CampoOpciones &campo, const DatosImpresion &datos,
                         int banda, int params)
{
    asAgregaCampo(agente, campo, datos, banda, params, campo.titulo);
}

// The formula goes out as written, with no "#PARAM" substitution; -1 in posAgente marks a
// parameter that has no column.
void agregaSQLParametro(SQLAgenteClient &agente, CampoMaster &parametro)
{
    if (parametro.formula.isEmpty()) {
        parametro.posAgente = -1;
        return;
    }
    parametro.posAgente = agente.agregaColumna(parametro.formula, false, -1, parametro.tipoCampo, 0,
                                               QString(), TipoOperacionCampo::ocAutomatico, false, -1);
}

void agregaSQLFiltro(SQLAgenteClient &agente, FiltroOpciones &filtro, QString &filtroTexto,
                     QString &filtroDescrip, const ContextoReporte &contexto)
{
    if (filtro.formula.isEmpty()) {
        filtro.posAgente = -1;
        return;
    }
    bool diccion = false;
    // filtroToSQL has to run before agregaFiltro, because diccion, handed to it here, then decides
    // whether the filter's entity or -1 is passed on.
    const QString condicion = filtroToSQL(filtro, diccion, false, contexto);
    const QString descripcion = filtroToDescripcion(filtro, contexto);
    if (!condicion.isEmpty()) {
        filtro.posAgente = agente.agregaFiltro(condicion, diccion, diccion ? filtro.entidad : -1);
    }
    const QString salto = QStringLiteral("\r\n");
    // The break goes in front of the new text only when something is already there, so conditions
    // A and B give "A\r\nB" with no trailing break.
    filtroTexto += (filtroTexto.isEmpty() ? QString() : salto) + condicion;
    filtroDescrip += (filtroDescrip.isEmpty() ? QString() : salto) + descripcion;
}

// A group needs both a sort term and a column built from the same substituted formula. posAgente
// keeps the column's position; that of the sort term is not stored.
void agregaSQLGrupo(SQLAgenteClient &agente, GrupoOpciones &grupo, int params)
{
    if (grupo.formula.trimmed().isEmpty()) {
        grupo.posAgente = -1;
        return;
    }
    const QString formula = reemplazaParametrosSQL(grupo.formula, params, agente.parametros);
    agente.agregaOrden(formula, true, grupo.entidad, grupo.calculado == 0);
    grupo.posAgente = agente.agregaColumna(formula, false, -1, TipoGlobal::tgAutomatico, 30, QString(),
                                           TipoOperacionCampo::ocAutomatico, true, -1);
}

// A blank formula adds nothing and leaves posAgente as it was. Direction 0 gives true, the same
// value that groups pass for their sort term.
void agregaSQLOrden(SQLAgenteClient &agente, OrdenOpciones &orden, int params)
{
    if (orden.formula.trimmed().isEmpty()) {
        return;
    }
    orden.posAgente = agente.agregaOrden(reemplazaParametrosSQL(orden.formula, params, agente.parametros),
                                         orden.direccionOrden == 0, orden.entidad, orden.calculado == 0);
}

void agregaSQLFiltroFormula(SQLAgenteClient &agente, const QString &formula, bool entidadPrincipal,
                            int params)
{
    QString texto = formula;
    // The pair is replaced before the single characters so that one Windows line break becomes one
    // space, not two.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        return;
    }
    // Only "@" formulas get their parameters replaced. The others go out as typed, tied to the
    // agent's own entity when entidadPrincipal is set and to -1 otherwise.
    if (empiezaConArroba(texto)) {
        agente.agregaFiltro(reemplazaParametrosSQL(texto, params, agente.parametros), false, -1);
    } else if (entidadPrincipal) {
        agente.agregaFiltro(texto, true, agente.entidad);
    } else {
        agente.agregaFiltro(texto, false, -1);
    }
}

QString reemplazaParametrosSQL(const QString &formula, int params, const OleVariant &parametros)
{
    return reemplazaParametros(formula, params, parametros, false, true);
}

// siempre lifts the requirement of a leading "@". The result is trimmed even when nothing is
// replaced, and the numbers accepted run from 1 to params.
QString reemplazaParametros(const QString &formula, int params, const OleVariant &parametros, bool siempre,
                            bool comillas)
{
    QString resultado = formula.trimmed();
    if (params <= 0 || !(siempre || empiezaConArroba(resultado)) ||
        !resultado.contains(QLatin1String("#PARAM"), Qt::CaseInsensitive)) {
        return resultado;
    }
    // One pass over the references, so that a literal put in is never read again; of the digits
    // after "#PARAM" the longest run that names a parameter counts (with 10 parameters "#PARAM10"
    // is the tenth, with 5 it is the first followed by a 0).
    static const QRegularExpression referencia(QStringLiteral("#PARAM(\\d+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString salida;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = referencia.globalMatch(resultado);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString digitos = m.captured(1);
        qsizetype largo = digitos.size();
        int numero = 0;
        // Digits are dropped from the right until the number fits. With params 5, "#PARAM12" fails
        // as 12 and succeeds as 1, leaving "2" to follow the literal. A run too long for an int
        // converts to 0 and is shortened the same way.
        for (; largo > 0; --largo) {
            numero = digitos.left(largo).toInt();
            if (numero >= 1 && numero <= params) {
                break;
            }
        }
        salida += QStringView(resultado).mid(desde, m.capturedStart() - desde);
        // No prefix names a parameter, as in "#PARAM0", so the reference is copied unchanged.
        if (largo == 0) {
            salida += m.captured();
        } else {
            salida += asLiteral(parametros, numero, comillas) + digitos.mid(largo);
        }
        desde = m.capturedEnd();
    }
    // Copies the text after the last reference, or the whole formula when the pattern matched
    // nothing, as with "#PARAMX".
    salida += QStringView(resultado).mid(desde);
    resultado = salida;
    return resultado;
}

} // namespace cardo
