#include "appserver/reporteadordd/genera_reporte.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/general_query.h"
#include "appserver/core/sql_connections.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/core/table_catalog.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "server_api/reporteadordd/agente_sql_wire.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

namespace {

std::optional<QString> grConstante(const QString &formula);

// Value types (the report items' TipoGlobal).
constexpr int kGrFloat = 1;
constexpr int kGrNumero = 2;
constexpr int kGrFecha = 3;
constexpr int kGrTexto = 4;

// Totalling operations.
constexpr int kGrCuantos = 1;
constexpr int kGrSuma = 2;
constexpr int kGrPromedio = 3;
constexpr int kGrMin = 4;
constexpr int kGrMax = 5;

constexpr int kGrDerechoConsulta = 1;

[[noreturn]] void grFalla(const QString &operacion, const QString &problema)
{
    throw Error(QString::fromUtf8("%1: %2").arg(operacion, problema));
}

// A raw SQL fragment must stay where it is put: quotes and parentheses closed, no statement
// separator and no comment outside quotes.
void grFragmento(const QString &op, const QString &texto)
{
    int nivel = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n) {
                    grFalla(op, QString::fromUtf8("la fórmula «%1» tiene un texto sin cerrar").arg(texto));
                }
                if (texto.at(j) == c) {
                    if (j + 1 < n && texto.at(j + 1) == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            i = j;
            continue;
        }
        const QChar sigue = i + 1 < n ? texto.at(i + 1) : QChar();
        if (c == u';' || (c == u'-' && sigue == u'-') || (c == u'/' && sigue == u'*') || c == u'`' ||
            c == u'[') {
            grFalla(op, QString::fromUtf8("la fórmula «%1» trae «%2», que no se admite en una fórmula")
                            .arg(texto, c == u';' ? QStringLiteral(";") : QString(c) + sigue));
        }
        if (c == u'(') {
            ++nivel;
        } else if (c == u')' && --nivel < 0) {
            grFalla(op, QString::fromUtf8("la fórmula «%1» cierra un paréntesis que no abrió").arg(texto));
        }
    }
    if (nivel != 0) {
        grFalla(op, QString::fromUtf8("la fórmula «%1» deja un paréntesis sin cerrar").arg(texto));
    }
}

struct GrEntidad
{
    int codigo = 0;
    QString tabla;
    bool confidencial = false;
};

struct GrRelacion
{
    int entidad = 0;
    QStringList campos; // of the main table
    bool inner = false;
};

struct GrCampo
{
    QString tabla;
    QString nombre;
    int entidad = 0;
    FieldType tipoCampo = FieldType::String;
    int tipo = kGrTexto;
    int ancho = 0;
    bool confidencial = false;
    bool deDiccionario = false;
};

FieldType grTipoCampo(int tipo)
{
    switch (tipo) {
    case kGrFloat:
        return FieldType::Float;
    case kGrNumero:
        return FieldType::Integer;
    case kGrFecha:
        return FieldType::Date;
    default:
        return FieldType::String;
    }
}

int grTipoDeColumna(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return kGrNumero;
    case QMetaType::Double:
        return kGrFloat;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return kGrFecha;
    default:
        return kGrTexto;
    }
}

bool grCaracterDePalabra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Whether the text names the word (a table or a field) whole, in any case: not as a piece of a
// longer name.
bool grContienePalabra(const QString &texto, const QString &palabra)
{
    const qsizetype n = palabra.size();
    for (qsizetype i = texto.indexOf(palabra, 0, Qt::CaseInsensitive); i >= 0;
         i = texto.indexOf(palabra, i + 1, Qt::CaseInsensitive)) {
        const bool inicio = i == 0 || !grCaracterDePalabra(texto.at(i - 1));
        const bool fin = i + n >= texto.size() || !grCaracterDePalabra(texto.at(i + n));
        if (inicio && fin) {
            return true;
        }
    }
    return false;
}

