#include "appserver/nomina/calculo_nomina.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/postgres_filas.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/sqlite_authorizer.h"
#include "appserver/core/storage_error.h"
#include "appserver/nomina/nomina_handlers.h"
#include "appserver/procesos/filtros_proceso.h"
#include "appserver/procesos/parametros_proceso.h"
#include "foundation/error.h"
#include "foundation/money.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <unordered_map>

namespace cardo {

namespace {

constexpr double kCnDiasMes = 30.4;
constexpr double kCnHorasJornada = 8;
constexpr double kCnHorasDoblesSemana = 9;
constexpr double kCnTasaImss = 2.375;
constexpr int kCnStatusCalculada = 4;
constexpr int kCnStatusAfectadaParcial = 5;
constexpr int kCnStatusAfectada = 6;
constexpr int kCnTipoPercepcion = 1;
constexpr int kCnTipoDeduccion = 2;
// The day exceptions that are not paid: unjustified absence, leave without pay, suspension and
// days not worked; and the hour exceptions of overtime: extra, double and triple hours.
constexpr int kCnMotivoInjustificada = 0;
constexpr int kCnMotivosAusencia[] = {kCnMotivoInjustificada, 2, 4, 10};
constexpr int kCnMotivosExtras[] = {1, 2, 3};

Currency cnPesos(double x)
{
    return redondeaMonto(x, 2);
}

QDate cnFecha(const QVariant &v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The days of [inicio, regreso) that fall in the period.
double cnDiasEnPeriodo(const QDate &inicio, const QDate &regreso, const QDate &desde, const QDate &hasta)
{
    if (!inicio.isValid() || !regreso.isValid()) {
        return 0;
    }
    const QDate primero = std::max(inicio, desde);
    const QDate ultimo = std::min(regreso.addDays(-1), hasta);
    return primero > ultimo ? 0.0 : double(primero.daysTo(ultimo) + 1);
}

struct CnPeriodo
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
    double dias = 0;
    QDate inicio;
    QDate fin;
    int mes = 0;
};

std::optional<CnPeriodo> cnLeePeriodo(const QSqlDatabase &db, const VelaParams &p)
{
    CnPeriodo periodo;
    periodo.year = valorParametro(p, "Year").toInt();
    periodo.tipo = valorParametro(p, "Tipo").toInt();
    periodo.numero = valorParametro(p, "Numero").toInt();
    QSqlQuery q = sqlExec(db,
                          QStringLiteral("SELECT PE_DIAS, PE_FEC_INI, PE_FEC_FIN, PE_MES FROM PERIODO WHERE "
                                         "PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                          {periodo.year, periodo.tipo, periodo.numero});
    if (!q.next()) {
        return std::nullopt;
    }
    periodo.inicio = cnFecha(q.value(1));
    periodo.fin = cnFecha(q.value(2));
    periodo.dias = q.value(0).toDouble();
    if (periodo.dias <= 0 && periodo.inicio.isValid() && periodo.fin.isValid()) {
        periodo.dias = double(periodo.inicio.daysTo(periodo.fin) + 1);
    }
    periodo.mes = q.value(3).toInt();
    if (periodo.mes < 1 || periodo.mes > 13) {
        periodo.mes = periodo.fin.isValid() ? periodo.fin.month() : 1;
    }
    return periodo;
}

// The run's employees as a condition " AND columna IN (...)" ("" when it names all of them).
SqlCondition cnEmpleados(const QSqlDatabase &db, const VelaParams &p, const QString &operacion,
                         const char *columna)
{
    SqlCondition condicion = FiltrosProceso::condicion(p, operacion, FiltrosProceso::empleados(db));
    if (!condicion.isEmpty()) {
        condicion.sql = QStringLiteral(" AND ") + QLatin1String(columna) +
                        QStringLiteral(" IN (SELECT CB_CODIGO FROM EMPLEADO WHERE ") + condicion.sql +
                        QLatin1Char(')');
    }
    return condicion;
}

// A statement prepared once and run for every row: on SQLite through its C interface, each value
// bound as it is; on other databases through Qt. Positions count from 0.
class CnSentencia final
{
public:
    CnSentencia(const QSqlDatabase &db, const QString &sql)
        : m_handle(sqliteHandle(db))
    {
        if (m_handle == nullptr) {
            m_query = sqlPrepare(db, sql);
            return;
        }
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, texto.constData(), int(texto.size()), &m_sentencia, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(m_sentencia);
            m_sentencia = nullptr;
            falla();
        }
    }
    ~CnSentencia() { sqlite3_finalize(m_sentencia); }
    CnSentencia(const CnSentencia &) = delete;
    CnSentencia &operator=(const CnSentencia &) = delete;

    void entero(int pos, int valor)
    {
        if (m_sentencia == nullptr) {
            m_query.bindValue(pos, valor);
        } else if (sqlite3_bind_int(m_sentencia, pos + 1, valor) != SQLITE_OK) {
            falla();
        }
    }
    void real(int pos, double valor)
    {
        if (m_sentencia == nullptr) {
            m_query.bindValue(pos, valor);
        } else if (sqlite3_bind_double(m_sentencia, pos + 1, valor) != SQLITE_OK) {
            falla();
        }
    }
    // Never null: an empty text without one.
    void texto(int pos, const QString &valor)
    {
        if (m_sentencia == nullptr) {
            m_query.bindValue(pos, valor.isNull() ? QStringLiteral("") : valor);
            return;
        }
        const QByteArray utf8 = valor.toUtf8();
        if (sqlite3_bind_text(m_sentencia, pos + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
            falla();
        }
    }
    void corre()
    {
        if (m_sentencia == nullptr) {
            sqlRun(m_query);
            return;
        }
        const int rc = sqlite3_step(m_sentencia);
        sqlite3_reset(m_sentencia);
        if (rc != SQLITE_DONE) {
            falla();
        }
    }

private:
    [[noreturn]] void falla()
    {
        throw StorageError(
            QStringLiteral("Error en la base de datos: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_handle))));
    }

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_sentencia = nullptr;
    QSqlQuery m_query;
};

// A calculated period is calculated in full unless it is posted, in full or in part.
void cnMarcaPeriodoCalculado(const QSqlDatabase &db, int year, int tipo, int numero)
{
    sqlExec(db,
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = CASE WHEN PE_STATUS < 5 THEN 4 ELSE PE_STATUS END "
                           "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {year, tipo, numero});
}

// A run's period and the condition of its employees; nothing when the period does not exist.
struct CnCorrida
{
    CnPeriodo periodo;
    SqlCondition filtro;
    // The same condition over an unqualified CB_CODIGO.
    SqlCondition filtroSinAlias;
};

std::optional<CnCorrida> cnCorrida(const QSqlDatabase &db, const VelaParams &p, const QString &operacion,
                                   const char *columna)
{
    std::optional<CnPeriodo> periodo = cnLeePeriodo(db, p);
    if (!periodo) {
        return std::nullopt;
    }
    return CnCorrida{*periodo, cnEmpleados(db, p, operacion, columna),
                     cnEmpleados(db, p, operacion, "CB_CODIGO")};
}

QSqlQuery cnConsulta(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = sqlPrepare(db, sql);
    for (const QVariant &v : valores) {
        q.addBindValue(v);
    }
    sqlRun(q);
    return q;
}

// A row of the calculation's list as the Qt driver gives it.
struct CnFilaQt
{
    const QSqlQuery &q;
    int entero(int c) const { return q.value(c).toInt(); }
    double real(int c) const { return q.value(c).toDouble(); }
    bool nulo(int c) const { return q.isNull(c); }
    QString texto(int c) const { return q.value(c).toString(); }
};

// A row of the calculation's list as libpq gives it: the values' text as the server writes it
// (numbers in C's form, dates in ISO's, as the connection's DateStyle asks), read as the driver
// reads it.
struct CnFilaPq
{
    const PGresult *r;
    int fila;
    const char *valor(int c) const { return PQgetvalue(r, fila, c); }
    int entero(int c) const { return std::atoi(valor(c)); }
    double real(int c) const { return QByteArray::fromRawData(valor(c), PQgetlength(r, fila, c)).toDouble(); }
    bool nulo(int c) const { return PQgetisnull(r, fila, c) != 0; }
    QString texto(int c) const
    {
        return nulo(c) ? QString() : QString::fromUtf8(valor(c), PQgetlength(r, fila, c));
    }
};

// The rows of a read of the calculation, each to the function; on PostgreSQL in one round trip
// through libpq (no statement prepared and freed, no value made a QVariant), else through the
// driver.
template <typename Funcion>
void cnLeeLista(const QSqlDatabase &db, const QString &sql, const QVariantList &valores, Funcion &&porFila)
{
    PGconn *connection = postgresHandleOf(db);
    PostgresParametros parametros;
    if (connection != nullptr && parametros.take(valores)) {
        postgresDescarta(connection);
        const QByteArray numerada = postgresNumerada(sql);
        PGresult *result = PQexecParams(connection, numerada.constData(), parametros.count(), nullptr,
                                        parametros.values(), nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            const QString texto = postgresError(connection, result).databaseText();
            PQclear(result);
            throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(texto));
        }
        const std::unique_ptr<PGresult, void (*)(PGresult *)> libera(result, PQclear);
        const int filas = PQntuples(result);
        for (int f = 0; f < filas; ++f) {
            porFila(CnFilaPq{result, f});
        }
        return;
    }
    QSqlQuery q = cnConsulta(db, sql, valores);
    while (q.next()) {
        porFila(CnFilaQt{q});
    }
}

// What a calculation writes, gathered to be written in a few statements (PostgreSQL, where a
// statement per employee costs a round trip to the server and is planned on the statistics of the
// moment the period had no payroll yet).
struct CnEscritura
{
    static constexpr int kValores = 12; // the header's figures, in the order of kCnColumnasCabeza
    // The employee's data that a new payroll copies, in the order of the list's columns after
    // its own (null where the employee has none).
    using Datos = std::array<std::optional<QString>, 8>;
    struct Cabezas
    {
        std::vector<int> empleados;
        std::vector<double> valores[kValores];
        std::vector<Datos> datos; // the new payrolls' only, when the list read them
    };
    Cabezas nuevas;     // employees without a payroll of the period yet
    Cabezas existentes; // the period's payrolls calculated again
    struct Movimientos
    {
        std::vector<int> empleado;
        std::vector<int> concepto;
        std::vector<QString> referencia;
        std::vector<double> percepcion;
        std::vector<double> deduccion;

        void agrega(int numero, int co, const QString &ref, double per, double ded)
        {
            empleado.push_back(numero);
            concepto.push_back(co);
            referencia.push_back(ref);
            percepcion.push_back(per);
            deduccion.push_back(ded);
        }
    };
    Movimientos movimientos;
};

// A calculated movement as the period holds it (its columns after the key), to leave as it is
// when the calculation gives it again.
struct CnMovGuardado
{
    int empleado = 0;
    int concepto = 0;
    QString referencia;
    QString activo;
    QString calculado;
    double percepcion = 0;
    double deduccion = 0;
    double impuesto = 0;
    double importe = 0;

    // As the calculation writes it: active, not a calculated perception, no tax parts.
    bool igualA(double per, double ded) const
    {
        return activo == QLatin1String("S") && calculado == QLatin1String("N") && percepcion == per &&
               deduccion == ded && impuesto == 0 && importe == 0;
    }
};

// A movement's key within its period.
QString cnLlaveMovimiento(int empleado, int concepto, const QString &referencia)
{
    return QString::number(empleado) + QLatin1Char('|') + QString::number(concepto) + QLatin1Char('|') +
           referencia;
}

constexpr const char *kCnColumnasCabeza[CnEscritura::kValores] = {
    "CB_SALARIO", "CB_SAL_INT", "NO_DIAS",    "NO_DIAS_FI", "NO_DIAS_IN", "NO_DIAS_SS",
    "NO_EXTRAS",  "NO_DOBLES",  "NO_TRIPLES", "NO_PERCEPC", "NO_DEDUCCI", "NO_NETO"};

// PostgreSQL's array literals, bound as text and cast in the statement.
QString cnArreglo(const std::vector<int> &valores)
{
    QString texto = QStringLiteral("{");
    texto.reserve(qsizetype(valores.size()) * 8 + 2);
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i > 0) {
            texto += QLatin1Char(',');
        }
        texto += QString::number(valores[i]);
    }
    return texto + QLatin1Char('}');
}

// Each value in the fewest digits that read back as the same double.
QString cnArreglo(const std::vector<double> &valores)
{
    QString texto = QStringLiteral("{");
    texto.reserve(qsizetype(valores.size()) * 10 + 2);
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i > 0) {
            texto += QLatin1Char(',');
        }
        texto += QString::number(valores[i], 'g', QLocale::FloatingPointShortest);
    }
    return texto + QLatin1Char('}');
}

// Each text quoted, its quotes and backslashes escaped.
QString cnArreglo(const std::vector<QString> &valores)
{
    QString texto = QStringLiteral("{");
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i > 0) {
            texto += QLatin1Char(',');
        }
        QString valor = valores[i];
        valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        valor.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        texto += QLatin1Char('"') + valor + QLatin1Char('"');
    }
    return texto + QLatin1Char('}');
}

