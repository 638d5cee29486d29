/*
 * Recognises the client's fixed query texts and tells which right each one needs and which
 * function, if there is one, answers it. The table's templates and the incoming text go through
 * the same two steps, quoted literals taken out first and blanks and case folded after, and are
 * then compared through regular expressions built once from the table. The public methods each do
 * this lookup again and share only those built patterns. responde checks no right, so verifica has
 * to run before it. A text that matches no template needs the SQL query screen's right and gets no
 * answer from here.
 */
#include "appserver/consultas/consultas_fijas.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/session_store.h"
#include "foundation/error.h"

#include <QRegularExpression>

namespace cardo {

namespace {

// The client's fixed texts; each "%d" stands for an integer that the screen fills in. A row
// without an answer is run as a query under its right.
struct CfConsulta
{
    // Decoded as UTF-8 and normalised when the patterns are built, so blanks and case outside the
    // quotes may be written freely here. Inside quotes every character counts, except in '%s'.
    const char *texto;
    // A number of 0 makes verifica skip the rights check for this template.
    ConsultasFijas::Derecho derecho;
    // Receives only the integers. A template with quoted texts that its answer needs must use
    // respuestaTextos, which responde looks at first.
    RespuestaPlantilla respuesta = nullptr;
    RespuestaPlantillaTextos respuestaTextos = nullptr;
};

// One line per template. The shell asks which process runs before it opens a payroll process:
// any session that may open the company may ask. Whether the active period's pre-payroll was
// changed (the pre-payroll check of the payroll processes and the bar of active values) is asked
// under the pre-payroll screen's right. The payment
// wizards read which legal entities have imported schedules in a month: codes and names only.
const CfConsulta kCfConsultas[] = {
    {.texto = "select dbo.FN_RevisaProceso_Wizard(%d,%d,%d,%d,%d) as PROCESO",
     .derecho = {.numero = 0, .mascara = 0},
     .respuesta = plantillaRevisaProceso},
    {.texto = "select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(%d,%d,%d) as MODIFICACION_PRENOMINA",
     .derecho = {.numero = 56, .mascara = 1},
     .respuesta = plantillaModificacionPreNomina},
    {.texto = "select PCED_ENC.RS_CODIGO AS CODIGO, COALESCE(NULL, RSOCIAL.RS_NOMBRE, PCED_ENC.RS_CODIGO) "
              "AS NOMBRE, PCED_ENC.PE_YEAR, PCED_ENC.PE_MES FROM PCED_ENC LEFT JOIN RSOCIAL ON "
              "PCED_ENC.RS_CODIGO = RSOCIAL.RS_CODIGO WHERE PE_YEAR = %d AND PE_MES = %d",
     .derecho = {.numero = 0, .mascara = 0},
     .respuesta = plantillaCedulasImportadas},
    {.texto = "select * from CONCEPTOVR CVR left join CONCEPTO C on CVR.CO_NUMERO = C.CO_NUMERO where "
              "C.CO_NUMERO = %d",
     .derecho = {.numero = 144, .mascara = 1},
     .respuesta = plantillaVersionConcepto},
    {.texto = "SELECT * from ( select TOP 5 C.CO_DESCRIP,KC.KC_VERSION, KC.CO_FORMULA, "
              "KC.CO_X_ISPT,KC.US_FEC_MOD, KC.US_CODIGO, KC.USAUTORIZA, KC.AUTORIZADO  from KAR_CONCEP KC "
              "LEFT JOIN CONCEPTO C on KC.CO_NUMERO = C.CO_NUMERO where KC.CO_NUMERO = %d order by "
              "KC.KC_VERSION DESC ) as KAR order by KC_VERSION ASC",
     .derecho = {.numero = 144, .mascara = 1},
     .respuesta = plantillaListadoVersionesConcepto},
    // Whether an account may be deleted: the stamping accounts' right.
    {.texto = "select count(*) as CUANTOS from RSOCIAL where CT_CODIGO = '%s' and RS_CONTID > 0",
     .derecho = {.numero = 737, .mascara = 1},
     .respuestaTextos = plantillaContribuyentesCuenta},
    // The stamping status of the active period: per legal entity, in total, and each entity's
    // receipts (the stamping screens).
    {.texto =
         "select PERIODO.PE_YEAR AS Year, PERIODO.PE_TIPO AS Tipo, PERIODO.PE_NUMERO AS Numero, PERIODO.P"
         "E_DESCRIP AS Nombre, PE_FEC_INI as Inicial, PE_FEC_FIN as Final, PE_FEC_PAG as Pago, 1 as Frecu"
         "encia, PE_USO + 1 as Uso, 0 as INCLUIR, RPATRON.RS_CODIGO, RS_NOMBRE, PERIODO.PE_YEAR, PERIODO."
         "PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUMERO, PE_DESCRIP, StatusPeriodo.PE_STATUS, StatusP"
         "eriodo.PE_TIMBRO, StatusPeriodo.PendientesTotal as PORTIMBRAR, StatusPeriodo.NoSeTimbran, PE_FE"
         "C_INI, PE_FEC_FIN, PE_FEC_PAG, count(*) as PE_NUM_EMP, sum(NO_PERCEPC) as PE_TOT_PER, sum(NO_DE"
         "DUCCI) as PE_TOT_DED, sum(NO_NETO) as PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC, Statu"
         "sPeriodo.TimbradasTotal as TIMBRADOS from PERIODO join NOMINA on NOMINA.PE_YEAR = PERIODO.PE_YE"
         "AR and NOMINA.PE_TIPO = PERIODO.PE_TIPO and NOMINA.PE_NUMERO = PERIODO.PE_NUMERO join TPERIODO "
         "on TP_TIPO = PERIODO.PE_TIPO join RPATRON on RPATRON.TB_CODIGO = NOMINA.CB_PATRON join RSOCIAL "
         "on RSOCIAL.RS_CODIGO = RPATRON.RS_CODIGO join (select PE_YEAR, PE_TIPO, PE_NUMERO, PE_STATUS, P"
         "E_TIMBRO, PendientesTotal, TimbradasTotal, NoSeTimbran from dbo.Periodo_GetStatusTimbrado(%d, %"
         "d, %d, '%s')) StatusPeriodo on StatusPeriodo.PE_YEAR = PERIODO.PE_YEAR and StatusPeriodo.PE_TIP"
         "O = PERIODO.PE_TIPO and StatusPeriodo.PE_NUMERO = PERIODO.PE_NUMERO where PERIODO.PE_STATUS >= "
         "%d and PERIODO.PE_YEAR = %d and PERIODO.PE_TIPO = %d and PERIODO.PE_NUMERO = %d group by RPATRO"
         "N.RS_CODIGO, RS_NOMBRE, PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUM"
         "ERO, PE_DESCRIP, StatusPeriodo.PE_STATUS, StatusPeriodo.PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_F"
         "EC_PAG, PE_USO, StatusPeriodo.PendientesTotal, StatusPeriodo.TimbradasTotal, StatusPeriodo.NoSe"
         "Timbran, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC order by PE_FEC_PAG desc",
     .derecho = {.numero = 0, .mascara = 0},
     .respuestaTextos = plantillaPeriodosAfectados},
    {.texto =
         "select PERIODO.PE_YEAR AS Year, PERIODO.PE_TIPO AS Tipo, PERIODO.PE_NUMERO AS Numero, PERIODO.P"
         "E_DESCRIP AS Nombre, PE_FEC_INI as Inicial, PE_FEC_FIN as Final, PE_FEC_PAG as Pago, 1 as Frecu"
         "encia, 0 as INCLUIR, PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP, PERIODO.PE_NUMERO"
         ", PE_DESCRIP, PE_STATUS, PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_NUM_EMP - (select No"
         "SeTimbran from DBO.Periodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_NUMER"
         "O, '')) as PE_NUM_EMP, PE_TOT_PER, PE_TOT_DED, PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_F"
         "EC, (select timbradas from DBO.Periodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERI"
         "ODO.PE_NUMERO, '')) as PE_TIMBRADAS, (select PorTimbrar from DBO.Periodo_GetStatusTimbrado(PERI"
         "ODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_NUMERO, '')) as PE_PORTIMBRAR, (select NoSeTimbran fro"
         "m DBO.Periodo_GetStatusTimbrado(PERIODO.PE_YEAR, PERIODO.PE_TIPO, PERIODO.PE_NUMERO, '')) as PE"
         "_NOSETIMBRAN from PERIODO join NOMINA on NOMINA.PE_YEAR = PERIODO.PE_YEAR and NOMINA.PE_TIPO = "
         "PERIODO.PE_TIPO and NOMINA.PE_NUMERO = PERIODO.PE_NUMERO join TPERIODO on TP_TIPO = PERIODO.PE_"
         "TIPO where PE_STATUS >= %d and PERIODO.PE_YEAR = %d and PERIODO.PE_TIPO = %d and PERIODO.PE_NUM"
         "ERO = %d and PE_TIM_CHK = 'S' group by PERIODO.PE_YEAR, PERIODO.PE_TIPO, TP_NOMBRE, TP_DESCRIP,"
         " PERIODO.PE_NUMERO, PE_DESCRIP, PE_STATUS, PE_TIMBRO, PE_FEC_INI, PE_FEC_FIN, PE_FEC_PAG, PE_NU"
         "M_EMP, PE_TOT_PER, PE_TOT_DED, PE_TOT_NET, PERIODO.PE_CON_STA, PERIODO.PE_CON_FEC order by PERI"
         "ODO.PE_NUMERO",
     .derecho = {.numero = 0, .mascara = 0},
     .respuestaTextos = plantillaPeriodosAfectadosTotal},
    {.texto =
         "select pendientes,timbradas,PendientesTotal, TimbradoPendientes, CancelacionPendiente ,Timbrada"
         "sTotal, NoSeTimbran from dbo.Periodo_GetStatusTimbrado_RazonSocial( %d, %d, %d, '%s', '%s' )",
     .derecho = {.numero = 0, .mascara = 0},
     .respuestaTextos = plantillaStatusTimbradoRazonSocial},
    {.texto =
         "select PendientesTotal from dbo.Periodo_GetStatusTimbrado_Timbrar_ValidarRS( %d, %d, %d, '%s', "
         "'%s', %d )",
     .derecho = {.numero = 0, .mascara = 0},
     .respuestaTextos = plantillaTimbrarValidarRazonSocial},
    // The code of a stamping report by its name (the payroll stamping's five reports).
    {.texto = "select RE_CODIGO from REPORTE where UPPER( RE_NOMBRE ) = UPPER( '%s')",
     .derecho = {.numero = 0, .mascara = 0}},
    // The stamping value list, read by the stamping screens.
    {.texto = "select TimListas.TL_IDLISTA as ID, TimListas.TL_VALOR as Valor, TimListas.TL_DESCRIP AS "
              "Descripcion from TimListas where TL_IDLISTA = 600 order by TimListas.TL_VALOR",
     .derecho = {.numero = 0, .mascara = 0}},
};

// Counted in QString's UTF-16 units. A longer text makes the template not match at all, so the
// query is then treated as a user's own.
constexpr qsizetype kCfLargoTexto = 255;

// The text with each quoted literal replaced by '%s', and the literals without their quotes (a
// doubled quote inside is one quote). An unterminated literal stays in the text as it was.
QString cfSeparaTextos(const QString &sql, QStringList &textos)
{
    // Literals are taken out before normaliza runs, because folding case and blanks would change
    // their value: 'Ab  C' must reach the answer exactly as it was typed.
    QString resto;
    resto.reserve(sql.size());
    textos.clear();
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] != u'\'') {
            resto += sql[i];
            continue;
        }
        QString texto;
        qsizetype j = i + 1;
        bool cerrado = false;
        for (; j < sql.size(); ++j) {
            if (sql[j] == u'\'') {
                // A doubled quote belongs to the literal, so the scan steps over both characters
                // and goes on: 'a''b' gives the single text a'b, not two literals.
                if (j + 1 < sql.size() && sql[j + 1] == u'\'') {
                    texto += u'\'';
                    ++j;
                    continue;
                }
                cerrado = true;
                break;
            }
            texto += sql[j];
        }
        // The open remainder is copied whole and adds nothing to textos. It holds an odd number of
        // quotes while the templates hold them in pairs, so such a text cannot match a template.
        if (!cerrado) {
            resto += sql.mid(i);
            break;
        }
        textos << texto;
        // The same mark replaces every literal, in templates and queries alike, so the pattern
        // compares only the places of the literals; their contents are compared later by
        // cfTextosCoinciden.
        resto += QStringLiteral("'%s'");
        // Leaves i on the closing quote; the loop's own step then moves past it.
        i = j;
    }
    return resto;
}

