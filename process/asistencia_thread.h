#pragma once

#include "process/base_thread.h"

namespace cardo {

// The process thread of the attendance module (overtime, cards, polls, holidays, costing).
class AsistenciaThread final : public BaseThread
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