// "UNNEST(CAST(? AS INTEGER[]), CAST(? AS DOUBLE PRECISION[]) ...) AS V(CB, V0, ...)" over the
// headers, and their arrays to bind.
QString cnUnnestCabezas(const CnEscritura::Cabezas &c, QVariantList &valores)
{
    QString arreglos = QStringLiteral("CAST(? AS INTEGER[])");
    QString nombres = QStringLiteral("CB");
    valores.append(cnArreglo(c.empleados));
    for (int i = 0; i < CnEscritura::kValores; ++i) {
        arreglos += QStringLiteral(", CAST(? AS DOUBLE PRECISION[])");
        nombres += QStringLiteral(", V%1").arg(i);
        valores.append(cnArreglo(c.valores[i]));
    }
    return QStringLiteral("UNNEST(%1) AS V(%2)").arg(arreglos, nombres);
}

// Rows into a table through one COPY on PostgreSQL in its binary form (CnFilasBinarias): no
// statement to parse, no arrays to take apart and no number written out and read back as text.
// False, with nothing written, when the connection is not libpq's.
bool cnCopia(const QSqlDatabase &db, const char *copia, const QByteArray &datos)
{
    PGconn *connection = postgresHandleOf(db);
    if (connection == nullptr) {
        return false;
    }
    postgresDescarta(connection);
    const auto falla = [connection](PGresult *result) {
        const QString texto = postgresError(connection, result).databaseText();
        PQclear(result);
        postgresDescarta(connection);
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(texto));
    };
    PGresult *inicio = PQexec(connection, copia);
    if (PQresultStatus(inicio) != PGRES_COPY_IN) {
        falla(inicio);
    }
    PQclear(inicio);
    if (PQputCopyData(connection, datos.constData(), int(datos.size())) != 1 ||
        PQputCopyEnd(connection, nullptr) != 1) {
        falla(nullptr);
    }
    PGresult *fin = PQgetResult(connection);
    if (PQresultStatus(fin) != PGRES_COMMAND_OK) {
        falla(fin);
    }
    PQclear(fin);
    postgresDescarta(connection);
    return true;
}