// The characters beside which a blank has no meaning for the comparison. An asterisk is not among
// them, so "select * from" keeps both its blanks while "PE_YEAR = 5" becomes "pe_year=5".
bool cfPuntuacion(QChar c)
{
    return c == u'(' || c == u')' || c == u',' || c == u'=' || c == u';' || c == u'<' || c == u'>';
}

// A table row made ready for matching: the expression checks the text outside the quotes, and the
// list checks what stands inside them.
struct CfPatron
{
    QRegularExpression expresion;
    // Points into kCfConsultas, which lives as long as the program, so the pointer stays valid for
    // any caller that receives it.
    const CfConsulta *consulta;
    // The template's quoted texts: "%s" where the query gives one.
    QStringList textos;
};

// Built on the first call and only read afterwards. The initialisation of a local static is done
// once even when several threads arrive together, so the callers need no lock.
const std::vector<CfPatron> &cfPatrones()
{
    static const std::vector<CfPatron> patrones = [] {
        static const QRegularExpression parametro(QStringLiteral("%d"));
        std::vector<CfPatron> result;
        for (const CfConsulta &c : kCfConsultas) {
            QStringList textos;
            // Must be the same two calls, in the same order, that cfBusca applies to the query; a
            // change to one side alone would stop the templates from matching.
            const QString texto =
                ConsultasFijas::normaliza(cfSeparaTextos(QString::fromUtf8(c.texto), textos));
            QString expresion = QStringLiteral("^");
            qsizetype from = 0;
            for (QRegularExpressionMatchIterator it = parametro.globalMatch(texto); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // The fixed stretch before each parameter is escaped because the texts hold
                // characters such as "(", "*" and "." that mean something else in an expression.
                expresion += QRegularExpression::escape(texto.mid(from, m.capturedStart() - from));
                // Nine digits reach at most 999999999, which fits in an int; ten digits could pass
                // 2147483647. Each parameter is a group of its own, so captures keep the order of
                // the template.
                expresion += QStringLiteral("(-?\\d{1,9})");
                from = m.capturedEnd();
            }
            // The anchors at both ends make the whole text match, so a query that adds a further
            // condition or statement to a template is not taken for it.
            expresion += QRegularExpression::escape(texto.mid(from)) + u'$';
            result.push_back({QRegularExpression(expresion), &c, textos});
        }
        return result;
    }();
    return patrones;
}

