#pragma once

#include "process/base_thread.h"

namespace cardo {

// The process thread of the payroll-calculation module (time cards, pre-payroll, payroll, trace, transfer,
// retroactive pay).
class CalcNominaThread final : public BaseThread
{
    Q_OBJECT
public:
    using BaseThread::BaseThread;

    // Whether the thread runs that process number.
    static bool atiende(int proceso);

protected:
    OleVariant ejecutaProceso() override;
};

} // namespace cardo