// Rows in the binary form of COPY: the signature and the header, then per row its number of
// fields and each field's length (-1 for a null) and bytes in network order, then -1 for the end.
// Each value goes in the type of its column exactly (SMALLINT, INTEGER, DOUBLE PRECISION, texts
// as their UTF-8).
class CnFilasBinarias
{
public:
    CnFilasBinarias(qsizetype porFila, std::size_t filas)
    {
        m_datos.reserve(qsizetype(filas) * porFila + 32);
        m_datos.append("PGCOPY\n\377\r\n\0", 11);
        entero32(0); // flags
        entero32(0); // the header's extension
    }

    void fila(int campos) { entero16(campos); }
    void smallint(int valor)
    {
        entero32(2);
        entero16(valor);
    }
    void integer(int valor)
    {
        entero32(4);
        entero32(std::uint32_t(valor));
    }
    void real(double valor)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &valor, sizeof bits);
        entero32(8);
        entero32(std::uint32_t(bits >> 32));
        entero32(std::uint32_t(bits));
    }
    void texto(const QByteArray &utf8)
    {
        entero32(std::uint32_t(utf8.size()));
        m_datos.append(utf8);
    }
    void nulo() { entero32(0xFFFFFFFFu); }
    // The rows with the end mark.
    const QByteArray &termina()
    {
        entero16(-1);
        return m_datos;
    }

private:
    void entero16(int valor)
    {
        const auto v = std::uint16_t(valor);
        const char b[2] = {char(v >> 8), char(v)};
        m_datos.append(b, 2);
    }
    void entero32(std::uint32_t v)
    {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        m_datos.append(b, 4);
    }

    QByteArray m_datos;
};

// The period's key as the first fields of a row.
void cnPeriodoCopia(CnFilasBinarias &filas, const CnPeriodo &pe)
{
    filas.smallint(pe.year);
    filas.smallint(pe.tipo);
    filas.smallint(pe.numero);
}

// The movements of the calculation in one COPY; after each movement's fields the fixed ones:
// active, not a calculated perception, no tax parts, the calculation's user (0).
bool cnCopiaMovimientos(const QSqlDatabase &db, const CnPeriodo &pe, const CnEscritura::Movimientos &w)
{
    CnFilasBinarias filas(96, w.empleado.size());
    const QByteArray activo = QByteArrayLiteral("S");
    const QByteArray calculado = QByteArrayLiteral("N");
    for (std::size_t i = 0; i < w.empleado.size(); ++i) {
        filas.fila(13);
        cnPeriodoCopia(filas, pe);
        filas.integer(w.empleado[i]);
        filas.integer(w.concepto[i]);
        filas.texto(w.referencia[i].toUtf8());
        filas.texto(activo);
        filas.texto(calculado);
        filas.real(w.percepcion[i]);
        filas.real(w.deduccion[i]);
        filas.real(0);
        filas.real(0);
        filas.integer(0);
    }
    return cnCopia(db,
                   "COPY MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, MO_ACTIVO, "
                   "MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, MO_IMP_CAL, US_CODIGO) FROM STDIN (FORMAT "
                   "BINARY)",
                   filas.termina());
}

// The period's new payrolls in one COPY: each with its employee's data as the list read them, its
// figures, status and user.
bool cnCopiaNominas(const QSqlDatabase &db, const CnPeriodo &pe, const CnEscritura::Cabezas &c, int usuario)
{
    if (c.datos.size() != c.empleados.size()) {
        return false;
    }
    constexpr int kCampos = 4 + int(std::tuple_size_v<CnEscritura::Datos>) + CnEscritura::kValores + 2;
    CnFilasBinarias filas(kCampos * 10, c.empleados.size());
    for (std::size_t i = 0; i < c.empleados.size(); ++i) {
        filas.fila(kCampos);
        cnPeriodoCopia(filas, pe);
        filas.integer(c.empleados[i]);
        for (const std::optional<QString> &dato : c.datos[i]) {
            if (dato) {
                filas.texto(dato->toUtf8());
            } else {
                filas.nulo();
            }
        }
        for (int v = 0; v < CnEscritura::kValores; ++v) {
            filas.real(c.valores[v][i]);
        }
        filas.smallint(kCnStatusCalculada);
        filas.integer(usuario);
    }
    QByteArray copia =
        "COPY NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CB_TURNO, CB_PUESTO, CB_CLASIFI, "
        "CB_PATRON, CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, CB_ZONA_GE";
    for (const char *columna : kCnColumnasCabeza) {
        copia += ", ";
        copia += columna;
    }
    copia += ", NO_STATUS, US_CODIGO) FROM STDIN (FORMAT BINARY)";
    return cnCopia(db, copia.constData(), filas.termina());
}

// The calculated movements of the run as the period holds them, by key, read through libpq
// (a second calculation reads as many as it writes); none when the connection is not libpq's or
// a value of the run's filter is not one that libpq's road binds.
std::optional<QHash<QString, CnMovGuardado>>
cnMovimientosGuardados(const QSqlDatabase &db, const QString &condicion, const QVariantList &valores)
{
    PGconn *connection = postgresHandleOf(db);
    PostgresParametros parametros;
    if (connection == nullptr || !parametros.take(valores)) {
        return std::nullopt;
    }
    const QByteArray sql =
        postgresNumerada(QStringLiteral("SELECT CB_CODIGO, CO_NUMERO, MO_REFEREN, MO_ACTIVO, "
                                        "MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, "
                                        "MO_IMP_CAL FROM MOVIMIEN WHERE ") +
                         condicion);
    PGresult *result = PQexecParams(connection, sql.constData(), parametros.count(), nullptr,
                                    parametros.values(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const QString texto = postgresError(connection, result).databaseText();
        PQclear(result);
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(texto));
    }
    const auto numero = [result](int r, int c) {
        return QByteArray::fromRawData(PQgetvalue(result, r, c), PQgetlength(result, r, c)).toDouble();
    };
    QHash<QString, CnMovGuardado> guardados;
    const int filas = PQntuples(result);
    guardados.reserve(filas);
    for (int r = 0; r < filas; ++r) {
        CnMovGuardado m;
        m.empleado = std::atoi(PQgetvalue(result, r, 0));
        m.concepto = std::atoi(PQgetvalue(result, r, 1));
        m.referencia = QString::fromUtf8(PQgetvalue(result, r, 2));
        m.activo = QString::fromUtf8(PQgetvalue(result, r, 3));
        m.calculado = QString::fromUtf8(PQgetvalue(result, r, 4));
        m.percepcion = numero(r, 5);
        m.deduccion = numero(r, 6);
        m.impuesto = numero(r, 7);
        m.importe = numero(r, 8);
        guardados.insert(cnLlaveMovimiento(m.empleado, m.concepto, m.referencia), m);
    }
    PQclear(result);
    return guardados;
}