// Whether the query's quoted texts are those of the template; its free ones go to libres.
bool cfTextosCoinciden(const CfPatron &patron, const QStringList &textos, QStringList *libres)
{
    // The counts are compared first because the loop below reads both lists with the same index.
    if (textos.size() != patron.textos.size()) {
        return false;
    }
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (patron.textos[i] == QLatin1String("%s")) {
            // Checked before the text is added, so an overlong one never reaches libres. Texts
            // accepted earlier in the same call do remain there when a later one fails.
            if (textos[i].size() > kCfLargoTexto) {
                return false;
            }
            if (libres != nullptr) {
                libres->append(textos[i]);
            }
        } else if (textos[i] != patron.textos[i]) {
            // A literal that the template fixes is compared with its case: in a template with
            // PE_TIM_CHK = 'S', a query that writes 's' does not match.
            return false;
        }
    }
    return true;
}

// The template of the text, its integers and its free texts; nullptr when it is none.
const CfConsulta *cfBusca(const QString &sql, std::vector<int> *argumentos, QStringList *libres = nullptr)
{
    QStringList textos;
    // Integers and texts end up in separate lists, each in its own order. For "(%d, %d, %d, '%s',
    // '%s', %d)" the answer gets four integers and two texts, and the last %d is the fourth
    // integer.
    const QString texto = ConsultasFijas::normaliza(cfSeparaTextos(sql, textos));
    for (const CfPatron &patron : cfPatrones()) {
        const QRegularExpressionMatch m = patron.expresion.match(texto);
        if (!m.hasMatch()) {
            continue;
        }
        if (libres != nullptr) {
            // Emptied before each candidate, since a template that failed halfway may have left
            // some of its texts behind.
            libres->clear();
        }
        if (!cfTextosCoinciden(patron, textos, libres)) {
            // Two templates may agree outside their quotes and differ inside them, so the search
            // goes on with the next one. The first full match in table order wins.
            continue;
        }
        if (argumentos != nullptr) {
            argumentos->clear();
            // Group 0 is the whole match, so the parameters start at 1. A template without
            // integers leaves the list empty.
            for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
                bool ok = false;
                const int valor = m.captured(i).toInt(&ok);
                if (!ok) {
                    // A conversion that fails counts as no template rather than passing a wrong
                    // number on to the answer.
                    return nullptr;
                }
                argumentos->push_back(valor);
            }
        }
        return patron.consulta;
    }
    return nullptr;
}

