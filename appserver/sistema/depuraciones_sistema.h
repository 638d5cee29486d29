#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

class OleVariant;
class ServerStorage;

// What the stand-in deletes for the system's purge processes: the pending punches (all of them,
// or those of a range of dates) and the logs (the company's by process or by entry class, the
// system's by class, before a date). Every value is read from the run's parameters and bound.
class DepuracionesSistema final
{
public:
    static constexpr int kProcesoBorrarBitacora = 48;
    static constexpr int kProcesoBorrarPoll = 63;

    // The lines of the run's log: what went; nothing for another process, nor for a run whose
    // parameters do not say what to delete (then nothing is deleted).
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &valores);
};

} // namespace cardo