// Writes the gathered payrolls and movements of the period in three statements: the new
// payrolls with their employees' data and their figures, the figures of the payrolls calculated
// again, and every movement.
void cnEscribePorConjuntos(const QSqlDatabase &db, const CnPeriodo &pe, const CnEscritura &w, int usuario,
                           QHash<QString, CnMovGuardado> *guardados)
{
    QStringList columnas;
    QStringList figuras;
    QStringList asignaciones;
    QStringList actuales;
    for (int i = 0; i < CnEscritura::kValores; ++i) {
        columnas << QLatin1String(kCnColumnasCabeza[i]);
        actuales << QStringLiteral("NOMINA.") + QLatin1String(kCnColumnasCabeza[i]);
        figuras << QStringLiteral("V.V%1").arg(i);
        asignaciones << QStringLiteral("%1 = V.V%2").arg(QLatin1String(kCnColumnasCabeza[i])).arg(i);
    }
    if (!w.nuevas.empleados.empty() && !cnCopiaNominas(db, pe, w.nuevas, usuario)) {
        QVariantList valores = {pe.year, pe.tipo, pe.numero, kCnStatusCalculada, usuario};
        const QString unnest = cnUnnestCabezas(w.nuevas, valores);
        cnConsulta(db,
                   QStringLiteral(
                       "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CB_TURNO, CB_PUESTO, "
                       "CB_CLASIFI, CB_PATRON, CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, CB_ZONA_GE, %1, NO_STATUS, "
                       "US_CODIGO) SELECT ?, ?, ?, E.CB_CODIGO, E.CB_TURNO, E.CB_PUESTO, E.CB_CLASIFI, "
                       "E.CB_PATRON, E.CB_NIVEL1, E.CB_NIVEL2, E.CB_NIVEL3, E.CB_ZONA_GE, %2, ?, ? FROM %3 "
                       "JOIN EMPLEADO E ON E.CB_CODIGO = V.CB")
                       .arg(columnas.join(QStringLiteral(", ")), figuras.join(QStringLiteral(", ")), unnest),
                   valores);
    }
    if (!w.existentes.empleados.empty()) {
        // A payroll whose figures come out as they were is not written again: PostgreSQL would
        // write a new version of each wide row, changed or not.
        QVariantList valores = {kCnStatusCalculada, usuario};
        const QString unnest = cnUnnestCabezas(w.existentes, valores);
        valores += {pe.year, pe.tipo, pe.numero, kCnStatusCalculada, usuario};
        cnConsulta(db,
                   QStringLiteral(
                       "UPDATE NOMINA SET %1, NO_STATUS = ?, US_CODIGO = ? FROM %2 WHERE NOMINA.PE_YEAR = "
                       "? AND NOMINA.PE_TIPO = ? AND NOMINA.PE_NUMERO = ? AND NOMINA.CB_CODIGO = V.CB AND "
                       "(%3, NOMINA.NO_STATUS, NOMINA.US_CODIGO) IS DISTINCT FROM (%4, ?, ?)")
                       .arg(asignaciones.join(QStringLiteral(", ")), unnest,
                            actuales.join(QStringLiteral(", ")), figuras.join(QStringLiteral(", "))),
                   valores);
    }
    // With the period's calculated movements as they were: those that come out the same stay,
    // the others go, and only the new or changed ones are written.
    CnEscritura::Movimientos cambiados;
    const CnEscritura::Movimientos *escribe = &w.movimientos;
    if (guardados != nullptr) {
        const CnEscritura::Movimientos &m = w.movimientos;
        for (std::size_t i = 0; i < m.empleado.size(); ++i) {
            const auto igual =
                guardados->find(cnLlaveMovimiento(m.empleado[i], m.concepto[i], m.referencia[i]));
            if (igual != guardados->end() && igual->igualA(m.percepcion[i], m.deduccion[i])) {
                guardados->erase(igual);
                continue;
            }
            cambiados.agrega(m.empleado[i], m.concepto[i], m.referencia[i], m.percepcion[i], m.deduccion[i]);
        }
        escribe = &cambiados;
        if (!guardados->isEmpty()) {
            std::vector<int> empleados;
            std::vector<int> conceptos;
            std::vector<QString> referencias;
            for (const CnMovGuardado &g : std::as_const(*guardados)) {
                empleados.push_back(g.empleado);
                conceptos.push_back(g.concepto);
                referencias.push_back(g.referencia);
            }
            cnConsulta(
                db,
                QStringLiteral("DELETE FROM MOVIMIEN M USING UNNEST(CAST(? AS INTEGER[]), CAST(? AS "
                               "INTEGER[]), CAST(? AS VARCHAR[])) AS V(CB, CO, REF) WHERE M.PE_YEAR = ? "
                               "AND M.PE_TIPO = ? AND M.PE_NUMERO = ? AND M.CB_CODIGO = V.CB AND "
                               "M.CO_NUMERO = V.CO AND M.MO_REFEREN = V.REF AND M.US_CODIGO = 0"),
                {cnArreglo(empleados), cnArreglo(conceptos), cnArreglo(referencias), pe.year, pe.tipo,
                 pe.numero});
        }
    }
    const CnEscritura::Movimientos &w2 = *escribe;
    if (!w2.empleado.empty() && !cnCopiaMovimientos(db, pe, w2)) {
        cnConsulta(db,
                   QStringLiteral(
                       "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                       "MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, MO_IMP_CAL, US_CODIGO) "
                       "SELECT ?, ?, ?, V.CB, V.CO, V.REF, 'S', 'N', V.PER, V.DED, 0, 0, 0 FROM "
                       "UNNEST(CAST(? AS INTEGER[]), CAST(? AS INTEGER[]), CAST(? AS VARCHAR[]), CAST(? "
                       "AS DOUBLE PRECISION[]), CAST(? AS DOUBLE PRECISION[])) AS V(CB, CO, REF, PER, "
                       "DED)"),
                   {pe.year, pe.tipo, pe.numero, cnArreglo(w2.empleado), cnArreglo(w2.concepto),
                    cnArreglo(w2.referencia), cnArreglo(w2.percepcion), cnArreglo(w2.deduccion)});
    }
}

std::vector<TramoNumerica> cnTabla(const QSqlDatabase &db, int codigo, const QDate &fecha)
{
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral("SELECT A80_LI, A80_CUOTA, A80_TASA FROM ART_80 WHERE NU_CODIGO = ? AND TI_INICIO = "
                       "(SELECT MAX(TI_INICIO) FROM TART80 WHERE NU_CODIGO = ? AND TI_INICIO <= ?) ORDER BY "
                       "A80_LI"),
        {codigo, codigo, fecha.toString(Qt::ISODate)});
    std::vector<TramoNumerica> tabla;
    while (q.next()) {
        tabla.push_back({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()});
    }
    return tabla;
}

const TramoNumerica *cnTramo(const std::vector<TramoNumerica> &tabla, double base, double factor)
{
    const TramoNumerica *tramo = nullptr;
    for (const TramoNumerica &t : tabla) {
        if (base >= t.limite * factor) {
            tramo = &t;
        }
    }
    return tramo;
}

// A captured amount of the period (a row of a user, not of the calculation).
struct CnCapturado
{
    int concepto = 0;
    QString referencia;
    bool activo = false;
    int tipo = 0;
    Currency percepcion;
    Currency deduccion;
    Currency exento;
};

struct CnFija
{
    QString codigo;
    double monto = 0;
};

// What the calculation reads of one employee.
struct CnEmpleado
{
    CnEscritura::Datos datos; // what a new payroll copies of the employee (PostgreSQL)
    int numero = 0;
    double salario = 0;
    double integrado = 0;
    bool tieneNomina = false;
    // The days of the period before the hire and after the termination: not paid.
    double fueraDeContrato = 0;
    double ausencias = 0;
    double injustificadas = 0;
    double incapacidad = 0;
    std::map<int, double> horasPorSemana;
    std::vector<CnCapturado> capturados;
    std::vector<CnFija> fijas;
};

// A calculated movement.
struct CnMovimiento
{
    int concepto = 0;
    QString referencia;
    Currency percepcion;
    Currency deduccion;
};

struct CnResultado
{
    std::vector<CnMovimiento> movimientos;
    double dias = 0;
    ReglasNomina::Extras extras;
    Currency percepciones;
    Currency deducciones;
};