QString grIdentificador(const QString &alias)
{
    return QLatin1Char('"') + QString(alias).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The query of one description: its entities, their fields and the rights of the session.
// Why a fragment runs as SQL.
enum class Crudo {
    Arroba,       // a formula the report wrote with "@"
    CondicionSql, // a condition that the filter grammar does not read
};

class GrConsulta final
{
public:
    GrConsulta(const QSqlDatabase &db, const QSqlDatabase &lectura, const SesionReporte &sesion,
               const QString &op, int entidad)
        : m_db(db)
        , m_lectura(lectura)
        , m_sesion(sesion)
        , m_op(op)
    {
        static const QSet<int> temporales = {109, 131, 132, 133, 155, 162};
        // The dictionary's entities, the relations of the entity and the entries of the fields of
        // it and of its related entities, in one read on a statement that the connection keeps
        // prepared (one round trip on PostgreSQL, parsed once on SQLite); by kind, then by code.
        SqlRetenida diccionario = SqlConnections::consulta(
            m_db, QStringLiteral(
                      "SELECT 0, EN_CODIGO, EN_TABLA, EN_CONFIDE, 0, 0 FROM R_ENTIDAD UNION ALL SELECT 1, "
                      "RL_ENTIDAD, RL_CAMPOS, RL_INNER, 0, 0 FROM R_RELACION WHERE EN_CODIGO = ? UNION ALL "
                      "SELECT 2, EN_CODIGO, AT_CAMPO, AT_CONFIDE, AT_TIPO, AT_ANCHO FROM R_ATRIBUTO WHERE "
                      "EN_CODIGO = ? OR EN_CODIGO IN (SELECT RL_ENTIDAD FROM R_RELACION WHERE EN_CODIGO = ?) "
                      "ORDER BY 1, 2"));
        QSqlQuery &q = diccionario.query();
        for (int i = 0; i < 3; ++i) {
            q.bindValue(i, entidad);
        }
        sqlRun(q);
        std::vector<GrRelacion> relaciones;
        while (q.next()) {
            const int codigo = q.value(1).toInt();
            const bool marcado = q.value(3).toString() == QLatin1String("S");
            switch (q.value(0).toInt()) {
            case 0:
                m_entidades.insert(codigo, {codigo, q.value(2).toString().toUpper(), marcado});
                break;
            case 1: {
                GrRelacion rel;
                rel.entidad = codigo;
                for (const QString &c : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    rel.campos.append(c.trimmed().toUpper());
                }
                rel.inner = marcado;
                relaciones.push_back(rel);
                break;
            }
            default:
                m_atributos.push_back({codigo, q.value(2).toString().toUpper(), q.value(4).toInt(),
                                       q.value(5).toInt(), marcado});
                break;
            }
        }
        q.finish();
        if (temporales.contains(entidad)) {
            grFalla(m_op,
                    QString::fromUtf8("la entidad %1%2 se llena en una tabla temporal que este servidor no "
                                      "prepara")
                        .arg(entidad)
                        .arg(m_entidades.contains(entidad)
                                 ? QStringLiteral(" (%1)").arg(m_entidades.value(entidad).tabla)
                                 : QString()));
        }
        if (!m_entidades.contains(entidad)) {
            grFalla(m_op, QString::fromUtf8("la entidad %1 no está en el diccionario").arg(entidad));
        }
        m_principal = m_entidades.value(entidad);
        if (!m_sesion.administrador) {
            QSqlQuery d = sqlExec(
                m_db, QStringLiteral("SELECT EN_CODIGO, RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = ?"),
                {m_sesion.grupo});
            while (d.next()) {
                if ((d.value(1).toInt() & kGrDerechoConsulta) != 0) {
                    m_consultables.insert(d.value(0).toInt());
                }
            }
        }
        for (GrRelacion &rel : relaciones) {
            if (m_entidades.contains(rel.entidad)) {
                m_relaciones.push_back(std::move(rel));
            }
        }
        cargaCampos();
    }

    const GrEntidad &principal() const { return m_principal; }

    // What the statement may read, checked by SQLite column by column as it prepares it: the
    // tables of the entities the group may consult, without the confidential entities and fields
    // unless the session may see them.
    std::function<QString(const QString &, const QString &)> lector() const
    {
        std::optional<QSet<QString>> tablas;
        if (!m_sesion.administrador) {
            tablas.emplace();
            for (const int e : m_consultables) {
                if (m_entidades.contains(e)) {
                    tablas->insert(m_entidades.value(e).tabla);
                }
            }
        }
        QSet<QString> confidenciales;
        if (!m_sesion.verConfidencial) {
            for (const GrEntidad &e : m_entidades) {
                if (e.confidencial) {
                    confidenciales.insert(e.tabla);
                }
            }
            QSqlQuery q = sqlExec(m_db, QStringLiteral("SELECT E.EN_TABLA, A.AT_CAMPO FROM R_ATRIBUTO A JOIN "
                                                       "R_ENTIDAD E ON E.EN_CODIGO = A.EN_CODIGO WHERE "
                                                       "A.AT_CONFIDE = 'S'"));
            while (q.next()) {
                confidenciales.insert(q.value(0).toString().toUpper() + QLatin1Char('.') +
                                      q.value(1).toString().toUpper());
            }
        }
        if (!tablas && confidenciales.isEmpty()) {
            return {};
        }
        return [tablas = std::move(tablas), confidenciales = std::move(confidenciales),
                op = m_op](const QString &tabla, const QString &columna) -> QString {
            if (tablas && !tablas->contains(tabla)) {
                return QString::fromUtf8(
                           "%1: su grupo no tiene derecho de consulta sobre la tabla %2, que lee "
                           "el reporte")
                    .arg(op, tabla);
            }
            const QString campo = tabla + QLatin1Char('.') + columna;
            if (confidenciales.contains(tabla) || confidenciales.contains(campo)) {
                return QString::fromUtf8(
                           "%1: %2 es confidencial y su sesión no puede ver datos confidenciales")
                    .arg(op, confidenciales.contains(tabla) ? tabla : campo);
            }
            return {};
        };
    }

    // The field of a TABLE.COLUMN name (or a bare column of the main table) of the joined tables.
    // A column outside the dictionary whose name the dictionary marks confidential elsewhere is
    // confidential here too (soloDiccionario false: any column, for the keys of a lookup).
    const GrCampo *campo(const QString &formula, bool soloDiccionario = true)
    {
        static const QRegularExpression nombre(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
        const QString t = formula.trimmed().toUpper();
        if (!nombre.match(t).hasMatch()) {
            return nullptr;
        }
        const QString llave = t.contains(u'.') ? t : m_principal.tabla + QLatin1Char('.') + t;
        const auto it = m_campos.find(llave);
        if (it == m_campos.end()) {
            return nullptr;
        }
        if (soloDiccionario) {
            exigeDelDiccionario(it.value());
        }
        return &it.value();
    }

    // A session that may not see confidential data reads only the dictionary's fields: a column
    // outside it may hold what the dictionary would have marked.
    void exigeDelDiccionario(const GrCampo &c)
    {
        if (c.deDiccionario || m_sesion.verConfidencial) {
            return;
        }
        const QString llave = c.tabla + QLatin1Char('.') + c.nombre;
        if (confidencialPorNombre(c.nombre)) {
            exigeConfidencial(llave);
        }
        grFalla(m_op,
                QString::fromUtf8("%1 no es un campo del diccionario de datos; sin el derecho de ver datos "
                                  "confidenciales el reporte sólo lee los campos del diccionario")
                    .arg(llave));
    }

    // The TableDef of the filter grammar: every column as TABLE.COLUMN, the main table's also bare.
    const TableDef &tablaFiltro()
    {
        if (m_tablaFiltro.columns.empty()) {
            m_tablaFiltro.name = m_principal.tabla;
            // Every column, its values bound; a confidential one asks the right (usaCampo).
            for (auto it = m_campos.begin(); it != m_campos.end(); ++it) {
                m_tablaFiltro.columns.push_back(columna(it.key(), it->tipoCampo, 0, false, it.key()));
                if (it->tabla == m_principal.tabla) {
                    m_tablaFiltro.columns.push_back(columna(it->nombre, it->tipoCampo, 0, false, it.key()));
                }
            }
        }
        return m_tablaFiltro;
    }

    void usaCampo(const GrCampo &c)
    {
        m_usadas.insert(c.entidad);
        if (c.confidencial || confidencialPorNombre(c.nombre)) {
            exigeConfidencial(c.tabla + QLatin1Char('.') + c.nombre);
        }
    }

    // A column of a name the dictionary marks confidential in any entity (CamposConfidenciales):
    // the same value under another table or outside the dictionary.
    bool confidencialPorNombre(const QString &nombre)
    {
        if (m_sesion.verConfidencial) {
            return false;
        }
        if (!m_confidencialesPorNombre) {
            m_confidencialesPorNombre = CamposConfidenciales::campos(m_db);
        }
        return m_confidencialesPorNombre->contains(nombre);
    }

    // A raw fragment: balanced; it names entities whose rights the session must have, and it runs
    // as SQL, which needs the free query's right: a formula the report wrote with "@", or a condition
    // that the filter grammar does not read.
    QString usaCrudo(const QString &texto, Crudo origen)
    {
        grFragmento(m_op, texto);
        // A bare number or quoted text reads nothing: the forms' placeholders ("@0") need no right.
        const QString t = texto.trimmed();
        const bool constante = !t.isEmpty() && grConstante(t).has_value();
        if (!constante && !m_sesion.administrador && !m_sesion.consultaLibre) {
            grFalla(m_op,
                    origen == Crudo::Arroba
                        ? QString::fromUtf8("su grupo no tiene el derecho de consulta SQL (133) que piden "
                                            "las fórmulas del reporte que empiezan con «@»")
                        : QString::fromUtf8("la condición «%1» no se lee con los campos del reporte y "
                                            "correría como SQL, que pide el derecho de consulta SQL "
                                            "(133) que su grupo no tiene")
                              .arg(t.size() > 80 ? t.left(80) + QStringLiteral("…") : t));
        }
        exigeConfidencialesPorNombre(texto);
        for (const GrEntidad &e : m_entidades) {
            if (grContienePalabra(texto, e.tabla)) {
                m_nombradas.insert(e.codigo);
                if (isJoined(e.codigo)) {
                    m_usadas.insert(e.codigo);
                }
            }
        }
        for (auto it = m_campos.begin(); it != m_campos.end(); ++it) {
            if ((it->confidencial || confidencialPorNombre(it->nombre)) &&
                grContienePalabra(texto, it->nombre)) {
                exigeConfidencial(it.key());
            }
        }
        return texto;
    }

    // Checks the rights once everything is read, and the joins to write.
    QString from()
    {
        m_usadas.insert(m_principal.codigo);
        for (const int e : m_usadas) {
            if (m_entidades.value(e).confidencial) {
                exigeConfidencial(m_entidades.value(e).tabla);
            }
        }
        QSet<int> todas = m_usadas;
        todas.unite(m_nombradas);
        for (const int e : todas) {
            if (!consulta(e)) {
                grFalla(m_op,
                        QString::fromUtf8("su grupo no tiene derecho de consulta sobre la entidad %1 (%2), "
                                          "que pide el reporte")
                            .arg(e)
                            .arg(m_entidades.value(e).tabla));
            }
        }
        QString sql = m_principal.tabla;
        for (const GrRelacion &rel : m_relaciones) {
            if (!m_usadas.contains(rel.entidad)) {
                continue;
            }
            const QString otra = m_entidades.value(rel.entidad).tabla;
            const std::optional<QStringList> leida = m_llaves.value(otra);
            const QStringList llave = leida ? *leida : SqlDialect::primaryKey(m_db, otra);
            QStringList condiciones;
            for (int i = 0; i < rel.campos.size(); ++i) {
                const QString destino =
                    llave.size() == rel.campos.size() ? llave.at(i).toUpper() : rel.campos.at(i);
                condiciones.append(m_principal.tabla + QLatin1Char('.') + rel.campos.at(i) +
                                   QStringLiteral(" = ") + otra + QLatin1Char('.') + destino);
            }
            sql += (rel.inner ? QStringLiteral(" JOIN ") : QStringLiteral(" LEFT JOIN ")) + otra +
                   QStringLiteral(" ON ") + condiciones.join(QStringLiteral(" AND "));
        }
        return sql;
    }

private:
    bool isJoined(int entidad) const
    {
        if (entidad == m_principal.codigo) {
            return true;
        }
        for (const GrRelacion &rel : m_relaciones) {
            if (rel.entidad == entidad) {
                return true;
            }
        }
        return false;
    }

    bool consulta(int entidad) const { return m_sesion.administrador || m_consultables.contains(entidad); }

    // A raw fragment names no column of a name that the dictionary marks confidential, as
    // TABLE.COLUMN, under an alias or bare, whatever table it reads it from (the dictionary's flags
    // are by entity; the same value travels under other tables and outside the dictionary).
    // Quoted texts are constants and are skipped.
    void exigeConfidencialesPorNombre(const QString &texto)
    {
        if (m_sesion.verConfidencial) {
            return;
        }
        static const QRegularExpression nombre(QStringLiteral(
            "'(?:[^']|'')*'|([A-Za-z_][A-Za-z0-9_]*)(?:\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_]*))?"));
        for (auto it = nombre.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1).isEmpty()) {
                continue; // a quoted constant
            }
            const QString columna = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toUpper();
            if (confidencialPorNombre(columna)) {
                exigeConfidencial(m.captured(0).toUpper().remove(u' '));
            }
        }
    }

    void exigeConfidencial(const QString &que) const
    {
        if (!m_sesion.verConfidencial) {
            grFalla(m_op,
                    QString::fromUtf8("%1 es confidencial y su sesión no puede ver datos confidenciales")
                        .arg(que));
        }
    }

    // The columns of the tables of the main entity and of those related to it, in one read of
    // the catalogue, and the dictionary's entries of their fields in one read. An entity's table
    // that another entity after it also has takes that one's fields.
    void cargaCampos()
    {
        std::vector<GrEntidad> entidades{m_principal};
        for (const GrRelacion &rel : m_relaciones) {
            entidades.push_back(m_entidades.value(rel.entidad));
        }
        QHash<QString, int> duenos; // each table's entity, the last one that has it
        for (const GrEntidad &e : entidades) {
            duenos.insert(e.tabla, e.codigo);
        }
        QStringList tablas;
        QVariantList codigos;
        QHash<int, QString> tablaDe;
        for (const GrEntidad &e : entidades) {
            if (duenos.value(e.tabla) == e.codigo && !tablas.contains(e.tabla)) {
                tablas.append(e.tabla);
                codigos.append(e.codigo);
                tablaDe.insert(e.codigo, e.tabla);
            }
        }
        const std::vector<SqlDialect::TableDescription> descripciones =
            SqlDialect::describe(m_lectura, tablas);
        for (qsizetype t = 0; t < tablas.size(); ++t) {
            const QSqlRecord &registro = descripciones[std::size_t(t)].record;
            m_llaves.insert(tablas.at(t), descripciones[std::size_t(t)].primaryKey);
            for (int i = 0; i < registro.count(); ++i) {
                GrCampo c;
                c.tabla = tablas.at(t);
                c.nombre = registro.fieldName(i).toUpper();
                c.entidad = codigos.at(t).toInt();
                c.tipo = grTipoDeColumna(registro.field(i).metaType());
                c.tipoCampo = grTipoCampo(c.tipo);
                m_campos.insert(c.tabla + QLatin1Char('.') + c.nombre, c);
            }
        }
        // The dictionary's entries of the fields, of the entity that owns each table.
        for (const GrAtributo &a : m_atributos) {
            const auto it = m_campos.find(tablaDe.value(a.entidad) + QLatin1Char('.') + a.campo);
            if (it == m_campos.end()) {
                continue; // a dictionary entry without a column in the database, or of another entity
            }
            it->tipo = a.tipo;
            it->tipoCampo = grTipoCampo(it->tipo);
            it->ancho = a.ancho;
            it->confidencial = a.confidencial;
            it->deDiccionario = true;
        }
    }

    QSqlDatabase m_db;
    QSqlDatabase m_lectura;
    SesionReporte m_sesion;
    QString m_op;
    QHash<int, GrEntidad> m_entidades;
    GrEntidad m_principal;
    std::vector<GrRelacion> m_relaciones;
    // The dictionary's entries of the fields of the entity and of its related entities.
    struct GrAtributo
    {
        int entidad = 0;
        QString campo; // in capitals
        int tipo = 0;
        int ancho = 0;
        bool confidencial = false;
    };
    std::vector<GrAtributo> m_atributos;
    QHash<QString, GrCampo> m_campos;
    // Each joined table's primary key, when the read of its columns gave it.
    QHash<QString, std::optional<QStringList>> m_llaves;
    TableDef m_tablaFiltro;
    std::optional<QSet<QString>> m_confidencialesPorNombre;
    QSet<int> m_consultables; // the entities whose consult right the group holds
    QSet<int> m_usadas;
    QSet<int> m_nombradas;
};

