#pragma once

#include "process/base_thread.h"

namespace cardo {

// The process thread of the payroll module (apply and unapply, accounting policy, imports and
// exports of movements, receipts, periods, Fonacot, settlements) and of payroll stamping.
class NominaThread final : public BaseThread
{
    Q_OBJECT
public:
    using BaseThread::BaseThread;

    static bool atiende(int proceso);

protected:
    OleVariant ejecutaProceso() override;
};

} // namespace cardo
