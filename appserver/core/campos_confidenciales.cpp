/*
 * Tells which column values the call under way must hide, by way of a per-thread pointer to the
 * innermost Scope. campos() reads the names from the company's dictionary, a Scope holds a set of
 * names while it lives, and the lookups consult that set; without a Scope they withhold nothing.
 */
#include "appserver/core/campos_confidenciales.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/session_store.h"
#include "foundation/field_def.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace cardo {

namespace {

// Each thread starts with null, so a Scope opened on one thread hides nothing in work done on
// another.
thread_local const CamposConfidenciales::Scope *t_ccScope = nullptr;

} // namespace

bool CamposConfidenciales::puedeVer(RightsTable &rights, const Session &session, const QString &empresa)
{
    return rights.tieneDerecho(session.grupo, empresa, kDerecho, kBit);
}

QSet<QString> CamposConfidenciales::campos(const QSqlDatabase &empresa)
{
    QSet<QString> nombres;
    QSqlQuery q(empresa);
    // A company without a dictionary marks nothing confidential.
    if (!q.exec(QStringLiteral("SELECT AT_CAMPO FROM R_ATRIBUTO WHERE AT_CONFIDE = 'S'"))) {
        return nombres;
    }
    while (q.next()) {
        // The lookups upper-case the name they are asked for and a Scope keeps its names as given,
        // so the set must be in upper case already.
        const QString nombre = q.value(0).toString().trimmed().toUpper();
        if (!nombre.isEmpty()) {
            nombres.insert(nombre);
        }
    }
    q.finish();
    return nombres;
}

CamposConfidenciales::Scope::Scope(QSet<QString> retenidos)
    : m_retenidos(std::move(retenidos))
    , m_anterior(t_ccScope)
{
    // A nested Scope replaces the outer set instead of adding to it; m_anterior, filled before
    // this line, brings the outer one back. Scopes must therefore end in the reverse order of
    // their opening.
    t_ccScope = this;
}

CamposConfidenciales::Scope::~Scope()
{
    t_ccScope = m_anterior;
}

bool CamposConfidenciales::hayRetenidos()
{
    return t_ccScope && !t_ccScope->m_retenidos.isEmpty();
}

bool CamposConfidenciales::retiene(const QString &columna)
{
    return t_ccScope && !t_ccScope->m_retenidos.isEmpty() &&
           t_ccScope->m_retenidos.contains(columna.trimmed().toUpper());
}

QString CamposConfidenciales::retenidaEnExpresion(const QString &expresion)
{
    if (!t_ccScope || t_ccScope->m_retenidos.isEmpty()) {
        return {};
    }
    static const QRegularExpression palabra(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // With CB_X withheld, "sum(t.cb_x)" splits into SUM, T and CB_X and gives CB_X, while CB_X2 is
    // a different word. Words inside quotes count too.
    for (auto it = palabra.globalMatch(expresion); it.hasNext();) {
        const QString nombre = it.next().captured(0).toUpper();
        if (t_ccScope->m_retenidos.contains(nombre)) {
            return nombre;
        }
    }
    return {};
}

QVariant CamposConfidenciales::valor(const QString &columna, const QVariant &valor)
{
    return retiene(columna) ? QVariant() : valor;
}

std::vector<int> CamposConfidenciales::retenidos(const std::vector<FieldDef> &fields)
{
    std::vector<int> indices;
    if (!t_ccScope || t_ccScope->m_retenidos.isEmpty()) {
        return indices;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (t_ccScope->m_retenidos.contains(fields[i].name.toUpper())) {
            indices.push_back(int(i));
        }
    }
    return indices;
}

QString CamposConfidenciales::mensaje(const QString &operacion, const QString &campo)
{
    // Both texts go in through one arg() call, so a "%2" inside the operation's text is not
    // replaced in turn.
    return QString::fromUtf8("%1: %2 es confidencial y su sesión no puede ver datos confidenciales")
        .arg(operacion, campo);
}

} // namespace cardo