// A constant formula: a quoted text or a number.
std::optional<QString> grConstante(const QString &formula)
{
    const QString t = formula.trimmed();
    if (t.isEmpty()) {
        return QString();
    }
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\'')) {
        const QString dentro = t.mid(1, t.size() - 2);
        if (!QString(dentro).replace(QStringLiteral("''"), QString()).contains(u'\'')) {
            return QString(dentro).replace(QStringLiteral("''"), QStringLiteral("'"));
        }
    }
    bool ok = false;
    t.toDouble(&ok);
    if (ok) {
        return t;
    }
    return std::nullopt;
}

// The amount of a payroll concept in the row's payroll, "C(n)" as the concept picker writes it,
// for a main table keyed by the payroll (year, type, number and employee): the system's concepts
// 1000, 1001 and 1002 are the payroll's totals of perceptions, deductions and net pay; any other
// concept sums its active movements. None for another formula or table.
std::optional<QString> grMontoConcepto(GrConsulta &consulta, const QString &formula)
{
    static const QRegularExpression patron(QStringLiteral("^C\\(\\s*(\\d{1,9})\\s*\\)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = patron.match(formula.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QString &t = consulta.principal().tabla;
    for (const char *llave : {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "CB_CODIGO"}) {
        const GrCampo *c = consulta.campo(QString::fromLatin1(llave));
        if (c == nullptr || c->tabla != t) {
            return std::nullopt;
        }
    }
    const int concepto = m.captured(1).toInt();
    const char *totales[] = {"NO_PERCEPC", "NO_DEDUCCI", "NO_NETO"};
    if (concepto >= 1000 && concepto <= 1002) {
        const GrCampo *c = consulta.campo(QString::fromLatin1(totales[concepto - 1000]));
        if (c != nullptr && c->tabla == t) {
            return QStringLiteral("COALESCE(%1.%2, 0)").arg(t, c->nombre);
        }
    }
    return QStringLiteral("(SELECT COALESCE(SUM(M.MO_PERCEPC + M.MO_DEDUCCI), 0) FROM MOVIMIEN M WHERE "
                          "M.PE_YEAR = %1.PE_YEAR AND M.PE_TIPO = %1.PE_TIPO AND M.PE_NUMERO = %1.PE_NUMERO "
                          "AND M.CB_CODIGO = %1.CB_CODIGO AND M.CO_NUMERO = %2 AND M.MO_ACTIVO = 'S')")
        .arg(t)
        .arg(concepto);
}

// Near the free query's: a long listing has more rows, and may do twice its work.
GeneralQuery::Limites grLimites(const GrConsulta &consulta)
{
    GeneralQuery::Limites l;
    l.renglones = 250'000;
    l.bytes = qsizetype(128) * 1024 * 1024;
    l.instrucciones = 1'000'000'000;
    l.milisegundos = 60'000;
    l.lector = consulta.lector();
    return l;
}

QString grAgregado(int total, const QString &expr)
{
    switch (total) {
    case kGrCuantos:
        return QStringLiteral("COUNT(%1)").arg(expr);
    case kGrSuma:
        return QStringLiteral("SUM(%1)").arg(expr);
    case kGrPromedio:
        return QStringLiteral("AVG(%1)").arg(expr);
    case kGrMin:
        return QStringLiteral("MIN(%1)").arg(expr);
    case kGrMax:
        return QStringLiteral("MAX(%1)").arg(expr);
    default:
        return {};
    }
}

} // namespace

GeneraReporte::GeneraReporte(const QSqlDatabase &empresa, const QSqlDatabase &soloLectura,
                             SesionReporte sesion, QString operacion)
    : m_empresa(empresa)
    , m_lectura(soloLectura)
    , m_sesion(sesion)
    , m_operacion(std::move(operacion))
{}

GeneraReporte::Respuesta GeneraReporte::generaSQL(const OleVariant &agente, const VelaParams &parametros)
{
    AgenteSQLWire g = agenteSQLDeVariant(
        agente, m_operacion + QString::fromUtf8(": la descripción de la consulta no es válida"));
    GrConsulta consulta(m_empresa, m_lectura, m_sesion, m_operacion, g.entidad);
    const auto parametro = [&parametros](const char *nombre) {
        const int i = parametros.indexOf(QString::fromLatin1(nombre));
        return i >= 0 && !parametros.at(i).value.isNull() && parametros.at(i).value.toBool();
    };
    const bool soloTotales = parametro("SoloTotales");
    g.listaErrores.clear();

    // The expression of each column, or its constant.
    std::vector<std::optional<QString>> expresiones;
    for (std::size_t i = 0; i < g.listaColumnas.size(); ++i) {
        SQLColumna &c = g.listaColumnas[i];
        c.status = 0;
        const QString f = c.formula.trimmed();
        if (f.startsWith(u'@')) {
            expresiones.push_back(QLatin1Char('(') + consulta.usaCrudo(f.mid(1), Crudo::Arroba) +
                                  QLatin1Char(')'));
        } else if (const GrCampo *campo = consulta.campo(f)) {
            consulta.usaCampo(*campo);
            expresiones.push_back(campo->tabla + QLatin1Char('.') + campo->nombre);
            if (campo->deDiccionario || c.tipoFormula == TipoGlobal::tgAutomatico) {
                c.tipoFormula = TipoGlobal(campo->tipo);
            }
            if (c.ancho == 0 && campo->ancho > 0 && c.tipoFormula != TipoGlobal::tgAutomatico) {
                c.ancho = campo->ancho;
            }
        } else if (const std::optional<QString> constante = grConstante(f)) {
            expresiones.push_back(std::nullopt);
            c.valorConstante = *constante;
        } else if (const std::optional<QString> monto = grMontoConcepto(consulta, f)) {
            expresiones.push_back(*monto);
            c.tipoFormula = TipoGlobal::tgFloat;
        } else {
            expresiones.push_back(std::nullopt);
            c.status = 1;
            g.listaErrores.append(
                QString::fromUtf8("Columna %1: la fórmula «%2» no se puede evaluar en este servidor")
                    .arg(i)
                    .arg(f));
        }
    }

    // The conditions.
    QStringList condiciones;
    QVariantList valores;
    for (SQLFiltro &f : g.listaFiltros) {
        const QString texto = f.formula.trimmed();
        f.status = 0;
        const bool arroba = texto.startsWith(u'@');
        // Every condition without "@" is read with the filter grammar over the joined tables'
        // columns, its values bound: a dictionary filter must be, any other may be. What the grammar
        // does not read would run as SQL, which needs the free query's right.
        std::optional<SqlCondition> leida;
        if (!arroba) {
            if (f.deDiccionario) {
                leida = SqlFilter::parse(texto, consulta.tablaFiltro(), m_operacion);
            } else {
                try {
                    leida = SqlFilter::parse(texto, consulta.tablaFiltro(), m_operacion);
                } catch (const Error &) {
                    leida.reset();
                }
            }
        }
        if (leida) {
            if (leida->isEmpty()) {
                continue; // a blank filter restricts nothing
            }
            for (const QString &columna : leida->columns) {
                if (const GrCampo *campo = consulta.campo(columna, false)) {
                    consulta.exigeDelDiccionario(*campo);
                    consulta.usaCampo(*campo);
                }
            }
            condiciones.append(leida->sql);
            valores.append(leida->values);
        } else {
            condiciones.append(QLatin1Char('(') +
                               consulta.usaCrudo(arroba ? texto.mid(1) : texto,
                                                 arroba ? Crudo::Arroba : Crudo::CondicionSql) +
                               QLatin1Char(')'));
        }
    }

    // The orders, each on its column where one has the same formula.
    QStringList ordenes;
    for (std::size_t k = 0; k < g.listaOrdenes.size(); ++k) {
        SQLOrden &o = g.listaOrdenes[k];
        const QString f = o.formula.trimmed();
        QString expr;
        o.status = 0;
        if (f.startsWith(u'@')) {
            expr = QLatin1Char('(') + consulta.usaCrudo(f.mid(1), Crudo::Arroba) + QLatin1Char(')');
        } else if (const GrCampo *campo = consulta.campo(f)) {
            consulta.usaCampo(*campo);
            expr = campo->tabla + QLatin1Char('.') + campo->nombre;
        } else {
            o.status = 1;
            g.listaErrores.append(
                QString::fromUtf8("Orden %1: la fórmula «%2» no se puede evaluar en este servidor")
                    .arg(k)
                    .arg(f));
            continue;
        }
        for (std::size_t i = 0; i < g.listaColumnas.size(); ++i) {
            if (g.listaColumnas[i].formula.trimmed().compare(f, Qt::CaseInsensitive) == 0) {
                o.posColumna = int(i);
                break;
            }
        }
        ordenes.append(expr + (o.ascendente ? QString() : QStringLiteral(" DESC")));
    }

    // The payroll-period balance is read for the active period of the run.
    if (consulta.principal().codigo == entidad::kBalancePeriodo) {
        QVariantList periodo;
        for (const char *nombre : {"Year", "Tipo", "Numero"}) {
            const int i = parametros.indexOf(QString::fromLatin1(nombre));
            if (i < 0 || parametros.at(i).value.isNull() || parametros.at(i).value.isEmpty()) {
                grFalla(m_operacion, QString::fromUtf8("el balance del periodo de nómina se lee del periodo "
                                                       "activo, y la corrida no trae su año, tipo y número"));
            }
            periodo.append(parametros.at(i).value.toInt());
        }
        const QString &t = consulta.principal().tabla;
        condiciones.append(QStringLiteral("(%1.PE_YEAR = ? AND %1.PE_TIPO = ? AND %1.PE_NUMERO = ?)").arg(t));
        valores.append(periodo);
    }

    const QString from = consulta.from();

    // The select list: the columns by position (or alias); with only totals one row per group.
    QStringList lista;
    QStringList agrupa;
    int posicion = 0;
    for (std::size_t i = 0; i < g.listaColumnas.size(); ++i) {
        SQLColumna &c = g.listaColumnas[i];
        if (!expresiones[i]) {
            c.posCampo = -1;
            continue;
        }
        const QString &expr = *expresiones[i];
        const QString nombre =
            c.alias.isEmpty() ? QStringLiteral("COLUMNA%1").arg(i) : grIdentificador(c.alias);
        if (!soloTotales) {
            lista.append(expr + QStringLiteral(" AS ") + nombre);
            c.posCampo = posicion++;
            continue;
        }
        if (c.groupExp) {
            lista.append(expr + QStringLiteral(" AS ") + nombre);
            agrupa.append(expr);
        } else {
            lista.append(QStringLiteral("MIN(%1) AS %2").arg(expr, nombre));
        }
        c.posCampo = posicion++;
        const QString agregado = grAgregado(int(c.totalizacion), expr);
        if (!agregado.isEmpty()) {
            lista.append(agregado + QStringLiteral(" AS TOTAL_%1").arg(i));
            ++posicion;
        }
    }
    if (lista.isEmpty()) {
        lista.append(QStringLiteral("1 AS CAMPO0"));
    }
    QString sql =
        QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!condiciones.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    }
    if (soloTotales && !agrupa.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + agrupa.join(QStringLiteral(", "));
    }
    if (!g.ordenCliente) {
        const QStringList orden = soloTotales ? agrupa : ordenes;
        if (!orden.isEmpty()) {
            sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
        }
    }

    // A report is run again and again with other values (another period, other filters' values):
    // its statement is kept prepared.
    GeneralQuery::Limites limites = grLimites(consulta);
    limites.preparada = true;
    Respuesta respuesta;
    respuesta.datos = GeneralQuery::ejecuta(m_lectura, sql, valores, limites);
    g.sqlTexto = QStringList{sql};
    respuesta.agente = agenteSQLAVariant(g);
    return respuesta;
}