CnResultado cnCalculaEmpleado(const CnEmpleado &e, const CnPeriodo &periodo,
                              const std::vector<TramoNumerica> &isr,
                              const std::vector<TramoNumerica> &subsidio)
{
    CnResultado r;
    // A concept that holds a captured amount of the employee gets no calculated row: the captured
    // one counts instead (when it is active).
    const auto capturado = [&e](int concepto) {
        return std::any_of(e.capturados.begin(), e.capturados.end(),
                           [concepto](const CnCapturado &c) { return c.concepto == concepto; });
    };
    double exento = 0;
    const auto agrega = [&r, &capturado](int concepto, const QString &referencia, Currency monto,
                                         bool deduccion) {
        if (monto.isZero() || capturado(concepto)) {
            return;
        }
        r.movimientos.push_back(
            {concepto, referencia, deduccion ? Currency() : monto, deduccion ? monto : Currency()});
        (deduccion ? r.deducciones : r.percepciones) += monto;
    };
    for (const CnCapturado &c : e.capturados) {
        if (!c.activo) {
            continue;
        }
        if (c.tipo == kCnTipoPercepcion) {
            r.percepciones += c.percepcion;
            exento += c.exento.toDouble();
        } else if (c.tipo == kCnTipoDeduccion) {
            r.deducciones += c.deduccion;
        }
    }
    r.dias = ReglasNomina::diasPagados(periodo.dias, e.ausencias + e.fueraDeContrato);
    agrega(CalculoNomina::kConceptoSueldo, QString(), ReglasNomina::sueldo(e.salario, r.dias), false);
    std::vector<double> semanas;
    for (const auto &[semana, horas] : e.horasPorSemana) {
        semanas.push_back(horas);
    }
    r.extras = ReglasNomina::extras(e.salario, semanas);
    agrega(CalculoNomina::kConceptoDobles, QString(), r.extras.dobles, false);
    agrega(CalculoNomina::kConceptoTriples, QString(), r.extras.triples, false);
    if (!capturado(CalculoNomina::kConceptoFijas)) {
        for (const CnFija &f : e.fijas) {
            const Currency monto = ReglasNomina::percepcionFija(f.monto, r.dias);
            if (!monto.isZero()) {
                r.movimientos.push_back({CalculoNomina::kConceptoFijas, f.codigo, monto, Currency()});
                r.percepciones += monto;
            }
        }
    }
    if (!capturado(CalculoNomina::kConceptoIsr) && !capturado(CalculoNomina::kConceptoSubsidio)) {
        const double factor = ReglasNomina::factorMensual(periodo.dias);
        const double base = r.percepciones.toDouble() - exento;
        const ReglasNomina::Impuesto impuesto =
            ReglasNomina::impuesto(ReglasNomina::impuestoTabla(isr, base, factor),
                                   ReglasNomina::subsidioTabla(subsidio, base, factor));
        agrega(CalculoNomina::kConceptoSubsidio, QString(), impuesto.subsidio, false);
        agrega(CalculoNomina::kConceptoIsr, QString(), impuesto.isr, true);
    }
    agrega(CalculoNomina::kConceptoImss, QString(), ReglasNomina::cuotaImss(e.integrado, r.dias), true);
    return r;
}

// The figures of an employee's payroll header, in the order of kCnColumnasCabeza.
std::array<double, CnEscritura::kValores> cnCabeza(const CnEmpleado &e, const CnResultado &r)
{
    return {e.salario,
            e.integrado,
            r.dias,
            e.injustificadas,
            e.incapacidad,
            r.dias,
            r.extras.horasDobles + r.extras.horasTriples,
            r.extras.horasDobles,
            r.extras.horasTriples,
            r.percepciones.toDouble(),
            r.deducciones.toDouble(),
            (r.percepciones - r.deducciones).toDouble()};
}

// Reads the period's exceptions, disabilities, leaves, captured amounts and fixed perceptions into
// the employees that the calculation holds.
void cnLeeMovimientos(const QSqlDatabase &db, const CnPeriodo &p,
                      std::unordered_map<int, CnEmpleado> &empleados)
{
    const QVariantList dePeriodo = {p.year, p.tipo, p.numero};
    const auto de = [&empleados](const QVariant &numero) -> CnEmpleado * {
        const auto it = empleados.find(numero.toInt());
        return it == empleados.end() ? nullptr : &it->second;
    };
    QSqlQuery faltas =
        cnConsulta(db,
                   QStringLiteral("SELECT CB_CODIGO, FA_DIA_HOR, FA_MOTIVO, FA_FEC_INI, FA_DIAS, "
                                  "FA_HORAS FROM FALTAS WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                  "PE_NUMERO = ?"),
                   dePeriodo);
    while (faltas.next()) {
        CnEmpleado *e = de(faltas.value(0));
        if (e == nullptr) {
            continue;
        }
        const int motivo = faltas.value(2).toInt();
        if (faltas.value(1).toString() == QLatin1String("H")) {
            if (std::find(std::begin(kCnMotivosExtras), std::end(kCnMotivosExtras), motivo) !=
                std::end(kCnMotivosExtras)) {
                const QDate fecha = cnFecha(faltas.value(3));
                const qint64 dia = fecha.isValid() && p.inicio.isValid() ? p.inicio.daysTo(fecha) : 0;
                e->horasPorSemana[int(std::max<qint64>(0, dia) / 7)] += faltas.value(5).toDouble();
            }
        } else if (std::find(std::begin(kCnMotivosAusencia), std::end(kCnMotivosAusencia), motivo) !=
                   std::end(kCnMotivosAusencia)) {
            const double dias = faltas.value(4).toDouble();
            e->ausencias += dias;
            if (motivo == kCnMotivoInjustificada) {
                e->injustificadas += dias;
            }
        }
    }
    const QString fin = p.fin.toString(Qt::ISODate);
    const QString inicio = p.inicio.toString(Qt::ISODate);
    // Disabilities and the leaves without pay or of suspension: the days of each that fall in the
    // period (each ends the day before its return date).
    for (const bool incapacidad : {true, false}) {
        QSqlQuery q = cnConsulta(
            db,
            incapacidad
                ? QStringLiteral("SELECT CB_CODIGO, IN_FEC_INI, IN_FEC_FIN FROM INCAPACI WHERE IN_FEC_INI "
                                 "<= ? AND IN_FEC_FIN > ?")
                : QStringLiteral("SELECT CB_CODIGO, PM_FEC_INI, PM_FEC_FIN FROM PERMISO WHERE PM_CLASIFI "
                                 "IN (1, 3) AND PM_FEC_INI <= ? AND PM_FEC_FIN > ?"),
            {fin, inicio});
        while (q.next()) {
            if (CnEmpleado *e = de(q.value(0))) {
                const double dias =
                    cnDiasEnPeriodo(cnFecha(q.value(1)), cnFecha(q.value(2)), p.inicio, p.fin);
                e->ausencias += dias;
                if (incapacidad) {
                    e->incapacidad += dias;
                }
            }
        }
    }
    QSqlQuery montos = cnConsulta(
        db,
        QStringLiteral(
            "SELECT M.CB_CODIGO, M.CO_NUMERO, M.MO_REFEREN, M.MO_ACTIVO, M.MO_PERCEPC, M.MO_DEDUCCI, "
            "M.MO_X_ISPT, COALESCE(C.CO_TIPO, 0) FROM MOVIMIEN M LEFT JOIN CONCEPTO C ON C.CO_NUMERO "
            "= M.CO_NUMERO WHERE M.PE_YEAR = ? AND M.PE_TIPO = ? AND M.PE_NUMERO = ? AND "
            "M.US_CODIGO <> 0"),
        dePeriodo);
    while (montos.next()) {
        if (CnEmpleado *e = de(montos.value(0))) {
            e->capturados.push_back({montos.value(1).toInt(), montos.value(2).toString(),
                                     montos.value(3).toString() == QLatin1String("S"),
                                     montos.value(7).toInt(), cnPesos(montos.value(4).toDouble()),
                                     cnPesos(montos.value(5).toDouble()),
                                     cnPesos(montos.value(6).toDouble())});
        }
    }
    QSqlQuery fijas = cnConsulta(
        db,
        QStringLiteral(
            "SELECT F.CB_CODIGO, F.KF_CODIGO, F.KF_MONTO FROM KAR_FIJA F WHERE F.CB_FECHA = (SELECT "
            "MAX(U.CB_FECHA) FROM KAR_FIJA U WHERE U.CB_CODIGO = F.CB_CODIGO AND U.CB_FECHA <= ?) "
            "ORDER BY F.CB_CODIGO, F.KF_FOLIO"),
        {fin});
    while (fijas.next()) {
        if (CnEmpleado *e = de(fijas.value(0))) {
            e->fijas.push_back({fijas.value(1).toString(), fijas.value(2).toDouble()});
        }
    }
}

} // namespace

