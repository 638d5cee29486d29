#include "appserver/core/process_recorder.h"

#include "appserver/core/folio_counter.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"

#include <QSqlRecord>

namespace cardo {

namespace {

// The status of a process inside the caller's transaction; throws when the folio is unknown
// or the process has ended.
void procrecRequireRunning(const QSqlDatabase &db, qint64 folio)
{
    const QVariant status =
        sqlScalar(db, QStringLiteral("SELECT PC_STATUS FROM PROCESO WHERE PC_FOLIO = ?"), {folio});
    if (!status.isValid()) {
        throw StorageError(QStringLiteral("El proceso con folio %1 no existe").arg(folio));
    }
    if (status.toInt() != int(ProcessStatus::epsEjecutando)) {
        throw StorageError(QStringLiteral("El proceso con folio %1 ya terminó").arg(folio));
    }
}

// Whether the company's log keeps how far each run went (a database not yet brought up to date
// does not).
bool procrecConAvance(const QSqlDatabase &db)
{
    const QSqlRecord columnas = SqlDialect::record(db, QStringLiteral("PROCESO"));
    return columnas.contains(QStringLiteral("PC_MAXIMO")) && columnas.contains(QStringLiteral("CB_CODIGO"));
}

QString procrecSelect(const QSqlDatabase &db)
{
    return procrecConAvance(db)
               ? QStringLiteral(
                     "SELECT PC_FOLIO, PC_PROCESO, US_CODIGO, PC_INICIO, PC_FIN, PC_STATUS, US_CANCELA, "
                     "PC_MAXIMO, PC_PASO, CB_CODIGO FROM PROCESO ")
               : QStringLiteral(
                     "SELECT PC_FOLIO, PC_PROCESO, US_CODIGO, PC_INICIO, PC_FIN, PC_STATUS, US_CANCELA, "
                     "0, 0, 0 FROM PROCESO ");
}

// A row of procrecSelect(db).
ProcesoRegistro procrecRead(const QSqlQuery &query)
{
    ProcesoRegistro registro;
    registro.folio = query.value(0).toLongLong();
    registro.proceso = query.value(1).toInt();
    registro.usuario = query.value(2).toInt();
    registro.inicio = query.value(3).toLongLong();
    if (!query.value(4).isNull()) {
        registro.fin = query.value(4).toLongLong();
    }
    const int status = query.value(5).toInt();
    registro.status = status >= 0 && status <= int(ProcessStatus::epsCatastrofico)
                          ? ProcessStatus(status)
                          : ProcessStatus::epsCatastrofico;
    registro.cancelo = query.value(6).toInt();
    registro.maximo = query.value(7).toInt();
    registro.paso = query.value(8).toInt();
    registro.empleado = query.value(9).toInt();
    return registro;
}

} // namespace

ProcessRecorder::ProcessRecorder(ServerStorage &storage, QString empresa)
    : m_storage(storage)
    , m_empresa(std::move(empresa))
{}

qint64 ProcessRecorder::inicia(int proceso, int usuario)
{
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    SqlTransaction transaction(db);
    const qint64 folio = FolioCounter::siguienteEnTransaccion(db, QStringLiteral("PROCESO"));
    sqlExec(
        db,
        QStringLiteral("INSERT INTO PROCESO (PC_FOLIO, PC_PROCESO, US_CODIGO, PC_INICIO, PC_FIN, PC_STATUS) "
                       "VALUES (?, ?, ?, ?, NULL, ?)"),
        {folio, proceso, usuario, m_storage.clock()(), int(ProcessStatus::epsEjecutando)});
    transaction.commit();
    return folio;
}

void ProcessRecorder::agregaMensaje(qint64 folio, int tipo, const QString &texto)
{
    if (tipo < 0 || tipo >= kTiposMensaje) {
        throw StorageError(QStringLiteral("Tipo de mensaje de proceso inválido: %1").arg(tipo));
    }
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    SqlTransaction transaction(db);
    procrecRequireRunning(db, folio);
    const qint64 orden =
        sqlScalar(db,
                  QStringLiteral("SELECT COALESCE(MAX(PM_ORDEN), 0) + 1 FROM PROCESO_MSG WHERE PC_FOLIO = ?"),
                  {folio})
            .toLongLong();
    sqlExec(db,
            QStringLiteral("INSERT INTO PROCESO_MSG (PC_FOLIO, PM_ORDEN, PM_TIPO, PM_TEXTO, PM_FECHA) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {folio, orden, tipo, texto, m_storage.clock()()});
    transaction.commit();
}

void ProcessRecorder::avance(qint64 folio, int paso, int maximo, int empleado)
{
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    if (!procrecConAvance(db)) {
        return;
    }
    SqlTransaction transaction(db);
    procrecRequireRunning(db, folio);
    sqlExec(db,
            QStringLiteral("UPDATE PROCESO SET PC_PASO = ?, PC_MAXIMO = ?, CB_CODIGO = ? WHERE PC_FOLIO = ?"),
            {paso, maximo, empleado, folio});
    transaction.commit();
}

void ProcessRecorder::termina(qint64 folio, ProcessStatus status)
{
    if (status == ProcessStatus::epsEjecutando) {
        throw StorageError(QStringLiteral("Un proceso no puede terminar en ejecución"));
    }
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    SqlTransaction transaction(db);
    procrecRequireRunning(db, folio);
    sqlExec(db, QStringLiteral("UPDATE PROCESO SET PC_FIN = ?, PC_STATUS = ? WHERE PC_FOLIO = ?"),
            {m_storage.clock()(), int(status), folio});
    transaction.commit();
}

void ProcessRecorder::cancela(qint64 folio, int usuario)
{
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    SqlTransaction transaction(db);
    procrecRequireRunning(db, folio);
    sqlExec(db,
            QStringLiteral("UPDATE PROCESO SET PC_FIN = ?, PC_STATUS = ?, US_CANCELA = ? WHERE PC_FOLIO = ?"),
            {m_storage.clock()(), int(ProcessStatus::epsCancelado), usuario, folio});
    transaction.commit();
}

void ProcessRecorder::descarta(qint64 folio)
{
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    SqlTransaction transaction(db);
    procrecRequireRunning(db, folio);
    sqlExec(db, QStringLiteral("DELETE FROM PROCESO_MSG WHERE PC_FOLIO = ?"), {folio});
    sqlExec(db, QStringLiteral("DELETE FROM PROCESO WHERE PC_FOLIO = ?"), {folio});
    transaction.commit();
}

std::optional<ProcesoRegistro> ProcessRecorder::lee(qint64 folio)
{
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    QSqlQuery query = sqlExec(db, procrecSelect(db) + QStringLiteral("WHERE PC_FOLIO = ?"), {folio});
    if (!query.next()) {
        return std::nullopt;
    }
    ProcesoRegistro registro = procrecRead(query);
    query.finish();

    QSqlQuery mensajes = sqlExec(
        db,
        QStringLiteral(
            "SELECT PM_TIPO, PM_TEXTO, PM_FECHA FROM PROCESO_MSG WHERE PC_FOLIO = ? ORDER BY PM_ORDEN"),
        {folio});
    while (mensajes.next()) {
        ProcesoMensaje mensaje{mensajes.value(0).toInt(), mensajes.value(1).toString(), std::nullopt};
        if (!mensajes.value(2).isNull()) {
            mensaje.fecha = mensajes.value(2).toLongLong();
        }
        registro.mensajes.push_back(std::move(mensaje));
    }
    return registro;
}

std::vector<ProcesoRegistro> ProcessRecorder::lista(const ProcesoFiltro &filtro)
{
    // Fixed conditions with bound values; nothing of the filter becomes statement text.
    QStringList condiciones;
    QVariantList valores;
    if (!filtro.status.empty()) {
        QStringList marcas;
        for (const ProcessStatus status : filtro.status) {
            marcas.append(QStringLiteral("?"));
            valores.append(int(status));
        }
        condiciones.append(QStringLiteral("(PC_STATUS IN (%1))").arg(marcas.join(QStringLiteral(", "))));
    }
    if (filtro.proceso != 0) {
        condiciones.append(QStringLiteral("(PC_PROCESO = ?)"));
        valores.append(filtro.proceso);
    }
    if (filtro.usuario != 0) {
        condiciones.append(QStringLiteral("(US_CODIGO = ?)"));
        valores.append(filtro.usuario);
    }
    if (filtro.desde) {
        condiciones.append(QStringLiteral("(PC_INICIO >= ?)"));
        valores.append(*filtro.desde);
    }
    if (filtro.hasta) {
        condiciones.append(QStringLiteral("(PC_INICIO < ?)"));
        valores.append(*filtro.hasta);
    }
    const QSqlDatabase db = m_storage.empresa(m_empresa);
    QString statement = procrecSelect(db);
    if (!condiciones.isEmpty()) {
        statement += QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND ")) + u' ';
    }
    statement += QStringLiteral("ORDER BY PC_FOLIO");

    QSqlQuery query = sqlPrepare(db, statement);
    for (int i = 0; i < valores.size(); ++i) {
        query.bindValue(i, valores.at(i));
    }
    sqlRun(query);
    std::vector<ProcesoRegistro> registros;
    while (query.next()) {
        registros.push_back(procrecRead(query));
    }
    return registros;
}

} // namespace cardo