GeneraReporte::Respuesta GeneraReporte::evaluaParam(const OleVariant &agente)
{
    AgenteSQLWire g = agenteSQLDeVariant(
        agente, m_operacion + QString::fromUtf8(": la descripción de la consulta no es válida"));
    GrConsulta consulta(m_empresa, m_lectura, m_sesion, m_operacion, g.entidad);
    g.listaErrores.clear();
    Respuesta respuesta;
    QStringList crudos;
    std::vector<std::size_t> deCrudos;
    for (std::size_t i = 0; i < g.listaColumnas.size(); ++i) {
        SQLColumna &c = g.listaColumnas[i];
        c.posCampo = -1;
        const QString f = c.formula.trimmed();
        if (f.startsWith(u'@')) {
            crudos.append(QLatin1Char('(') + consulta.usaCrudo(f.mid(1), Crudo::Arroba) +
                          QStringLiteral(") AS CAMPO%1").arg(i));
            deCrudos.push_back(i);
        } else if (const std::optional<QString> constante = grConstante(f)) {
            c.valorConstante = *constante;
            c.status = 0;
        } else {
            c.status = 1;
            respuesta.evaluado = false;
            g.listaErrores.append(
                QString::fromUtf8("Parámetro %1: la fórmula «%2» no se puede evaluar en este servidor")
                    .arg(i + 1)
                    .arg(f));
        }
    }
    consulta.from();
    if (!crudos.isEmpty()) {
        ClientDataSet valores;
        valores.setData(GeneralQuery::ejecuta(
            m_lectura, QStringLiteral("SELECT ") + crudos.join(QStringLiteral(", ")), grLimites(consulta)));
        valores.first();
        for (int k = 0; k < int(deCrudos.size()); ++k) {
            SQLColumna &c = g.listaColumnas[deCrudos[std::size_t(k)]];
            c.valorConstante = valores.fieldAt(k).asString();
            c.status = 0;
        }
    }
    respuesta.error = g.listaErrores.join(QStringLiteral("\r\n"));
    respuesta.agente = agenteSQLAVariant(g);
    return respuesta;
}

} // namespace cardo