// ---- The rules ----

double ReglasNomina::diasPagados(double diasPeriodo, double ausencias)
{
    return std::max(0.0, diasPeriodo - ausencias);
}

Currency ReglasNomina::sueldo(double salarioDiario, double diasPagados)
{
    return cnPesos(salarioDiario * diasPagados);
}

ReglasNomina::Extras ReglasNomina::extras(double salarioDiario, const std::vector<double> &horasPorSemana)
{
    Extras e;
    for (const double horas : horasPorSemana) {
        e.horasDobles += std::min(horas, kCnHorasDoblesSemana);
        e.horasTriples += std::max(0.0, horas - kCnHorasDoblesSemana);
    }
    const double porHora = salarioDiario / kCnHorasJornada;
    e.dobles = cnPesos(porHora * 2 * e.horasDobles);
    e.triples = cnPesos(porHora * 3 * e.horasTriples);
    return e;
}

Currency ReglasNomina::percepcionFija(double montoDiario, double diasPagados)
{
    return cnPesos(montoDiario * diasPagados);
}

double ReglasNomina::factorMensual(double diasPeriodo)
{
    return diasPeriodo / kCnDiasMes;
}

double ReglasNomina::impuestoTabla(const std::vector<TramoNumerica> &tabla, double base, double factor)
{
    const TramoNumerica *t = cnTramo(tabla, base, factor);
    return t == nullptr ? 0.0 : t->cuota * factor + (base - t->limite * factor) * t->tasa / 100.0;
}

double ReglasNomina::subsidioTabla(const std::vector<TramoNumerica> &tabla, double base, double factor)
{
    const TramoNumerica *t = cnTramo(tabla, base, factor);
    return t == nullptr ? 0.0 : t->cuota * factor;
}

ReglasNomina::Impuesto ReglasNomina::impuesto(double impuestoTabla, double subsidioTabla)
{
    const Currency neto = cnPesos(impuestoTabla - subsidioTabla);
    return neto > Currency() ? Impuesto{neto, Currency()} : Impuesto{Currency(), -neto};
}

Currency ReglasNomina::cuotaImss(double salarioIntegrado, double diasPagados)
{
    return cnPesos(salarioIntegrado * diasPagados * kCnTasaImss / 100.0);
}

// ---- The runs ----

void CalculoNomina::revisa(const QSqlDatabase &db, const OleVariant &parametros, const QString &operacion)
{
    const VelaParams p = parametrosProceso(parametros);
    FiltrosProceso::condicion(p, operacion, FiltrosProceso::empleados(db));
}