// Whether the text names a function of the database's "dbo" schema (written plainly, bracketed
// or quoted): such a text is a call of a server function, which this server answers only
// through its templates.
bool cfLlamaFuncion(const QString &sql)
{
    // Searches the text as it was sent, in any case and with blanks allowed before the point:
    // "dbo.F(1)" and "[DBO] .F(1)" are both found, while "xdbo.F(1)" is not, because the name must
    // begin at a word boundary.
    static const QRegularExpression dbo(QStringLiteral("(\\[|\")?\\bdbo(\\]|\")?\\s*\\."),
                                        QRegularExpression::CaseInsensitiveOption);
    return dbo.match(sql).hasMatch();
}

} // namespace

QString ConsultasFijas::normaliza(const QString &sql)
{
    // A run of blanks is only remembered, and written as one when a following character needs it.
    // Blanks at the start and the end therefore disappear without a separate trim.
    QString result;
    result.reserve(sql.size());
    bool blank = false;
    for (const QChar c : sql) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        // Both neighbours are checked, so "( %d , %d )" and "(%d,%d)" come out the same.
        if (blank && !result.isEmpty() && !cfPuntuacion(c) && !cfPuntuacion(result.back())) {
            result += u' ';
        }
        blank = false;
        result += c.toLower();
    }
    // Several final semicolons go at once: "select 1 ; ;" has become "select 1;;" by now and ends
    // as "select 1". No blank is left at the end, since none is written beside a semicolon.
    while (result.endsWith(u';')) {
        result.chop(1);
    }
    return result;
}