namespace cardo {

GeneraReporte::Respuesta GeneraReporte::pruebaFormula(int entidad, const QString &formula)
{
    Respuesta respuesta;
    try {
        GrConsulta consulta(m_empresa, m_lectura, m_sesion, m_operacion, entidad);
        const QString f = formula.trimmed();
        QString expr;
        if (f.startsWith(u'@')) {
            expr = QLatin1Char('(') + consulta.usaCrudo(f.mid(1), Crudo::Arroba) + QLatin1Char(')');
        } else if (const GrCampo *campo = consulta.campo(f)) {
            consulta.usaCampo(*campo);
            expr = campo->tabla + QLatin1Char('.') + campo->nombre;
        } else if (const std::optional<QString> constante = grConstante(f)) {
            consulta.from();
            respuesta.texto = *constante;
            return respuesta;
        } else {
            grFalla(m_operacion,
                    QString::fromUtf8("la fórmula «%1» no se puede evaluar en este servidor").arg(f));
        }
        const QString from = consulta.from();
        ClientDataSet valor;
        valor.setData(GeneralQuery::ejecuta(m_lectura,
                                            QStringLiteral("SELECT ") + expr +
                                                QStringLiteral(" AS RESULTADO FROM ") + from +
                                                QStringLiteral(" LIMIT 1"),
                                            grLimites(consulta)));
        valor.first();
        respuesta.texto = valor.eof() ? formula : valor.fieldAt(0).asString();
    } catch (const Error &e) {
        respuesta.evaluado = false;
        respuesta.error = e.message();
    }
    return respuesta;
}

GeneraReporte::Respuesta GeneraReporte::tablaGenerica(int entidad)
{
    GrConsulta consulta(m_empresa, m_lectura, m_sesion, m_operacion, entidad);
    const GrEntidad &principal = consulta.principal();
    QSqlQuery q = sqlExec(m_empresa,
                          QStringLiteral("SELECT EN_TITULO, EN_ATDESC, EN_PRIMARY FROM R_ENTIDAD WHERE "
                                         "EN_CODIGO = ?"),
                          {entidad});
    q.next();
    // The lookup's text is a comma list: a comma of the title would shift its items.
    const QString titulo = q.value(0).toString().simplified().remove(QLatin1Char(','));
    const QString atdesc = q.value(1).toString().trimmed();
    QString primaria = q.value(2).toString().section(QLatin1Char(','), 0, 0).trimmed();
    q.finish();
    if (primaria.isEmpty()) {
        const QStringList indice = SqlDialect::primaryKey(m_lectura, principal.tabla);
        if (!indice.isEmpty()) {
            primaria = indice.first();
        }
    }
    const GrCampo *llave = consulta.campo(primaria, false);
    if (llave == nullptr || llave->tabla != principal.tabla) {
        grFalla(m_operacion,
                QString::fromUtf8("la tabla %1 de la entidad %2 no tiene una llave que sirva de código")
                    .arg(principal.tabla)
                    .arg(entidad));
    }
    const GrCampo *descripcion = consulta.campo(atdesc, false);
    if (descripcion == nullptr || descripcion->tabla != principal.tabla) {
        descripcion = llave;
    }
    consulta.usaCampo(*llave);
    consulta.usaCampo(*descripcion);
    const QString from = consulta.from();
    QString sql = QStringLiteral("SELECT %1.%2 AS %2").arg(principal.tabla, llave->nombre);
    if (descripcion != llave) {
        sql += QStringLiteral(", %1.%2 AS %2").arg(principal.tabla, descripcion->nombre);
    }
    sql += QStringLiteral(" FROM %1 ORDER BY %2.%3").arg(from, principal.tabla, llave->nombre);
    Respuesta respuesta;
    respuesta.datos = GeneralQuery::ejecuta(m_lectura, sql, grLimites(consulta));
    respuesta.texto = titulo + QLatin1Char(',') + descripcion->nombre + QLatin1Char(',') + llave->nombre;
    return respuesta;
}

} // namespace cardo