int CalculoNomina::calcula(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                           int usuario, const QString &operacion)
{
    const VelaParams p = parametrosProceso(parametros);
    // The calculation of a severance simulation period only marks its simulations calculated.
    if (valorParametro(p, "SimulacionCiclo").toString() == QLatin1String("S")) {
        NominaHandlers::marcaCalculadas(storage, empresa, parametros, operacion);
        const QSqlDatabase db = storage.empresa(empresa);
        SqlTransaction transaction(db);
        cnMarcaPeriodoCalculado(db, valorParametro(p, "Year").toInt(), valorParametro(p, "Tipo").toInt(),
                                valorParametro(p, "Numero").toInt());
        transaction.commit();
        return 0;
    }
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    const std::optional<CnCorrida> corrida = cnCorrida(db, p, operacion, "E.CB_CODIGO");
    if (!corrida) {
        return 0;
    }
    const CnPeriodo &pe = corrida->periodo;
    const SqlCondition &filtro = corrida->filtro;
    // An employee hired after the period gets no payroll in it.
    QVariantList valores = {pe.year, pe.tipo, pe.numero, pe.tipo, pe.fin.toString(Qt::ISODate)};
    valores += filtro.values;
    // The period's payrolls and the active employees of its type, but the posted payrolls.
    // On PostgreSQL the list brings what the period's new payrolls copy of their employees.
    const bool postgres = SqlDialect::isPostgres(db);
    const QString sqlLista =
        QStringLiteral(
            "SELECT E.CB_CODIGO, COALESCE(E.CB_SALARIO, 0), COALESCE(E.CB_SAL_INT, 0), N.CB_CODIGO, "
            "COALESCE(N.NO_STATUS, 0), E.CB_FEC_ING, E.CB_FEC_BAJ, E.CB_ACTIVO%1 FROM EMPLEADO E LEFT JOIN "
            "NOMINA N ON N.PE_YEAR = ? AND N.PE_TIPO = ? AND N.PE_NUMERO = ? AND N.CB_CODIGO = "
            "E.CB_CODIGO WHERE (N.CB_CODIGO IS NOT NULL OR (E.CB_ACTIVO = 'S' AND E.CB_NOMINA = ? AND "
            "(E.CB_FEC_ING IS NULL OR E.CB_FEC_ING <= ?)))")
            .arg(postgres
                     ? QStringLiteral(", E.CB_TURNO, E.CB_PUESTO, E.CB_CLASIFI, E.CB_PATRON, E.CB_NIVEL1, "
                                      "E.CB_NIVEL2, E.CB_NIVEL3, E.CB_ZONA_GE")
                     : QString()) +
        filtro.sql + QStringLiteral(" ORDER BY E.CB_CODIGO");
    std::unordered_map<int, CnEmpleado> empleados;
    std::vector<int> orden;
    cnLeeLista(db, sqlLista, valores, [&](const auto &fila) {
        if (fila.entero(4) >= kCnStatusAfectadaParcial) {
            return;
        }
        CnEmpleado e;
        e.numero = fila.entero(0);
        e.salario = fila.real(1);
        e.integrado = fila.real(2);
        if (e.integrado <= 0) {
            e.integrado = cnPesos(e.salario * 1.0493).toDouble();
        }
        e.tieneNomina = !fila.nulo(3);
        if (postgres && !e.tieneNomina) {
            for (std::size_t k = 0; k < e.datos.size(); ++k) {
                const int columna = 8 + int(k);
                if (!fila.nulo(columna)) {
                    e.datos[k] = fila.texto(columna);
                }
            }
        }
        const QDate ingreso = cnFecha(fila.texto(5));
        const QDate baja = cnFecha(fila.texto(6));
        if (ingreso.isValid() && ingreso > pe.inicio) {
            e.fueraDeContrato += double(std::min(pe.inicio.daysTo(ingreso), pe.inicio.daysTo(pe.fin) + 1));
        }
        if (fila.texto(7) != QLatin1String("S") && baja.isValid() && baja < pe.fin) {
            e.fueraDeContrato += double(std::min(baja.daysTo(pe.fin), pe.inicio.daysTo(pe.fin) + 1));
        }
        orden.push_back(e.numero);
        empleados.emplace(e.numero, std::move(e));
    });
    cnLeeMovimientos(db, pe, empleados);
    const std::vector<TramoNumerica> isr = cnTabla(db, kTablaIsr, pe.fin);
    const std::vector<TramoNumerica> subsidio = cnTabla(db, kTablaSubsidio, pe.fin);

    // The calculated movements of the run's unposted payrolls go, in one statement; on PostgreSQL
    // they are read instead, and only those that the calculation does not give again go.
    QVariantList deLaCorrida = {
        pe.year, pe.tipo, pe.numero, pe.year, pe.tipo, pe.numero, kCnStatusAfectadaParcial};
    deLaCorrida += corrida->filtroSinAlias.values;
    const QString movimientosDeLaCorrida =
        QStringLiteral(
            "PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND US_CODIGO = 0 AND CB_CODIGO IN (SELECT "
            "CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND NO_STATUS "
            "< ?") +
        corrida->filtroSinAlias.sql + QLatin1Char(')');
    std::optional<QHash<QString, CnMovGuardado>> guardados;
    if (SqlDialect::isPostgres(db)) {
        guardados = cnMovimientosGuardados(db, movimientosDeLaCorrida, deLaCorrida);
    }
    if (!guardados) {
        cnConsulta(db, QStringLiteral("DELETE FROM MOVIMIEN WHERE ") + movimientosDeLaCorrida, deLaCorrida);
    }
    int nuevas = 0; // payrolls the run added to the period
    if (SqlDialect::isPostgres(db)) {
        CnEscritura escritura;
        for (const int numero : orden) {
            const CnEmpleado &e = empleados.at(numero);
            const CnResultado r = cnCalculaEmpleado(e, pe, isr, subsidio);
            CnEscritura::Cabezas &cabezas = e.tieneNomina ? escritura.existentes : escritura.nuevas;
            cabezas.empleados.push_back(numero);
            if (!e.tieneNomina) {
                cabezas.datos.push_back(e.datos);
            }
            const auto cabeza = cnCabeza(e, r);
            for (int i = 0; i < CnEscritura::kValores; ++i) {
                cabezas.valores[i].push_back(cabeza[i]);
            }
            for (const CnMovimiento &m : r.movimientos) {
                escritura.movimientos.agrega(numero, m.concepto, m.referencia, m.percepcion.toDouble(),
                                             m.deduccion.toDouble());
            }
        }
        cnEscribePorConjuntos(db, pe, escritura, usuario, guardados ? &*guardados : nullptr);
        nuevas = int(escritura.nuevas.empleados.size());
    } else {
        QSqlQuery nueva = sqlPrepare(
            db, QStringLiteral(
                    "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CB_TURNO, CB_PUESTO, "
                    "CB_CLASIFI, CB_PATRON, CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, CB_ZONA_GE) SELECT ?, ?, ?, "
                    "CB_CODIGO, CB_TURNO, CB_PUESTO, CB_CLASIFI, CB_PATRON, CB_NIVEL1, CB_NIVEL2, "
                    "CB_NIVEL3, CB_ZONA_GE FROM EMPLEADO WHERE CB_CODIGO = ?"));
        QStringList figuras;
        for (const char *columna : kCnColumnasCabeza) {
            figuras << QLatin1String(columna) + QStringLiteral(" = ?");
        }
        CnSentencia encabezado(
            db, QStringLiteral("UPDATE NOMINA SET %1, NO_STATUS = ?, US_CODIGO = ? WHERE PE_YEAR = ? AND "
                               "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?")
                    .arg(figuras.join(QStringLiteral(", "))));
        CnSentencia movimiento(
            db, QStringLiteral(
                    "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                    "MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, MO_X_ISPT, MO_IMP_CAL, US_CODIGO) "
                    "VALUES (?, ?, ?, ?, ?, ?, 'S', 'N', ?, ?, 0, 0, 0)"));
        const auto llave = [&pe](auto &q, int inicio, int empleado) {
            for (const int valor : {pe.year, pe.tipo, pe.numero, empleado}) {
                if constexpr (std::is_same_v<std::decay_t<decltype(q)>, CnSentencia>) {
                    q.entero(inicio++, valor);
                } else {
                    q.bindValue(inicio++, valor);
                }
            }
        };
        for (const int numero : orden) {
            const CnEmpleado &e = empleados.at(numero);
            const CnResultado r = cnCalculaEmpleado(e, pe, isr, subsidio);
            if (!e.tieneNomina) {
                llave(nueva, 0, numero);
                sqlRun(nueva);
                ++nuevas;
            }
            int i = 0;
            for (const double v : cnCabeza(e, r)) {
                encabezado.real(i++, v);
            }
            encabezado.entero(i++, kCnStatusCalculada);
            encabezado.entero(i++, usuario);
            llave(encabezado, i, numero);
            encabezado.corre();
            for (const CnMovimiento &m : r.movimientos) {
                llave(movimiento, 0, numero);
                movimiento.entero(4, m.concepto);
                movimiento.texto(5, m.referencia);
                movimiento.real(6, m.percepcion.toDouble());
                movimiento.real(7, m.deduccion.toDouble());
                movimiento.corre();
            }
        }
    }
    guardaTotales(db, pe.year, pe.tipo, pe.numero);
    cnMarcaPeriodoCalculado(db, pe.year, pe.tipo, pe.numero);
    transaction.commit();
    // A period's first calculation wrote its payrolls and movements: PostgreSQL's planner learns of
    // them now, not when its own statistics come round, so that the period's listings, its next
    // calculation and its posting plan on the rows the period has. The calculation is saved by then:
    // statistics that could not be taken leave it as it is, and the run is not reported as failed.
    // The sample is a tenth of the server's default (3 000 rows a table, not 30 000): enough for
    // the key columns' few values and the employees' number, and the period's plans come out the
    // same; the setting is the connection's for this statement only (one implicit transaction:
    // when the statistics fail the setting goes with them).
    if (nuevas > 0 && SqlDialect::isPostgres(db)) {
        const QString analiza =
            QStringLiteral("SET default_statistics_target = 10; ANALYZE NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, "
                           "CB_CODIGO, NO_STATUS), MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, "
                           "CO_NUMERO, US_CODIGO); RESET default_statistics_target");
        if (PGconn *connection = postgresHandleOf(db)) {
            postgresDescarta(connection);
            PQclear(PQexec(connection, analiza.toUtf8().constData()));
            postgresDescarta(connection);
        } else {
            QSqlQuery(db).exec(analiza.section(QLatin1Char(';'), 1, 1));
        }
    }
    return int(orden.size());
}

// An amount that posting adds to (or unposting takes from) an employee's accumulation of a concept.
struct CnMonto
{
    int empleado;
    int concepto;
    double monto;
};

