#include "appserver/consultas/consultas_fijas.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/session_store.h"
#include "foundation/error.h"

#include <QRegularExpression>

#include <vector>

namespace cardo {

namespace {

// The client's fixed texts; "%1", "%2"... stand for integers that the screen fills in.
struct CfConsulta
{
    const char *texto;
    ConsultasFijas::Derecho derecho;
};

// The bar of active values asks whether the active period's pre-payroll was changed; the bar is
// on every user's main window, so any session that may open the company may ask.
const CfConsulta kCfConsultas[] = {
    {.texto = "select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(%1,%2,%3) as MODIFICACION_PRENOMINA",
     .derecho = {.numero = 0, .mascara = 0}},
};

bool cfPuntuacion(QChar c)
{
    return c == u'(' || c == u')' || c == u',' || c == u'=' || c == u';' || c == u'<' || c == u'>';
}

struct CfPatron
{
    QRegularExpression expresion;
    ConsultasFijas::Derecho derecho;
};

const std::vector<CfPatron> &cfPatrones()
{
    static const std::vector<CfPatron> patrones = [] {
        static const QRegularExpression parametro(QStringLiteral("%\\d"));
        std::vector<CfPatron> result;
        for (const CfConsulta &c : kCfConsultas) {
            const QString texto = ConsultasFijas::normaliza(QString::fromUtf8(c.texto));
            QString expresion = QStringLiteral("^");
            qsizetype from = 0;
            for (QRegularExpressionMatchIterator it = parametro.globalMatch(texto); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                expresion += QRegularExpression::escape(texto.mid(from, m.capturedStart() - from));
                expresion += QStringLiteral("-?\\d{1,9}");
                from = m.capturedEnd();
            }
            expresion += QRegularExpression::escape(texto.mid(from)) + u'$';
            result.push_back({QRegularExpression(expresion), c.derecho});
        }
        return result;
    }();
    return patrones;
}

} // namespace

QString ConsultasFijas::normaliza(const QString &sql)
{
    QString result;
    result.reserve(sql.size());
    bool blank = false;
    for (const QChar c : sql) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !result.isEmpty() && !cfPuntuacion(c) && !cfPuntuacion(result.back())) {
            result += u' ';
        }
        blank = false;
        result += c.toLower();
    }
    while (result.endsWith(u';')) {
        result.chop(1);
    }
    return result;
}

ConsultasFijas::Derecho ConsultasFijas::derechoDe(const QString &sql)
{
    const QString texto = normaliza(sql);
    for (const CfPatron &patron : cfPatrones()) {
        if (patron.expresion.match(texto).hasMatch()) {
            return patron.derecho;
        }
    }
    return {};
}

void ConsultasFijas::verifica(RightsTable &rights, const Session &session, const QString &empresa,
                              const QString &sql)
{
    const Derecho derecho = derechoDe(sql);
    if (derecho.numero == 0) {
        return;
    }
    if (!rights.tieneDerecho(session.grupo, empresa, derecho.numero, derecho.mascara)) {
        throw Error(QString::fromUtf8("No tiene derecho a la Consulta SQL: sólo puede ejecutar las consultas "
                                      "de las pantallas que tiene permitidas"));
    }
}

} // namespace cardo
