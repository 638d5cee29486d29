#include "appserver/consultas/consultas_fijas.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "appserver/login/valores_activos_handlers.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"

#include <QSqlQuery>

namespace cardo {

namespace {

void plantillaArgumentos(const std::vector<int> &argumentos, std::size_t cuantos)
{
    if (argumentos.size() != cuantos) {
        throw Error(
            QStringLiteral("La consulta espera %1 números y trae %2").arg(cuantos).arg(argumentos.size()));
    }
}

} // namespace

// The process that blocks a new one: a payroll calculation, posting or unposting that runs (the
// latest to start), else the latest of any other process that runs, else 0. The process log does
// not keep the period of a run, so the user and period of the question do not narrow it.
QByteArray plantillaRevisaProceso(const QSqlDatabase &db, const std::vector<int> &argumentos)
{
    plantillaArgumentos(argumentos, 5);
    const QVariant proceso =
        sqlScalar(db,
                  QStringLiteral("SELECT PC_PROCESO FROM PROCESO WHERE PC_STATUS = ? ORDER BY CASE WHEN "
                                 "PC_PROCESO IN (17, 18, 22, 74) THEN 0 ELSE 1 END, PC_FOLIO DESC LIMIT 1"),
                  {int(ProcessStatus::epsEjecutando)});
    DataPacketWriter writer({{QStringLiteral("PROCESO"), FieldType::Integer}});
    writer.addRow({proceso.isValid() ? proceso.toInt() : 0});
    return writer.packet();
}

// One row with "S" when the period's pre-payroll changed after its last calculation, else "N".
QByteArray plantillaModificacionPreNomina(const QSqlDatabase &db, const std::vector<int> &argumentos)
{
    plantillaArgumentos(argumentos, 3);
    const bool modificada =
        ValoresActivosHandlers::preNominaModificada(db, argumentos[0], argumentos[1], argumentos[2]);
    DataPacketWriter writer({{QStringLiteral("MODIFICACION_PRENOMINA"), FieldType::String, 1}});
    writer.addRow({modificada ? QStringLiteral("S") : QStringLiteral("N")});
    return writer.packet();
}

// The legal entities with payment schedules imported for a year and month, by code; an entity
// that the catalogue does not know is named by its code.
QByteArray plantillaCedulasImportadas(const QSqlDatabase &db, const std::vector<int> &argumentos)
{
    plantillaArgumentos(argumentos, 2);
    QSqlQuery query =
        sqlExec(db,
                QStringLiteral("SELECT PCED_ENC.RS_CODIGO, COALESCE(RSOCIAL.RS_NOMBRE, "
                               "PCED_ENC.RS_CODIGO), PCED_ENC.PE_YEAR, PCED_ENC.PE_MES FROM PCED_ENC "
                               "LEFT JOIN RSOCIAL ON PCED_ENC.RS_CODIGO = RSOCIAL.RS_CODIGO "
                               "WHERE PCED_ENC.PE_YEAR = ? AND PCED_ENC.PE_MES = ? "
                               "ORDER BY PCED_ENC.RS_CODIGO"),
                {argumentos[0], argumentos[1]});
    DataPacketWriter writer({{QStringLiteral("CODIGO"), FieldType::String, 6},
                             {QStringLiteral("NOMBRE"), FieldType::String, 100},
                             {QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                             {QStringLiteral("PE_MES"), FieldType::SmallInt}});
    while (query.next()) {
        writer.addRow({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(),
                       query.value(3).toInt()});
    }
    return writer.packet();
}

} // namespace cardo