// Posting's amounts added to the year's accumulations in one statement on PostgreSQL (a statement
// per employee and concept costs a round trip each): the accumulations that exist take the
// amount, the others are added with it, as the statement per amount does. False, with nothing
// written, when an employee and concept come twice (each amount is then added in its turn, as
// the sums of doubles depend on their order).
bool cnAcumulaPorConjunto(const QSqlDatabase &db, int year, const QString &mes,
                          const std::vector<CnMonto> &lista, bool afectar)
{
    std::vector<int> empleados;
    std::vector<int> conceptos;
    std::vector<double> montos;
    std::unordered_set<qint64> vistos;
    for (const CnMonto &m : lista) {
        if (m.monto == 0) {
            continue;
        }
        if (!vistos.insert((qint64(m.empleado) << 32) | quint32(m.concepto)).second) {
            return false;
        }
        empleados.push_back(m.empleado);
        conceptos.push_back(m.concepto);
        montos.push_back(afectar ? m.monto : -m.monto);
    }
    if (empleados.empty()) {
        return true;
    }
    cnConsulta(
        db,
        QStringLiteral("INSERT INTO ACUMULA (CB_CODIGO, AC_YEAR, CO_NUMERO, %1, AC_ANUAL) SELECT V.CB, ?, "
                       "V.CO, V.M, V.M FROM UNNEST(CAST(? AS INTEGER[]), CAST(? AS INTEGER[]), CAST(? AS "
                       "DOUBLE PRECISION[])) AS V(CB, CO, M) ON CONFLICT (CB_CODIGO, AC_YEAR, CO_NUMERO) DO "
                       "UPDATE SET %1 = ACUMULA.%1 + EXCLUDED.%1, AC_ANUAL = ACUMULA.AC_ANUAL + "
                       "EXCLUDED.AC_ANUAL")
            .arg(mes),
        {year, cnArreglo(empleados), cnArreglo(conceptos), cnArreglo(montos)});
    return true;
}

int CalculoNomina::afecta(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                          const QString &operacion, bool afectar)
{
    const VelaParams p = parametrosProceso(parametros);
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    const std::optional<CnCorrida> corrida = cnCorrida(db, p, operacion, "CB_CODIGO");
    if (!corrida) {
        return 0;
    }
    const CnPeriodo &pe = corrida->periodo;
    const SqlCondition &filtro = corrida->filtro;
    const QString nominas = QStringLiteral("PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND NO_STATUS %1 ?")
                                .arg(afectar ? QStringLiteral("<") : QStringLiteral(">=")) +
                            filtro.sql;
    QVariantList valores = {pe.year, pe.tipo, pe.numero, kCnStatusAfectadaParcial};
    valores += filtro.values;
    // The payrolls' movements and totals, by employee and concept.
    QSqlQuery montos = cnConsulta(
        db,
        QStringLiteral(
            "SELECT M.CB_CODIGO, M.CO_NUMERO, SUM(M.MO_PERCEPC + M.MO_DEDUCCI) FROM MOVIMIEN M WHERE "
            "M.MO_ACTIVO = 'S' AND M.PE_YEAR = ? AND M.PE_TIPO = ? AND M.PE_NUMERO = ? AND "
            "M.CB_CODIGO IN (SELECT CB_CODIGO FROM NOMINA WHERE %1) GROUP BY M.CB_CODIGO, "
            "M.CO_NUMERO "
            "UNION ALL SELECT CB_CODIGO, %2, NO_PERCEPC FROM NOMINA WHERE %1 "
            "UNION ALL SELECT CB_CODIGO, %3, NO_DEDUCCI FROM NOMINA WHERE %1 "
            "UNION ALL SELECT CB_CODIGO, %4, NO_NETO FROM NOMINA WHERE %1")
            .arg(nominas)
            .arg(kConceptoPercepciones)
            .arg(kConceptoDeducciones)
            .arg(kConceptoNeto),
        QVariantList{pe.year, pe.tipo, pe.numero} + valores + valores + valores + valores);
    std::vector<CnMonto> lista;
    while (montos.next()) {
        lista.push_back({montos.value(0).toInt(), montos.value(1).toInt(), montos.value(2).toDouble()});
    }
    montos.finish();
    const QString mes = QStringLiteral("AC_MES_%1").arg(pe.mes, 2, 10, QLatin1Char('0'));
    // On SQLite (and on PostgreSQL when the set-based statement cannot take the amounts) each
    // amount is added in its turn.
    if (!SqlDialect::isPostgres(db) || !cnAcumulaPorConjunto(db, pe.year, mes, lista, afectar)) {
        QSqlQuery suma =
            sqlPrepare(db, QStringLiteral("UPDATE ACUMULA SET %1 = %1 + ?, AC_ANUAL = AC_ANUAL + ? WHERE "
                                          "CB_CODIGO = ? AND AC_YEAR = ? AND CO_NUMERO = ?")
                               .arg(mes));
        QSqlQuery nuevo = sqlPrepare(
            db,
            QStringLiteral(
                "INSERT INTO ACUMULA (CB_CODIGO, AC_YEAR, CO_NUMERO, %1, AC_ANUAL) VALUES (?, ?, ?, ?, ?)")
                .arg(mes));
        for (const CnMonto &m : lista) {
            if (m.monto == 0) {
                continue;
            }
            const double monto = afectar ? m.monto : -m.monto;
            suma.bindValue(0, monto);
            suma.bindValue(1, monto);
            suma.bindValue(2, m.empleado);
            suma.bindValue(3, pe.year);
            suma.bindValue(4, m.concepto);
            sqlRun(suma);
            if (suma.numRowsAffected() == 0) {
                nuevo.bindValue(0, m.empleado);
                nuevo.bindValue(1, pe.year);
                nuevo.bindValue(2, m.concepto);
                nuevo.bindValue(3, monto);
                nuevo.bindValue(4, monto);
                sqlRun(nuevo);
            }
        }
    }
    QSqlQuery marca = cnConsulta(db, QStringLiteral("UPDATE NOMINA SET NO_STATUS = ? WHERE ") + nominas,
                                 QVariantList{afectar ? kCnStatusAfectada : kCnStatusCalculada} + valores);
    const int cuantas = marca.numRowsAffected();
    // Posting leaves the period posted in full when none of its payrolls is left unposted (an empty
    // period too), unposting leaves it calculated when none is left posted; partly posted while
    // both kinds remain.
    const QVariantList dePeriodo = {pe.year, pe.tipo, pe.numero};
    const auto cuenta = [&db, &dePeriodo](const char *condicion) {
        return cnConsulta(db,
                          QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                         "PE_NUMERO = ? AND ") +
                              QLatin1String(condicion),
                          dePeriodo);
    };
    QSqlQuery pendientes = cuenta("NO_STATUS < 5");
    QSqlQuery afectadas = cuenta("NO_STATUS >= 5");
    const int sinAfectar = pendientes.next() ? pendientes.value(0).toInt() : 0;
    const int conAfectar = afectadas.next() ? afectadas.value(0).toInt() : 0;
    pendientes.finish();
    afectadas.finish();
    int status = kCnStatusAfectadaParcial;
    if (afectar ? sinAfectar == 0 : conAfectar == 0) {
        status = afectar ? kCnStatusAfectada : kCnStatusCalculada;
    } else if (afectar ? conAfectar == 0 : sinAfectar == 0) {
        status = afectar ? kCnStatusCalculada : kCnStatusAfectada;
    }
    cnConsulta(db,
               QStringLiteral(
                   "UPDATE PERIODO SET PE_STATUS = ? WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
               QVariantList{status} + dePeriodo);
    transaction.commit();
    return cuantas;
}

void CalculoNomina::guardaTotales(const QSqlDatabase &db, int year, int tipo, int numero)
{
    // One pass over the period's payrolls for the four totals.
    sqlExec(db,
            QStringLiteral(
                "UPDATE PERIODO SET (PE_NUM_EMP, PE_TOT_PER, PE_TOT_DED, PE_TOT_NET) = (SELECT COUNT(*), "
                "COALESCE(SUM(N.NO_PERCEPC), 0), COALESCE(SUM(N.NO_DEDUCCI), 0), COALESCE(SUM(N.NO_NETO), 0) "
                "FROM NOMINA N WHERE N.PE_YEAR = PERIODO.PE_YEAR AND N.PE_TIPO = PERIODO.PE_TIPO AND "
                "N.PE_NUMERO = PERIODO.PE_NUMERO) WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {year, tipo, numero});
}

} // namespace cardo
