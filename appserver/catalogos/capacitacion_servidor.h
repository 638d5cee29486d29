#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"

#include <QByteArray>
#include <QMultiHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace cardo {

// What the training handlers of both modules share: the rights, the derived reads and the save
// of sessions with their course records. The tables are the catalogs module's
// (catalogosCapacitacionTablas, in CatalogosModule::catalogo()).
//
// Rights, against the session's group: reads need the consult bit of their catalogue, saves the
// bits of the changes they carry.
class CapacitacionServidor final
{
public:
    static constexpr int kDerechoCursos = 154;
    static constexpr int kDerechoMaestros = 155;
    static constexpr int kDerechoCalendario = 158;
    static constexpr int kDerechoSesiones = 395;
    static constexpr int kDerechoAulas = 473;
    static constexpr int kDerechoCertificaciones = 504;
    static constexpr int kDerechoProveedores = 529;

    // The rows of a SELECT (server text, values bound) as a data packet of the columns given.
    static QByteArray leeConsulta(const QSqlDatabase &db, const std::vector<TableColumn> &columnas,
                                  const QString &sql, const QVariantList &valores);
    // Whether requiring `requerido` for `curso` closes a cycle over the links given (course →
    // the courses it requires), the course itself included.
    static bool cicloPrerequisitos(const QMultiHash<QString, QString> &requiere, const QString &curso,
                                   const QString &requerido);
    // A filter of the restricted grammar for a date column between two dates (an empty date
    // leaves its end open); the dates are the server's values, never client text.
    static QString filtroFechas(const QString &columna, DateTime inicio, DateTime fin);

    // The sessions of a delta applied inside the caller's transaction: a new session without a
    // folio takes the next one (folioNuevo, 0 when none); a deleted one takes its enrolment and
    // attendance with it and frees its reservations.
    static DeltaResult grabaSesiones(const QSqlDatabase &db, const OperationCall &call,
                                     PacketContent &sesiones, int &folioNuevo);
    // The course records of the sessions just written: new records without a folio go under the
    // new session's folio; records of a refused session are refused with it.
    static DeltaResult grabaRegistrosSesion(const QSqlDatabase &db, const OperationCall &call,
                                            const PacketContent &sesiones, const DeltaResult &rSesiones,
                                            int folioNuevo, PacketContent &registros);
    // Two results over the same delta joined into one.
    static DeltaResult une(const PacketContent &delta, const DeltaResult &a, const DeltaResult &b);
    // The slots of a delta whose rows a result refused.
    static QSet<ColumnStore::Slot> rechazados(const PacketContent &delta, const DeltaResult &result);
};

} // namespace cardo