ConsultasFijas::Derecho ConsultasFijas::derechoDe(const QString &sql)
{
    if (const CfConsulta *consulta = cfBusca(sql, nullptr)) {
        return consulta->derecho;
    }
    // The default Derecho is the SQL query screen's right, so an unknown text asks for that right
    // and not for none.
    return {};
}

void ConsultasFijas::verifica(RightsTable &rights, const Session &session, const QString &empresa,
                              const QString &sql)
{
    const CfConsulta *consulta = cfBusca(sql, nullptr);
    const Derecho derecho = consulta != nullptr ? consulta->derecho : Derecho();
    // The right is checked before the function call is, so a group without the SQL query right
    // gets the rights refusal even for a text that names a dbo function.
    if (derecho.numero != 0 &&
        !rights.tieneDerecho(session.grupo, empresa, derecho.numero, derecho.mascara)) {
        throw Error(QString::fromUtf8("No tiene derecho a la Consulta SQL: sólo puede ejecutar las consultas "
                                      "de las pantallas que tiene permitidas"));
    }
    // Only unmatched texts are tested, because several templates themselves name dbo functions.
    if (consulta == nullptr && cfLlamaFuncion(sql)) {
        throw Error(QString::fromUtf8("La consulta llama a una función de la base de datos que este servidor "
                                      "no conoce; no se ejecutó"));
    }
}

std::optional<QByteArray> ConsultasFijas::responde(const QSqlDatabase &db, const QString &sql)
{
    std::vector<int> argumentos;
    QStringList textos;
    const CfConsulta *consulta = cfBusca(sql, &argumentos, &textos);
    if (consulta != nullptr && consulta->respuestaTextos != nullptr) {
        return consulta->respuestaTextos(db, argumentos, textos);
    }
    // A template with neither answer function, such as the one for a report's code, gives nothing
    // here just as an unknown text does; the caller then runs it as a query.
    if (consulta == nullptr || consulta->respuesta == nullptr) {
        return std::nullopt;
    }
    return consulta->respuesta(db, argumentos);
}

} // namespace cardo
